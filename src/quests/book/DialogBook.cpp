/*
 * Runs the book dialog: its flight out of the world's book button and back, its tabs, and the one
 * panel open under them. Show sets up the flight and selects the tasks tab, Update moves the node,
 * and Hide turns the flight round. Every tab change goes through OnTabSelect, which closes the old
 * panel before it opens another. The world's buttons are hidden in Init and brought back by Hide,
 * or by Destroy if the dialog is still open then.
 */
#include "quests/book/DialogBook.h"

#include <algorithm>

#include <glm/common.hpp>

#include "app/Controller.h"
#include "app/Model.h"
#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "foundation/utils/Pooler.h"
#include "presentation/localization/Localize.h"
#include "presentation/widgets/BadgeCounter.h"
#include "quests/book/BookPanel.h"
#include "quests/book/BookTab.h"
#include "quests/book/BookWorld.h"
#include "quests/book/DialogBookTasks.h"
#include "quests/quests/QuestWorld.h"
#include "world/map/WorldDefinition.h"

namespace brindlemoor {

using Trigger = TutorialNode::Trigger;

namespace {

constexpr std::string_view TUTORIAL_STEP_WARDROBE_OPEN = "tutorial_step_wardrobe_open";
constexpr int TUTORIAL_STEP_WARDROBE = 140;

} // namespace

void DialogBook::Describe(engine::Description<DialogBook>& type) {
    type.Base<DialogBase>();
    type.Field("contentHolder", &DialogBook::contentHolder);
    type.Field("title", &DialogBook::title);
    type.Field("scrollrect", &DialogBook::scrollrect);
    type.Field("tabTasks", &DialogBook::tabTasks);
    type.Field("tabPhotos", &DialogBook::tabPhotos);
    type.Field("tabMagazines", &DialogBook::tabMagazines);
    type.Field("tabCloset", &DialogBook::tabCloset);
    type.Field("badgeCloset", &DialogBook::badgeCloset);
    type.Field("badgePhotos", &DialogBook::badgePhotos);
    type.Field("badgeMagazines", &DialogBook::badgeMagazines);
    type.Operation("OnCloseClick", &DialogBook::OnCloseClick);
    type.Operation("OnTabTasksClick", &DialogBook::OnTabTasksClick);
    type.Operation("OnTabPhotosClick", &DialogBook::OnTabPhotosClick);
    type.Operation("OnTabMagsClick", &DialogBook::OnTabMagsClick);
    type.Operation("OnTabWardrobeClick", &DialogBook::OnTabWardrobeClick);
}
ENGINE_REGISTER(DialogBook);

void DialogBook::Init() {
    QuestWorld::TutorialTrigger(Trigger::BOOK_OPEN);
    // All tabs start unselected, because OnTabSelect later deselects only the one held in
    // tabActive.
    for (BookTab* tab : {tabTasks.Get(), tabMagazines.Get(), tabPhotos.Get(), tabCloset.Get()})
        if (tab) tab->SetSelected(false, true);
    if (Localize* label = title.Get()) {
        const Model* model = Controller::Model();
        const auto world = model ? model->CurrentWorld() : nullptr;
        // Without a current world the title keeps the text it had.
        if (world) label->SetText(world->LoadingTitle());
    }
    for (BadgeCounter* badge : {badgeCloset.Get(), badgePhotos.Get(), badgeMagazines.Get()})
        if (badge) badge->Init();
    if (BookWorld::HasInterface()) BookWorld::SetInterfaceVisible(false, false);
    DialogBase::Init();
}

void DialogBook::Show() {
    // A second call while the dialog is open or moving would restart the flight, so it is dropped.
    if (State() != DialogState::CLOSED) return;
    animState = AnimState::OUT;
    animationLength = FLY_OUT_SECONDS;
    animationTimer = 0;
    flyToPosition = REST_POSITION;
    // Converted into the parent's space because the result is used as this node's local position.
    // Hide relies on this value still being here when it flies the book back.
    flyFromPosition = BookWorld::BookButtonPosition(GetNode().Parent());
    // Placed on the button now rather than at the first Update, so that the book doesn't show at
    // its old position first.
    GetNode().SetLocalPosition({flyFromPosition, 0});
    DialogBase::Show();
    // Selected instantly, as the tab arrives together with the book; the tab buttons' own clicks
    // pass false instead.
    OnTabSelect(BookPanelType::TASKS, true);
}

void DialogBook::Update() {
    if (animState == AnimState::NONE) return;
    animationTimer += engine::Time::DeltaTime();
    // The timer can overshoot on a long frame. With a length of 0.4 and a timer of 0.5, the clamp
    // gives 1 and the book lands exactly on its target instead of beyond it.
    const float share = std::clamp(animationTimer / animationLength, 0.0f, 1.0f);
    GetNode().SetLocalPosition({glm::mix(flyFromPosition, flyToPosition, share), 0});
    // Tested after the move, so the last step has already put the book on its target when the
    // flight ends.
    if (animationTimer > animationLength) animState = AnimState::NONE;
}

void DialogBook::OnShowEnd() {
    Model* model = Controller::Model();
    // Counts what the player hasn't viewed yet, or shows 0 without a model. Opening the wardrobe
    // tab clears both the badge and the count behind it.
    if (BadgeCounter* badge = badgeCloset.Get()) badge->SetCount(model ? model->Inventory().GetUnviewedCount() : 0);
    // TODO: AchievementsManager.GetUnviewedCount of PHOTO and of MAGAZINE (online/achievements) for the photos and
    // magazines badges, once the achievements exist; until then there is nothing unseen to count.
    if (BadgeCounter* badge = badgePhotos.Get()) badge->SetCount(0);
    if (BadgeCounter* badge = badgeMagazines.Get()) badge->SetCount(0);
    DialogBase::OnShowEnd();
    QuestWorld::TutorialTrigger(Trigger::BOOK_OPEN);
}

void DialogBook::OnCloseClick() {
    Hide();
}

void DialogBook::OnTabTasksClick() {
    OnTabSelect(BookPanelType::TASKS, false);
}

void DialogBook::OnTabPhotosClick() {
    OnTabSelect(BookPanelType::PHOTOS, false);
}

void DialogBook::OnTabMagsClick() {
    OnTabSelect(BookPanelType::MAGAZINES, false);
}

void DialogBook::OnTabWardrobeClick() {
    OnTabSelect(BookPanelType::CLOSET, false);
}

// Gives null for a tab that isn't wired in as well, so callers test the result.
BookTab* DialogBook::TabOf(BookPanelType panelType) const {
    switch (panelType) {
        case BookPanelType::TASKS: return tabTasks.Get();
        case BookPanelType::PHOTOS: return tabPhotos.Get();
        case BookPanelType::MAGAZINES: return tabMagazines.Get();
        case BookPanelType::CLOSET: return tabCloset.Get();
    }
    return nullptr;
}

void DialogBook::ClosePanel() {
    Harrowfen::Utils::Pooler::DestroyPoolable(panel);
}

void DialogBook::OnTabSelect(BookPanelType panelType, bool instant) {
    if (BookTab* active = tabActive.Get()) {
        // A tap on the tab already active changes nothing: its panel stays, with its scroll
        // position.
        if (active->PanelType() == panelType) return;
        active->SetSelected(false, instant);
    }
    // Must come before the switch, which puts the new panel into the same field; the old one could
    // no longer be reached through it afterwards.
    ClosePanel();
    engine::Node* holder = contentHolder.Get() ? &contentHolder->GetNode() : nullptr;
    // Set before the panel is opened, so ActiveTab already answers with the new tab while the
    // panel's Init runs.
    tabActive = TabOf(panelType);
    switch (panelType) {
        case BookPanelType::TASKS:
            if (auto* tasks = Harrowfen::Utils::Pooler::Spawn<DialogBookTasks>(holder)) panel = tasks->Init(this);
            break;
        case BookPanelType::PHOTOS:
            // TODO: spawn DialogBookPhotos under the holder and Init it with the book (quests/book), once the photos
            // exist; then the photos badge goes to 0 and AchievementsManager.SetAllAsViewed(PHOTO)
            // (online/achievements).
            if (BadgeCounter* badge = badgePhotos.Get()) badge->SetCount(0);
            break;
        case BookPanelType::MAGAZINES:
            // TODO: spawn DialogBookMagazines under the holder and Init it with the book (quests/book), once the
            // magazines exist; then AchievementsManager.SetAllAsViewed(MAGAZINE) (online/achievements).
            if (BadgeCounter* badge = badgeMagazines.Get()) badge->SetCount(0);
            break;
        case BookPanelType::CLOSET:
            // Sent on the first opening of this tab only; the stored preference keeps later visits
            // from sending it again.
            BookWorld::FirstTutorialStep(TUTORIAL_STEP_WARDROBE_OPEN, TUTORIAL_STEP_WARDROBE);
            // TODO: spawn DialogBookCloset under the holder and Init it with the book (quests/book), once the wardrobe
            // exists.
            if (BadgeCounter* badge = badgeCloset.Get()) badge->SetCount(0);
            if (Model* model = Controller::Model()) model->Inventory().SetAllAsViewed();
            break;
    }
    if (BookPanel* open = panel.Get()) {
        if (engine::ScrollView* scroll = scrollrect.Get()) {
            // The scroll view is shared by the panels, so a new one would otherwise begin at the
            // offset the last one was left at.
            scroll->SetNormalizedPosition(0, 1);
            if (engine::RectTransform* content = scroll->Content()) content->SetAnchoredPosition({0, 0});
            // The panel itself says whether it scrolls; one that doesn't gets the view switched
            // off.
            scroll->SetEnabled(open->UseScrollview());
        }
    }
    if (BookTab* active = tabActive.Get()) active->SetSelected(true, instant);
}

void DialogBook::Hide() {
    // Dropped unless the dialog is fully open. The swap below may run only once per showing: a
    // second one would find the rest position in both fields and lose the button's.
    if (State() != DialogState::OPEN) return;
    QuestWorld::TutorialTrigger(Trigger::BOOK_CLOSE);
    if (BookWorld::HasInterface()) BookWorld::SetInterfaceVisible(true, false);
    animState = AnimState::IN;
    // The order of these two lines matters: the button's position has to be taken over before it
    // is overwritten. After a flight from (300, -500) to rest, the way back runs from rest to
    // (300, -500).
    flyToPosition = flyFromPosition;
    flyFromPosition = REST_POSITION;
    animationLength = FLY_IN_SECONDS;
    animationTimer = 0;
    // TODO: the wardrobe's panel (DialogBookCloset, quests/book) goes back to its pool here, at once.
    DialogBase::Hide();
}

void DialogBook::Destroy() {
    // Covers a dialog removed without Hide, which would leave the world's buttons hidden.
    if (State() == DialogState::OPEN && BookWorld::HasInterface()) BookWorld::SetInterfaceVisible(true, false);
    ClosePanel();
    // Without this the next Show could find the tasks tab still active, and OnTabSelect would
    // return early without opening a panel.
    tabActive.Reset();
    // Ends a flight still under way, so that Update doesn't go on moving the node.
    animState = AnimState::NONE;
    DialogBase::Destroy();
}

BookTab* DialogBook::ActiveTab() const {
    return tabActive.Get();
}

BookPanel* DialogBook::GetOpenPanel() const {
    return panel.Get();
}

} // namespace brindlemoor
