/*
 * Prints each diagnostic as one prefixed stderr line.
 */
#include "platform/services/diagnostics.h"

#include <cstdio>

namespace platform {

void StderrDiagnostics::report(std::string_view line) {
    // The explicit length matters: a string_view need not be null-terminated.
    std::fprintf(stderr, "twinsight: %.*s\n", static_cast<int>(line.size()), line.data());
}

} // namespace platform
