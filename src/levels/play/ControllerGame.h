// The level scene's controller: it brings up the tutorial manager and the scene root when the scene starts.
#pragma once

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "levels/play/ControllerLocal.h"

namespace brindlemoor {

class Game;
class TutorialManager;

class ControllerGame : public ControllerLocal {
public:
    static void Describe(engine::Description<ControllerGame>& type);

    /// The controller while a level scene is open, or null.
    static ControllerGame* Instance();

    void Init() override;

    engine::Ref<TutorialManager> tutorialManager;
    engine::Ref<Game> game;
};

} // namespace brindlemoor
