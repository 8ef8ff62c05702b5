// One world (chapter) of the game rules: its scene, its quests and what its loading screen says.
#pragma once

#include <string>
#include <string_view>

namespace brindlemoor {

class WorldDefinition {
public:
    static constexpr std::string_view WORLD_PROLOGUE = "prologue";
    static constexpr std::string_view WORLD_CANYON = "canyon";

    std::string id;
    /// The settings find a world by it (friends' progress).
    int order = 0;
    /// The scene to load; also the screen name given to analytics.
    std::string worldScene;
    /// Load the scene from a downloadable package.
    bool usetAssetBundle = false;
    /// The package's address; {0} stands for the download platform's name.
    std::string sceneAssetBundle;
    /// The resource path of the world's quest XML; its second part names the world's quest-text file.
    std::string quests;
    int loadingTitleNumberId = 0;
    std::string loadingTitle;
    int loadingDescriptionNumberId = 0;
    std::string loadingDescription;
    /// Sprite names of the world's icons for other screens.
    std::string icon;
    std::string iconSmall;

    /// The loading screen's texts in the player's language.
    std::string LoadingTitle() const;
    std::string LoadingDescription() const;
};

} // namespace brindlemoor
