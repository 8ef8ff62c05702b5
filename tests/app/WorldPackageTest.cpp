// Worlds from downloadable packages: a package's scene opens, and a failed download never leaves the player on
// the loader.
#include <thread>

#include <gtest/gtest.h>

#include "app/LoopbackServer.h"
#include "app/ShellFixture.h"
#include "engine/system/ZipWriter.h"
#include "world/map/WorldDefinition.h"

namespace brindlemoor {
namespace {

using testing::Shell;

bool SceneLoaded(std::string_view name) {
    for (const auto& scene : engine::Scenes::Loaded())
        if (scene->Name() == name) return true;
    return false;
}

class WorldPackage : public ::testing::Test {
protected:
    WorldPackage() {
        // The package holds a single scene, and its node carries a ControllerLocal, the component
        // that Shell also looks for before it counts a world as open.
        const auto zip = engine::testing::MakeZip(
            {{"scenes/MeadowScene.xml", R"(<Scene><Node name="Meadow"><ControllerLocal/></Node></Scene>)"}});
        package.assign(reinterpret_cast<const char*>(zip.data()), zip.size());
        // The test's address has {0} where this route has "macos", so the request arrives only if
        // the game fills the placeholder in that way. Other paths, such as /missing.zip, have no
        // handler and fail.
        server.server.Get("/packages/macos/meadow.zip", [this](const httplib::Request&, httplib::Response& response) {
            ++server.requests;
            response.set_content(package, "application/zip");
        });
        server.Start();
        EXPECT_TRUE(shell.Boot());
    }

    std::shared_ptr<const WorldDefinition> World(std::string id, std::string scene, std::string_view path) {
        auto world = std::make_shared<WorldDefinition>();
        world->id = std::move(id);
        world->worldScene = std::move(scene);
        world->usetAssetBundle = true;
        world->sceneAssetBundle = server.Address(path);
        return world;
    }

    /// Opens the world and waits, as the player does, until the loader is gone.
    bool Open(std::shared_ptr<const WorldDefinition> world) {
        shell.GetController().OpenWorld(std::move(world), LoadingStyle::FADE, {});
        // The engine's clock is simulated, so frames pass far faster than a real download.
        // Sleeping a millisecond per frame gives the server real time to answer, at least 5
        // seconds over 5000 frames. The condition is tested before the first frame, so OpenWorld
        // must already report an opening when it returns. True means only that the loader has
        // gone, not that the wanted world opened.
        return shell.RunUntil(
            [] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return !Controller::Instance()->IsOpeningScene();
            },
            5000);
    }

    // Members are destroyed in reverse order, so the shell closes the game while the server still
    // exists.
    testing::LoopbackServer server;
    std::string package;
    Shell shell;
};

TEST_F(WorldPackage, APackagesSceneOpensInPlaceOfTheShippedOnes) {
    ASSERT_TRUE(Open(World("meadow", "MeadowScene", "/packages/{0}/meadow.zip")));
    EXPECT_EQ(server.requests, 1);
    EXPECT_TRUE(SceneLoaded("MeadowScene"));
    EXPECT_EQ(shell.GetController().LoadingBar(), 1.0f);
    EXPECT_TRUE(shell.log.Problems().empty()) << shell.log.Problems().front();

    // The next opening unmounts it: its scene is gone from the content.
    ASSERT_TRUE(Open(World("meadow", "MeadowScene", "/missing.zip")));
    EXPECT_FALSE(engine::resources::Exists("scenes/MeadowScene.xml"));
}

TEST_F(WorldPackage, AFailedDownloadOpensTheWorldsShippedScene) {
    ASSERT_TRUE(Open(World("canyon", "CanyonScene", "/missing.zip")));
    EXPECT_TRUE(SceneLoaded("CanyonScene"));
    EXPECT_EQ(shell.GetModel().GameSave()->currentWorld, "canyon");
    // Compares the whole list, so the failed download must log exactly this one problem and the
    // fallback none.
    EXPECT_EQ(shell.log.Problems(), std::vector<std::string>{"#AssetBundles# Failed to load AssetBundle!"});

    // Later openings are not refused.
    shell.GetController().OpenWorld(shell.GetModel().CurrentWorld(), LoadingStyle::NONE, {});
    // Checked at once, without running a frame: it is enough that the opening was accepted.
    EXPECT_TRUE(shell.GetController().IsOpeningScene());
}

TEST_F(WorldPackage, AFailedDownloadWithoutAShippedSceneGoesBackToTheWorldLeft) {
    // The loader goes away even though the meadow has no scene to show. The save must name the
    // canyon again too, or the next start would try the world that could not open.
    ASSERT_TRUE(Open(World("meadow", "MeadowScene", "/missing.zip")));
    EXPECT_EQ(shell.GetModel().GameSave()->currentWorld, "canyon");
    EXPECT_TRUE(SceneLoaded("CanyonScene"));
    EXPECT_NE(ControllerLocal::Instance(), nullptr);
}

} // namespace
} // namespace brindlemoor
