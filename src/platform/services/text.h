// Text helpers shared by the engine, its backends and the program.
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// `text` between double quotes, each control byte (below 0x20, and 0x7f) written as \xHH, for
/// names that came from outside: one diagnostic stays one line whatever the name holds. Other
/// bytes, UTF-8 included, are kept as they are, and so are quotes inside the name.
std::string quotedName(std::string_view text);

} // namespace platform
