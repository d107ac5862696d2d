// A failed expectation prints a Result as its value or as its error line, not as raw bytes.
#pragma once

#include <ostream>

#include <gtest/gtest.h>

#include "platform/base/result.h"

namespace platform {

template <typename T>
void PrintTo(const Result<T>& result, std::ostream* os) {
    if (result)
        *os << ::testing::PrintToString(*result);
    else
        *os << "error: " << result.error();
}

inline void PrintTo(const Status& status, std::ostream* os) {
    *os << (status ? std::string("ok") : "error: " + status.error());
}

} // namespace platform
