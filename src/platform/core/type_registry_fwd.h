// Names the type table's types for a header that only declares a class's `describe` step;
// the one that defines it includes platform/core/type_registry.h.
#pragma once

#include <functional>

namespace platform {

class LoadContext;
class TypeRegistry;
template <class T>
class TypeBuilder;

/// A handler bound to a button in scene data or in code.
using Action = std::function<void()>;

} // namespace platform
