// The practice store's payment sheet: what is bought, its price, and that no money is taken.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class Label;
class Node;
template <typename T>
class Description;
} // namespace engine

namespace services {

class LocalStoreService;

class PracticeStoreSheet : public engine::Component {
public:
    static void Describe(engine::Description<PracticeStoreSheet>& type);

    void Init(LocalStoreService& store, const std::string& title, const std::string& price);
    /// The payment runs: the buttons give way to a line that says so.
    void ShowPaying();

    void OnConfirmClick();
    void OnCancelClick();

private:
    void Answer(bool confirmed);

    engine::Ref<engine::Label> productTitle;
    engine::Ref<engine::Label> productPrice;
    engine::Ref<engine::Node> buttons;
    engine::Ref<engine::Node> paying;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    LocalStoreService* store = nullptr;
    bool answered = false;
};

} // namespace services
