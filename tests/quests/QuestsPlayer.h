// A player in the canyon with a small chapter of quests of the test's own, as the world loads them when it opens.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "economy/resources/ResourceManager.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"
#include "presentation/dialogs/DialogView.h"
#include "quests/quests/QuestManager.h"
#include "support/Player.h"

namespace brindlemoor::testing {

inline constexpr std::string_view GEAR = "Header/Bar/Settings";

inline QuestManager& Quests() {
    return Controller::Model()->QuestManager();
}

inline ResourceManager& Resources() {
    return *Controller::Model()->GetResourceManager();
}

inline int Amount(ResourceType type) {
    return Resources().GetResource(type).amount;
}

/// The open dialog of type T that has grown to its size and takes taps.
template <typename T>
T* OpenDialog() {
    const DialogView* view = DialogView::Instance();
    T* dialog = view ? view->GetDialog<T>() : nullptr;
    return dialog && dialog->State() == DialogState::OPEN ? dialog : nullptr;
}

inline bool NoDialogs() {
    const DialogView* view = DialogView::Instance();
    return !view || !view->HasDialogs();
}

/// Where a finger would tap a control: the middle of its rectangle on the screen; none when it is not on screen.
inline std::optional<glm::vec2> TapPoint(const engine::Node& node) {
    engine::Interface::UpdateLayout();
    const auto* rect = engine::RectTransform::Of(node);
    const auto* canvas = engine::Canvas::RootOf(node);
    if (!rect || !canvas || !node.ActiveInHierarchy()) return std::nullopt;
    return canvas->WorldToScreen(node.TransformPoint({rect->Rect().Center(), 0}));
}

/// What a tap at the middle of a control meets: the control itself, something covering it, or nothing.
inline const engine::Node* HitAt(glm::vec2 point) {
    engine::InterfaceHit hit;
    return engine::EventSystem::Raycast(point, hit) ? hit.node : nullptr;
}

/// The control is on screen and a tap at its middle reaches it.
inline bool TakesTaps(const engine::Node& node) {
    const auto point = TapPoint(node);
    const engine::Node* hit = point ? HitAt(*point) : nullptr;
    return hit && hit->IsChildOf(node);
}

/// Taps the middle of a control that has no unique path, as a finger would: a control that is hidden or covered
/// fails the test.
inline void TapNode(Player& player, const engine::Node& node) {
    const auto point = TapPoint(node);
    ASSERT_TRUE(point) << node.Name() << " is not on screen";
    const engine::Node* hit = HitAt(*point);
    ASSERT_TRUE(hit && hit->IsChildOf(node))
        << node.Name() << " is covered by " << (hit ? hit->Name() : std::string("nothing"));
    player.TapAt(*point);
}

/// How much of a photograph is drawn on, rather than left clear or white, from 0 to 1; -1 for none.
inline float DrawnShare(const engine::RenderTexture* photograph) {
    if (!photograph) return -1;
    engine::RenderTexture* before = engine::Graphics::Target();
    engine::Graphics::SetTarget(const_cast<engine::RenderTexture*>(photograph));
    const engine::Picture picture = engine::Graphics::ReadPixels();
    engine::Graphics::SetTarget(before);
    int drawn = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const auto pixel = picture.At(x, y);
            const bool opaque = pixel[3] >= 128;
            if (opaque && (pixel[0] < 235 || pixel[1] < 235 || pixel[2] < 235)) ++drawn;
        }
    return static_cast<float>(drawn) / static_cast<float>(std::max(1, picture.width * picture.height));
}

/// Starts the game, waits for the canyon, and reads the quests from `xml`.
inline void StartWithQuests(Player& player, std::string_view xml) {
    ASSERT_TRUE(player.WaitFor(GEAR));
    ASSERT_TRUE(Quests().LoadXML(xml, "test quests"));
}

} // namespace brindlemoor::testing
