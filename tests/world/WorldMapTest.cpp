// The canyon as a player meets it: the camera rides its rail under a finger and glides on, the place survives a
// restart, a tap on the ground shows the marker, each place shows Orrin above the dialogue and its pin below the
// header, the HUD slides away while the story has the screen, and Play opens the level.
#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "app/save/GameSave.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Pooler.h"
#include "levels/play/ControllerGame.h"
#include "presentation/ShellPlayer.h"
#include "presentation/hud/HeaderUI.h"
#include "quests/book/CollectableChest.h"
#include "quests/quests/QuestData.h"
#include "quests/quests/QuestManager.h"
#include "quests/quests/TaskData.h"
#include "support/Player.h"
#include "world/agents/AgentOrrin.h"
#include "world/map/CameraControls.h"
#include "world/map/CameraPath.h"
#include "world/map/ChapterProgressCameraControl.h"
#include "world/map/ControllerWorld.h"
#include "world/map/LocationPin.h"
#include "world/map/Slot.h"
#include "world/map/Waypoint.h"
#include "world/map/World.h"
#include "world/map/WorldDefinition.h"
#include "world/map/WorldTrigger.h"
#include "world/map/WorldUI.h"

namespace brindlemoor::testing {
namespace {

// Looks the path up afresh on every call, so a test can go on using it after a restart has
// replaced the world. The result is null while there is no world or no camera control; the tests
// read destination from it unchecked, so they call it after InCanyon has returned true.
CameraPath* Rail() {
    World* world = World::Current();
    return world && world->CameraControl() ? world->CameraControl()->Path() : nullptr;
}

// The controller and the world are tested before Inited is asked, so this can be polled while a
// scene is still loading or being torn down. It is passed by name to WaitUntil, both here and
// inside InCanyon.
bool WorldOpen() {
    return ControllerWorld::Instance() && World::Current() && World::Current()->Inited();
}

/// The canyon, without its story, of a player past the first level, with the map his.
bool InCanyon(Player& player) {
    // The save is read through the controller's model below, so the world has to be open before
    // anything else is looked at.
    if (!player.WaitUntil(WorldOpen, 30, "the canyon")) return false;
    Model& model = *Controller::Model();
    // A save still at level 1 is moved on to 2, written and loaded again, so that the world is
    // built from the changed save. Any other save skips the restart, which lets a test call
    // InCanyon again after its own restart or reopening without a second one.
    if (model.GameSave()->currentLevel == 1) {
        model.GameSave()->currentLevel = 2;
        model.Save(true);
        player.Restart();
        if (!player.WaitUntil(WorldOpen, 30, "the canyon again")) return false;
    }
    // An open world is not enough: success also needs the Play button, which the tests then tap or
    // measure.
    return player.WaitFor("ButtonPlay", 30);
}

// Null when the world, its waypoint or the child is missing, so a test that means to read its
// state asserts on it first. The marker counts as shown when this node is active in the hierarchy,
// not merely when it exists.
engine::Node* Ring() {
    World* world = World::Current();
    Waypoint* marker = world ? world->GetWaypoint() : nullptr;
    return marker ? marker->GetNode().FindChild("Ring") : nullptr;
}

// Follows one number, the rail's destination, through four moments: before the drag, as the finger
// lifts, after the glide, and after a restart.
TEST(WorldMap, ADragRidesTheRailWithInertiaAndThePlaceSurvivesARestart) {
    Player player;
    ASSERT_TRUE(InCanyon(player));
    const float start = Rail()->destination;
    // The finger goes 300 pixels to the left and 20 up, so the drag is not perfectly level, and it
    // is still moving when it lifts, which is what leaves the camera something to glide on.
    player.Fling({420, 420}, {120, 440}, 0.3);
    const float released = Rail()->destination;
    EXPECT_GT(released, start + 1) << "a drag to the left rides the rail forwards";
    player.Seconds(2);
    const float settled = Rail()->destination;
    EXPECT_GT(settled, released) << "the camera glides on after the finger lifts";
    player.Seconds(1);
    // The comparison is exact: after two seconds of gliding the destination must stop changing
    // altogether, not merely slow down.
    EXPECT_EQ(Rail()->destination, settled) << "and comes to rest";

    player.Restart(60);
    ASSERT_TRUE(InCanyon(player));
    // The restored value has been through the save, so it is compared with a small tolerance where
    // the resting camera was compared exactly.
    EXPECT_NEAR(Rail()->destination, settled, 0.01f);
}

TEST(WorldMap, ATapOnTheGroundShowsTheMarkerThere) {
    Player player{{.draw = true}};
    ASSERT_TRUE(InCanyon(player));
    player.Seconds(1);
    ASSERT_NE(Ring(), nullptr);
    EXPECT_FALSE(Ring()->ActiveInHierarchy());
    player.TapAt({300, 420});
    player.Frames(3);
    ASSERT_TRUE(Ring()->ActiveInHierarchy()) << "the marker pops up where the finger landed";
    // The marker's place in the world is projected back to the screen and must land within 3
    // pixels of the tap at 300, 420. That closes the circle from finger to ground to picture
    // without the test knowing any ground coordinates.
    const glm::vec3 at = World::Current()->GetWaypoint()->GetNode().Position();
    const glm::vec3 seen = World::Current()->CameraControl()->WorldCamera()->WorldToScreenPoint(at);
    EXPECT_NEAR(seen.x, 300, 3);
    EXPECT_NEAR(seen.y, 420, 3);
    ASSERT_NE(World::Current()->Character(), nullptr);
    EXPECT_LT(glm::distance(World::Current()->Character()->GetDestination(), at), 0.5f) << "and Orrin sets off there";
    player.Seconds(2);
    EXPECT_FALSE(Ring()->ActiveInHierarchy()) << "and goes again";

    // Screen rows count upwards from the bottom, so 940 is close to the top of the picture, where
    // the camera sees sky and there is no ground to walk to.
    player.TapAt({270, 940});
    player.Frames(3);
    EXPECT_FALSE(Ring()->ActiveInHierarchy()) << "a tap on the sky walks nowhere";
}

TEST(WorldMap, TwoFingersZoomInAndLetGoSpringsBack) {
    Player player;
    ASSERT_TRUE(InCanyon(player));
    engine::Camera& camera = *World::Current()->CameraControl()->WorldCamera();
    const float base = camera.FieldOfView();
    const float place = Rail()->destination;
    player.Pinch({270, 480}, 160, 240, 0.3);
    // Half again as far apart zooms in halfway, 5 of its 10 degrees; it has begun to spring back as they lifted.
    EXPECT_GT(camera.FieldOfView(), base - 5.01f);
    EXPECT_LT(camera.FieldOfView(), base - 3.5f);
    player.Seconds(2);
    EXPECT_NEAR(camera.FieldOfView(), base, 0.05f) << "and the zoom springs back once the fingers lift";
    EXPECT_NEAR(Rail()->destination, place, 0.01f) << "a pinch on the spot travels nowhere";
    EXPECT_EQ(World::Current()->GetWaypoint()->GetNode().FindChild("Ring")->ActiveInHierarchy(), false)
        << "and is no tap";
}

// Sets two cinematic states and takes them away one by one, to show that they are held side by
// side: the HUD returns when the last one goes, not when the first is cleared.
TEST(WorldMap, TheHudSlidesAwayWhileTheStoryHasTheScreenAndTouchesWait) {
    Player player;
    ASSERT_TRUE(InCanyon(player));
    const float shownAt = player.ScreenPoint("ButtonPlay")->y;
    WorldUI& hud = *WorldUI::Current();
    hud.CinematicStateSet(WorldUI::CinematicState::CUTSCENE);
    hud.CinematicStateSet(WorldUI::CinematicState::PANNING);
    player.Seconds(1.5);
    // Row 0 is the bottom edge of the screen, so a negative row means that the button's point lies
    // below it.
    EXPECT_LT(player.ScreenPoint("ButtonPlay")->y, 0) << "Play has slid off the screen";
    const float before = Rail()->destination;
    // The same fling moves the rail by more than 1 in the drag test, so an unchanged destination
    // here shows that the touch was held back and not that the gesture was too weak.
    player.Fling({420, 420}, {120, 440}, 0.3);
    EXPECT_EQ(Rail()->destination, before) << "the world takes no touches meanwhile";

    hud.CinematicStateClear(WorldUI::CinematicState::CUTSCENE);
    player.Seconds(1.5);
    EXPECT_LT(player.ScreenPoint("ButtonPlay")->y, 0) << "one state is still set";
    hud.CinematicStateClear(WorldUI::CinematicState::PANNING);
    player.Seconds(1.5);
    EXPECT_NEAR(player.ScreenPoint("ButtonPlay")->y, shownAt, 1);
}

TEST(WorldMap, PlayAsksForTheLevelAndTheWorldComesBackWhereItWas) {
    Player player;
    ASSERT_TRUE(InCanyon(player));
    player.Drag({420, 420}, {200, 420}, 0.3);
    // The camera must have finished gliding before its place is noted, or the value kept in left
    // would not be the one it comes back to.
    player.Seconds(3);
    const float left = Rail()->destination;
    player.Tap("ButtonPlay");
    // The wait has two stages, since there may be a time between the scenes when neither
    // controller exists: first the world's controller has to go, then the level's has to appear.
    EXPECT_TRUE(player.WaitUntil([] { return !ControllerWorld::Instance(); }, 10, "the world torn down"));
    EXPECT_TRUE(player.WaitUntil([] { return ControllerGame::Instance() != nullptr; }, 10, "the level's scene"));
    player.Seconds(2);

    Model* model = Controller::Model();
    // The world is opened from the level and not by a restart, so this covers the way back within
    // one session. InCanyon then waits for the new world, and the rail is looked up again in it.
    Controller::Instance()->OpenWorld(model->CurrentWorld(), LoadingStyle::NONE, {.IsFromGame = true});
    ASSERT_TRUE(InCanyon(player));
    EXPECT_NEAR(Rail()->destination, left, 0.01f);
}

TEST(WorldMap, EachQualitySetsTheShadowsAndTheFrameCap) {
    Player player;
    ASSERT_TRUE(InCanyon(player));
    Controller& controller = *Controller::Instance();
    struct Row {
        GraphicsQuality quality;
        engine::ShadowQuality shadows;
        int frames;
    };
    // The order makes settings change in both directions: LOW after MISERY has to take LOW_TIER
    // off again, MID has to bring the shadows back, and HIGH after EPIC has to bring the cap down
    // from 120 to 60. Ending on HIGH also leaves the quality that a new player is expected to
    // start with further down.
    for (const Row& row : {Row{GraphicsQuality::MISERY, engine::ShadowQuality::OFF, 30},
                           Row{GraphicsQuality::LOW, engine::ShadowQuality::OFF, 30},
                           Row{GraphicsQuality::MID, engine::ShadowQuality::HARD, 30},
                           Row{GraphicsQuality::EPIC, engine::ShadowQuality::HARD, 120},
                           Row{GraphicsQuality::HIGH, engine::ShadowQuality::HARD, 60}}) {
        controller.SetQuality(row.quality);
        EXPECT_EQ(engine::ShadowMap::Quality(), row.shadows) << static_cast<int>(row.quality);
        EXPECT_EQ(engine::Time::TargetFrameRate(), row.frames) << static_cast<int>(row.quality);
        // The keyword is global to the shaders and must be set for MISERY alone; LOW shares its
        // shadows and frame cap but not this.
        EXPECT_EQ(engine::Shader::GlobalKeyword("LOW_TIER"), row.quality == GraphicsQuality::MISERY);
    }
}

TEST(WorldMap, TheWorldWritesOnlyTheRecordOfTheWorldItShows) {
    Player player;
    ASSERT_TRUE(InCanyon(player));
    // Moves the camera away from where it started, so that the position checked in the canyon's
    // record has to come from this visit.
    player.Drag({420, 420}, {200, 420}, 0.3);
    player.Seconds(3);
    Model& model = *Controller::Model();
    GameSave& save = *model.GameSave();
    // The game is already on its way to another world when a save comes.
    save.currentWorld = "prologue";
    model.Save();
    // A null record shows that the save did not create one under the name in currentWorld; the
    // camera position went to the canyon, the world still on the screen.
    EXPECT_EQ(save.GetWorld("prologue"), nullptr);
    ASSERT_NE(save.GetWorld("canyon"), nullptr);
    EXPECT_NEAR(save.GetWorld("canyon")->cameraPosition, Rail()->destination, 0.01f);
    // Puts the name back before the player is taken down, so that the save again names the world
    // that is open.
    save.currentWorld = "canyon";
}

// Counts the lines that contain the text, not its occurrences, so a line that holds it twice still
// counts once.
std::size_t Logged(const std::vector<std::string>& lines, std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != line.npos; }));
}

// A walk broken off by closing the game is saved, but the pose it left is not where Orrin comes back: the world
// sets it aside without trying it, and stands him at his slot, turned as the slot is.
TEST(WorldMap, OrrinComesBackAtHisSlotWhereverHisWalkWasBrokenOff) {
    Player player{{.draw = true}};
    ASSERT_TRUE(InCanyon(player));
    const Slot* camp = World::Current()->GetSlot("camp");
    ASSERT_NE(camp, nullptr);
    // The position is copied as a value because the restart below replaces the world and camp with
    // it; the checks after the restart fetch the slot again for the same reason.
    const glm::vec3 slot = camp->GetNode().Position();
    player.Seconds(1);
    player.TapAt({200, 780}); // open ground behind the camp, far enough for him to set off at a run
    player.Seconds(3);
    AgentOrrin& walking = *World::Current()->Character();
    // With the next line this makes sure that the walk really is broken off: he still has a path
    // to follow and is already more than half a unit from the slot. Were he still standing there,
    // finding him at the slot afterwards would prove nothing.
    ASSERT_TRUE(walking.NavAgent()->HasPath()) << glm::distance(walking.GetDestination(), slot);
    ASSERT_GT(glm::distance(walking.GetNode().Position(), slot), 0.5f) << "he is on his way";
    player.Restart();
    ASSERT_TRUE(InCanyon(player));
    EXPECT_EQ(Logged(player.Warnings(), "Cannot warp character"), 0u) << "no warp to a pose known to be off the ground";
    const engine::Node& orrin = World::Current()->Character()->GetNode();
    EXPECT_LT(glm::distance(orrin.Position(), World::Current()->GetSlot("camp")->GetNode().Position()), 0.5f);
    const glm::vec3 facing = orrin.Forward(), asked = World::Current()->GetSlot("camp")->GetNode().Forward();
    // Compares the headings on the ground, leaving height out. A dot product above 0.99 means
    // within about 8 degrees. His own heading is not normalised after its height is dropped, so a
    // body leaning forward or back would lower the result as well.
    EXPECT_GT(glm::dot(glm::vec2(facing.x, facing.z), glm::normalize(glm::vec2(asked.x, asked.z))), 0.99f);
}

// A saved GIFT record gets its chest at its slot, once; a claimed chest takes its record out of the save at once, for
// good; a record that leaves the save takes its chest away.
TEST(WorldMap, ANoteChestStandsAtItsSlotUntilItsRecordGoes) {
    Player player;
    ASSERT_TRUE(InCanyon(player));
    World& world = *World::Current();
    GameSave& save = *Controller::Model()->GameSave();
    using Type = SaveCollectable::Type;
    // Three records for three outcomes: 11 can be placed, 12 has the wrong type for a chest, and
    // 13 is a GIFT whose slot the canyon does not have, which must be reported and passed over.
    save.collectables = {{.id = 11, .type = Type::GIFT, .slot = "collectable", .valueMax = 50},
                         {.id = 12, .type = Type::DEFAULT, .slot = "collectable2"},
                         {.id = 13, .type = Type::GIFT, .slot = "nowhere"}};
    world.UpdateCollectables();
    EXPECT_EQ(Logged(player.Warnings(), "Collectable: Invalid Slot"), 1u);
    // The second call sees the same records, and must recognise that 11 already has its chest
    // instead of standing another one in the slot.
    world.UpdateCollectables();
    ASSERT_EQ(world.Collectables().size(), 1u) << "one chest, for the one GIFT record at a slot the canyon has";
    CollectableChest* chest = world.Collectables().front().Get();
    ASSERT_TRUE(chest && chest->Data());
    EXPECT_EQ(chest->Data()->id, 11);
    EXPECT_EQ(chest->GetNode().Parent(), &world.GetSlot("collectable")->GetNode());
    EXPECT_EQ(chest->GetNode().LocalPosition(), glm::vec3(0));

    // Claiming takes the chest off the world's list and record 11 out of the save together, which
    // leaves 12 and 13.
    world.OnCollected(chest);
    EXPECT_TRUE(world.Collectables().empty());
    ASSERT_EQ(save.collectables.size(), 2u);
    EXPECT_EQ(save.collectables[0].id, 12);
    // The record has just been erased from the save's vector, so the chest's data must not be a
    // pointer into that vector.
    EXPECT_EQ(chest->Data()->id, 11) << "the chest keeps its record to pay out from";
    // A null chest has to be accepted and do nothing.
    world.OnCollected(nullptr);
    // The world no longer lists the claimed chest, so the test removes it itself.
    chest->Destroy();

    player.Restart();
    ASSERT_TRUE(InCanyon(player));
    std::vector<int> kept;
    // The test makes no Save call between the claim and the restart, so the list read here shows
    // that the claim reached the stored save without its help.
    for (const SaveCollectable& record : Controller::Model()->GameSave()->collectables) kept.push_back(record.id);
    EXPECT_EQ(kept, (std::vector<int>{12, 13})) << "the claim stays made";

    World& again = *World::Current();
    Controller::Model()->GameSave()->collectables.push_back(
        {.id = 14, .type = Type::GIFT, .slot = "collectable2", .valueMax = 50});
    again.UpdateCollectables();
    ASSERT_EQ(again.Collectables().size(), 1u);
    // The reference is taken before the record goes, since the world's list will be empty
    // afterwards and there would be no other way to ask what became of the chest.
    const engine::Ref<CollectableChest> placed = again.Collectables().front();
    Controller::Model()->GameSave()->collectables.pop_back();
    again.UpdateCollectables();
    EXPECT_TRUE(again.Collectables().empty());
    ASSERT_TRUE(placed);
    EXPECT_TRUE(placed->IsPooled()) << "back in the pool";
}

TEST(WorldMap, AWorldThatCannotKeepUpLowersTheQualityAStep) {
    struct Case {
        double framesPerSecond;
        GraphicsQuality after;
    };
    // The two rates lie on either side of 50 frames a second: at 49 the quality drops from HIGH to
    // MID, one step and no further, and at 51 it stays. The player is made inside the loop, so the
    // second case does not inherit the first one's lowered quality.
    for (const Case& c : {Case{49.0, GraphicsQuality::MID}, Case{51.0, GraphicsQuality::HIGH}}) {
        Player player{{.frameSeconds = 1 / c.framesPerSecond}};
        ASSERT_TRUE(InCanyon(player));
        ASSERT_EQ(Controller::Instance()->Quality(), GraphicsQuality::HIGH);
        // Eight seconds' worth of frames to settle, then ten seconds' worth of measuring.
        player.Seconds(30);
        EXPECT_EQ(Controller::Instance()->Quality(), c.after) << c.framesPerSecond << " frames a second";
    }
}

TEST(WorldMap, TheChapterClipsShowTheChaptersTextsAndTakeTheHeaderAwayAndBack) {
    Player player;
    ASSERT_TRUE(InCanyon(player));
    HeaderUI* header = Controller::HeaderUI();
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(header->Visible());
    engine::Node& node = World::Current()->GetNode().AddChild("ChapterProgress");
    auto& name = node.AddChild("Name").AddComponent<engine::Label>();
    auto& description = node.AddChild("Description").AddComponent<engine::Label>();
    auto& chapter = node.AddComponent<ChapterProgressCameraControl>();
    // The component is made by hand here, so its label references are filled in by field name
    // before the clip runs Init, which writes into them.
    SetField(chapter, "chapterNameText", engine::Ref<engine::Label>(&name));
    SetField(chapter, "chapterDescriptionText", engine::Ref<engine::Label>(&description));
    auto progress = std::make_shared<engine::Clip>("Progress", 2.0f);
    // The clip drives the component by calling its functions by name: Init at the start, HideUI at
    // 0.2 seconds and ShowUI at 1.6, in a clip 2 seconds long.
    progress->AddEvent({.time = 0, .function = "Init"});
    progress->AddEvent({.time = 0.2f, .function = "HideUI"});
    progress->AddEvent({.time = 1.6f, .function = "ShowUI"});
    auto& clips = node.AddComponent<engine::ClipPlayer>();
    clips.AddClip(progress);
    ASSERT_TRUE(clips.Play("Progress"));
    // At 0.6 seconds the clip is past HideUI and well short of ShowUI, so the header must be
    // hidden; the later 1.4 seconds bring it to 2.0, past ShowUI.
    player.Seconds(0.6);
    const auto world = Controller::Model()->CurrentWorld();
    ASSERT_NE(world, nullptr);
    // Without this, a title that was never loaded would equal a label that was never written, and
    // the next check would pass on two empty strings.
    EXPECT_FALSE(world->LoadingTitle().empty());
    EXPECT_EQ(name.Text(), world->LoadingTitle());
    EXPECT_EQ(description.Text(), world->LoadingDescription());
    EXPECT_FALSE(header->Visible());
    player.Seconds(1.4);
    EXPECT_TRUE(header->Visible());
}

/// What the camera sees straight ahead from `eye` towards `direction`, 90 degrees wide on a square of `side` pixels.
std::array<std::uint8_t, 4> Ahead(engine::Camera& camera, glm::vec3 eye, glm::vec3 direction, int side) {
    // Borrows the world's own camera for one picture, so place, rotation and field of view are
    // kept here and put back at the end. The direction must be of unit length and not straight up
    // or down, since the world's up axis is used to build the rotation.
    engine::Node& node = camera.GetNode();
    const glm::vec3 position = node.Position();
    const glm::quat rotation = node.Rotation();
    const float fieldOfView = camera.FieldOfView();
    const auto texture = engine::RenderTexture::Create({side, side});
    node.SetPosition(eye);
    node.SetRotation(glm::quatLookAtLH(direction, glm::vec3{0, 1, 0}));
    camera.SetFieldOfView(90);
    camera.SetTarget(texture.get());
    camera.Render();
    // Pixels are read from the current graphics target, which is set separately from the camera's,
    // so the texture has to be made current after rendering and released again after reading.
    engine::Graphics::SetTarget(texture.get());
    const engine::Picture seen = engine::Graphics::ReadPixels();
    engine::Graphics::SetTarget(nullptr);
    // The texture dies with this function and the camera was given a bare pointer to it, so the
    // pointer must be taken back before returning.
    camera.SetTarget(nullptr);
    camera.SetFieldOfView(fieldOfView);
    node.SetPosition(position);
    node.SetRotation(rotation);
    const auto pixel = seen.At(side / 2, side / 2);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

TEST(WorldMap, TheCaptureAllRoundSeesEverySideForBothEyesAndLeavesTheCameraAsItWas) {
    Player player{{.draw = true}};
    ASSERT_TRUE(InCanyon(player));
    player.Seconds(0.1);
    CameraControls& controls = *World::Current()->CameraControl();
    engine::Camera& camera = *controls.WorldCamera();
    const glm::vec3 eye = camera.GetNode().Position();
    const glm::quat looks = camera.GetNode().Rotation();
    const float fieldOfView = camera.FieldOfView();
    constexpr int SIDE = 128;
    // This sets the size of the capture and the call after it takes it. With 128 the image is 256
    // by 256: two views, each 256 wide and 128 high, one above the other.
    controls.Render360 = SIDE;
    controls.Render360Func();
    const engine::Picture& image = controls.Equirect();
    ASSERT_EQ(image.width, 2 * SIDE);
    ASSERT_EQ(image.height, 2 * SIDE);
    // These comparisons are exact, because the capture has to put back the values it found and not
    // recompute them.
    EXPECT_EQ(camera.GetNode().Position(), eye);
    EXPECT_EQ(camera.GetNode().Rotation(), looks);
    EXPECT_EQ(camera.FieldOfView(), fieldOfView);
    EXPECT_EQ(camera.Target(), nullptr);

    // Across the image from behind through forward to behind again; the left eye above, the right below.
    const glm::vec3 apart = looks * glm::vec3{0.032f, 0, 0};
    // The 256 columns span the full circle, so a quarter turn is 64 of them: left at 64, forward
    // at 128, right at 192, behind at 0. The 128 rows of a half span 180 degrees downwards, so the
    // horizon is row 64, and 26.6 degrees below it is about 19 rows more, which is the 83 that 128
    // * 65 / 100 gives. Directions are along the world's axes, not the camera's.
    struct Case {
        glm::vec3 direction;
        int column;
        int row; // of the eye's half
    };
    // Level, and about 26.6 degrees down.
    const Case sides[] = {{{0, 0, 1}, SIDE, SIDE / 2},
                          {{1, 0, 0}, SIDE * 3 / 2, SIDE / 2},
                          {{0, 0, -1}, 0, SIDE / 2},
                          {{-1, 0, 0}, SIDE / 2, SIDE / 2},
                          {{0, -0.5f, 1}, SIDE, SIDE * 65 / 100},
                          {{1, -0.5f, 0}, SIDE * 3 / 2, SIDE * 65 / 100}};
    int differ = 0;
    for (const auto& [top, from] : {std::pair{0, eye - apart}, std::pair{SIDE, eye + apart}}) {
        for (const Case& c : sides) {
            const auto expected = Ahead(camera, from, glm::normalize(c.direction), SIDE);
            const auto pixel = image.At(c.column, top + c.row);
            // Colour alone is compared, without alpha. The margin of 24 out of 255 allows for the
            // two pictures sampling the scene at different resolutions.
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(pixel[channel], expected[channel], 24)
                    << "towards " << c.direction.x << "," << c.direction.z << " from row " << top;
            // Adds one for every direction whose expected pixel is not identical to the forward
            // view from the same eye. If the surroundings were one flat colour, a capture with its
            // sides mixed up would pass the checks above.
            differ += expected != Ahead(camera, from, sides[0].direction, SIDE);
        }
    }
    EXPECT_GE(differ, 4) << "the sides must look different for the test to tell them apart";
}

constexpr std::string_view QUEST_FILE = "quests/10_Canyon.xml";

/// The lowest pixel row of the world's header.
float HeaderBottom() {
    // Every missing piece leads to 0, which the caller's check that the header lies in the upper
    // half turns into a failure. The corners go through the canvas to become pixel rows, with the
    // lowest one kept.
    const engine::Node* bar = engine::Scenes::Find("Header/Bar");
    const auto* rect = bar ? engine::RectTransform::Of(*bar) : nullptr;
    const engine::Canvas* canvas = bar ? bar->GetComponentInParent<engine::Canvas>() : nullptr;
    if (!rect || !canvas) return 0;
    float bottom = 1e9f;
    for (const glm::vec3& corner : rect->WorldCorners()) bottom = std::min(bottom, canvas->WorldToScreen(corner).y);
    return bottom;
}

/// The lowest and highest pixel rows of a pin's picture.
std::pair<float, float> PinRows(const engine::Camera& camera, const LocationPin& pin) {
    const auto* picture = pin.GetNode().GetComponentInChildren<engine::SpriteRenderer>();
    // A pin without a picture gives a height of 0, which fails the caller's comparison of the
    // shortest and the tallest pin.
    if (!picture || !picture->GetSprite()) return {0, 0};
    const engine::Sprite& sprite = *picture->GetSprite();
    // The pivot is a fraction of the sprite's size, so the lower corner lies that far below and
    // left of the node. With a pivot of 0.5, 0 the picture reaches half its width to each side and
    // its full height upwards.
    const glm::vec2 low = -sprite.pivot * sprite.size / engine::SPRITE_UNITS_PER_WORLD_UNIT;
    const glm::vec2 high = low + sprite.size / engine::SPRITE_UNITS_PER_WORLD_UNIT;
    float bottom = 1e9f, top = -1e9f;
    // All four corners are projected, since the node may be turned or tilted towards the camera
    // and any of them can end up lowest or highest.
    for (const glm::vec2 corner : {low, high, glm::vec2{low.x, high.y}, glm::vec2{high.x, low.y}}) {
        const float row = camera.WorldToScreenPoint(picture->GetNode().TransformPoint({corner, 0})).y;
        bottom = std::min(bottom, row);
        top = std::max(top, row);
    }
    return {bottom, top};
}

/// The places where a task of the chapter's story waits for Orrin, read before a player puts the story away.
std::vector<std::string> PinnedPlaces() {
    std::vector<std::string> pinned;
    QuestManager story(nullptr);
    // This runs before a Player exists, so it mounts the content itself before reading. A failure
    // at any step returns an empty list, which the test refuses.
    const auto text = engine::resources::MountContent() ? engine::resources::ReadText(QUEST_FILE, true) : std::nullopt;
    if (!text || !story.LoadXML(*text, QUEST_FILE, "canyon")) return pinned;
    for (const auto& quest : story.Quests())
        if (quest->tasks)
            for (const auto& task : *quest->tasks)
                if (!task->areaId.empty()) pinned.push_back(task->areaId);
    return pinned;
}

// The camera's view of each place has Orrin, standing at his slot there, in the upper half of the picture, above
// the dialogue that the story opens over its lower half and clear of the header; and the pin of a task that waits
// for him there stands below the header, as tall as at the other places, on every shape of screen.
TEST(WorldMap, EachPlaceShowsOrrinAboveTheDialogueAndItsPinBelowTheHeader) {
    const std::vector<std::string> pinned = PinnedPlaces();
    ASSERT_FALSE(pinned.empty());
    // Three proportions, width to height: 9 to 16, the narrower 9 to 20, and the wider 3 to 4.
    // Each gets its own player, so the header and the camera are laid out for that size from the
    // start.
    for (const glm::ivec2 size : {glm::ivec2{540, 960}, glm::ivec2{1080, 2400}, glm::ivec2{768, 1024}}) {
        Player player{{.draw = true, .size = size}};
        ASSERT_TRUE(InCanyon(player));
        World& world = *World::Current();
        AgentOrrin& orrin = *world.Character();
        const engine::Camera& camera = *world.CameraControl()->WorldCamera();
        const float header = HeaderBottom();
        ASSERT_GT(header, size.y / 2) << size.x << "x" << size.y;
        float shortest = 1e9f, tallest = 0;
        for (const auto& area : world.Areas()) {
            const Slot* slot = world.GetSlot(area->id);
            ASSERT_NE(slot, nullptr) << area->id;
            // He is placed and turned at the slot directly and the camera is moved without a pan,
            // so that the measurements below do not depend on a walk or a glide being over.
            ASSERT_TRUE(orrin.WarpTo(slot->GetNode().Position(), slot->GetNode().Rotation()));
            world.PanToSlotInstant(area->id);
            const bool waits = std::ranges::find(pinned, area->id) != pinned.end();
            LocationPin* pin = waits ? Harrowfen::Utils::Pooler::Spawn<LocationPin>(&area->GetNode()) : nullptr;
            if (pin) pin->Init();
            player.Seconds(pin ? 1.5 : 0.1); // the pin has sprung up
            const std::string place = area->id + " at " + std::to_string(size.x) + "x" + std::to_string(size.y);
            if (const char* folder = std::getenv("BRINDLEMOOR_SHOTS"))
                player.SaveScreenshot(std::string(folder) + "/place_" + area->id + "_" + std::to_string(size.x) +
                                      ".png");
            const glm::vec3 feet = camera.WorldToScreenPoint(orrin.GetNode().Position());
            const glm::vec3 head = camera.WorldToScreenPoint(orrin.Head()->Position());
            // Rows count upwards, so feet above the middle row put the whole of him in the upper
            // half; with the head below the header's lowest row he fits between the dialogue and
            // the header.
            EXPECT_GT(feet.y, size.y * 0.5f) << place;
            EXPECT_LT(head.y, header) << place;
            // With the next line this keeps him out of the outer tenths of the picture: on a
            // screen 540 wide, between 54 and 486.
            EXPECT_GT(feet.x, size.x * 0.1f) << place;
            EXPECT_LT(feet.x, size.x * 0.9f) << place;
            if (!pin) continue;
            const auto [bottom, top] = PinRows(camera, *pin);
            EXPECT_LT(top, header) << "the pin " << place;
            shortest = std::min(shortest, top - bottom);
            tallest = std::max(tallest, top - bottom);
            // The pin goes back to the pool before the next place is visited, so that a later
            // place does not start with this one still standing.
            Harrowfen::Utils::Pooler::DestroyPoolable(pin);
        }
        // The sizes are compared as a ratio within one screen, since pixels differ between
        // screens: if the shortest pin is 100 rows high, the tallest must stay under 125.
        EXPECT_LT(tallest, shortest * 1.25f) << "the pins of one screen are of a size";
    }
}

TEST(WorldMap, LandsInTheCanyon) {
    Player player{{.draw = true}};
    ASSERT_TRUE(InCanyon(player));
    player.Seconds(1);
    EXPECT_NE(World::Current()->Character(), nullptr) << "Orrin stands at the camp";
    // Pictures are written when the environment names a folder for them; otherwise the test leaves
    // no files and checks the same things.
    if (const char* folder = std::getenv("BRINDLEMOOR_SHOTS"))
        player.SaveScreenshot(std::string(folder) + "/canyon.png");
}

} // namespace
} // namespace brindlemoor::testing
