/*
 * Runs SaveFile against real files in temporary folders: saves are written, loaded, pushed or
 * deleted, and the outcome is read back from the loaded level, the names in the folder, the raw
 * bytes and the log. SaveAtLevel supplies saves that differ only in their level, so the number
 * tells which save a file holds. The folders and the injected replace failure are shared by the
 * whole process, so a test that sets them must also reset them.
 */
#include <gtest/gtest.h>

#include "SaveSamples.h"
#include "app/save/SaveFile.h"
#include "engine/system/Folders.h"
#include "engine/system/ReplaceFile.h"
#include "engine/system/TestSupport.h"

namespace brindlemoor {
namespace {

using namespace brindlemoor::testing;
using engine::testing::LogRecorder;
using engine::testing::ReadFile;
using engine::testing::TemporaryFolder;
using engine::testing::WriteFile;

// Fixes the reader's clock at the moment the samples are dated from, so the result does not depend
// on the day the tests run.
const SaveReadRules RULES{.now = NOW};

// Directory iteration has no fixed order, so the names are sorted and can be compared with a
// literal list. Subfolders are listed by name too, but not entered.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

std::vector<std::uint8_t> SaveAtLevel(int level) {
    GameSave save = FullSave();
    save.currentLevel = level;
    // The temporary inventory lives until the end of this full expression, so it outlasts the call
    // to Write.
    return SaveBuffer::Write(save, *FullInventory(), AudioStatus::ALL, "FR");
}

std::string AsText(std::span<const std::uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

// Matches the whole text of a line at any position in the log; part of a line does not count.
bool Logged(const LogRecorder& log, std::string_view line) {
    return std::ranges::any_of(log.lines, [line](const auto& written) { return written.text == line; });
}

TEST(SaveFile, LivesInTheDataFolder) {
    TemporaryFolder home;
    engine::SetFolders(home / "data", home / "cache");
    EXPECT_EQ(SaveFile::DefaultPath(), home / "data" / "Brindlemoor_0.savegame");
    // Cleared again so that no later test gets a path inside a folder that is gone.
    engine::SetFolders({}, {});
}

TEST(SaveFile, WithoutAFileThereIsNoSave) {
    TemporaryFolder folder;
    LogRecorder log;
    SaveFile file(folder / "Brindlemoor_0.savegame");
    EXPECT_FALSE(file.Load(RULES).has_value());
    EXPECT_TRUE(Logged(log, "$Model# No savefile"));
    // Looking for a missing save must not create anything, not even a rejected copy.
    EXPECT_TRUE(FilesIn(folder.Path()).empty());
}

TEST(SaveFile, LoadsWhatItSaved) {
    TemporaryFolder folder;
    LogRecorder log;
    SaveFile file(folder / "Brindlemoor_0.savegame");
    ASSERT_TRUE(file.Write(SaveAtLevel(31)));
    EXPECT_TRUE(Logged(log, "$Model# Game Saved"));
    const auto loaded = file.Load(RULES);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->game.currentLevel, 31);
    EXPECT_EQ(log.Problems(), std::vector<std::string>{});
}

struct Rejected {
    std::string_view name;
    std::string contents;
    std::string_view reason;
};

TEST(SaveFile, MovesARejectedFileAsideWithoutReplacingAnEarlierOne) {
    auto damaged = SaveAtLevel(5);
    // Half a buffer keeps its beginning, so it passes the checks for length and kind and fails
    // only as damaged.
    damaged.resize(damaged.size() / 2);
    // FlatBuffers keep the file identifier in bytes 4 to 7. The first case ends at byte 3, before
    // any identifier; the second is long enough but has VKFX there.
    const Rejected CASES[] = {
        {"short", "VKFB", "is too short"},
        {"another file", "0000VKFX and more", "is not a save"},
        {"damaged", AsText(damaged), "is damaged"},
    };
    for (const auto& [name, contents, reason] : CASES) {
        TemporaryFolder folder;
        const auto path = folder / "Brindlemoor_0.savegame";
        // With number 1 already taken, the file under test has to become number 2, and the earlier
        // one must keep its contents.
        WriteFile(folder / "Brindlemoor_0.savegame.rejected-1", "earlier");
        WriteFile(path, contents);
        LogRecorder log;

        SaveFile file(path);
        EXPECT_FALSE(file.Load(RULES).has_value()) << name;
        EXPECT_EQ(FilesIn(folder.Path()),
                  (std::vector<std::string>{"Brindlemoor_0.savegame.rejected-1", "Brindlemoor_0.savegame.rejected-2"}))
            << name;
        EXPECT_EQ(ReadFile(folder / "Brindlemoor_0.savegame.rejected-1"), "earlier");
        EXPECT_EQ(ReadFile(folder / "Brindlemoor_0.savegame.rejected-2"), contents);
        EXPECT_EQ(log.lines.back().text,
                  fmt::format("$Model# The save file {}; kept as Brindlemoor_0.savegame.rejected-2", reason));

        // The new game's first save finds the name free.
        EXPECT_TRUE(file.Write(SaveAtLevel(1)));
        EXPECT_EQ(file.Load(RULES)->game.currentLevel, 1);
    }
}

TEST(SaveFile, MovesAsideAFileThatCannotBeRead) {
    TemporaryFolder folder;
    const auto path = folder / "Brindlemoor_0.savegame";
    // A folder under the save's name exists but cannot be read as a file, and unlike permission
    // bits this also holds for a privileged user.
    std::filesystem::create_directory(path);
    LogRecorder log;
    SaveFile file(path);
    EXPECT_FALSE(file.Load(RULES).has_value());
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"Brindlemoor_0.savegame.rejected-1"});
    EXPECT_TRUE(file.Write(SaveAtLevel(2)));
}

class SaveFileOnAFullDisk : public ::testing::TestWithParam<int> {
protected:
    // Runs even when an ASSERT leaves the test body early, so an armed failure cannot reach the
    // next test.
    void TearDown() override { engine::FailReplaceFileAt(std::nullopt); }
};

TEST_P(SaveFileOnAFullDisk, KeepsTheOldSaveAndSaysSo) {
    const auto step = static_cast<engine::ReplaceStep>(GetParam());
    TemporaryFolder folder;
    SaveFile file(folder / "Brindlemoor_0.savegame");
    ASSERT_TRUE(file.Write(SaveAtLevel(12)));
    // Created after the first write, whose "Game Saved" line would otherwise break the check
    // below.
    LogRecorder log;

    engine::FailReplaceFileAt(step);
    EXPECT_FALSE(file.Write(SaveAtLevel(13)));
    engine::FailReplaceFileAt(std::nullopt);

    EXPECT_FALSE(Logged(log, "$Model# Game Saved"));
    ASSERT_FALSE(log.Problems().empty());
    EXPECT_EQ(log.Problems().back(), "$Model# Game not saved; the save file still holds a whole save");
    // Until the rename the old save stands; after it, only the folder's record of the name may be lost.
    const auto loaded = file.Load(RULES);
    ASSERT_TRUE(loaded.has_value());
    // A failure before SYNC_FOLDER leaves level 12 in place. From SYNC_FOLDER on the rename is
    // done, so level 13 loads although Write returned false.
    EXPECT_EQ(loaded->game.currentLevel, step < engine::ReplaceStep::SYNC_FOLDER ? 12 : 13);
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"Brindlemoor_0.savegame"});
}

// Range leaves out its end, so the steps run from 0 to REPLACE_STEP_COUNT - 1, and a step added to
// the count is tested without a change here.
INSTANTIATE_TEST_SUITE_P(EachStep, SaveFileOnAFullDisk, ::testing::Range(0, engine::REPLACE_STEP_COUNT));

TEST(SaveFile, TakesAPushedSaveOnlyWhenItWouldLoad) {
    TemporaryFolder folder;
    const auto path = folder / "Brindlemoor_0.savegame";
    SaveFile file(path);
    ASSERT_TRUE(file.Write(SaveAtLevel(12)));
    const std::string before = ReadFile(path);
    auto damaged = SaveAtLevel(40);
    // Only the tail is missing, so the head still looks like a save.
    damaged.resize(damaged.size() - 8);

    LogRecorder log;
    EXPECT_FALSE(file.Override({}));
    // An empty push is refused silently, while each of the three bad ones below logs one problem.
    EXPECT_TRUE(log.lines.empty());
    for (const auto& bad :
         {std::vector<std::uint8_t>{'V', 'K', 'F', 'B'}, std::vector<std::uint8_t>(64, 0x41), damaged}) {
        EXPECT_FALSE(file.Override(bad));
        EXPECT_EQ(ReadFile(path), before);
    }
    EXPECT_EQ(log.Problems().size(), 3u);

    EXPECT_TRUE(file.Override(SaveAtLevel(40)));
    EXPECT_EQ(file.Load(RULES)->game.currentLevel, 40);
}

TEST(SaveFile, DeleteForgetsTheSave) {
    TemporaryFolder folder;
    SaveFile file(folder / "Brindlemoor_0.savegame");
    ASSERT_TRUE(file.Write(SaveAtLevel(3)));
    file.Delete();
    EXPECT_FALSE(file.Load(RULES).has_value());
    // Unlike a rejected file, a deleted one leaves no copy under another name.
    EXPECT_TRUE(FilesIn(folder.Path()).empty());
}

} // namespace
} // namespace brindlemoor
