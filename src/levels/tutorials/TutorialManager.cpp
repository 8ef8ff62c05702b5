#include "levels/tutorials/TutorialManager.h"

#include "engine/core/Description.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"

namespace brindlemoor {

void TutorialManager::Describe(engine::Description<TutorialManager>& /*type*/) {}
ENGINE_REGISTER(TutorialManager);

// TODO: the in-level tutorials show their steps here; until they do, no tutorial is ever showing.
bool TutorialManager::HasTutorial() const {
    return false;
}

bool TutorialManager::HasModalTutorial() const {
    return false;
}

bool TutorialManager::AllowTap() const {
    return true;
}

bool TutorialManager::IsInTutorialLayer(int layer) const {
    return layer == engine::Layers::TUTORIAL || layer == engine::Layers::TUTORIAL_UI;
}

BoardTile* TutorialManager::ForceDropTarget() const {
    return nullptr;
}

} // namespace brindlemoor
