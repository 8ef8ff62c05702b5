/*
 * Draws how a state develops as a line of boxes that forks where several ways lead on.
 * DialogReceipe::Init starts AddLine at the root state, and AddLine calls itself for each branch
 * shown. Every spawned box and split goes into `items`, which Destroy hands back to the pooler.
 */
#include "levels/tutorials/DialogReceipe.h"

#include <algorithm>

#include "engine/core/Description.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/ListPool.h"
#include "foundation/utils/Pooler.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TAddition.h"
#include "levels/definition/TState.h"
#include "levels/tutorials/ReceipeTransition.h"

namespace brindlemoor {
namespace {

using Harrowfen::Utils::Pooler;

} // namespace

void ReceipeState::Describe(engine::Description<ReceipeState>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("icon", &ReceipeState::icon);
    type.Field("iconAdditionSmall", &ReceipeState::iconAdditionSmall);
    type.Field("state", &ReceipeState::state);
    type.Field("transition", &ReceipeState::transition);
    type.Field("iconAddition", &ReceipeState::iconAddition);
    type.Field("item", &ReceipeState::item);
}
ENGINE_REGISTER(ReceipeState);

ReceipeState& ReceipeState::Init(const TAddition* addition, const TState& shown) {
    if (icon) {
        // Without rules the state's own icon is used. Visibility has to be set before SetSprite,
        // because the move there empties `picture`.
        const GameData* rules = ReceipeRules();
        auto picture = rules ? StateIcon(shown, *rules) : Picture(shown.icon);
        icon->GetNode().SetActive(picture != nullptr);
        icon->SetSprite(std::move(picture));
    }
    // A null addition marks the first box of the dialog, which nothing leads to, so its transition
    // is hidden.
    if (transition) transition->GetNode().SetActive(addition != nullptr);
    if (iconAddition && addition) iconAddition->SetSprite(Picture(addition->animation.GetSprite()));
    return *this;
}

void ReceipeState::Destroy() {
    if (iconAddition) iconAddition->SetSprite(nullptr);
    PoolableUI::Destroy();
}

void ReceipeSplit::Describe(engine::Description<ReceipeSplit>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("lines", &ReceipeSplit::lines);
}
ENGINE_REGISTER(ReceipeSplit);

// Lines start hidden, and AddLine switches on those that receive a branch.
void ReceipeSplit::OnCreate() {
    PoolableUI::OnCreate();
    for (auto& line : lines)
        if (line) line->GetNode().SetActive(false);
}

ReceipeSplit& ReceipeSplit::Init() {
    return *this;
}

void DialogReceipe::Describe(engine::Description<DialogReceipe>& type) {
    type.Base<DialogBase>();
    type.Field("holder", &DialogReceipe::holder);
    type.Operation("OnCloseClick", &DialogReceipe::OnCloseClick);
}
ENGINE_REGISTER(DialogReceipe);

void DialogReceipe::Init(const TState& rootState, const TState* /*currentState*/) {
    // Without rules no boxes are made, but the dialog still opens.
    if (const GameData* rules = ReceipeRules()) {
        std::vector<const TState*> path;
        AddLine(holder ? &holder->GetNode() : nullptr, nullptr, &rootState, *rules, path);
    }
    DialogBase::Init();
}

// `path` is shared by the whole recursion and holds the states from the root to the current box.
// If A leads to B, and B splits into C and D, the branch of C works on A, B, C and is cut back to
// A, B before D starts, so D may show C again.
void DialogReceipe::AddLine(engine::Node* parent, const TAddition* addition, const TState* state, const GameData& rules,
                            std::vector<const TState*>& path) {
    const std::size_t depth = path.size();
    auto& ways = Harrowfen::Utils::ListPool<ReceipeTransition>::Get();
    // A way that comes back to a state shown above it on this line, or leads to a state the rules lack, ends the
    // line.
    while (state && std::ranges::find(path, state) == path.end()) {
        // The state joins the path even when no box could be spawned, so the walk still moves on
        // and ends.
        if (auto* box = Pooler::Spawn<ReceipeState>(parent)) items.push_back(&box->Init(addition, *state));
        path.push_back(state);
        GetTransitions(*state, rules, ways);
        // A single way stays on this line: its addition goes to the next box and the loop runs
        // again without recursion.
        if (ways.size() == 1) {
            addition = ways.front().addition;
            state = rules.GetState(ways.front().transition->targetStateId);
            continue;
        }
        if (ways.size() >= 2) {
            auto* split = Pooler::Spawn<ReceipeSplit>(parent);
            if (split) {
                items.push_back(&split->Init());
                // The loop runs over its own copy, so it does not depend on the pooled list while
                // nested calls take and release lists.
                const std::vector<ReceipeTransition> branches = ways;
                // Branches beyond the split's number of lines are not shown, and a null line skips
                // the branch of the same index.
                for (std::size_t i = 0; i < branches.size() && i < split->Lines().size(); ++i) {
                    engine::RectTransform* line = split->Lines()[i].Get();
                    if (!line) continue;
                    line->GetNode().SetActive(true);
                    AddLine(&line->GetNode(), branches[i].addition,
                            rules.GetState(branches[i].transition->targetStateId), rules, path);
                }
            }
        }
        break;
    }
    // Restores the caller's path, which the sibling branches rely on.
    path.resize(depth);
    Harrowfen::Utils::ListPool<ReceipeTransition>::Release(&ways);
}

void DialogReceipe::OnCloseClick() {
    Hide();
}

void DialogReceipe::Destroy() {
    // The boxes and splits go back to the pool before the dialog itself is torn down.
    Pooler::DestroyPoolable(&items);
    DialogBase::Destroy();
}

} // namespace brindlemoor
