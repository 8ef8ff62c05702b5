// The player's notebook on the world map: the task list and, later, the photos, the magazines and the wardrobe,
// one tab at a time. It flies out of the world's book button when it opens and back into it when it closes.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "presentation/dialogs/DialogBase.h"
#include "quests/book/BookPanelType.h"

namespace engine {
class RectTransform;
class ScrollView;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class BadgeCounter;
class BookPanel;
class BookTab;
class Localize;

class DialogBook : public DialogBase {
public:
    enum class AnimState : std::int32_t { NONE = 0, OUT = 1, IN = 2 };

    static constexpr float FLY_OUT_SECONDS = 0.33f;
    static constexpr float FLY_IN_SECONDS = 0.3f;
    /// Where the book rests, in its parent's space: a little below the middle, clear of the header.
    static constexpr glm::vec2 REST_POSITION{0, -40};

    static void Describe(engine::Description<DialogBook>& type);

    void Init() override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    /// A tap beside the book leaves it open.
    void OnShadeClick() override {}

    void OnCloseClick();
    void OnTabTasksClick();
    void OnTabPhotosClick();
    void OnTabMagsClick();
    void OnTabWardrobeClick();
    /// Opens a tab; the tab already chosen changes nothing.
    void OnTabSelect(BookPanelType panelType, bool instant);

    BookPanel* GetOpenPanel() const;
    BookTab* ActiveTab() const;
    AnimState Flying() const { return animState; }

protected:
    void OnShowEnd() override;
    void Update() override;

private:
    BookTab* TabOf(BookPanelType panelType) const;
    void ClosePanel();

    engine::Ref<engine::RectTransform> contentHolder;
    engine::Ref<Localize> title;
    engine::Ref<engine::ScrollView> scrollrect;
    engine::Ref<BookTab> tabTasks;
    engine::Ref<BookTab> tabPhotos;
    engine::Ref<BookTab> tabMagazines;
    engine::Ref<BookTab> tabCloset;
    engine::Ref<BadgeCounter> badgeCloset;
    engine::Ref<BadgeCounter> badgePhotos;
    engine::Ref<BadgeCounter> badgeMagazines;

    AnimState animState = AnimState::NONE;
    glm::vec2 flyFromPosition{0};
    glm::vec2 flyToPosition{0};
    float animationLength = 0;
    float animationTimer = 0;
    engine::Ref<BookTab> tabActive;
    engine::Ref<BookPanel> panel;
};

} // namespace brindlemoor
