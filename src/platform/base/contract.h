// Contracts: what the program guarantees itself, as against what outside data may break.
//
// A broken contract is a programmer's error: a scene object that a behaviour needs is missing
// or of the wrong kind, a null that cannot be is. Every build but a release one stops on it at
// once (abort), with one line on standard error that says what broke, so that the fault shows
// where it happens; a release build (the Release configuration: the `release` and `web`
// presets) writes the line and goes on. NDEBUG cannot tell them apart: the `dev` and `armhf`
// presets build RelWithDebInfo, which defines it too.
//
// Outside data (the settings store, assets, a scene file that does not parse, the command line)
// is never a contract: it gets a diagnostic line and the game plays on.
//
//     TW_ASSERT(table != nullptr, "the main scene always holds a DataList");
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace platform {

#ifdef TWINSIGHT_CONTRACTS_REPORT // Set for the Release configuration (base/CMakeLists.txt).
inline constexpr bool kContractsStopInThisBuild = false;
#else
inline constexpr bool kContractsStopInThisBuild = true;
#endif

/// What a broken contract does in this process: the build's choice, unless a harness that
/// feeds outside data to code under contracts (the scene fuzz target) or a test of the release
/// path changes it.
struct ContractPolicy {
    bool stop = kContractsStopInThisBuild;
    std::FILE* out = nullptr; // Null: standard error.
};
inline ContractPolicy& contractPolicy() {
    static ContractPolicy policy;
    return policy;
}

/// The one line a broken contract writes, without its newline; `file` and `line` say where
/// the assertion is (none for a contract of the scene, which names its own parts).
inline std::string brokenContractLine(std::string_view message, const char* file = nullptr,
                                      int line = 0) {
    std::string text = "twinsight: broken contract: ";
    text += message;
    if (file) {
        const std::string_view path(file);
        const std::size_t slash = path.rfind('/');
        text += " (";
        text += slash == std::string_view::npos ? path : path.substr(slash + 1);
        text += ":" + std::to_string(line) + ")";
    }
    return text;
}

/// Writes `line` and a newline to `out` (null: standard error) at once, then stops the program
/// when `stop`.
inline void writeBrokenContract(std::string_view line, bool stop, std::FILE* out) {
    std::FILE* to = out ? out : stderr;
    std::fprintf(to, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(to);
    if (stop)
        std::abort();
}

/// Reports a broken contract as the policy says: one line, and in all but release builds the
/// end of the program.
inline void contractBroken(std::string_view message, const char* file = nullptr, int line = 0) {
    const ContractPolicy& policy = contractPolicy();
    writeBrokenContract(brokenContractLine(message, file, line), policy.stop, policy.out);
}

} // namespace platform

/// Checks a state the program itself guarantees. `message` (anything a std::string_view takes)
/// says what should hold; it is made only when the check fails.
#define TW_ASSERT(condition, message)                                                              \
    (static_cast<bool>(condition) ? static_cast<void>(0)                                           \
                                  : ::platform::contractBroken((message), __FILE__, __LINE__))
