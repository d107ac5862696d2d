#include "platform/services/text.h"

#include <cerrno>
#include <cstdlib>

namespace platform {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal form std::from_chars reads by default: an optional '-', digits with at most one
// '.' among them (at least one digit), then optionally 'e' or 'E', an optional sign and digits.
bool isDecimalForm(std::string_view t) {
    std::size_t i = 0, digits = 0;
    if (i < t.size() && t[i] == '-')
        ++i;
    for (bool dot = false; i < t.size(); ++i) {
        if (isDigit(t[i]))
            ++digits;
        else if (t[i] == '.' && !dot)
            dot = true;
        else
            break;
    }
    if (digits == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1, exponentDigits = 0;
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            ++j;
        for (; j < t.size() && isDigit(t[j]); ++j)
            ++exponentDigits;
        if (exponentDigits == 0)
            return false;
        i = j;
    }
    return i == t.size();
}

// strtod and strtof read the C locale's '.' (the program never sets another locale); they
// accept more than the decimal form (spaces, '+', hexadecimal, "inf"), which is refused first.
template <typename T, typename Convert>
std::optional<T> parseDecimal(std::string_view text, Convert convert) {
    if (!isDecimalForm(text))
        return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const T value = convert(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

namespace detail {

std::optional<double> parseDouble(std::string_view text) {
    return parseDecimal<double>(text, [](const char* s, char** e) { return std::strtod(s, e); });
}

std::optional<float> parseFloat(std::string_view text) {
    return parseDecimal<float>(text, [](const char* s, char** e) { return std::strtof(s, e); });
}

} // namespace detail

std::string quotedName(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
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
    out += '"';
    return out;
}

} // namespace platform
