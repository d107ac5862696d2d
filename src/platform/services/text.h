// Text helpers shared by the engine, its backends and the program: names in diagnostics, and
// numbers that people type (command lines, automation requests).
#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

/// `text` between `quote` characters (double quotes unless told), each control byte (below 0x20,
/// and 0x7f) written as \xHH, for names that came from outside: one diagnostic stays one line
/// whatever the name holds. Other bytes, UTF-8 included, are kept as they are, and so are quotes
/// inside the name.
std::string quotedName(std::string_view text, char quote = '"');

namespace detail {
/// What std::from_chars does for a floating-point number, for standard libraries that lack that
/// overload (libc++ before 17, the browser build's): the same grammar, the same refusals, read
/// by fast_float (the reader libstdc++ itself uses). Every build compiles them, so that every
/// build's tests compare them with parseNumber.
std::optional<double> parseDouble(std::string_view text);
std::optional<float> parseFloat(std::string_view text);
} // namespace detail

template <typename T>
concept ParsedNumber = (std::integral<T> && !std::same_as<T, bool>) || std::floating_point<T>;

/// The number that the whole of `text` spells in decimal ("-12"; for a floating-point T also
/// "2.5" or "1e3"), or nullopt for anything else: empty text, spaces or other characters before
/// or after it, a leading '+', a value that does not fit T, and infinities and NaN.
template <ParsedNumber T>
std::optional<T> parseNumber(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    T value{};
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::floating_point<T>) {
        if constexpr (std::same_as<T, float>)
            return detail::parseFloat(text);
        else
            return detail::parseDouble(text);
    } else
#endif
    {
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (ec != std::errc() || ptr != end)
            return std::nullopt;
        if constexpr (std::floating_point<T>) {
            if (!std::isfinite(value))
                return std::nullopt;
        }
        return value;
    }
}

} // namespace platform
