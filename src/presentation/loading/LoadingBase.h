// The base of the loading screens' loaders: a pooled cover with an opening and a closing part.
#pragma once

#include <functional>
#include <string>

#include "app/SceneData.h"
#include "engine/core/Description.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/PoolableUI.h"

namespace engine {
class ClipPlayer;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class LoadingBase;

ENGINE_ENUM(LoadingStyle, NONE, POSTITS, FADE, TRANSITION, SPLASH);

/// Raised with the loader whose closing part has ended.
class LoadingEvent : public engine::Event<LoadingBase*> {};

/// A loader is spawned and made ready (`Init`), opens (`StartLoading`, in progress until the screen is covered), covers
/// the scene change, closes (`EndLoading`, in progress again) and ends by raising `OnFinished`. Its routines and tweens
/// run on itself, so giving it back to the pool cancels them.
class LoadingBase : public Harrowfen::Utils::PoolableUI {
public:
    static void Describe(engine::Description<LoadingBase>& type);

    virtual LoadingBase* Init() { return this; }
    /// Plays the opening part. `instant` is read by no loader.
    virtual void StartLoading(bool instant) = 0;
    /// Plays the closing part and raises `OnFinished` at its end; only the splash can end at once.
    virtual void EndLoading(bool instant) = 0;
    /// Stops the loader's routines and gives it back.
    void Destroy() override;

    LoadingStyle Style() const { return style; }
    bool InProgress() const { return inProgress; }

    LoadingEvent OnFinished;

protected:
    /// Plays a clip to its end, then one frame more, in progress meanwhile; `callback` follows.
    engine::Routine PlayAnimation(engine::Ref<engine::ClipPlayer> animation, std::string clipName,
                                  std::function<void()> callback);

    LoadingStyle style = LoadingStyle::NONE;
    bool inProgress = false;
};

} // namespace brindlemoor
