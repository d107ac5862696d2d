// The generators' command line: what each accepts, and the one line it prints for each kind of
// mistake. The cases are read with assetgen's options, the larger set of the two.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"

namespace {

// The outcome of one parse. jobs starts at 0, outside the accepted 1 to 256, so a 0 afterwards
// shows that the option was not given.
struct Read {
    std::filesystem::path dir;
    bool check = false;
    bool force = false;
    int jobs = 0;
    std::optional<std::string> error;
};

// The parser holds pointers into r, so it is built, filled and read within one expression while r
// is alive. The temporary parser is gone before r is returned.
Read read(const std::vector<std::string>& args) {
    Read r;
    r.error = tools::CommandLine("assetgen", "usage\n")
                  .flag("--check", r.check)
                  .flag("--force", r.force)
                  .number("--jobs", 1, 256, r.jobs)
                  .folder(r.dir)
                  .read(args);
    return r;
}

TEST(CommandLineTest, ReadsFlagsNumbersAndTheFolderInAnyOrder) {
    struct Case {
        std::vector<std::string> args;
        bool check, force;
        int jobs;
    };
    // Both ends of the range, 1 and 256, are accepted here. A repeated option writes its target
    // again, which is why 3 replaces 256.
    const Case cases[] = {
        {{"out"}, false, false, 0},
        {{"--force", "out"}, false, true, 0},
        {{"out", "--jobs", "8"}, false, false, 8},
        {{"--jobs", "1", "--check", "out"}, true, false, 1},
        {{"out", "--jobs", "256", "--jobs", "3"}, false, false, 3}, // The last one counts.
    };
    for (const Case& c : cases) {
        const Read r = read(c.args);
        ASSERT_FALSE(r.error) << *r.error;
        EXPECT_EQ(r.dir, "out");
        EXPECT_EQ(r.check, c.check);
        EXPECT_EQ(r.force, c.force);
        EXPECT_EQ(r.jobs, c.jobs);
    }
}

TEST(CommandLineTest, NamesTheFirstMistake) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The values 0 and 257 sit just outside the range. For 4x, strtol stops at the x, so the text
    // is not used up. The twenty-digit number is clamped by strtol to the largest long, which is
    // still above 256. A lone dash counts as an option because only the first character is tested.
    const Case cases[] = {
        {{}, "no folder given"},
        {{"--force"}, "no folder given"},
        {{""}, "the folder name is empty"},
        {{"a", "b"}, "more than one folder given ('a' and 'b')"},
        {{"--bogus", "out"}, "unknown option '--bogus'"},
        {{"-", "out"}, "unknown option '-'"},
        {{"out", "--jobs"}, "--jobs needs a number"},
        {{"out", "--jobs", "0"}, "--jobs wants a number from 1 to 256, not '0'"},
        {{"out", "--jobs", "257"}, "--jobs wants a number from 1 to 256, not '257'"},
        {{"out", "--jobs", "4x"}, "--jobs wants a number from 1 to 256, not '4x'"},
        {{"out", "--jobs", ""}, "--jobs wants a number from 1 to 256, not ''"},
        {{"out", "--jobs", "99999999999999999999"},
         "--jobs wants a number from 1 to 256, not '99999999999999999999'"},
    };
    for (const Case& c : cases) {
        const Read r = read(c.args);
        ASSERT_TRUE(r.error) << "accepted: " << testing::PrintToString(c.args);
        EXPECT_EQ(*r.error, c.error);
    }
}

TEST(CommandLineTest, AProgramWithoutAFolderTakesNoPositionalArgument) {
    bool verbose = false;
    // flag returns a reference to the temporary, so line is a copy, and its stored pointer still
    // leads to verbose.
    const tools::CommandLine line = tools::CommandLine("tool", "usage\n").flag("-v", verbose);
    EXPECT_FALSE(line.read({"-v"}));
    EXPECT_TRUE(verbose);
    EXPECT_EQ(line.read({"stray"}).value_or(""), "unexpected argument 'stray'");
}

TEST(CommandLineTest, AMistakePrintsOneLineAndTheUsageAndExitsWithTwo) {
    const char* argv[] = {"assetgen", "--bogus", "out"};
    std::filesystem::path dir;
    const tools::CommandLine line =
        tools::CommandLine("assetgen", "usage: assetgen OUTDIR\n").folder(dir);
    // The call ends the process, so gtest runs it in a child and matches the child's standard
    // error. The anchors at both ends rule out extra output. The count of 3 includes the program
    // name, which readOrExit skips.
    EXPECT_EXIT(line.readOrExit(3, argv), testing::ExitedWithCode(2),
                "^assetgen: unknown option '--bogus'\nusage: assetgen OUTDIR\n$");
}

} // namespace
