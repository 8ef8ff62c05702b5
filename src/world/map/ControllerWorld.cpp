/*
 * Starts and tears down the world and its interface in a fixed order. OnCreate finds both objects,
 * Init hands them the same scene data, and Destroy takes them down before the base controller
 * goes.
 */
#include "world/map/ControllerWorld.h"

#include "app/Controller.h"
#include "app/Model.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "world/map/World.h"
#include "world/map/WorldUI.h"

namespace brindlemoor {

void ControllerWorld::Describe(engine::Description<ControllerWorld>& type) {
    type.Base<ControllerLocal>();
    type.Field("toggleDebug", &ControllerWorld::toggleDebug);
}
ENGINE_REGISTER(ControllerWorld);

ControllerWorld* ControllerWorld::Instance() {
    // Gives null when the current local controller is of another kind, as well as when there is
    // none.
    return dynamic_cast<ControllerWorld*>(ControllerLocal::Instance());
}

void ControllerWorld::OnCreate() {
    worldUI = engine::Scenes::FindObjectOfType<brindlemoor::WorldUI>(true);
    world = engine::Scenes::FindObjectOfType<brindlemoor::World>(true);
    // TODO: the world debug panel (WorldDebug, tools/debug) is found here too once it exists.
    if (toggleDebug) toggleDebug->SetActive(false);
    ControllerLocal::OnCreate();
}

void ControllerWorld::Init() {
    Controller* controller = Controller::Instance();
    // Fetched once and shared by the three calls below; without a controller they get default
    // data.
    const WorldSceneData data = controller ? controller->FetchWorldSceneData() : WorldSceneData{};
    if (Model* model = Controller::Model()) model->WorldLoaded();
    if (worldUI) worldUI->Init(data);
    if (world) world->Init(data);
    // The interface has two steps: one before the world is set up, and this one for what needs the
    // world initialized.
    if (worldUI) worldUI->OnWorldInit(data);
    // TODO: WorldDebug.Init with the world (tools/debug).
}

void ControllerWorld::Destroy() {
    if (worldUI) worldUI->Destroy();
    if (world) {
        world->Destroy();
        // From here on World() returns none, so later callers do not reach a world already torn
        // down.
        world.Reset();
    }
    ControllerLocal::Destroy();
}

} // namespace brindlemoor
