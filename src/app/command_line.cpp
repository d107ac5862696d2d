#include "app/command_line.h"

#include <algorithm>

#include "platform/services/text.h"

namespace app {

std::optional<std::int32_t> parseInt32(std::string_view text) {
    return platform::parseNumber<std::int32_t>(text);
}

namespace {

std::optional<std::pair<int, int>> parseWindow(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    auto w = parseInt32(std::string_view(text).substr(0, x));
    auto h = parseInt32(std::string_view(text).substr(x + 1));
    if (!w || !h)
        return std::nullopt;
    return std::make_pair(*w, *h);
}

// "X,Y", each a decimal fraction from 0 to 1.
std::optional<std::pair<float, float>> parseCrop(const std::string& text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    // Digits with at most one decimal point, read by hand: the browser build's library has no
    // from_chars for floating point.
    const auto fraction = [](std::string_view t) -> std::optional<float> {
        double v = 0, scale = 1;
        bool point = false, digits = false;
        for (const char c : t) {
            if (c == '.' && !point) {
                point = true;
            } else if (c >= '0' && c <= '9') {
                digits = true;
                if (point)
                    v += (c - '0') * (scale /= 10);
                else
                    v = v * 10 + (c - '0');
            } else {
                return std::nullopt;
            }
        }
        if (!digits || v > 1.0)
            return std::nullopt;
        return static_cast<float>(v);
    };
    auto x = fraction(std::string_view(text).substr(0, comma));
    auto y = fraction(std::string_view(text).substr(comma + 1));
    if (!x || !y)
        return std::nullopt;
    return std::make_pair(*x, *y);
}

using Args = std::vector<std::string>;

// Decimal digits with an optional leading '-': a number, whatever its size.
bool isWholeNumber(std::string_view text) {
    // Only one sign is dropped, so "-" alone ends up empty and "--5" still holds a '-'; neither
    // counts as a number.
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

ParseResult refuse(std::string why) {
    return {std::nullopt, std::move(why)};
}

// The argument after the option at k, which it then consumes.
std::optional<std::string> valueAfter(const Args& args, std::size_t& k) {
    // At the end of the list k stays where it is, and the caller words the refusal.
    if (k + 1 >= args.size())
        return std::nullopt;
    // The argument is taken as it stands, even when it looks like an option: "--assets --stats"
    // reads "--stats" as the path. k ends on the value, so a loop's own ++k goes on to the next
    // option.
    return args[++k];
}

// The number after the option at k, which it then consumes; none when it is missing or is not
// a T.
template <platform::ParsedNumber T>
std::optional<T> numberAfter(const Args& args, std::size_t& k) {
    auto v = valueAfter(args, k);
    return v ? platform::parseNumber<T>(*v) : std::nullopt;
}

// Reads the folder of the --data-dir at k; the reason it is refused, or empty. Both grammars
// take it, and a later one replaces an earlier one.
std::string readDataDir(const Args& args, std::size_t& k, Options& o) {
    auto v = valueAfter(args, k);
    // An empty folder, as from an unset shell variable in quotes, is refused like a missing one.
    if (!v || v->empty())
        return "--data-dir needs a folder";
    o.dataDir = *v;
    return {};
}

// A --data-dir before the command word; `k` is left on that word.
std::string readLeadingDataDir(const Args& args, std::size_t& k, Options& o) {
    if (args[0] != "--data-dir")
        return {};
    if (auto why = readDataDir(args, k, o); !why.empty())
        return why;
    ++k;
    return {};
}

// twinsight [--data-dir DIR] prefs list | get KEY | set KEY VALUE [--data-dir DIR]
ParseResult parsePrefsCommand(const Args& args) {
    Options o;
    std::size_t k = 0;
    if (auto why = readLeadingDataDir(args, k, o); !why.empty())
        return refuse(why);
    const std::size_t n = args.size() - k; // "prefs" and what follows it.
    if (n >= 2 && args[k + 1] == "list") {
        o.mode = Options::Mode::PrefsList;
        k += 2;
    } else if (n >= 3 && args[k + 1] == "get") {
        o.mode = Options::Mode::PrefsGet;
        o.prefsKey = args[k + 2];
        k += 3;
    } else if (n >= 4 && args[k + 1] == "set") {
        o.mode = Options::Mode::PrefsSet;
        o.prefsKey = args[k + 2];
        o.prefsValue = args[k + 3];
        k += 4;
    } else {
        return refuse("prefs takes 'list', 'get KEY' or 'set KEY VALUE'");
    }
    for (; k < args.size(); ++k) {
        if (args[k] != "--data-dir")
            return refuse("unexpected argument '" + args[k] + "'");
        if (auto why = readDataDir(args, k, o); !why.empty())
            return refuse(why);
    }
    if (o.prefsKey.empty() && o.mode != Options::Mode::PrefsList)
        return refuse("a key cannot be empty");
    return {o, {}};
}

// twinsight [--data-dir DIR] make PHOTO [--seed N] [--crop X,Y] | import FILE | export ID FILE
//           [--data-dir DIR] [--assets DIR]
ParseResult parseLevelCommand(const Args& args) {
    Options o;
    std::size_t k = 0;
    if (auto why = readLeadingDataDir(args, k, o); !why.empty())
        return refuse(why);
    const std::string& word = args[k];
    o.mode = word == "make"     ? Options::Mode::Make
             : word == "import" ? Options::Mode::Import
                                : Options::Mode::Export;
    std::vector<std::string> operands;
    for (++k; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (a == "--data-dir") {
            if (auto why = readDataDir(args, k, o); !why.empty())
                return refuse(why);
        } else if (a == "--assets" && o.mode == Options::Mode::Make) {
            auto v = valueAfter(args, k);
            if (!v || v->empty())
                return refuse("--assets needs a folder");
            o.assets = *v;
        } else if (a == "--seed" && o.mode == Options::Mode::Make) {
            auto n = numberAfter<std::int64_t>(args, k);
            if (!n || *n < 0 || *n > 0xFFFFFFFFll)
                return refuse("--seed needs a whole number from 0 to 4294967295");
            o.seed = static_cast<std::uint32_t>(*n);
        } else if (a == "--crop" && o.mode == Options::Mode::Make) {
            auto v = valueAfter(args, k);
            o.crop = v ? parseCrop(*v) : std::nullopt;
            if (!o.crop)
                return refuse("--crop needs X,Y: fractions from 0 to 1, such as 0.5,0.2");
        } else if (a.empty() || a[0] == '-') {
            return refuse("unexpected argument '" + a + "'");
        } else {
            operands.push_back(a);
        }
    }
    switch (o.mode) {
    case Options::Mode::Make:
        if (operands.size() != 1)
            return refuse("make needs one photo: twinsight make PHOTO [--seed N] [--crop X,Y]");
        o.photo = operands[0];
        break;
    case Options::Mode::Import:
        if (operands.size() != 1)
            return refuse("import needs one level file: twinsight import FILE");
        o.levelFile = operands[0];
        break;
    default: {
        const auto id = operands.size() == 2 ? parseInt32(operands[0]) : std::nullopt;
        if (!id || *id < 1)
            return refuse("export needs a level of your own and a file: twinsight export ID FILE");
        o.madeLevel = *id;
        o.levelFile = operands[1];
        break;
    }
    }
    return {o, {}};
}

// twinsight [options]
ParseResult parseGameOptions(const Args& args) {
    Options o;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (a == "--help" || a == "-h") {
            o.mode = Options::Mode::Help;
        } else if (a == "--version") {
            o.mode = Options::Mode::Version;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--no-ads") {
            o.noAds = true;
        } else if (a == "--data-dir") {
            if (auto why = readDataDir(args, k, o); !why.empty())
                return refuse(why);
        } else if (a == "--assets" || a == "--automation") {
            auto v = valueAfter(args, k);
            if (!v || v->empty())
                return refuse(a + " needs a path");
            (a == "--assets" ? o.assets : o.automation) = *v;
        } else if (a == "--seed") {
            auto n = numberAfter<std::int64_t>(args, k);
            if (!n || *n < 0 || *n > 0xFFFFFFFFll)
                return refuse("--seed needs a whole number from 0 to 4294967295");
            o.seed = static_cast<std::uint32_t>(*n);
        } else if (a == "--frames") {
            auto n = numberAfter<std::int64_t>(args, k);
            if (!n || *n < 1)
                return refuse("--frames needs a whole number of at least 1");
            o.frames = *n;
        } else if (a == "--level") {
            auto v = valueAfter(args, k);
            auto n = v ? parseInt32(*v) : std::nullopt;
            if (!n && v && isWholeNumber(*v))
                return refuse("--level " + *v + " is out of range");
            if (!n)
                return refuse("--level needs a level number");
            o.level = *n;
        } else if (a == "--made") {
            auto v = valueAfter(args, k);
            auto n = v ? parseInt32(*v) : std::nullopt;
            if (!n || *n < 1)
                return refuse("--made needs the id of a level of your own (1 or more)");
            o.made = *n;
        } else if (a == "--window") {
            auto v = valueAfter(args, k);
            auto size = v ? parseWindow(*v) : std::nullopt;
            if (!size)
                return refuse("--window needs a size such as 450x875");
            const auto inRange = [](int side) {
                return side >= kMinWindowSide && side <= kMaxWindowSide;
            };
            if (!inRange(size->first) || !inRange(size->second))
                return refuse("--window " + *v + " is out of range: each side is " +
                              std::to_string(kMinWindowSide) + " to " +
                              std::to_string(kMaxWindowSide) + " pixels");
            o.window = size;
        } else {
            return refuse("unknown argument '" + a + "'");
        }
    }
    return {o, {}};
}

} // namespace

std::string usage() {
    return "usage: twinsight [options]\n"
           "       twinsight prefs list | prefs get KEY | prefs set KEY VALUE\n"
           "       twinsight make PHOTO [--seed N] [--crop X,Y]   make a level of your own from\n"
           "         PHOTO, its crop X across and Y down the room left (0 to 1; 0.5,0.5 centred)\n"
           "       twinsight import FILE | export ID FILE   share a level of your own\n"
           "\n"
           "options:\n"
           "  --help              show this text\n"
           "  --version           show the version\n"
           "  --data-dir DIR      keep progress and settings in DIR\n"
           "  --assets DIR        read the game's assets from DIR\n"
           "  --seed N            seed the random generator with N (reproducible runs)\n"
           "  --level N           go straight to level N\n"
           "  --made ID           go straight to level ID of your own (twinsight make)\n"
           "  --window WxH        open a window of W by H pixels (64 to 4096 each)\n"
           "  --headless          run without a window\n"
           "  --frames N          stop after N frames\n"
           "  --automation PATH   accept test-automation requests on the Unix socket PATH\n"
           "  --stats             print frame, memory and advert statistics when the game ends\n"
           "  --no-ads            show no adverts\n"
           "  --log               write the game's debug log on standard error\n"
           "\n"
           "prefs set stores VALUE as an integer when it is a 32-bit integer, else as a string.\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    // A prefs or make command starts with its word, or with one --data-dir before it.
    const auto command = [&](std::string_view word) {
        return (!args.empty() && args[0] == word) ||
               (args.size() > 2 && args[0] == "--data-dir" && args[2] == word);
    };
    if (command("make") || command("import") || command("export"))
        return parseLevelCommand(args);
    return command("prefs") ? parsePrefsCommand(args) : parseGameOptions(args);
}

} // namespace app
