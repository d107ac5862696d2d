// The command line: arguments are the input split at NUL bytes. Every line is either accepted
// or refused with a reason, and what is accepted holds together.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t k = 0; k < size; ++k) {
        if (data[k] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[k]);
    }
    if (size == 0)
        args.clear();
    const app::ParseResult r = app::parseCommandLine(args);
    if (!r.options) {
        if (r.error.empty())
            std::abort();
        return 0;
    }
    const app::Options& o = *r.options;
    using Mode = app::Options::Mode;
    if ((o.mode == Mode::PrefsGet || o.mode == Mode::PrefsSet) && o.prefsKey.empty())
        std::abort();
    if ((o.frames && *o.frames < 1) || (o.dataDir && o.dataDir->empty()))
        std::abort();
    if (o.window && (o.window->first < 64 || o.window->second < 64))
        std::abort();
    return 0;
}
