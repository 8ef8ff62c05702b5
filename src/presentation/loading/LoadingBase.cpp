/*
 * Holds what the loaders share: the described style, a return to the pool with routines stopped,
 * and a routine that plays a clip while `inProgress` is set.
 */
#include "presentation/loading/LoadingBase.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"

namespace brindlemoor {

void LoadingBase::Describe(engine::Description<LoadingBase>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("Style", &LoadingBase::style);
}

void LoadingBase::Destroy() {
    StopAllRoutines();
    PoolableUI::Destroy();
}

// Parameters are taken by value because the routine outlives the call. A missing player skips the
// wait, yet the callback still comes after one frame.
engine::Routine LoadingBase::PlayAnimation(engine::Ref<engine::ClipPlayer> animation, std::string clipName,
                                           std::function<void()> callback) {
    inProgress = true;
    if (auto* player = animation.Get()) player->Play(clipName);
    co_await engine::While([animation] { return animation && animation->IsPlaying(); });
    co_await engine::NextFrame{};
    inProgress = false;
    if (callback) callback();
}

} // namespace brindlemoor
