/*
 * Checks that ReplaceFile swaps contents as a whole: whichever step fails, the complete old or the
 * complete new version is there, and no temporary file is left. The failure test runs once for
 * each step, chosen through FailReplaceFileAt.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/system/ReplaceFile.h"

namespace engine {
namespace {

using testing::LogRecorder;
using testing::ReadFile;
using testing::TemporaryFolder;
using testing::WriteFile;

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // A directory iterator has no set order, so the names are sorted to be comparable.
    std::ranges::sort(names);
    return names;
}

// Big enough that a torn write would be plain to see.
std::string Version(char mark) {
    // The mark tells old from new, and the ending is missing if the file was cut short.
    return std::string(200'000, mark) + "end";
}

class ReplaceFileFailing : public ::testing::TestWithParam<int> {
protected:
    // Runs even if an ASSERT leaves the test early, so the fault does not carry over to the next
    // one.
    void TearDown() override { FailReplaceFileAt(std::nullopt); }
};

TEST_P(ReplaceFileFailing, LeavesOneWholeVersionAndNoTemporary) {
    // The comparison with SYNC_FOLDER below needs the enumerators to stand in the order in which
    // the steps run.
    const auto step = static_cast<ReplaceStep>(GetParam());
    TemporaryFolder folder;
    const auto path = folder / "Brindlemoor_0.savegame";
    WriteFile(path, Version('o'));
    LogRecorder log;

    FailReplaceFileAt(step);
    EXPECT_FALSE(ReplaceFile(path, Version('n')));

    // Until the rename the old file stands; after it, the new one.
    EXPECT_EQ(ReadFile(path), step < ReplaceStep::SYNC_FOLDER ? Version('o') : Version('n'));
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"Brindlemoor_0.savegame"});
    ASSERT_EQ(log.Problems().size(), 1u);
    EXPECT_NE(log.Problems()[0].find(path.string()), std::string::npos);

    FailReplaceFileAt(std::nullopt);
    // What the failure left behind must not hinder a second try.
    EXPECT_TRUE(ReplaceFile(path, Version('n')));
    EXPECT_EQ(ReadFile(path), Version('n'));
}

INSTANTIATE_TEST_SUITE_P(EachStep, ReplaceFileFailing, ::testing::Range(0, REPLACE_STEP_COUNT));

TEST(ReplaceFile, WritesANewFileAndReplacesAnOldOne) {
    TemporaryFolder folder;
    const auto path = folder / "preferences.json";
    EXPECT_TRUE(ReplaceFile(path, std::string_view("first")));
    EXPECT_EQ(ReadFile(path), "first");
    // Empty contents are valid: the file stays, with no bytes in it.
    EXPECT_TRUE(ReplaceFile(path, std::string_view("")));
    EXPECT_EQ(ReadFile(path), "");
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"preferences.json"});
}

TEST(ReplaceFile, FailsInAFolderThatIsNotThere) {
    TemporaryFolder folder;
    LogRecorder log;
    EXPECT_FALSE(ReplaceFile(folder / "missing" / "file", std::string_view("bytes")));
    EXPECT_EQ(log.Problems().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

} // namespace
} // namespace engine
