// Adds the advert slots to a type table, so scene files can name them.
#pragma once

namespace platform {
class TypeRegistry;
}

void registerAdTypes(platform::TypeRegistry& types);
