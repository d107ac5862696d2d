#include "platform/services/device.h"

#include <cmath>
#include <cstddef>

#include "platform/services/text.h"

namespace platform {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size())
        return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerPrefix[i])
            return false;
    }
    return true;
}

} // namespace

bool isWebAddress(std::string_view url) {
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f || c == '\\')
            return false;
    }
    std::string_view rest;
    if (startsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else if (startsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else
        return false;

    // The authority runs up to the path, query or fragment; the host is what is left after
    // any "user@" and before any ":port" ("[...]" for an IPv6 literal).
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = host.rfind('@'); at != std::string_view::npos)
        host.remove_prefix(at + 1);
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        return close != std::string_view::npos && close > 1;
    }
    host = host.substr(0, host.find(':'));
    return !host.empty();
}

void DeviceServices::setPixelsPerMillimetre(float density) {
    pixelsPerMillimetre_ =
        std::isfinite(density) && density > 0.0f ? density : kDefaultPixelsPerMillimetre;
}

bool DeviceServices::openUrl(std::string_view url) {
    if (!isWebAddress(url)) {
        diagnostics_->report("refused to open " + quotedName(url) +
                             ": only http and https addresses are opened");
        return false;
    }
    device_->openUrl(std::string(url));
    return true;
}

std::int32_t DeviceServices::randomRange(std::int32_t minInclusive, std::int32_t maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Maps the generator's 32-bit outputs to the range by rejection rather than through
    // std::uniform_int_distribution, whose results differ between standard libraries: a seed
    // gives the same sequence on the desktop and on the phone.
    const auto span = static_cast<std::uint32_t>(std::int64_t{maxExclusive} - minInclusive);
    const std::uint32_t limit = 0xffffffffu / span * span; // A whole number of spans.
    std::uint32_t draw = 0;
    do {
        draw = static_cast<std::uint32_t>(random_());
    } while (draw >= limit);
    return static_cast<std::int32_t>(std::int64_t{minInclusive} + draw % span);
}

} // namespace platform
