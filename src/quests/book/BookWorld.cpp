#include "quests/book/BookWorld.h"

#include "app/GamePreferences.h"
#include "engine/system/Preferences.h"
#include "online/analytics/AnalyticsEvents.h"

// TODO: the world scene's interface (ControllerWorld.instance with its WorldUI, world/map) answers these once it
// exists; until then there is no interface, and the book opens from the middle of the screen.
namespace brindlemoor::BookWorld {

bool HasInterface() {
    return false;
}

void SetInterfaceVisible(bool /*visible*/, bool /*instant*/) {
    // TODO: WorldUI.SetVisibility (world/map).
}

glm::vec2 BookButtonPosition() {
    // TODO: the local position of WorldUI.ButtonBook (world/map).
    return {0, 0};
}

void ShadeShow(float /*delay*/) {
    // TODO: WorldUI.ShadeShow (world/map).
}

void ShadeHide() {
    // TODO: WorldUI.ShadeHide (world/map).
}

void Play() {
    // TODO: WorldUI.OnPlayClick (world/map); without a world the play button only closes the dialog.
}

void FirstTutorialStep(std::string_view preference, int step) {
    engine::Preferences& prefs = Prefs();
    if (prefs.HasKey(preference)) return;
    TutorialStep(step).Send();
    prefs.SetInt(preference, 1);
    prefs.Save();
}

} // namespace brindlemoor::BookWorld
