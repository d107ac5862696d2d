/*
 * Fills variables owned by the caller from a program's arguments. The calls flag, number and
 * folder store only the addresses of those variables, so the variables must outlive every later
 * read. The read method walks the arguments once, looks up each dashed one with find and returns a
 * mistake as text. readOrExit looks for --help before calling read, so a mistake elsewhere on the
 * line cannot hide the usage, and hands a mistake to fail, which ends the process.
 */
#include "command_line.h"

#include <cstdlib>
#include <iostream>

namespace tools {

CommandLine::CommandLine(std::string program, std::string usage)
    : program_(std::move(program)), usage_(std::move(usage)) {}

CommandLine& CommandLine::flag(std::string name, bool& on) {
    options_.push_back({.name = std::move(name), .on = &on});
    return *this;
}

CommandLine& CommandLine::number(std::string name, int lo, int hi, int& value) {
    options_.push_back({.name = std::move(name), .lo = lo, .hi = hi, .value = &value});
    return *this;
}

CommandLine& CommandLine::folder(std::filesystem::path& dir) {
    folder_ = &dir;
    return *this;
}

// Names match whole, so --jobs=4 is unknown even when --jobs is registered.
const CommandLine::Option* CommandLine::find(const std::string& name) const {
    for (const Option& o : options_)
        if (o.name == name)
            return &o;
    return nullptr;
}

std::optional<std::string> CommandLine::read(const std::vector<std::string>& args) const {
    std::optional<std::string> dir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!a.empty() && a[0] == '-') {
            const Option* o = find(a);
            if (!o)
                return "unknown option '" + a + "'";
            if (o->on) {
                *o->on = true;
                continue;
            }
            if (i + 1 >= args.size())
                return a + " needs a number";
            // The next argument is the value even when it starts with a dash: --jobs --force
            // complains about the number '--force'.
            const std::string& v = args[++i];
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || n < o->lo || n > o->hi)
                return a + " wants a number from " + std::to_string(o->lo) + " to " +
                       std::to_string(o->hi) + ", not '" + v + "'";
            *o->value = static_cast<int>(n);
        } else if (!folder_) {
            return "unexpected argument '" + a + "'";
        } else if (a.empty()) {
            return std::string("the folder name is empty");
        } else if (dir) {
            return "more than one folder given ('" + *dir + "' and '" + a + "')";
        } else {
            dir = a;
        }
    }
    // The folder is stored only once every argument is accepted, while flags and numbers ahead of
    // a mistake have already been written.
    if (folder_) {
        if (!dir)
            return std::string("no folder given");
        *folder_ = *dir;
    }
    return std::nullopt;
}

void CommandLine::readOrExit(int argc, const char* const* argv) const {
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args)
        if (a == "--help") {
            std::cout << usage_;
            std::exit(0);
        }
    if (const std::optional<std::string> error = read(args))
        fail(*error);
}

void CommandLine::fail(const std::string& error) const {
    std::cerr << program_ << ": " << error << "\n" << usage_;
    std::exit(2);
}

} // namespace tools
