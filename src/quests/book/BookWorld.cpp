/*
 * Passes the book's requests on to the world and its interface. The current instance is looked up
 * anew in each function and no pointer is kept, so each call tests for itself whether there is
 * one. FirstTutorialStep works on stored preferences instead and needs no world.
 */
#include "quests/book/BookWorld.h"

#include "app/GamePreferences.h"
#include "engine/scene/Node.h"
#include "engine/system/Preferences.h"
#include "engine/ui/Button.h"
#include "online/analytics/AnalyticsEvents.h"
#include "world/map/World.h"
#include "world/map/WorldTrigger.h"
#include "world/map/WorldUI.h"

namespace brindlemoor::BookWorld {

bool HasInterface() {
    return WorldUI::Current() != nullptr;
}

void SetInterfaceVisible(bool visible, bool instant) {
    if (WorldUI* world = WorldUI::Current()) world->SetVisibility(visible, instant);
}

glm::vec2 BookButtonPosition(const engine::Node* space) {
    const WorldUI* world = WorldUI::Current();
    const engine::Button* button = world ? world->ButtonBook() : nullptr;
    if (!button) return glm::vec2(0);
    // The button lies in a corner of its own canvas: the book flies out of where it shows on screen.
    const glm::vec3 where = button->GetNode().Position();
    // Without a space to convert into, the button's world position is returned as it is.
    return glm::vec2(space ? space->InverseTransformPoint(where) : where);
}

std::optional<Count> Progress(std::string_view id) {
    const World* world = World::Current();
    // The count is asked for only once the world reports itself initialised; before that the
    // answer is the same as for an unknown id.
    const WorldProgress* progress = world && world->Inited() ? world->GetProgress(id) : nullptr;
    if (!progress) return std::nullopt;
    return Count{progress->Progress, progress->ProgressMax};
}

void ShadeShow(float delay) {
    if (WorldUI* world = WorldUI::Current()) world->ShadeShow(delay);
}

void ShadeHide() {
    if (WorldUI* world = WorldUI::Current()) world->ShadeHide();
}

void Play() {
    if (WorldUI* world = WorldUI::Current()) world->OnPlayClick();
}

void FirstTutorialStep(std::string_view preference, int step) {
    engine::Preferences& prefs = Prefs();
    // Only the key's presence counts, not its value.
    if (prefs.HasKey(preference)) return;
    TutorialStep(step).Send();
    prefs.SetInt(preference, 1);
    // Saved right away, so that the step isn't sent again after a restart.
    prefs.Save();
}

} // namespace brindlemoor::BookWorld
