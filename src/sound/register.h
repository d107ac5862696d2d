#pragma once

namespace platform {
class TypeRegistry;
}

/// Adds the sound players' behaviours to the scene files' type table.
void registerSoundTypes(platform::TypeRegistry& types);
