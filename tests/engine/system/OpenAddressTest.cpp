/*
 * Runs OpenAddress against a fake xdg-open found through PATH, so that no browser starts and the
 * exact arguments can be read back. FakeOpener keeps its script first on PATH while it lives, and
 * Received waits for the file that the script leaves. The failure tests look at the return value
 * and at the logged problems instead. PATH belongs to the whole process, so it is put back after
 * each use.
 */
#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TestSupport.h"
#include "engine/system/OpenAddress.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::LogRecorder;
using testing::ReadFile;
using testing::TemporaryFolder;
using testing::WriteFile;

// An opener of our own on the PATH, which writes down each argument it was given, one to a line.
class FakeOpener {
public:
    FakeOpener() {
        // The script writes under a .tmp name and renames at the end, so Received, which waits for
        // the final name, cannot read a half-written list.
        WriteFile(bin / "xdg-open",
                  "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.got.tmp\"\n"
                  "mv \"$0.got.tmp\" \"$0.got\"\n");
        chmod((bin / "xdg-open").c_str(), 0755);
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    }
    ~FakeOpener() { setenv("PATH", oldPath.c_str(), 1); }

    // What the opener was given, once it has run.
    std::optional<std::string> Received() const {
        // The opener is a process of its own and may finish after OpenAddress returns. This polls
        // up to 500 times 10 ms, about five seconds, and then gives up with nullopt.
        for (int i = 0; i < 500 && !std::filesystem::exists(bin / "xdg-open.got"); ++i)
            std::this_thread::sleep_for(10ms);
        if (!std::filesystem::exists(bin / "xdg-open.got")) return std::nullopt;
        return ReadFile(bin / "xdg-open.got");
    }

    TemporaryFolder folder;
    // Built from folder, which must therefore stay declared before it.
    std::filesystem::path bin = folder / "bin";

private:
    std::string oldPath;
};

TEST(OpenAddress, HandsTheAddressOverAsOneArgumentWithoutAShell) {
    // A shell would split this at the ampersand, space and semicolon and run touch. Getting it
    // back as a single line shows that it travelled as one argument.
    const std::string address = "https://brindlemoor.example/privacy?id=1&name=a b;$(touch pwned)`id`|cat";
    FakeOpener opener;
    ASSERT_TRUE(OpenAddress(address));
    EXPECT_EQ(opener.Received(), address + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(OpenAddress, OpensMailAndPlainWebAddresses) {
    for (const char* address : {"mailto:help@brindlemoor.example?subject=Hello", "HTTP://brindlemoor.example/"}) {
        FakeOpener opener;
        ASSERT_TRUE(OpenAddress(address));
        EXPECT_EQ(opener.Received(), std::string(address) + "\n");
    }
}

TEST(OpenAddress, RefusesOtherSchemesAndNeverStartsTheOpener) {
    FakeOpener opener;
    LogRecorder log;
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "--help", "", "brindlemoor.example",
                                "https://brindlemoor.example/\nsecond line", "ssh://brindlemoor.example"}) {
        EXPECT_FALSE(OpenAddress(address)) << address;
    }
    EXPECT_EQ(log.Problems().size(), 7u);
    // Absence cannot be waited for, so a wrongly started opener gets a moment to leave its file.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(std::filesystem::exists(opener.bin / "xdg-open.got"));
}

TEST(OpenAddress, SaysSoWhenNoOpenerCanBeStarted) {
    TemporaryFolder empty;
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", empty.Path().c_str(), 1);
    LogRecorder log;
    const bool opened = OpenAddress("https://brindlemoor.example/");
    // Restored before the checks, so later tests find the usual PATH whatever the outcome.
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_EQ(log.Problems().size(), 1u);
}

} // namespace
} // namespace engine
