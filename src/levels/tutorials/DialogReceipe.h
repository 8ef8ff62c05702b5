// The whole recipe of a chain: its states from the root in boxes, each with the addition that leads into it, and
// a fork where a state can go several ways.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "foundation/utils/PoolableUI.h"
#include "presentation/dialogs/DialogBase.h"

namespace engine {
class Image;
class Node;
class RectTransform;
} // namespace engine

namespace brindlemoor {

class GameData;
class TAddition;
class TState;

/// One state of the recipe, with the addition that leads into it.
class ReceipeState : public Harrowfen::Utils::PoolableUI {
public:
    static void Describe(engine::Description<ReceipeState>& type);

    ReceipeState& Init(const TAddition* addition, const TState& state);
    void Destroy() override;

private:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> iconAdditionSmall;
    engine::Ref<engine::RectTransform> state;
    engine::Ref<engine::RectTransform> transition;
    engine::Ref<engine::Image> iconAddition;
    engine::Ref<engine::Node> item;
};

/// A fork: one line for each way on.
class ReceipeSplit : public Harrowfen::Utils::PoolableUI {
public:
    static void Describe(engine::Description<ReceipeSplit>& type);

    ReceipeSplit& Init();
    const std::vector<engine::Ref<engine::RectTransform>>& Lines() const { return lines; }

protected:
    void OnCreate() override;

private:
    std::vector<engine::Ref<engine::RectTransform>> lines;
};

class DialogReceipe : public DialogBase {
public:
    static void Describe(engine::Description<DialogReceipe>& type);

    using DialogBase::Init;

    void Init(const TState& rootState, const TState* currentState);
    void OnCloseClick();
    void Destroy() override;

    const std::vector<Harrowfen::Utils::PoolableUI*>& Items() const { return items; }

private:
    void AddLine(engine::Node* parent, const TAddition* addition, const TState* state, const GameData& rules,
                 std::vector<const TState*>& path);

    engine::Ref<engine::RectTransform> holder;
    std::vector<Harrowfen::Utils::PoolableUI*> items;
};

} // namespace brindlemoor
