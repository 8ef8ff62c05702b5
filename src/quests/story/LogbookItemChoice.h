// One answer of a logbook node: a button with the answer's text and an optional picture. Picking an answer of a
// node that paid coins first flies the coins into the header.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/PoolableUI.h"
#include "quests/quests/StoryNode.h"

namespace engine {
class Image;
class Node;
class RenderTexture;
class StateMachine;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class Localize;

class LogbookItemChoice : public Harrowfen::Utils::PoolableUI {
public:
    using Callback = std::function<void(const NodeChoice&)>;

    static constexpr float POP_SECONDS = 0.7f;
    static constexpr float POP_DELAY_SECONDS = 0.4f;
    static constexpr float POP_STEP_SECONDS = 0.3f;
    static constexpr float POP_AMPLITUDE = 0.7f;
    static constexpr float POP_PERIOD = 0.55f;
    static constexpr int COIN_FLIGHTS = 5;
    static constexpr float COIN_GAP_MIN_SECONDS = 0.1f;
    static constexpr float COIN_GAP_MAX_SECONDS = 0.15f;
    static constexpr float AFTER_COINS_SECONDS = 1;
    static constexpr float COUNT_DELAY_SECONDS = 1;
    static constexpr float COUNT_SECONDS = 0.625f;

    static void Describe(engine::Description<LogbookItemChoice>& type);

    LogbookItemChoice* Init(const NodeChoice& choice, Callback callback, int order, std::vector<NodeAction> actions);
    /// Pops in, later the further down it stands.
    void Show();
    void SetIcon(const BookIcon* icon);
    void OnClick();
    void Destroy() override;

    const NodeChoice* Data() const { return data; }
    /// The photograph of the answer's models that its icon shows; none for any other icon.
    const engine::RenderTexture* Photograph() const { return snapshot.get(); }

private:
    engine::Routine CollectCoins(int coins);

    engine::Ref<engine::StateMachine> animator;
    engine::Ref<Localize> text;
    engine::Ref<engine::Node> iconHolder;
    engine::Ref<engine::Image> icon;
    /// The node's choice, which lives as long as the story effect that the dialog keeps.
    const NodeChoice* data = nullptr;
    Callback callback;
    int order = 0;
    std::vector<NodeAction> actions;
    bool picked = false;
    /// The photograph the icon shows, kept while it does.
    std::shared_ptr<engine::RenderTexture> snapshot;
};

} // namespace brindlemoor
