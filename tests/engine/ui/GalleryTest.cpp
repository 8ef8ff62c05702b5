/*
 * Runs the gallery program once for each pairing of three window sizes and five languages, and
 * expects it to exit with 0 and leave a picture of the dialog screen.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "support/ChildProcess.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Looks next to the running test's own executable, so the working directory does not matter.
std::filesystem::path Beside(std::string_view program) {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / program;
}

TEST(Gallery, EveryScreenFitsItsTextAtEveryWindowShapeAndInEveryScript) {
    const auto gallery = Beside("gallery");
    if (!std::filesystem::exists(gallery)) GTEST_SKIP() << "the gallery is not built";
    // The process id keeps test runs at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("gallery-test-{}", getpid());
    for (const char* size : {"540x960", "1080x2400", "768x1024"})
        for (const char* language : {"EN", "RU", "AR", "JA", "KO"}) {
            testing::ChildProcess run({gallery.string(), folder.string(), "--size", size, "--language", language},
                                      {{"SDL_VIDEODRIVER", "offscreen"}});
            // Reads the output to its end before waiting for the exit.
            while (run.ReadLine(120s)) {
            }
            EXPECT_EQ(run.Wait(120s), 0) << size << " " << language << "\n" << run.Errors();
            EXPECT_TRUE(std::filesystem::exists(folder / fmt::format("kit_dialog-{}-{}.png", size, language)));
        }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace engine
