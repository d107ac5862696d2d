#pragma once

namespace platform {
class TypeRegistry;
}

/// Adds the view helpers' behaviours to the scene files' type table.
void registerViewTypes(platform::TypeRegistry& types);
