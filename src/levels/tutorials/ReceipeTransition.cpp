/*
 * Finds what a recipe needs to draw a state: the ways on from it, its picture and the rules in
 * force.
 */
#include "levels/tutorials/ReceipeTransition.h"

#include "app/Controller.h"
#include "app/Model.h"
#include "engine/render/Sprite.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TState.h"
#include "levels/definition/TTransition.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"

namespace brindlemoor {

// Replaces what `list` held. The entries point into `state` and the rules, so they must not
// outlive either.
void GetTransitions(const TState& state, const GameData& rules, std::vector<ReceipeTransition>& list) {
    list.clear();
    for (const TTransition& transition : state.transitions) {
        if (transition.targetStateId == transition.id || transition.targetStateId == TTransition::SELF) continue;
        const std::string_view addition = transition.GetNonSpecialAddition();
        if (addition.empty()) continue;
        list.push_back({&transition, rules.GetAddition(addition)});
    }
}

std::shared_ptr<engine::Sprite> Picture(std::string_view name) {
    return name.empty() ? nullptr : engine::Sprites::Find(name);
}

// An icon named by the state is final: if it isn't found, the atlas name is not tried. Without
// one, rules "farm" and state "3" give "farm/3".
std::shared_ptr<engine::Sprite> StateIcon(const TState& state, const GameData& rules) {
    if (!state.icon.empty()) return engine::Sprites::Find(state.icon);
    return engine::Sprites::Find(rules.id + "/" + state.id, false);
}

// A running game's data goes before the model's. The result is null when neither has any, and the
// pointer owns nothing.
const GameData* ReceipeRules() {
    if (const GameModel* flow = Game::Model(); flow && flow->Data()) return flow->Data().get();
    const Model* model = Controller::Model();
    return model ? model->GameData().get() : nullptr;
}

} // namespace brindlemoor
