// Broken contracts reported as a release build reports them (one line, and the program goes on)
// into a file the test reads, for as long as the object lives.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/contract.h"

namespace test_support {

class ReportingContracts {
public:
    ReportingContracts() : saved_(platform::contractPolicy()), file_(std::tmpfile()) {
        platform::contractPolicy() = {false, file_};
    }
    ~ReportingContracts() {
        platform::contractPolicy() = saved_;
        if (file_)
            std::fclose(file_);
    }
    ReportingContracts(const ReportingContracts&) = delete;
    ReportingContracts& operator=(const ReportingContracts&) = delete;

    /// Every line written so far, without its newline.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        if (!file_)
            return out;
        std::fflush(file_);
        std::rewind(file_);
        std::string line;
        for (int c; (c = std::fgetc(file_)) != EOF;) {
            if (c == '\n') {
                out.push_back(line);
                line.clear();
            } else {
                line += static_cast<char>(c);
            }
        }
        if (!line.empty())
            out.push_back(line); // Written without its newline: a fault of the writer.
        std::fseek(file_, 0, SEEK_END);
        return out;
    }

private:
    platform::ContractPolicy saved_;
    std::FILE* file_;
};

} // namespace test_support
