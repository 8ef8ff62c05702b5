// The level scene's controller: it brings up the tutorial manager and the scene root when the scene starts and
// tears them down before the next scene opens.
#pragma once

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "levels/play/ControllerLocal.h"

namespace engine {
class Node;
}

namespace brindlemoor {

class Game;
class TutorialManager;

class ControllerGame : public ControllerLocal {
public:
    static void Describe(engine::Description<ControllerGame>& type);

    /// The controller while a level scene is open, or null.
    static ControllerGame* Instance();

    void Init() override;
    void Destroy() override;
    /// The debug panel exists and shows.
    bool IsDebugActive() const;

    Game* GetGame() const;
    TutorialManager* GetTutorialManager() const;

    /// The toggle that shows the debug panel.
    engine::Ref<engine::Node> debugToggle;
    engine::Ref<TutorialManager> tutorialManager;
    engine::Ref<Game> game;
};

} // namespace brindlemoor
