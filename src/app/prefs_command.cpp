#include "app/prefs_command.h"

#include <cstdio>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>

namespace app {

namespace {

constexpr int kUsageStatus = 2; // As for any argument the program refuses.

// Who holds a data folder's lock while `prefs set` runs; a game waits for it (briefly).
const platform::StoreOwner kPrefsOwner{"twinsight prefs set", true};

void appendEscaped(std::string& out, std::string_view text, bool quoted) {
    for (const char ch : text) {
        // Compared as unsigned, so that bytes from 0x80 up, as in UTF-8 text, are not negative and
        // taken for control bytes below.
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
        case '\\':
            out += "\\\\";
            // Each continue goes on with the next character of the loop, past the control byte
            // test after the switch.
            continue;
        case '\n':
            out += "\\n";
            continue;
        case '\r':
            out += "\\r";
            continue;
        case '\t':
            out += "\\t";
            continue;
        case '\0':
            out += "\\0";
            continue;
        case '"':
            // Only text shown between quotes needs its own quotes escaped; a listed key stands
            // bare.
            out += quoted ? "\\\"" : "\"";
            continue;
        default:
            break;
        }
        if (c < 0x20 || c == 0x7f) {
            // Room for the backslash, the 'x', two digits and the closing NUL: byte 0x1b becomes
            // \x1b.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += ch;
        }
    }
}

// Where `text` stops being UTF-8 (a byte offset), if it does: what the store's JSON file cannot
// hold as it is.
std::optional<std::size_t> notUtf8At(std::string_view text) {
    std::size_t k = 0;
    while (k < text.size()) {
        const auto lead = static_cast<unsigned char>(text[k]);
        std::size_t length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            ++k;
            continue;
        }
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
            code = lead & 0x1fu;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            code = lead & 0x0fu;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            code = lead & 0x07u;
        } else {
            return k;
        }
        if (text.size() - k < length)
            return k;
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[k + i]);
            if ((next & 0xc0u) != 0x80u)
                return k;
            code = (code << 6) | (next & 0x3fu);
        }
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not UTF-8.
        const char32_t least = length == 3 ? 0x800 : 0x10000;
        if ((length > 2 && code < least) || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff)
            return k;
        k += length;
    }
    return std::nullopt;
}

std::string valueText(const platform::SettingsStore::Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value))
        return std::to_string(*i);
    return std::get<std::string>(value);
}

} // namespace

std::string prefsListLine(std::string_view key, const platform::SettingsStore::Value& value) {
    std::string line;
    appendEscaped(line, key, false);
    line += " = ";
    // The quotes keep the two kinds apart: the integer 5 lists as 5, the string "5" as "5" in
    // quotes.
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        line += std::to_string(*i);
    } else {
        line += '"';
        appendEscaped(line, std::get<std::string>(value), true);
        line += '"';
    }
    return line;
}

PrefsOutcome runPrefs(const Options& o, const std::filesystem::path& folder,
                      platform::Diagnostics& diagnostics) {
    using Mode = Options::Mode;
    platform::SettingsStore store(diagnostics);
    PrefsOutcome r;
    if (o.mode != Mode::PrefsSet) {
        // A missing folder is a fresh install and reads as empty; a file is a mistake (`set`
        // says so through the store).
        std::error_code ec;
        if (const auto status = std::filesystem::status(folder, ec);
            std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
            r.err = "twinsight: the data folder " + folder.string() + " is not a folder\n";
            r.status = 1;
            return r;
        }
        store.open(folder, platform::StoreAccess::Read);
        const auto entries = store.entries();
        if (o.mode == Mode::PrefsList) {
            for (const auto& [key, value] : entries)
                r.out += prefsListLine(key, value) + "\n";
            return r;
        }
        const auto it = entries.find(o.prefsKey);
        if (it == entries.end()) {
            std::string shown = "\"";
            appendEscaped(shown, o.prefsKey, true);
            r.err = "twinsight: no setting named " + shown + "\"\n";
            r.status = 1;
            return r;
        }
        // The value exactly as stored, NUL bytes and newlines too: a script reads it whole.
        r.out = valueText(it->second) + "\n";
        return r;
    }

    // The store's file is JSON, whose text is UTF-8: other bytes could only be changed on the
    // way, and the setting would then not be found under the key given.
    for (const auto& [what, text] : {std::pair{"key", std::string_view(o.prefsKey)},
                                     std::pair{"value", std::string_view(o.prefsValue)}})
        if (const auto at = notUtf8At(text)) {
            r.err = std::string("twinsight: the setting was not saved: its ") + what +
                    " is not UTF-8 text (byte " + std::to_string(*at + 1) + ")\n";
            r.status = kUsageStatus;
            return r;
        }
    const auto opened = store.open(folder, platform::StoreAccess::Write, kPrefsOwner);
    if (!opened) { // Another program holds the folder.
        r.err = "twinsight: the setting was not saved: " + opened.error() + "; quit it first\n";
        r.status = 1;
        return r;
    }
    if (*opened != platform::StoreState::Writable) {
        r.err = "twinsight: the setting could not be saved in " + folder.string() + "\n";
        r.status = 1;
        return r;
    }
    if (auto n = parseInt32(o.prefsValue))
        store.setInt(o.prefsKey, *n);
    else
        store.setString(o.prefsKey, o.prefsValue);
    if (!store.flush()) {
        r.err = "twinsight: the setting could not be saved in " + folder.string() + "\n";
        r.status = 1;
    }
    return r;
}

} // namespace app
