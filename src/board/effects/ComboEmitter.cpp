/*
 * Sends flares from the source cells to the combo's cell, and shows a word of praise over a cell.
 * The flares are for show: they fly between positions read at launch and change no cell. A flare
 * tells its emitter when it lands, so the emitter's list holds those still flying, and the emitter
 * gives itself back after a fixed time. ComboNotification works apart from them and stays until
 * the end of its animation is reported.
 */
#include "board/effects/ComboEmitter.h"

#include <algorithm>

#include "board/tiles/BoardTile.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/system/Random.h"
#include "engine/ui/Label.h"
#include "foundation/utils/AnimationExtensions.h"
#include "foundation/utils/Pooler.h"
#include "foundation/utils/Utilities.h"
#include "presentation/localization/Localize.h"

namespace brindlemoor {
namespace {

using Harrowfen::Utils::Pooler;
using Harrowfen::Utils::Utilities;

constexpr float SIDEWAYS = 0.3f;
constexpr float SPEED_LOW = 1.3f;
constexpr float SPEED_HIGH = 1.8f;

} // namespace

void ComboTargetFlare::Describe(engine::Description<ComboTargetFlare>& type) {
    type.Base<TargetFlare>();
}
ENGINE_REGISTER(ComboTargetFlare);

ComboTargetFlare* ComboTargetFlare::Init(glm::vec3 origin, glm::vec3 target, Callback done) {
    callback = std::move(done);
    // The random sideways part keeps flares bound for the same cell from sharing one curve.
    Aim(origin, {engine::SharedRandom().Range(-SIDEWAYS, SIDEWAYS), 1, 0}, target);
    return this;
}

engine::Routine ComboTargetFlare::Flight() {
    co_await Fly(engine::SharedRandom().Range(SPEED_LOW, SPEED_HIGH));
    // The emitter drops the flare from its list before Destroy pools it, so it will not destroy it
    // a second time.
    if (auto done = std::exchange(callback, {})) done(*this);
    Destroy();
}

void ComboTargetFlare::Destroy() {
    callback = {};
    TargetFlare::Destroy();
}

void ComboEmitter::Describe(engine::Description<ComboEmitter>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
}
ENGINE_REGISTER(ComboEmitter);

ComboEmitter* ComboEmitter::Init(BoardTile& comboTile, const std::vector<BoardTile*>& sources, int layer,
                                 Callback destroyed) {
    callbackDestroy = std::move(destroyed);
    Utilities::SetLayer(this, layer, true);
    for (BoardTile* source : sources) {
        auto* flare = Pooler::Spawn<ComboTargetFlare>(&GetNode());
        // Without a flare this source is passed over and the others still send theirs.
        if (!flare) continue;
        engine::Ref<ComboEmitter> self(this);
        flare->Init(source->WorldPosition(), comboTile.WorldPosition(), [self](ComboTargetFlare& landed) {
            if (ComboEmitter* emitter = self.Get()) emitter->OnDestroyCTF(landed);
        });
        items.push_back(flare);
    }
    // Its flares land within a second; it does not wait for its cell to go, or a long level would pile them up.
    StartRoutine(GiveBack());
    return this;
}

engine::Routine ComboEmitter::GiveBack() {
    co_await engine::Seconds{LIFETIME_SECONDS};
    if (auto done = std::exchange(callbackDestroy, {})) done(*this);
    Destroy();
}

void ComboEmitter::OnDestroyCTF(ComboTargetFlare& item) {
    std::erase(items, &item);
}

void ComboEmitter::Destroy() {
    callbackDestroy = {};
    StopAllRoutines();
    const auto flares = std::exchange(items, {});
    // Ends flares still in the air; their callbacks are dropped, not run.
    for (ComboTargetFlare* flare : flares) flare->Destroy();
    Poolable::Destroy();
}

void ComboNotification::Describe(engine::Description<ComboNotification>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
    type.Field("animation", &ComboNotification::animation);
    type.Field("text", &ComboNotification::text);
    type.Field("localizations", &ComboNotification::localizations);
    // Init does not wait for the animation it plays: the notification gives itself back only
    // through this operation, so the name has to match the one its caller uses.
    type.Operation("OnAnimationEnd", &ComboNotification::OnAnimationEnd);
}
ENGINE_REGISTER(ComboNotification);

ComboNotification* ComboNotification::Init(BoardTile& tile) {
    // With an empty list there is nothing to pick, and the text stays as it was.
    if (text && !localizations.empty()) {
        const L10n praise = Utilities::GetRandom(localizations);
        // The text as written stands until the game's localization gives it in the player's language.
        if (auto* label = text->GetNode().GetComponent<engine::Label>()) label->SetText(praise.text);
        text->SetText(praise);
    }
    GetNode().SetPosition(tile.WorldPosition());
    if (const engine::Node* holder = tile.GetHolderState()) GetNode().SetRotation(holder->Rotation());
    if (animation) animation->Play();
    return this;
}

void ComboNotification::OnAnimationEnd() {
    Destroy();
}

void ComboNotification::Destroy() {
    // Reset before pooling, so that the next Init does not start from where this showing ended.
    if (animation) Harrowfen::Utils::AnimationExtensions::Reset(*animation);
    Poolable::Destroy();
}

} // namespace brindlemoor
