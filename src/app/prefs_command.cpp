#include "app/prefs_command.h"

#include <cstdio>
#include <variant>

namespace app {

namespace {

// Who holds a data folder's lock while `prefs set` runs; a game waits for it (briefly).
const platform::StoreOwner kPrefsOwner{"twinsight prefs set", true};

void appendEscaped(std::string& out, std::string_view text, bool quoted) {
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
        case '\\':
            out += "\\\\";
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
            out += quoted ? "\\\"" : "\"";
            continue;
        default:
            break;
        }
        if (c < 0x20 || c == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += ch;
        }
    }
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
