#include "quests/book/CollectableChest.h"

#include "engine/core/Description.h"
#include "engine/scene/Node.h"

namespace brindlemoor {

void CollectableChest::Describe(engine::Description<CollectableChest>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
}
ENGINE_REGISTER(CollectableChest);

CollectableChest* CollectableChest::Init(const SaveCollectable& record) {
    data = record;
    GetNode().SetLocalPosition(glm::vec3(0));
    GetNode().SetLocalScale(glm::vec3(1));
    // TODO: show the chest's model, put its progress board (CollectableProgress, quests/book) over the slot with the
    // record's value of valueMax, and fill it as notes are spent (the NOTE resource's removals), claiming through
    // the board's OnCollect; the chest's template holds no model or board yet.
    return this;
}

bool CollectableChest::OnClick() {
    // TODO: pass the tap to the progress board (CollectableProgress.OnClick, quests/book) and take it, always.
    return false;
}

void CollectableChest::Destroy() {
    // TODO: the claim's opening, pay-out of the rewards and dissolve (OnCollectClick, OnStateEnter and the removal
    // routine), and letting go of the board and the NOTE removals here.
    data.reset();
    Poolable::Destroy();
}

} // namespace brindlemoor
