// Short of something that is not coins: the dialog offers it and answers the spend that asked.
#pragma once

#include <functional>

#include "economy/resources/ResourceValue.h"
#include "engine/core/Ref.h"
#include "presentation/dialogs/DialogBase.h"

namespace engine {
class Button;
class Image;
} // namespace engine

namespace brindlemoor {

class Localize;

class DialogResourceMissing : public DialogBase {
public:
    using Callback = std::function<void(bool paid)>;
    /// What the buy button shows; what a missing kind should cost is not settled, and nothing is taken.
    static constexpr int SHOWN_PRICE = 900;

    static void Describe(engine::Description<DialogResourceMissing>& type);

    /// Opens the dialog for the price; false when it cannot be shown.
    static bool Open(const ResourceValue& price, Callback callback);

    using DialogBase::Init;
    void Init(const ResourceValue& missing, Callback done);
    void OnBuyClick();
    void OnCancelClick();
    void OnShadeClick() override {}
    void Destroy() override;

private:
    /// The callback, once.
    void Answer(bool paid);

    engine::Ref<Localize> title;
    engine::Ref<engine::Button> buttonBuy;
    engine::Ref<Localize> description;
    engine::Ref<engine::Image> icon;
    Callback callback;
    ResourceValue resource;
};

} // namespace brindlemoor
