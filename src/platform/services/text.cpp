#include "platform/services/text.h"

#include <fast_float/fast_float.h>

namespace platform {

namespace {

// fast_float reads the grammar of std::from_chars (no '+', no spaces, no hexadecimal) but rounds
// a value beyond the type to infinity and one below its smallest step to zero, where
// std::from_chars refuses both.
template <std::floating_point T>
std::optional<T> parseDecimal(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = fast_float::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    if (value == 0) {
        // Zero from digits that are not all zero: too small for T.
        const std::string_view digits = text.substr(0, text.find_first_of("eE"));
        if (digits.find_first_of("123456789") != std::string_view::npos)
            return std::nullopt;
    }
    return value;
}

} // namespace

namespace detail {

std::optional<double> parseDouble(std::string_view text) {
    return parseDecimal<double>(text);
}

std::optional<float> parseFloat(std::string_view text) {
    return parseDecimal<float>(text);
}

} // namespace detail

std::string quotedName(std::string_view text, char quote) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(1, quote);
    out.reserve(text.size() + 2);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    out += quote;
    return out;
}

} // namespace platform
