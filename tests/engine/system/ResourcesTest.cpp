/*
 * Checks look-ups of game files by relative path, across a content folder on disk and zip packages
 * mounted over it. SetUp writes a small content tree and mounts it, and the tests then go through
 * the free functions of resources, which work on whatever is mounted at that moment. A newer
 * package hides files of the same path beneath it until it is unmounted, while mounting content
 * again replaces the earlier folder. LogRecorder separates an ordinary miss, a permitted miss and
 * a refused path.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "ZipWriter.h"
#include "engine/system/Resources.h"

namespace engine {
namespace {

using testing::LogRecorder;
using testing::MakeZip;
using testing::TemporaryFolder;
using testing::WriteFile;

std::string Text(const std::optional<std::vector<std::byte>>& bytes) {
    // A failed read becomes a visible word, so it cannot pass for an empty file.
    return bytes ? std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()) : "<none>";
}

class Resources : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(content / "scenes" / "InitScene.xml", "<Scene/>");
        WriteFile(content / "scenes" / "GameScene.xml", "<Scene name=\"Game\"/>");
        // Here to be dropped by the .xml filter of ListRecursive, yet still named by List.
        WriteFile(content / "scenes" / "notes.txt", "not a scene");
        WriteFile(content / "scenes" / "dialogs" / "DialogLives.xml", "<Template/>");
        WriteFile(content / "texts" / "Localization" / "Languages" / "EN" / "UI", "1\tPlay\n");
        WriteFile(content / "Levels", "<Response/>");
        // This lies beside the content folder, so "../secret" names a real file and its refusal
        // cannot be a mere miss.
        WriteFile(outside / "secret", "outside the content");
        ASSERT_TRUE(resources::MountContent(content.string()));
    }

    TemporaryFolder root;
    // Both paths are built from root, which must stay declared first.
    std::filesystem::path content = root / "content";
    std::filesystem::path outside = root.Path();
};

TEST_F(Resources, ReadShippedFilesByRelativePath) {
    LogRecorder log;
    EXPECT_EQ(resources::ReadText("scenes/InitScene.xml"), "<Scene/>");
    EXPECT_EQ(Text(resources::Read("texts/Localization/Languages/EN/UI")), "1\tPlay\n");
    // Exists answers for folders as well as files, whereas Read accepts files only.
    EXPECT_TRUE(resources::Exists("scenes/dialogs"));
    EXPECT_TRUE(resources::Exists("Levels"));
    EXPECT_FALSE(resources::Exists("scenes/WorldScene.xml"));
    EXPECT_TRUE(log.Problems().empty());
}

TEST_F(Resources, ListFilesOfAFolderAndEveryFileBelowIt) {
    EXPECT_EQ(resources::List("scenes"),
              (std::vector<std::string>{"GameScene.xml", "InitScene.xml", "notes.txt"})); // folders left out
    // The top level holds one file, as scenes and texts are folders.
    EXPECT_EQ(resources::List(""), std::vector<std::string>{"Levels"});
    // List gives bare names, but ListRecursive gives paths from the content root, which can be
    // handed to Read as they are.
    EXPECT_EQ(
        resources::ListRecursive("scenes", ".xml"),
        (std::vector<std::string>{"scenes/GameScene.xml", "scenes/InitScene.xml", "scenes/dialogs/DialogLives.xml"}));
    // All six files that SetUp puts under content; the one outside is not counted.
    EXPECT_EQ(resources::ListRecursive("", "").size(), 6u);
    EXPECT_TRUE(resources::List("nowhere").empty());
}

TEST_F(Resources, AMissingFileIsOneWarningUnlessItMayMiss) {
    {
        LogRecorder log;
        EXPECT_FALSE(resources::Read("scenes/WorldScene.xml"));
        ASSERT_EQ(log.Problems().size(), 1u);
        EXPECT_NE(log.Problems()[0].find("scenes/WorldScene.xml"), std::string::npos);
    }
    {
        LogRecorder log;
        // The second argument permits a miss. Then nothing is logged at any level, which is why
        // lines is checked below and not just Problems.
        EXPECT_FALSE(resources::ReadText("texts/Localization/Languages/FR/UI", true));
        EXPECT_FALSE(resources::Read("scenes", true)); // a folder is no file
        EXPECT_TRUE(log.lines.empty());
    }
}

TEST_F(Resources, RefuseEveryPathThatIsNotPlainAndRelative) {
    // These cover an empty path, absolute paths, "." or ".." as a part, empty parts from doubled
    // or trailing slashes, a backslash and a drive letter. "scenes/.." is refused although it
    // would still end inside the content.
    const char* refused[] = {
        "",         "/etc/passwd",           "../secret", "scenes/../../secret",   "scenes/..",
        "./Levels", "scenes//InitScene.xml", "scenes/",   "scenes\\InitScene.xml", "C:/Windows",
        "..",
    };
    for (const char* path : refused) {
        SCOPED_TRACE(path);
        // Called before the recorder starts, so the two problems counted below are those of Read
        // and Exists, one each.
        EXPECT_FALSE(resources::IsSafePath(path));
        LogRecorder log;
        // Refusal is a fault of the caller, so it is logged even for a look-up that may miss.
        EXPECT_FALSE(resources::Read(path, true));
        EXPECT_FALSE(resources::Exists(path));
        EXPECT_EQ(log.Problems().size(), 2u);
    }
    // The explicit length, 6 + 1 + 4 = 11, carries the view past the zero byte, where a C string
    // would end and look like plain "Levels".
    EXPECT_FALSE(resources::IsSafePath(std::string_view("Levels\0.png", 11)));
    {
        LogRecorder log;
        EXPECT_TRUE(resources::List("..").empty());
        EXPECT_TRUE(resources::ListRecursive("/", "").empty());
        EXPECT_EQ(log.Problems().size(), 2u);
    }
    // Dots matter only when they make up a whole part, so a.b, c..d and .hidden are ordinary
    // names.
    for (const char* path : {"Levels", "scenes/dialogs/DialogLives.xml", "a.b/c..d/.hidden"}) {
        EXPECT_TRUE(resources::IsSafePath(path)) << path;
    }
}

TEST_F(Resources, APackageIsSearchedBeforeTheContentUntilItIsUnmounted) {
    auto package = MakeZip({
        {"scenes/InitScene.xml", "<Scene from=\"package\"/>"},
        {"scenes/canyon/WorldScene.xml", "<Scene name=\"Canyon\"/>"},
    });
    ASSERT_TRUE(resources::MountPackage("canyon.zip", std::move(package)));
    // Present in both places, so the package's copy wins. GameScene.xml is not in the package and
    // still comes from the content.
    EXPECT_EQ(resources::ReadText("scenes/InitScene.xml"), "<Scene from=\"package\"/>");
    EXPECT_EQ(resources::ReadText("scenes/GameScene.xml"), "<Scene name=\"Game\"/>");
    EXPECT_EQ(resources::ReadText("scenes/canyon/WorldScene.xml"), "<Scene name=\"Canyon\"/>");
    // Three from the content and WorldScene.xml from the package. InitScene.xml is in both but is
    // listed once.
    EXPECT_EQ(resources::ListRecursive("scenes", ".xml").size(), 4u);
    // Only a file found in the content folder has a place on disk for a reader of its own.
    EXPECT_EQ(resources::DiskPath("scenes/InitScene.xml"), std::nullopt);
    EXPECT_EQ(resources::DiskPath("scenes/canyon/WorldScene.xml"), std::nullopt);
    EXPECT_EQ(resources::DiskPath("scenes/GameScene.xml"), (content / "scenes" / "GameScene.xml").string());
    // A folder gets no disk path, even though it exists in the content.
    EXPECT_EQ(resources::DiskPath("scenes/dialogs"), std::nullopt);

    // A later package comes first again, here under its own mount point.
    ASSERT_TRUE(
        resources::MountPackage("extra.zip", MakeZip({{"InitScene.xml", "<Scene from=\"extra\"/>"}}), "scenes"));
    // Mounted at "scenes", the package's top-level InitScene.xml answers to this path and hides
    // the two older copies.
    EXPECT_EQ(resources::ReadText("scenes/InitScene.xml"), "<Scene from=\"extra\"/>");

    // A package is unmounted by the name it was mounted under. With both gone, the content's own
    // file shows again.
    resources::UnmountPackage("extra.zip");
    resources::UnmountPackage("canyon.zip");
    EXPECT_EQ(resources::ReadText("scenes/InitScene.xml"), "<Scene/>");
    EXPECT_EQ(resources::DiskPath("scenes/InitScene.xml"), (content / "scenes" / "InitScene.xml").string());
    EXPECT_FALSE(resources::Exists("scenes/canyon/WorldScene.xml"));
}

TEST_F(Resources, APackageThatIsNotAZipIsRefusedWithALogLine) {
    LogRecorder log;
    std::vector<std::byte> garbage(64, std::byte{0x5a});
    EXPECT_FALSE(resources::MountPackage("broken.zip", std::move(garbage)));
    EXPECT_EQ(log.Problems().size(), 1u);
    // The refused package leaves the mounted content readable.
    EXPECT_EQ(resources::ReadText("scenes/InitScene.xml"), "<Scene/>");
}

TEST_F(Resources, TheContentFolderCanBeNamedByTheEnvironment) {
    TemporaryFolder other;
    WriteFile(other / "Levels", "<Response version=\"2\"/>");
    setenv("BRINDLEMOOR_CONTENT", other.Path().c_str(), 1);
    const bool mounted = resources::MountContent();
    // Unset before the ASSERT, which could otherwise leave the test with the variable still in
    // place for later ones.
    unsetenv("BRINDLEMOOR_CONTENT");
    ASSERT_TRUE(mounted);
    EXPECT_EQ(resources::ReadText("Levels"), "<Response version=\"2\"/>");
    EXPECT_FALSE(resources::Exists("scenes")); // the earlier content is gone
}

TEST_F(Resources, AMissingContentFolderIsAnError) {
    LogRecorder log;
    EXPECT_FALSE(resources::MountContent((root / "nowhere").string()));
    EXPECT_EQ(log.Problems().size(), 1u);
}

} // namespace
} // namespace engine
