#include "app/Preload.h"

#include "app/GamePreferences.h"
#include "economy/store/IAPStore.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Device.h"
#include "engine/system/Preferences.h"
#include "engine/system/Resources.h"

namespace brindlemoor {
namespace {

engine::Ref<Preload> instance;

} // namespace

void Preload::Describe(engine::Description<Preload>& /*type*/) {}
ENGINE_REGISTER(Preload);

Preload* Preload::Instance() {
    return instance.Get();
}

IAPStore* Preload::IAP() const {
    return iap.Get();
}

void Preload::OnCreate() {
    instance = this;
    engine::Scenes::KeepAcrossLoads(GetNode());
    // The mouse already acts as a finger, and tweens recycle and only log their errors in every run; the desktop's
    // own time-out stands for the phone's 60 seconds.
    engine::SetScreenMaySleep(true);
    iap = &GetNode().AddComponent<IAPStore>();
    iap->Init();
    const bool introViewed = Prefs().GetInt("IntroViewed", 0) != 0;
    if (!introViewed && engine::resources::Exists("scenes/IntroScene.xml")) {
        engine::Scenes::Load("IntroScene");
        return;
    }
    engine::Scenes::Load("InitScene");
}

void Preload::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

} // namespace brindlemoor
