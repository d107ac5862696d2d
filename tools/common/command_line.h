// The command line of a build-time generator: options without a value (`--force`), options
// with a whole number (`--jobs N`) and the one folder it works on. A mistake gives one line
// that says what is wrong, then the usage, and exit status 2.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tools {

class CommandLine {
public:
    /// `program` starts every message ("assetgen: ..."); `usage` follows every mistake.
    CommandLine(std::string program, std::string usage);

    /// An option without a value; `on` becomes true when it is given.
    CommandLine& flag(std::string name, bool& on);
    /// An option followed by a whole number from `lo` to `hi`; `value` is left alone when the
    /// option is not given.
    CommandLine& number(std::string name, int lo, int hi, int& value);
    /// The folder the program works on: exactly one, not empty.
    CommandLine& folder(std::filesystem::path& dir);

    /// Reads the arguments after the program name into the targets. Returns the first
    /// mistake, or nothing when the command line is well formed.
    std::optional<std::string> read(const std::vector<std::string>& args) const;

    /// Reads argv. `--help` anywhere prints the usage and exits with status 0; a mistake is
    /// reported as by `fail`.
    void readOrExit(int argc, const char* const* argv) const;

    /// Prints "program: error" and the usage to standard error and exits with status 2: for
    /// mistakes found once everything is read, such as options that do not go together.
    [[noreturn]] void fail(const std::string& error) const;

private:
    struct Option {
        std::string name;
        bool* on = nullptr; // A flag, or else a number:
        int lo = 0, hi = 0;
        int* value = nullptr;
    };
    const Option* find(const std::string& name) const;

    std::string program_;
    std::string usage_;
    std::vector<Option> options_;
    std::filesystem::path* folder_ = nullptr;
};

} // namespace tools
