/*
 * Checks that typed values survive being saved to a JSON file and read by a new Preferences
 * object, which plays the part of a restart. Each test has a temporary folder of its own, and
 * LogRecorder counts the complaints: damaged contents or a float that cannot be stored cost one
 * line, a missing file none. The failing save is brought about through FailReplaceFileAt, which
 * acts on the file replacement beneath Save.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/system/Preferences.h"
#include "engine/system/ReplaceFile.h"

namespace engine {
namespace {

using testing::LogRecorder;
using testing::ReadFile;
using testing::TemporaryFolder;
using testing::WriteFile;

TEST(Preferences, KeepEachKindOfValueAcrossARestart) {
    TemporaryFolder home;
    const auto file = home / "preferences.json";
    {
        // This object is gone before the file is read again, so the values checked afterwards can
        // only have come from disk.
        Preferences preferences(file);
        preferences.SetInt("Quality", 40);
        // The lowest int has no positive counterpart, so parsing its digits as an int and negating
        // afterwards would overflow.
        preferences.SetInt("Lowest", std::numeric_limits<int>::min());
        // 0.1 has no exact binary form, and the check below is for equality, so the file must hold
        // enough digits to give back the very same float.
        preferences.SetFloat("cutscenesSpeed", 0.1f);
        preferences.SetFloat("logbookSpeed", 2.0f); // whole, yet still a float
        preferences.SetString("Language", "FR");
        // The quotes and the line break must be escaped in JSON and restored on reading, and the
        // letter outside ASCII must come through unchanged.
        preferences.SetString("PlayfabTitleData", "{\"quoted\": \"line\nbreak\", \"é\": 1}");
        preferences.SetInt("Deleted", 1);
        preferences.DeleteKey("Deleted");
        ASSERT_TRUE(preferences.Save());
    }
    const Preferences reread(file);
    EXPECT_EQ(reread.GetInt("Quality"), 40);
    EXPECT_EQ(reread.GetInt("Lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(reread.GetFloat("cutscenesSpeed"), 0.1f);
    EXPECT_EQ(reread.GetFloat("logbookSpeed"), 2.0f);
    EXPECT_EQ(reread.GetString("Language"), "FR");
    EXPECT_EQ(reread.GetString("PlayfabTitleData"), "{\"quoted\": \"line\nbreak\", \"é\": 1}");
    EXPECT_FALSE(reread.HasKey("Deleted"));
}

TEST(Preferences, GiveTheFallbackForAMissingKeyOrAnotherKind) {
    TemporaryFolder home;
    Preferences preferences(home / "preferences.json");
    preferences.SetString("Quality", "high");
    // The kind is part of the look-up: the string is not converted, and both number getters return
    // the fallback they were given.
    EXPECT_EQ(preferences.GetInt("Quality", 40), 40);
    EXPECT_EQ(preferences.GetFloat("Quality", 1.5f), 1.5f);
    // With no fallback given, a missing int reads as 0.
    EXPECT_EQ(preferences.GetInt("IntroViewed"), 0);
    EXPECT_EQ(preferences.GetString("Language", "EN"), "EN");
    preferences.SetInt("Quality", 20); // a key changes kind when set again
    EXPECT_EQ(preferences.GetInt("Quality", 40), 20);
    EXPECT_EQ(preferences.GetString("Quality", "none"), "none");
}

TEST(Preferences, ADamagedFileGivesDefaultsAndOneLineWithItsLine) {
    using namespace std::literals;
    struct Case {
        // A view with its own length, since a C string would end at the first of the zero bytes in
        // one of the cases.
        std::string_view text;
        const char* where;
    };
    // The second member is what must follow the file name in the log line: a line number when the
    // text as a whole is unusable, the key when a single value is. In the first case the string
    // breaks off on the third line, hence :3:.
    const Case cases[] = {
        {"{\n  \"Quality\": 40,\n  \"Language\": \"FR\n}\n"sv, ":3:"}, // cut off inside a string
        {"{\n  \"Quality\": 40,\n"sv, ":3:"},                          // cut off after a line
        {"\0\0\0\0"sv, ":1:"},                                         // zeroes after a crash
        {"[1, 2]"sv, ":1:"},                                           // not an object
        {"{\"Quality\": [40]}"sv, ": \"Quality\""},                    // a value of no known kind
        {"{\"Quality\": 99999999999}"sv, ": \"Quality\""},             // too large for an int
    };
    for (const auto& [text, where] : cases) {
        SCOPED_TRACE(text);
        TemporaryFolder home;
        const auto file = home / "preferences.json";
        WriteFile(file, text);
        LogRecorder log;
        const Preferences preferences(file);
        EXPECT_EQ(preferences.GetInt("Quality", 40), 40);
        EXPECT_FALSE(preferences.HasKey("Language"));
        ASSERT_EQ(log.Problems().size(), 1u);
        EXPECT_NE(log.Problems()[0].find(file.string() + where), std::string::npos) << log.Problems()[0];
    }
}

TEST(Preferences, AMissingFileIsAnEmptyStoreWithoutComplaint) {
    TemporaryFolder home;
    LogRecorder log;
    const Preferences preferences(home / "preferences.json");
    EXPECT_FALSE(preferences.HasKey("IntroViewed"));
    EXPECT_TRUE(log.Problems().empty());
}

TEST(Preferences, AFailedSaveKeepsTheOldFileAndIsTriedAgain) {
    TemporaryFolder home;
    const auto file = home / "preferences.json";
    Preferences preferences(file);
    preferences.SetInt("GameUnfinished", 0);
    ASSERT_TRUE(preferences.Save());
    const std::string saved = ReadFile(file);

    preferences.SetInt("GameUnfinished", 1);
    {
        LogRecorder log;
        // The fault is not tied to this store, so it has to be cleared with nullopt before the
        // save below can work.
        FailReplaceFileAt(ReplaceStep::WRITE);
        EXPECT_FALSE(preferences.Save());
        FailReplaceFileAt(std::nullopt);
    }
    EXPECT_EQ(ReadFile(file), saved);
    // Nothing is set between the two saves, so the 1 reaches the file only if the failed save left
    // the change pending.
    EXPECT_TRUE(preferences.Save());
    EXPECT_EQ(Preferences(file).GetInt("GameUnfinished"), 1);
}

TEST(Preferences, RefuseAFloatTheFileCannotHold) {
    TemporaryFolder home;
    Preferences preferences(home / "preferences.json");
    preferences.SetFloat("cutscenesSpeed", 1.5f);
    LogRecorder log;
    // JSON has no number for NaN. The refused call leaves the earlier 1.5 in place, and the next
    // save still succeeds.
    preferences.SetFloat("cutscenesSpeed", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.Problems().size(), 1u);
    ASSERT_TRUE(preferences.Save());
    EXPECT_EQ(Preferences(home / "preferences.json").GetFloat("cutscenesSpeed"), 1.5f);
}

} // namespace
} // namespace engine
