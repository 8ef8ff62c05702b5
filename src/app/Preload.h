// The first scene's one component: it sets the engine's process-wide options and chooses whether the intro runs.
#pragma once

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace brindlemoor {

class IAPStore;

class Preload : public engine::Component {
public:
    static void Describe(engine::Description<Preload>& type);

    static Preload* Instance();
    /// The store front end.
    IAPStore* IAP() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Ref<IAPStore> iap;
};

} // namespace brindlemoor
