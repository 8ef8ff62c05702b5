// The canyon with its HUD, seen from the rail's point of every slot: each place with the story's objects as its
// first task shows them, the chests' spots and the entrances of Virer and the bunny.
#include <string>

#include "Gallery.h"
#include "engine/render/ShadowMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "presentation/localization/Localize.h"
#include "quests/quests/QuestManager.h"
#include "quests/quests/TaskData.h"
#include "world/map/World.h"

namespace {

constexpr int SHOWN_LEVEL = 12;
constexpr std::string_view QUEST_FILE = "quests/10_Canyon.xml";

/// The canyon's quests as a new game reads them, read once and kept for every screen: the world shows their
/// objects.
brindlemoor::QuestManager& Quests() {
    static brindlemoor::QuestManager quests(nullptr);
    [[maybe_unused]] static const bool read = [] {
        const auto text = engine::resources::ReadText(QUEST_FILE, true);
        return text && quests.LoadXML(*text, QUEST_FILE, "canyon");
    }();
    return quests;
}

/// Once the world has started, puts the story's objects at their places, turns its camera to a slot and stays.
class LookAtSlot : public engine::Component {
public:
    std::string slot;

protected:
    void Update() override {
        brindlemoor::World* world = brindlemoor::World::Current();
        if (done || !world || !world->Inited()) return;
        // Each place as its quest's first task shows it, the story not yet begun.
        for (const auto& quest : Quests().Quests())
            if (quest->tasks && !quest->tasks->empty()) world->SetTask(quest->tasks->front().get(), true);
        world->PanToSlotInstant(slot);
        if (engine::Node* label = engine::Scenes::Find("WorldUI/Holder/Bottom/ButtonPlay/Label"))
            if (auto* text = label->GetComponent<brindlemoor::Localize>()) text->SetParameters(SHOWN_LEVEL);
        done = true;
    }

private:
    bool done = false;
};

void Canyon(gallery::Sheet& sheet, std::string slot) {
    engine::ShadowMap::SetQuality(engine::ShadowQuality::HARD);
    engine::Scenes::Load("CanyonScene", engine::LoadMode::ADDITIVE);
    engine::Scenes::Load("WorldUIScene", engine::LoadMode::ADDITIVE);
    sheet.Canvas().AddComponent<LookAtSlot>().slot = std::move(slot);
}

} // namespace

GALLERY_SCREEN(world_01_camp) {
    Canyon(sheet, "camp");
}
GALLERY_SCREEN(world_02_waterfall) {
    Canyon(sheet, "waterfall");
}
GALLERY_SCREEN(world_03_bridge) {
    Canyon(sheet, "bridge");
}
GALLERY_SCREEN(world_04_water_wheel) {
    Canyon(sheet, "water_wheel");
}
GALLERY_SCREEN(world_05_meadow) {
    Canyon(sheet, "meadow");
}
GALLERY_SCREEN(world_06_orchard) {
    Canyon(sheet, "orchard");
}
GALLERY_SCREEN(world_07_beaver_dam) {
    Canyon(sheet, "beaver_dam");
}
GALLERY_SCREEN(world_08_signpost) {
    Canyon(sheet, "signpost");
}
GALLERY_SCREEN(world_09_lake) {
    Canyon(sheet, "lake");
}
GALLERY_SCREEN(world_10_boulder) {
    Canyon(sheet, "boulder");
}
GALLERY_SCREEN(world_11_picnic) {
    Canyon(sheet, "picnic");
}
GALLERY_SCREEN(world_12_pond) {
    Canyon(sheet, "pond");
}
GALLERY_SCREEN(world_13_collectable) {
    Canyon(sheet, "collectable");
}
GALLERY_SCREEN(world_14_collectable2) {
    Canyon(sheet, "collectable2");
}
GALLERY_SCREEN(world_15_virer_enter) {
    Canyon(sheet, "virer_enter");
}
GALLERY_SCREEN(world_16_bunny_enter) {
    Canyon(sheet, "bunny_enter");
}
