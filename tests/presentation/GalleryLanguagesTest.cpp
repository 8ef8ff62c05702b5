// Every screen of the gallery in the languages that the engine's own gallery test leaves to the game: nothing
// overflows and every character has a glyph, at every window shape.
#include <filesystem>

#include <gtest/gtest.h>

#include "support/ChildProcess.h"

namespace brindlemoor {
namespace {

using namespace std::chrono_literals;

TEST(Gallery, EveryScreenFitsTheGamesTextsInEveryOtherLanguage) {
    std::error_code error;
    const auto gallery = std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "gallery";
    ASSERT_TRUE(std::filesystem::exists(gallery));
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("gallery-languages-{}", getpid());
    for (const char* size : {"540x960", "768x1024"})
        for (const char* language : {"FR", "IT", "DE", "ES", "PT", "TR", "ZH"}) {
            engine::testing::ChildProcess run(
                {gallery.string(), folder.string(), "--size", size, "--language", language},
                {{"SDL_VIDEODRIVER", "offscreen"}});
            while (run.ReadLine(120s)) {
            }
            EXPECT_EQ(run.Wait(120s), 0) << size << " " << language << "\n" << run.Errors();
            EXPECT_TRUE(std::filesystem::exists(folder / fmt::format("loading_splash-{}-{}.png", size, language)));
        }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace brindlemoor
