// Whole-file writes: a reader finds the old file or the new one, never a part, and a failed write
// leaves no temporary file behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>

#include "output_folder.h"

namespace {

namespace fs = std::filesystem;

class WriteAtomically : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tool-common-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // The names in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir;
};

TEST_F(WriteAtomically, ReplacesTheFileWithWhatTheWriteMade) {
    const fs::path file = dir / "stamp";
    tools::writeFileAtomically(file, "first\n");
    tools::writeFileAtomically(file, "second\n");
    EXPECT_EQ(tools::readFile(file), "second\n");
    EXPECT_EQ(names(), std::vector<std::string>{"stamp"});
}

TEST_F(WriteAtomically, AFailedWriteLeavesTheOldFileAndNoTemporaryOne) {
    const fs::path file = dir / "1.png";
    tools::writeFileAtomically(file, "old");
    EXPECT_THROW(tools::writeAtomically(file,
                                        [](const fs::path& tmp) {
                                            std::ofstream(tmp) << "half";
                                            throw std::runtime_error("disk full");
                                        }),
                 std::runtime_error);
    EXPECT_EQ(tools::readFile(file), "old");
    EXPECT_EQ(names(), std::vector<std::string>{"1.png"});
}

TEST_F(WriteAtomically, AFileThatCannotBeWrittenIsAnError) {
    EXPECT_THROW(tools::writeFileAtomically(dir / "missing-folder" / "stamp", "x"),
                 std::runtime_error);
    EXPECT_TRUE(names().empty());
}

} // namespace
