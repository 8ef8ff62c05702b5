// The dialog stack of the running game: dialogs shown at once on top of each other, the one shade behind the
// top-most modal dialog, and the back key, shade taps and clearing that close them.
#include <gtest/gtest.h>

#include "engine/animation/Clip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "foundation/utils/PoolerPart.h"
#include "presentation/ShellPlayer.h"
#include "presentation/dialogs/DialogSettings.h"
#include "presentation/widgets/GenieItem.h"
#include "presentation/widgets/SubdividedRawImage.h"

namespace brindlemoor {

// Three plain dialogs: a stack holds one of each class.
class DialogFirst : public DialogBase {
public:
    static void Describe(engine::Description<DialogFirst>& type) { type.Base<DialogBase>(); }
};
class DialogSecond : public DialogBase {
public:
    static void Describe(engine::Description<DialogSecond>& type) { type.Base<DialogBase>(); }
};
class DialogThird : public DialogBase {
public:
    static void Describe(engine::Description<DialogThird>& type) { type.Base<DialogBase>(); }
};
// The registered class names are used as plain text below: Pool names each template node after its
// type, the clip test finds and destroys a pool as "DialogFirst", and the clearing test reads the
// names from the log. Renaming a class means changing those strings too.
ENGINE_REGISTER(DialogFirst);
ENGINE_REGISTER(DialogSecond);
ENGINE_REGISTER(DialogThird);

namespace {

using testing::SetField;
using testing::ShellPlayer;

// Long enough for a dialog to finish opening, or to shrink away and be pooled, in the tests that
// wait this long. A removal followed by a full fade of the shade needs more and is timed
// separately.
constexpr float SETTLE_SECONDS = 0.7f;
/// The shade's alpha at full opacity: its picture holds its colour and strength, and the view only fades it.
constexpr float SHADE_ALPHA = 1;

// What a test may vary about a pooled dialog. The defaults give a modal, animated dialog with a
// full shade, so a test names just the field it is about.
struct Look {
    bool modal = true;
    float shadeOpacity = 1;
    bool animated = true;
};

// Every test gets a freshly played game with an empty dialog stack, and its own pools under a
// separate root. A test must call Pool for a class before it can Open that class.
class DialogStack : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Play());
        engine::Node& root = engine::Scenes::Active()->AddRoot("TestDialogs");
        pools = &root.AddComponent<Harrowfen::Utils::PoolerPart>();
    }

    /// A pool of T: a panel in the middle of the screen that takes the taps on it.
    template <typename T>
    void Pool(Look look = {}) {
        // The node takes the class name so that tests can find the template again. It is switched
        // off before it gets its components, so the template itself never stands on screen as a
        // dialog.
        engine::Node& node = pools->GetNode().AddChild(std::string(engine::TypeInfo::Of<T>().Name()));
        node.SetActive(false);
        node.AddComponent<engine::RectTransform>().SetSizeDelta({300, 300});
        node.AddComponent<engine::Image>();
        T& dialog = node.AddComponent<T>();
        // The fields are set by name before the pool is made, since the pool copies the template
        // as it stands at that moment. Note that animated is stored inverted: true becomes a
        // disableShowHideAnimation of false.
        SetField(dialog, "isModal", look.modal);
        SetField(dialog, "shadeOpacity", look.shadeOpacity);
        SetField(dialog, "disableShowHideAnimation", !look.animated);
        // A failed ASSERT leaves this method but not the test that called it, so the test goes on
        // and then fails at its first Open.
        ASSERT_TRUE(pools->CreatePool(&dialog, "", 0, 5));
    }

    // Gives null when the view refuses the dialog, as it does for a class that is already in the
    // stack. Tests that depend on the pointer assert it first.
    template <typename T>
    T* Open() {
        return Dialogs().AddDialog<T>([](T& dialog) { dialog.Init(); });
    }

    DialogView& Dialogs() const { return game.Dialogs(); }
    engine::Image& Shade() const { return *Dialogs().Shade(); }
    std::size_t ShadeIndex() const { return Shade().GetNode().SiblingIndex(); }
    float ShadeAlpha() const { return Shade().GetColor().a; }
    bool ShadeShown() const { return Shade().GetNode().ActiveSelf(); }
    /// The shade lies directly below the dialog in drawing order.
    bool ShadeBelow(const DialogBase& dialog) const {
        // The indices compare meaningfully only among children of one parent, so the parent is
        // checked too. With the dialog at index 4 the shade must be at 3: at 2 something would lie
        // between them, and at 5 it would cover the dialog.
        return Shade().GetNode().Parent() == dialog.GetNode().Parent() &&
               ShadeIndex() + 1 == dialog.GetNode().SiblingIndex();
    }

    ShellPlayer game;
    Harrowfen::Utils::PoolerPart* pools = nullptr;
};

TEST_F(DialogStack, EachNewDialogShowsAtOnceOnTopAndTheShadeFollowsTheTopOne) {
    Pool<DialogFirst>();
    Pool<DialogSecond>({.shadeOpacity = 0.5f});
    int updates = 0;
    struct Counter : engine::Object {
        int* count;
        void Count() { ++*count; }
    } counter;
    counter.count = &updates;
    // The counter is added before the first dialog opens, so the expected totals below cover every
    // change of the stack in this test.
    Dialogs().OnDialogUpdate.Add(&counter, &Counter::Count);

    DialogFirst* first = Open<DialogFirst>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->State(), DialogState::OPENING);
    game.RunSeconds(SETTLE_SECONDS);
    EXPECT_EQ(first->State(), DialogState::OPEN);
    EXPECT_TRUE(ShadeBelow(*first));
    EXPECT_NEAR(ShadeAlpha(), SHADE_ALPHA, 1e-3f);
    // The tint stays white while the alpha changes, so the shade's own picture keeps its colour.
    EXPECT_EQ(glm::vec3(Shade().GetColor().r, Shade().GetColor().g, Shade().GetColor().b), glm::vec3(1));

    DialogSecond* second = Open<DialogSecond>();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->State(), DialogState::OPENING) << "nothing waits in a queue";
    EXPECT_TRUE(ShadeBelow(*second));
    EXPECT_GT(second->GetNode().SiblingIndex(), first->GetNode().SiblingIndex());
    game.RunSeconds(SETTLE_SECONDS);
    EXPECT_NEAR(ShadeAlpha(), 0.5f * SHADE_ALPHA, 1e-3f);
    // The refusal is tested while DialogSecond is fully open. It must also leave the count of
    // updates alone, which the total further down depends on.
    EXPECT_FALSE(Open<DialogSecond>()) << "one dialog of a class at a time";

    second->Hide();
    EXPECT_EQ(second->State(), DialogState::CLOSING);
    // The shrink, then the shade's fade back to the lower dialog's opacity.
    game.RunSeconds(DialogBase::HIDE_SECONDS + DialogView::SHADE_FADE_SECONDS + 0.05f);
    EXPECT_TRUE(second->IsPooled());
    EXPECT_TRUE(ShadeBelow(*first));
    EXPECT_NEAR(ShadeAlpha(), SHADE_ALPHA, 1e-3f);
    // Two openings and one departure make three updates. The refused DialogSecond adds none, and
    // neither does the shade moving back to the first dialog.
    EXPECT_EQ(updates, 3);

    first->Hide();
    // The 0.4 seconds cover the dialog's shrink and end while the shade is still visible. A full
    // second after Hide, both the dialog and the shade must be gone.
    game.RunSeconds(0.4f);
    EXPECT_TRUE(ShadeShown()) << "the shade fades out before it goes";
    game.RunSeconds(0.6f);
    EXPECT_FALSE(ShadeShown());
    EXPECT_FALSE(Dialogs().HasDialogs());
    EXPECT_EQ(updates, 4);
    // The message calls front() on the list of problems, which is sound because the message is
    // evaluated only when the check fails, and then the list has an entry.
    EXPECT_TRUE(game.log.Problems().empty()) << game.log.Problems().front();
}

TEST_F(DialogStack, ClosingTheTopOfThreeLeavesTheShadeDirectlyBelowTheMiddleOne) {
    Pool<DialogFirst>();
    Pool<DialogSecond>();
    Pool<DialogThird>();
    // All three are opened with no frame run between them, so an opening does not wait for the one
    // before it to finish.
    DialogFirst* first = Open<DialogFirst>();
    DialogSecond* second = Open<DialogSecond>();
    DialogThird* third = Open<DialogThird>();
    game.RunSeconds(SETTLE_SECONDS);
    EXPECT_TRUE(ShadeBelow(*third));

    third->Hide();
    game.RunSeconds(SETTLE_SECONDS);
    EXPECT_TRUE(ShadeBelow(*second)) << "the middle dialog stays bright over the lowest one";
    second->Hide();
    game.RunSeconds(SETTLE_SECONDS);
    EXPECT_TRUE(ShadeBelow(*first));
}

TEST_F(DialogStack, ANonModalDialogLetsTheShadeGoUntilAModalOneIsOnTopAgain) {
    Pool<DialogFirst>();
    Pool<DialogSecond>({.modal = false});
    Pool<DialogThird>();
    DialogFirst* first = Open<DialogFirst>();
    DialogSecond* second = Open<DialogSecond>();
    game.RunSeconds(SETTLE_SECONDS);
    // When a dialog opens, the top-most one alone decides: DialogFirst is still open and modal
    // underneath, yet the shade goes because DialogSecond is not modal.
    EXPECT_FALSE(ShadeShown());

    DialogThird* third = Open<DialogThird>();
    game.RunSeconds(SETTLE_SECONDS);
    EXPECT_TRUE(ShadeBelow(*third));
    third->Hide();
    game.RunSeconds(SETTLE_SECONDS);
    // Only open dialogs remain: the shade goes behind the top-most modal one, under the non-modal dialog.
    EXPECT_TRUE(ShadeShown());
    EXPECT_TRUE(ShadeBelow(*first));
    // The order from the bottom must be shade, first, second. With the first dialog at index 4,
    // the shade is at 3 and the second dialog at 5, left bright and undimmed.
    EXPECT_LT(ShadeIndex(), second->GetNode().SiblingIndex());
}

TEST_F(DialogStack, TheBackKeyClosesTheTopOpenDialogAndPassesOneThatIsStillOpening) {
    Pool<DialogFirst>();
    Pool<DialogSecond>();
    game.PressBack(); // nothing open: the key goes by
    DialogFirst* first = Open<DialogFirst>();
    game.RunSeconds(SETTLE_SECONDS);
    // No frame runs between this opening and the key, so DialogSecond is certain to be still
    // OPENING when the key arrives.
    DialogSecond* second = Open<DialogSecond>();
    game.PressBack();
    EXPECT_EQ(first->State(), DialogState::CLOSING) << "the opening dialog let the key go to the one below";
    EXPECT_EQ(second->State(), DialogState::OPENING);
    game.RunSeconds(SETTLE_SECONDS);
    EXPECT_TRUE(first->IsPooled());

    // DialogSecond has had its settling time by now and is OPEN, so the same key that passed it by
    // before now closes it.
    game.PressBack();
    EXPECT_EQ(second->State(), DialogState::CLOSING);
    game.RunSeconds(SETTLE_SECONDS);
    EXPECT_FALSE(Dialogs().HasDialogs());
}

TEST_F(DialogStack, ATapOnTheShadeClosesEveryOpenDialogThatAllowsIt) {
    Pool<DialogFirst>();
    // The settings are opened through their real button because they are a dialog that refuses to
    // close on a shade tap. The plain dialog stacked above them accepts it, so one tap meets both
    // kinds.
    ASSERT_TRUE(game.Tap("Header/Bar/Settings"));
    game.RunSeconds(SETTLE_SECONDS);
    auto* settings = Dialogs().GetDialog<DialogSettings>();
    ASSERT_TRUE(settings);
    DialogFirst* first = Open<DialogFirst>();
    game.RunSeconds(SETTLE_SECONDS);

    // The test panels are 300 units square in the middle of the screen, so a point 20 pixels from
    // the bottom misses them and lands on the shade.
    game.TapPixel({testing::SCREEN.x / 2.0f, 20}); // the bottom edge, beside every dialog
    EXPECT_EQ(first->State(), DialogState::CLOSING);
    game.RunSeconds(SETTLE_SECONDS);
    EXPECT_EQ(settings->State(), DialogState::OPEN) << "the settings stay open under a tap beside them";
    EXPECT_TRUE(ShadeBelow(*settings));

    // With the settings now alone on the stack a tap still leaves them open, and the back key then
    // closes them. Refusing the shade tap does not mean refusing the key.
    game.TapPixel({testing::SCREEN.x / 2.0f, 20});
    EXPECT_EQ(settings->State(), DialogState::OPEN);
    game.PressBack();
    game.RunSeconds(SETTLE_SECONDS);
    EXPECT_FALSE(Dialogs().HasDialogs());
}

TEST_F(DialogStack, ClearingTakesEveryDialogAwayAtOnceLowestFirst) {
    Pool<DialogFirst>();
    Pool<DialogSecond>();
    // One dialog without animation is mixed in, so that clearing is tested on both kinds in the
    // same stack.
    Pool<DialogThird>({.animated = false});
    DialogFirst* first = Open<DialogFirst>();
    DialogSecond* second = Open<DialogSecond>();
    DialogThird* third = Open<DialogThird>();
    game.RunSeconds(SETTLE_SECONDS);
    // The log is emptied after the openings, so the lines gathered below come from Clear alone.
    game.log.lines.clear();

    Dialogs().Clear(true);
    // No frame is run after Clear, so an animated dialog that merely began to shrink would fail
    // here.
    EXPECT_TRUE(first->IsPooled() && second->IsPooled() && third->IsPooled());
    EXPECT_FALSE(Dialogs().HasDialogs());
    EXPECT_FALSE(ShadeShown());
    EXPECT_EQ(Shade().GetColor(), engine::Color(1, 1, 1, 0)) << "white and clear at once, without a fade";
    std::vector<std::string> removed;
    // The prefix is 24 characters long with its closing space, so substr(24) leaves just the class
    // name. Changing the log text means changing that number as well.
    for (const auto& line : game.log.lines)
        if (line.text.starts_with("$Dialog# OnRemoveDialog ")) removed.push_back(line.text.substr(24));
    EXPECT_EQ(removed, (std::vector<std::string>{"DialogFirst", "DialogSecond", "DialogThird"}));
}

TEST_F(DialogStack, ADialogWithoutAnimationOpensAndGoesInsideTheCall) {
    Pool<DialogFirst>({.animated = false});
    DialogFirst* first = Open<DialogFirst>();
    ASSERT_TRUE(first);
    // Since the test runs no frame, both the opening and the return to the pool must be complete
    // when their calls come back. OPENING and CLOSING are not seen from outside.
    EXPECT_EQ(first->State(), DialogState::OPEN);
    first->Hide();
    EXPECT_TRUE(first->IsPooled());
    EXPECT_FALSE(Dialogs().HasDialogs());
}

TEST_F(DialogStack, ClipsShowAndHideADialogAndItComesBackAtTheFirstFrameOfItsShow) {
    Pool<DialogFirst>();
    engine::Node& templateNode = *pools->GetNode().FindChild("DialogFirst");
    // The show clip scales x and y from 0.5 to 1 over 0.3 seconds and holds z at 1. The 0.5 of its
    // first frame is the value the last check looks for.
    auto show = std::make_shared<engine::Clip>("Show", 0.3f);
    show->AddTrack({.channel = engine::ClipChannel::SCALE,
                    .curves = {engine::Curve::Linear(std::vector<engine::Keyframe>{{0, 0.5f}, {0.3f, 1}}),
                               engine::Curve::Linear(std::vector<engine::Keyframe>{{0, 0.5f}, {0.3f, 1}}),
                               engine::Curve::Linear(std::vector<engine::Keyframe>{{0, 1}})}});
    // The dialog learns that it is open from this event at the end of the clip, so both its name
    // and its time matter: at 0.2 seconds the dialog is still OPENING, at 0.4 it is OPEN.
    show->AddEvent({.time = 0.3f, .function = "OnShowEnd"});
    // The hide clip moves nothing and just calls its event after 0.2 seconds. The scale therefore
    // stays at 1 while hiding, and a 0.5 afterwards can only come from a reset.
    auto hide = std::make_shared<engine::Clip>("Hide", 0.2f);
    hide->AddEvent({.time = 0.2f, .function = "OnHideEnd"});
    auto& clips = templateNode.AddComponent<engine::ClipPlayer>();
    SetField(clips, "clips", std::vector<std::shared_ptr<engine::Clip>>{show, hide});
    SetField(clips, "clip", show);
    SetField(clips, "playAutomatically", false);
    SetField(*templateNode.GetComponent<DialogFirst>(), "ShowHideAnimation", engine::Ref<engine::ClipPlayer>(&clips));
    // The pool copies the template as it is now.
    pools->DestroyPool("DialogFirst");
    // Pool already made a pool from this template before it had any clips, so that one is
    // replaced. The dialog opened below is a copy, not the template node.
    ASSERT_TRUE(pools->CreatePool(templateNode.GetComponent<DialogFirst>(), "", 0, 5));

    DialogFirst* first = Open<DialogFirst>();
    game.RunSeconds(0.2f);
    EXPECT_EQ(first->State(), DialogState::OPENING);
    game.RunSeconds(0.2f);
    EXPECT_EQ(first->State(), DialogState::OPEN);
    first->Hide();
    game.RunSeconds(0.1f);
    EXPECT_EQ(first->State(), DialogState::CLOSING);
    game.RunSeconds(0.2f);
    ASSERT_TRUE(first->IsPooled());
    // A pooled dialog must be back at the start of its show clip. Left at scale 1, it would be
    // full size for a moment when it is next taken out.
    EXPECT_NEAR(first->GetNode().LocalScale().x, 0.5f, 1e-4f);
}

TEST_F(DialogStack, TheLetterboxBarsSlideInAndOutAndOnlyThenGo) {
    engine::Node& bars = *engine::Scenes::Find("Dialogs")->FindChild("Bars");
    engine::Node& top = *bars.FindChild("Top");
    Dialogs().SetCinematicBars(true);
    EXPECT_TRUE(bars.ActiveSelf());
    game.RunSeconds(0.55f);
    EXPECT_NEAR(top.LocalScale().y, 1, 1e-4f);

    Dialogs().SetCinematicBars(false);
    // Counted from the call that hides them, the bars are still at full height at 0.35 seconds,
    // partly closed at 0.65, and at exactly 0 and inactive by 0.95. Switching the node off earlier
    // would cut the movement short.
    game.RunSeconds(0.35f);
    EXPECT_NEAR(top.LocalScale().y, 1, 1e-4f) << "the bars wait before they go";
    game.RunSeconds(0.3f);
    EXPECT_GT(top.LocalScale().y, 0);
    EXPECT_TRUE(bars.ActiveSelf());
    game.RunSeconds(0.3f);
    EXPECT_EQ(top.LocalScale().y, 0);
    EXPECT_FALSE(bars.ActiveSelf());
}

TEST_F(DialogStack, AFoldAimsAtItsPictureAsTheDialogsCameraSeesIt) {
    ASSERT_TRUE(Dialogs().DialogCamera());
    // The window the cameras draw into, as a real one is the screen the canvases fit.
    engine::Graphics::SetScreenSize(testing::SCREEN);
    engine::Node& node = Dialogs().DialogHolder()->GetNode().AddChild("Genie");
    auto& rect = node.AddComponent<engine::RectTransform>();
    // Three quarters across the dialogs' layer and a quarter up it.
    rect.SetAnchors({0.75f, 0.25f}, {0.75f, 0.25f});
    rect.SetSizeDelta({100, 100});
    auto& picture = node.AddComponent<SubdividedRawImage>();
    // The picture gets a material of its own, since the fold writes its target there and the test
    // reads it back. Nothing is drawn, so no shader is needed.
    picture.SetMaterial(std::make_shared<engine::Material>(nullptr));
    auto& genie = node.AddComponent<GenieItem>();
    SetField(genie, "image", engine::Ref<SubdividedRawImage>(&picture));
    // Frames are run after the node is built and before its position is asked for, so that the
    // layout and the camera are up to date.
    game.Step(2);

    genie.SetProgress(0.25f);
    genie.SetPosition();
    const auto target = picture.GetMaterial()->Values().Vector(GenieItem::TARGET);
    // The target is in coordinates from -1 to 1 across the camera's view, with 0 in the middle. An
    // anchor at 0.75 gives 0.75 * 2 - 1 = 0.5, and one at 0.25 gives -0.5.
    ASSERT_TRUE(target);
    EXPECT_NEAR(target->x, 0.5f, 1e-3f);
    EXPECT_NEAR(target->y, -0.5f, 1e-3f);
    // SetPosition may change the target but not the progress that was set before it.
    EXPECT_FLOAT_EQ(genie.Progress(), 0.25f);
}

} // namespace
} // namespace brindlemoor
