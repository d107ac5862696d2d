#pragma once

namespace platform {
class TypeRegistry;
}

/// Adds level play's behaviours to the scene files' type table.
void registerGameTypes(platform::TypeRegistry& types);
