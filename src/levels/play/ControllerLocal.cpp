/*
 * Holds the current scene's controller and remembers which save game and world it was opened with.
 * OnCreate records both, OnStart then runs Init, and SaveRecord later compares the recorded
 * generation with the model's before giving out a record.
 */
#include "levels/play/ControllerLocal.h"

#include "app/Controller.h"
#include "app/Model.h"
#include "app/save/GameSave.h"

namespace brindlemoor {
namespace {

engine::Ref<ControllerLocal> instance;

} // namespace

void ControllerLocal::Describe(engine::Description<ControllerLocal>& /*type*/) {}
ENGINE_REGISTER(ControllerLocal);

ControllerLocal* ControllerLocal::Instance() {
    return instance.Get();
}

void ControllerLocal::OnCreate() {
    instance = this;
    if (const Model* model = Controller::Model(); model && model->GameSave()) {
        openedForWorld = model->GameSave()->currentWorld;
        saveGeneration = model->SaveGeneration();
    }
}

void ControllerLocal::OnStart() {
    Init();
}

void ControllerLocal::Destroy() {
    // Another controller may already have taken the slot, so only the one still in it clears it.
    if (instance.Get() == this) instance.Reset();
}

void ControllerLocal::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

bool ControllerLocal::OpenedWithSave(const Model& model) const {
    return model.GameSave() && saveGeneration == model.SaveGeneration();
}

SaveWorld* ControllerLocal::SaveRecord(Model& model) const {
    GameSave* save = model.GameSave();
    if (!OpenedWithSave(model) || openedForWorld.empty()) return nullptr;
    if (SaveWorld* record = save->GetWorld(openedForWorld)) return record;
    // A world without a record gets one carrying its id, so the next call can find it.
    SaveWorld& made = save->worlds.emplace_back();
    made.id = openedForWorld;
    return &made;
}

} // namespace brindlemoor
