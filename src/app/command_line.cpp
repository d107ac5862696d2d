#include "app/command_line.h"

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
    if (!w || !h || *w < 64 || *h < 64 || *w > 16384 || *h > 16384)
        return std::nullopt;
    return std::make_pair(*w, *h);
}

} // namespace

std::string usage() {
    return "usage: twinsight [options]\n"
           "       twinsight prefs list | prefs get KEY | prefs set KEY VALUE\n"
           "\n"
           "options:\n"
           "  --help              show this text\n"
           "  --version           show the version\n"
           "  --data-dir DIR      keep progress and settings in DIR\n"
           "  --assets DIR        read the game's assets from DIR\n"
           "  --seed N            seed the random generator with N (reproducible runs)\n"
           "  --level N           go straight to level N\n"
           "  --window WxH        open a window of W by H pixels\n"
           "  --headless          run without a window\n"
           "  --frames N          stop after N frames\n"
           "  --automation PATH   accept test-automation requests on the Unix socket PATH\n"
           "  --stats             print frame and memory statistics when the game ends\n"
           "\n"
           "prefs set stores VALUE as an integer when it is a 32-bit integer, else as a string.\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    Options o;
    auto refuse = [](std::string why) { return ParseResult{std::nullopt, std::move(why)}; };
    std::size_t k = 0;
    // The argument after the option at k, which it then consumes.
    auto value = [&]() -> std::optional<std::string> {
        if (k + 1 >= args.size())
            return std::nullopt;
        return args[++k];
    };

    // The prefs commands take --data-dir before or after them.
    std::size_t at = 0;
    if (args.size() >= 2 && args[0] == "--data-dir" && args.size() > 2 && args[2] == "prefs") {
        if (args[1].empty())
            return refuse("--data-dir needs a folder");
        o.dataDir = args[1];
        at = 2;
    }
    if (at < args.size() && args[at] == "prefs") {
        const std::size_t n = args.size() - at;
        if (n >= 2 && args[at + 1] == "list") {
            o.mode = Options::Mode::PrefsList;
            k = at + 2;
        } else if (n >= 3 && args[at + 1] == "get") {
            o.mode = Options::Mode::PrefsGet;
            o.prefsKey = args[at + 2];
            k = at + 3;
        } else if (n >= 4 && args[at + 1] == "set") {
            o.mode = Options::Mode::PrefsSet;
            o.prefsKey = args[at + 2];
            o.prefsValue = args[at + 3];
            k = at + 4;
        } else {
            return refuse("prefs takes 'list', 'get KEY' or 'set KEY VALUE'");
        }
        // Global options may follow the prefs command (--data-dir in particular).
        for (; k < args.size(); ++k) {
            if (args[k] == "--data-dir") {
                auto v = value();
                if (!v || v->empty())
                    return refuse("--data-dir needs a folder");
                o.dataDir = *v;
            } else {
                return refuse("unexpected argument '" + args[k] + "'");
            }
        }
        if (o.prefsKey.empty() && o.mode != Options::Mode::PrefsList)
            return refuse("a key cannot be empty");
        return {o, {}};
    }

    for (; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (a == "--help" || a == "-h") {
            o.mode = Options::Mode::Help;
        } else if (a == "--version") {
            o.mode = Options::Mode::Version;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--data-dir" || a == "--assets" || a == "--automation") {
            auto v = value();
            if (!v || v->empty())
                return refuse(a + " needs a path");
            if (a == "--data-dir")
                o.dataDir = *v;
            else if (a == "--assets")
                o.assets = *v;
            else
                o.automation = *v;
        } else if (a == "--seed") {
            auto v = value();
            auto n = v ? platform::parseNumber<std::int64_t>(*v) : std::nullopt;
            if (!n || *n < 0 || *n > 0xFFFFFFFFll)
                return refuse("--seed needs a whole number from 0 to 4294967295");
            o.seed = static_cast<std::uint32_t>(*n);
        } else if (a == "--frames") {
            auto v = value();
            auto n = v ? platform::parseNumber<std::int64_t>(*v) : std::nullopt;
            if (!n || *n < 1)
                return refuse("--frames needs a whole number of at least 1");
            o.frames = *n;
        } else if (a == "--level") {
            auto v = value();
            auto n = v ? parseInt32(*v) : std::nullopt;
            if (!n)
                return refuse("--level needs a level number");
            o.level = *n;
        } else if (a == "--window") {
            auto v = value();
            auto size = v ? parseWindow(*v) : std::nullopt;
            if (!size)
                return refuse("--window needs a size such as 450x875");
            o.window = size;
        } else {
            return refuse("unknown argument '" + a + "'");
        }
    }
    return {o, {}};
}

} // namespace app
