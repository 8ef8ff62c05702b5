// The world scene's controller. It lives in the HUD's scene, which loads second, and finds the world's objects
// when it is created; it starts them in a fixed order when the scene starts and tears them down before the next.
#pragma once

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "levels/play/ControllerLocal.h"

namespace engine {
class Node;
}

namespace brindlemoor {

class World;
class WorldUI;

class ControllerWorld : public ControllerLocal {
public:
    static void Describe(engine::Description<ControllerWorld>& type);

    /// The controller while a world is open, or none.
    static ControllerWorld* Instance();

    void Init() override;
    void Destroy() override;

    brindlemoor::World* World() const { return world.Get(); }
    brindlemoor::WorldUI* WorldUI() const { return worldUI.Get(); }

protected:
    void OnCreate() override;

private:
    engine::Ref<brindlemoor::WorldUI> worldUI;
    engine::Ref<brindlemoor::World> world;
    /// The scene object that opens the debug panel; hidden for players.
    engine::Ref<engine::Node> toggleDebug;
};

} // namespace brindlemoor
