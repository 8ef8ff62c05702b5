// The small components that dialogs and headers are built from, each on a node of its own.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceFixture.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "presentation/ShellPlayer.h"
#include "presentation/widgets/BadgeCounter.h"
#include "presentation/widgets/ButtonRegular.h"
#include "presentation/widgets/CachedText.h"
#include "presentation/widgets/DisableOnAwake.h"
#include "presentation/widgets/ImageAnimate.h"
#include "presentation/widgets/NormalizeUV2.h"
#include "presentation/widgets/RotationFitter.h"
#include "presentation/widgets/SpriteAnimation.h"
#include "presentation/widgets/SubdividedRawImage.h"
#include "presentation/widgets/ToggleAnimated.h"
#include "presentation/widgets/ToggleIcon.h"

namespace brindlemoor {
namespace {

using testing::SetField;
using Strip = std::vector<std::shared_ptr<engine::Sprite>>;

// The widths differ, 40, 50, 60 and so on, so a check of an image's size can also tell which
// picture it took.
Strip Pictures(int count) {
    Strip strip;
    for (int i = 0; i < count; ++i) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = "strip/" + std::to_string(i);
        sprite->size = {40.0f + 10.0f * static_cast<float>(i), 40};
        strip.push_back(std::move(sprite));
    }
    return strip;
}

class Widgets : public engine::testing::InterfaceFixture {
protected:
    // The node hangs under the fixture's canvas and gets its rectangle first, before a test adds
    // the component it is about.
    engine::Node& Add(std::string name) {
        engine::Node& node = canvas->GetNode().AddChild(std::move(name));
        node.AddComponent<engine::RectTransform>();
        return node;
    }

    /// A strip player on an image, stepped frame by frame, keeping the picture shown after each frame.
    struct Strips {
        ImageAnimate* animate = nullptr;
        engine::Image* image = nullptr;
        Strip pictures;
    };
    // The returned struct shares the very sprites handed to `Init`, which lets `Shown` recognise a
    // picture by identity. The player's `image` field is set by name through `SetField`, and that
    // happens before `Init`.
    Strips Player(int count) {
        engine::Node& node = Add("Strip");
        Strips strips{.image = &node.AddComponent<engine::Image>(), .pictures = Pictures(count)};
        strips.animate = &node.AddComponent<ImageAnimate>();
        SetField(*strips.animate, "image", engine::Ref<engine::Image>(strips.image));
        strips.animate->Init(strips.pictures, false);
        return strips;
    }
    // Gives the place in the strip of the sprite the image holds now, or -1 when it holds none of
    // them.
    int Shown(const Strips& strips) const {
        for (std::size_t i = 0; i < strips.pictures.size(); ++i)
            if (strips.image->GetSprite() == strips.pictures[i]) return static_cast<int>(i);
        return -1;
    }
};

// With four pictures the strip climbs from 0 to 3, returns to 0 and takes one more step to 1,
// where it rests. The callback counter must stand at 1 after that, however many frames still
// follow.
TEST_F(Widgets, AStripPlaysToAndFroOnceAndCallsBackOnce) {
    Strips strips = Player(4);
    EXPECT_TRUE(strips.image->Enabled());
    int calls = 0;
    // Ten frames a second: one engine frame for each picture.
    strips.animate->Play(ImageAnimate::Direction::FORWARD, ImageAnimate::Loop::YOYO_ONCE, [&] { ++calls; }, 0, 0, 10);
    // The first picture is noted before any frame runs. After that a picture is added when it
    // differs from the last one noted, so frames that repeat a picture leave no trace: seven
    // changes are expected within the twelve frames.
    std::vector<int> shown{Shown(strips)};
    for (int frame = 0; frame < 12; ++frame) {
        Steps(1);
        if (Shown(strips) != shown.back()) shown.push_back(Shown(strips));
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1}));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(strips.animate->Playing());
}

// One picture leaves nothing to step to, so the two loop modes differ in their ending alone:
// `LOOP` is still playing after ten frames, while `NONE` ends within three.
TEST_F(Widgets, AStripOfOnePictureLoopsOnItOrEndsAfterOneWait) {
    Strips looping = Player(1);
    int calls = 0;
    looping.animate->Play(ImageAnimate::Direction::FORWARD, ImageAnimate::Loop::LOOP, [&] { ++calls; }, 0, 0, 10);
    Steps(10);
    EXPECT_TRUE(looping.animate->Playing());
    EXPECT_EQ(Shown(looping), 0);
    EXPECT_EQ(calls, 0);

    // The first strip goes on looping on its own node and shares `calls` with this one, so a count
    // of 1 below also shows that the loop still has not called back.
    Strips once = Player(1);
    once.animate->Play(ImageAnimate::Direction::REVERSE, ImageAnimate::Loop::NONE, [&] { ++calls; }, 0, 0, 10);
    Steps(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(once.animate->Playing());
}

// No frame is stepped in this test: `Play` itself has to end the strip and call back before it
// returns, even for `LOOP`, which would otherwise never end. Whoever waits for the callback is
// then not left hanging by a hidden node.
TEST_F(Widgets, AStripThatIsNotShownEndsAtOnceOnItsFirstPicture) {
    Strips strips = Player(3);
    // Moved off the first picture beforehand, so that frame 0 after `Play` is a real return and
    // not the starting state.
    strips.animate->SetFrame(2);
    strips.animate->GetNode().SetActive(false);
    int calls = 0;
    strips.animate->Play(ImageAnimate::Direction::FORWARD, ImageAnimate::Loop::LOOP, [&] { ++calls; }, 0, 0, 10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(strips.animate->Frame(), 0);

    strips.animate->SetFrame(9);
    EXPECT_EQ(strips.animate->Frame(), 2) << "a frame past the strip shows its last picture";
}

// The checks sit one frame before and one frame after each change, at 0.1 s a frame, so a wait
// that is one frame too long or too short fails.
TEST_F(Widgets, AStripWaitsBeforeItStartsAndBetweenLoops) {
    Strips strips = Player(2);
    strips.animate->Play(ImageAnimate::Direction::FORWARD, ImageAnimate::Loop::LOOP, nullptr, 0.3f, 0.5f, 10);
    // The start's 0.3 s and a picture's 0.1 s (the engine's first frame lasts no time); then a picture's wait and
    // the loop's 0.5 s.
    Steps(4);
    EXPECT_EQ(Shown(strips), 0) << "still waiting to start";
    Steps(1);
    EXPECT_EQ(Shown(strips), 1);
    // The last picture holds for 0.1 + 0.5 = 0.6 s, which is six frames: five leave it in place
    // and the sixth goes back to the first. The next change takes a single frame, as the start's
    // wait is not repeated with each loop.
    Steps(5);
    EXPECT_EQ(Shown(strips), 1) << "waiting between loops";
    Steps(1);
    EXPECT_EQ(Shown(strips), 0);
    Steps(1);
    EXPECT_EQ(Shown(strips), 1);

    // Played again without waits, it does not keep those of the play it cut short.
    strips.animate->Play(ImageAnimate::Direction::FORWARD, ImageAnimate::Loop::LOOP, nullptr, 0, 0, 10);
    EXPECT_EQ(Shown(strips), 0);
    Steps(1);
    EXPECT_EQ(Shown(strips), 1) << "no start's wait";
    Steps(1);
    EXPECT_EQ(Shown(strips), 0) << "no wait between loops";
}

// The badge sits on the node it hides, so `SetCount` has to work while that node is inactive and
// switch it on again.
TEST_F(Widgets, ABadgeShowsOnlyACountAboveNothing) {
    engine::Node& node = Add("Badge");
    auto& label = node.AddChild("Count").AddComponent<engine::Label>();
    auto& badge = node.AddComponent<BadgeCounter>();
    SetField(badge, "counter", engine::Ref<engine::Label>(&label));
    badge.Init();
    EXPECT_FALSE(node.ActiveSelf());
    badge.SetCount(12);
    EXPECT_TRUE(node.ActiveSelf());
    EXPECT_EQ(label.Text(), "12");
    // Zero hides the badge that showed 12; -3 then arrives while it is hidden already and must not
    // bring it back.
    for (const int count : {0, -3}) {
        badge.SetCount(count);
        EXPECT_FALSE(node.ActiveSelf()) << count;
    }
}

// Two taps and two `SetToggle` calls are made, but the listener hears the taps alone: on, then
// off.
TEST_F(Widgets, ACheckBoxStartsOffQuietlyAndATapTicksItAndSaysSo) {
    engine::Node& node = Add("Check");
    auto& mark = node.AddChild("Mark").AddComponent<engine::Image>();
    auto& check = node.AddComponent<ToggleAnimated>();
    SetField(check, "check", engine::Ref<engine::Graphic>(&mark));
    std::vector<bool> told;
    // A local struct cannot reach the variables of the function around it, so it carries a pointer
    // to `told`, which is set before the listener is added.
    struct Listener : engine::Object {
        std::vector<bool>* told;
        void Heard(bool on) { told->push_back(on); }
    } listener;
    listener.told = &told;
    check.OnToggleChange.Add(&listener, &Listener::Heard);
    check.SetToggle(false, true, false);
    EXPECT_FALSE(check.IsOn());
    EXPECT_FALSE(mark.Enabled());

    check.OnClick();
    EXPECT_TRUE(check.IsOn());
    EXPECT_TRUE(mark.Enabled());
    check.SetToggle(true, false, true); // already on: nothing to tell
    check.OnClick();
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

// The icon must take the size of its new sprite too: 50 by 40 for the second picture, where the
// first is 40 by 40.
TEST_F(Widgets, AToggleShowsItsOtherIconWhileOn) {
    engine::Node& node = Add("Switch");
    node.AddComponent<engine::Image>();
    auto& toggle = node.AddComponent<engine::Toggle>();
    auto& icon = node.AddChild("Icon").AddComponent<engine::Image>();
    const Strip pictures = Pictures(2);
    icon.SetSprite(pictures[0]);
    auto& swap = node.AddComponent<ToggleIcon>();
    SetField(swap, "icon", engine::Ref<engine::Image>(&icon));
    SetField(swap, "iconOnOverride", pictures[1]);
    toggle.SetIsOn(true);
    EXPECT_EQ(icon.ActiveSprite(), pictures[1].get());
    EXPECT_EQ(icon.Transform().SizeDelta(), pictures[1]->size);
    toggle.SetIsOn(false);
    EXPECT_EQ(icon.ActiveSprite(), pictures[0].get());
}

// The button is found on the component's own node. A wobble layer of -1 stands for having none,
// and the last call passes by simply returning.
TEST_F(Widgets, AButtonCanBeSwitchedOffAndWobblesOnlyWithAWobble) {
    engine::Node& node = Add("Button");
    node.AddComponent<engine::Image>();
    auto& button = node.AddComponent<engine::Button>();
    auto& regular = node.AddComponent<ButtonRegular>();
    EXPECT_EQ(regular.GetButton(), &button);
    regular.SetDisabled(true);
    EXPECT_FALSE(button.Interactable());
    regular.SetDisabled(false);
    EXPECT_TRUE(button.Interactable());
    EXPECT_EQ(regular.WobbleLayer(), -1);
    regular.SetWoobleEnabled(true); // nothing to wobble
}

// The fraction is cut off, not rounded: 1.7 shows picture 1 and 2.2 shows picture 2. A frame is
// stepped after each number before the renderer is read.
TEST_F(Widgets, APictureStripFollowsItsAnimatedNumber) {
    engine::Node& node = canvas->GetNode().AddChild("Sprite");
    auto& renderer = node.AddComponent<engine::SpriteRenderer>();
    const Strip pictures = Pictures(3);
    auto& strip = node.AddComponent<SpriteAnimation>();
    SetField(strip, "sprites", pictures);
    strip.SetFrame(1.7f);
    Steps(1);
    EXPECT_EQ(renderer.GetSprite(), pictures[1]);
    // Three pictures end at index 2, so 3 is out of range and the renderer keeps what it had.
    strip.SetFrame(3);
    Steps(1);
    EXPECT_EQ(renderer.GetSprite(), pictures[1]) << "a number past the strip shows nothing new";
    strip.SetFrame(2.2f);
    Steps(1);
    EXPECT_EQ(renderer.GetSprite(), pictures[2]);
}

// The return value says whether the text was built anew; a change in either number is enough, as
// from 3 and 10 to 3 and 9.
TEST_F(Widgets, CachedTextIsBuiltOnlyWhenANumberChanges) {
    CachedText text("{0} / {1}");
    EXPECT_TRUE(text.SetValues(3, 10));
    EXPECT_EQ(text.Text(), "3 / 10");
    EXPECT_FALSE(text.SetValues(3, 10));
    EXPECT_TRUE(text.SetValues(3, 9));

    // The first number decides here: 4 and 6 are refused after 5 and 5 although the second grew,
    // while 6 and 4 are taken after 6 and 6 although the second fell.
    CachedText larger("{0}:{1}");
    EXPECT_TRUE(larger.SetValuesIfLarger(5, 5));
    EXPECT_FALSE(larger.SetValuesIfLarger(4, 6));
    EXPECT_TRUE(larger.SetValuesIfLarger(6, 6));
    EXPECT_TRUE(larger.SetValuesIfLarger(6, 4));
    EXPECT_EQ(larger.Text(), "6:4");
}

// The child's size is read without stepping a frame, both after the component is added and after
// the parent changes: 300 by 600 gives 600 by 300, and 400 by 200 gives 200 by 400.
TEST_F(Widgets, ATurnedChildTakesItsParentsSidesSwapped) {
    engine::RectTransform& parent = Box("Parent", {0.5f, 0.5f}, {0, 0}, {300, 600});
    engine::Node& child = parent.GetNode().AddChild("Turned");
    auto& rect = child.AddComponent<engine::RectTransform>();
    child.AddComponent<RotationFitter>();
    EXPECT_NEAR(rect.Size().x, 600, 1e-3f);
    EXPECT_NEAR(rect.Size().y, 300, 1e-3f);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(0));
    parent.SetSizeDelta({400, 200});
    EXPECT_NEAR(rect.Size().x, 200, 1e-3f);
    EXPECT_NEAR(rect.Size().y, 400, 1e-3f);
}

// Quads share no vertices: 2 × 3 = 6 quads make 6 × 4 = 24 vertices and 6 × 6 = 36 indices.
TEST_F(Widgets, ASubdividedPictureIsAGridOfQuadsOverItsPart) {
    engine::Node& node = Add("Genie");
    engine::RectTransform::Of(node)->SetSizeDelta({200, 300});
    auto& picture = node.AddComponent<SubdividedRawImage>();
    picture.SetUvRect({0.5f, 0, 0.5f, 1});
    picture.SetSubdivisions(2, 3);
    const engine::UiMesh& mesh = picture.Mesh();
    EXPECT_EQ(mesh.Vertices().size(), 24u);
    EXPECT_EQ(mesh.Indices().size(), 36u);
    // The first quad: the lower left sixth of the rectangle, over the lower left of the texture's right half.
    const auto& first = mesh.Vertices()[0];
    EXPECT_EQ(first.position, glm::vec2(-100, -150));
    EXPECT_NEAR(first.uv.x, 0.5f, 1e-6f);
    // Vertex 2 lies across the quad from vertex 0. A cell is 100 by 100, so it is at (-100 + 100,
    // -150 + 100), and half of the 0.5 wide part of the texture puts its u at 0.5 + 0.25.
    EXPECT_EQ(mesh.Vertices()[2].position, glm::vec2(0, -50));
    EXPECT_NEAR(mesh.Vertices()[2].uv.x, 0.75f, 1e-6f);
    const std::vector<std::uint32_t> firstTriangles(mesh.Indices().begin(), mesh.Indices().begin() + 6);
    EXPECT_EQ(firstTriangles, (std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0}));
}

// `uv1` must follow the rectangle, not the pivot. With a width of 200 and a pivot at a quarter, x
// runs from -50 to 150, so x = 50 gives (50 + 50) / 200 = 0.5.
TEST_F(Widgets, EveryVertexOfAGraphicLearnsWhereItLiesInTheRectangle) {
    engine::Node& node = Add("Folded");
    auto* rect = engine::RectTransform::Of(node);
    rect->SetSizeDelta({200, 100});
    rect->SetPivot({0.25f, 0});
    auto& picture = node.AddComponent<SubdividedRawImage>();
    picture.SetSubdivisions(2, 1);
    auto& normalize = node.AddComponent<NormalizeUV2>();
    // One expected vertex: its index in the mesh, its place relative to the pivot, and its share
    // of the rectangle from 0 to 1 on each axis. Index 6 is the third corner of the second quad,
    // whose vertices are 4 to 7.
    struct Corner {
        std::size_t vertex;
        glm::vec2 position;
        glm::vec2 share;
    };
    // The first column's quad from its lower left, round, then the second column's upper right.
    for (const Corner& corner :
         {Corner{0, {-50, 0}, {0, 0}}, Corner{1, {-50, 100}, {0, 1}}, Corner{2, {50, 100}, {0.5f, 1}},
          Corner{3, {50, 0}, {0.5f, 0}}, Corner{6, {150, 100}, {1, 1}}}) {
        const engine::UiVertex& vertex = picture.Mesh().Vertices()[corner.vertex];
        EXPECT_EQ(vertex.position, corner.position) << corner.vertex;
        EXPECT_NEAR(vertex.uv1.x, corner.share.x, 1e-6f) << corner.vertex;
        EXPECT_NEAR(vertex.uv1.y, corner.share.y, 1e-6f) << corner.vertex;
    }
    normalize.SetEnabled(false);
    EXPECT_EQ(picture.Mesh().Vertices()[6].uv1, glm::vec2(0)) << "switched off, it leaves the mesh as it was built";
}

// The node goes inactive as the component is added, before any frame could show it.
TEST_F(Widgets, ContentSwitchedOnLaterStartsSwitchedOff) {
    engine::Node& node = Add("Later");
    node.AddComponent<DisableOnAwake>();
    EXPECT_FALSE(node.ActiveSelf());
}

} // namespace
} // namespace brindlemoor
