#pragma once

namespace platform {
class TypeRegistry;
}

/// Adds the menus' behaviours to the scene files' type table.
void registerMenuTypes(platform::TypeRegistry& types);
