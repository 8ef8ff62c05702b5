/*
 * Rewrites a save in place so that it stands in the canyon, whatever world it was in before;
 * testing for the prologue is the caller's task. Old canyon and prologue records go, and the state
 * of one prologue task decides whether a prepared canyon record takes their place. Without one,
 * the save's World() finds nothing.
 */
#include "app/save/PrologueUpgrade.h"

#include <algorithm>

#include "app/save/GameSave.h"
#include "engine/core/Log.h"

namespace brindlemoor {
namespace {

struct DoneTask {
    std::string_view quest;
    std::string_view task;
    TaskState state;
};

// Where the prologue's story stands once its intro is over, told in canyon terms.
constexpr DoneTask AFTER_INTRO[] = {
    {"init", "init", TaskState::COMPLETED},      {"init", "start", TaskState::COMPLETED},
    {"intro", "init", TaskState::COMPLETED},     {"intro", "intro_0", TaskState::COMPLETED},
    {"intro", "intro_1", TaskState::COMPLETED},  {"intro", "intro_2", TaskState::COMPLETED},
    {"editor", "brief_0", TaskState::COMPLETED}, {"editor", "brief_0_complete", TaskState::COMPLETED},
    {"trash", "init", TaskState::COMPLETED},     {"picnic", "init", TaskState::COMPLETED},
    {"lake", "init", TaskState::COMPLETED},      {"water_wheel", "init", TaskState::COMPLETED},
    {"pond", "init", TaskState::COMPLETED},      {"beaver_dam", "init", TaskState::COMPLETED},
    {"direction", "init", TaskState::COMPLETED}, {"outfit", "clothes", TaskState::ACTIVE},
    {"boulder", "init", TaskState::COMPLETED},   {"bridge", "init", TaskState::COMPLETED},
};

void RemoveWorld(GameSave& save, std::string_view id) {
    std::erase_if(save.worlds, [id](const SaveWorld& world) { return world.id == id; });
}

} // namespace

void UpdateFromPrologue(GameSave& save, engine::Ticks now) {
    engine::LogInfo("#Upgrade# Upgrade from prologue");
    save.activeWorld = CANYON_WORLD;
    save.currentWorld = CANYON_WORLD;
    save.character = Look::GetDefault();
    save.upgrade = GameSaveUpgrade::FROM_PROLOGUE;
    // Comes before the lookup below, because erasing from the vector would invalidate the pointer
    // it returns. It also keeps the canyon record added at the end from being a second one, which
    // GetWorld would never reach.
    RemoveWorld(save, CANYON_WORLD);

    SaveWorld* prologue = save.GetWorld(PROLOGUE_WORLD);
    if (!prologue) {
        engine::LogInfo("#Upgrade# No prologue world definition. Set To beginning of Canyon");
        return;
    }
    const SaveTask* brief = prologue->GetTask("editor", "brief_0");
    // The state is copied out here since the next step destroys the record that the task belongs
    // to.
    const bool briefDone = brief && brief->state == TaskState::COMPLETED;
    RemoveWorld(save, PROLOGUE_WORLD);
    if (!briefDone) {
        engine::LogInfo("#Upgrade# Set to beginning of Canyon");
        return;
    }

    engine::LogInfo("#Upgrade# Set to Canyon, after Intro");
    SaveWorld canyon;
    canyon.id = CANYON_WORLD;
    // The table leaves one task active, "clothes" of the quest "outfit"; all others are entered as
    // completed.
    for (const auto& done : AFTER_INTRO) canyon.SetTask(done.quest, done.task, done.state, true, now);
    save.worlds.push_back(std::move(canyon));
}

} // namespace brindlemoor
