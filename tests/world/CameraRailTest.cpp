// The camera's rail and the fingers on it: where a distance lands, how a drag turns and then travels, which
// touches are taps, how the glide dies away, and the story's pans the short way round.
#include <cmath>
#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvent.h"
#include "world/map/CameraControls.h"
#include "world/map/CameraPath.h"
#include "world/map/ChapterProgressCameraControl.h"
#include "world/map/Slot.h"
#include "world/map/SmoothPath.h"

namespace brindlemoor {
namespace {

// For values that should match but for float rounding; places reached along the curve get wider
// margins where they are compared.
constexpr float CLOSE = 1e-3f;

/// A square rail 40 a side, its handles along its sides, so that every segment is straight and 40 long.
std::vector<PathPoint> Square() {
    // The corners run round in order, so the neighbours of corner i are i + 1 and i + 3, modulo 4.
    // Handles are offsets from their own point, and a third of the side each way makes the cubic
    // curve a straight line run at even speed. Corner 0 thus gets (13.3, 0, 0) towards corner 1
    // and (0, 0, 13.3) towards corner 3.
    const glm::vec3 corners[] = {{0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}};
    std::vector<PathPoint> points;
    for (int i = 0; i < 4; ++i) {
        PathPoint& point = points.emplace_back(corners[i], glm::quat{1, 0, 0, 0});
        const glm::vec3 next = corners[(i + 1) % 4] - corners[i];
        const glm::vec3 previous = corners[(i + 3) % 4] - corners[i];
        point.handlenext = next / 3.0f;
        point.handleprev = previous / 3.0f;
    }
    return points;
}

// The path and the controls sit on the node that the path moves, so a test can read the camera's
// place from `rig`. Fingers are handed straight to the controls, without hit testing, and each tap
// reported lands in `taps`.
class CameraRail : public engine::testing::EngineFixture {
protected:
    CameraRail() : rig(scene.AddRoot("Rig")) {
        engine::Canvas::SetScreenSize({540, 960});
        path = &rig.AddComponent<CameraPath>();
        path->points = Square();
        path->selectedObject = &rig;
        controls = &rig.AddComponent<CameraControls>();
        controls->path = path;
        controls->tapped.Add(this, std::function<void(glm::vec2)>([this](glm::vec2 at) { taps.push_back(at); }));
        Steps(2);
    }

    // Puts a finger down without stepping a frame. The test moves it by writing to the returned
    // event and stepping.
    engine::PointerEvent& Finger(int id, glm::vec2 at) {
        engine::PointerEvent& finger = fingers.emplace_back();
        finger.id = id;
        finger.position = finger.pressPosition = at;
        finger.pressed = true;
        controls->Press(id, finger);
        return finger;
    }

    void Lift(int id, engine::PointerEvent& finger) {
        finger.pressed = false;
        controls->Release(id, finger);
    }

    engine::Scene scene{"Rail"};
    engine::Node& rig;
    CameraPath* path = nullptr;
    CameraControls* controls = nullptr;
    // A deque keeps references valid as it grows at its end, so an event returned by Finger holds
    // when a second finger comes down.
    std::deque<engine::PointerEvent> fingers;
    std::vector<glm::vec2> taps;
};

TEST_F(CameraRail, DistancesWrapRoundTheClosedRail) {
    EXPECT_NEAR(path->GetPathLength(), 160, 0.01f);
    struct Case {
        float distance;
        glm::vec3 lands;
    };
    // On a rail 160 long, -1 comes round to 159, one unit before the start on the last side; 60 is
    // halfway along the second side; 330 is two whole rounds and 10 more.
    for (const Case& c : {Case{0, {0, 0, 0}}, Case{160, {0, 0, 0}}, Case{-1, {0, 0, 1}}, Case{60, {40, 0, 20}},
                          Case{330, {10, 0, 0}}}) {
        path->SetDestination(c.distance, 0);
        EXPECT_NEAR(glm::distance(rig.Position(), c.lands), 0, 0.05f) << "distance " << c.distance;
        EXPECT_GE(path->destination, 0);
        EXPECT_LT(path->destination, 160);
    }
}

TEST_F(CameraRail, ADistanceThatIsNotANumberPutsTheCameraAtTheStartAndNotInNowhere) {
    path->SetDestination(std::nanf(""), 0);
    EXPECT_EQ(path->destination, 0);
    path->SetDestination(INFINITY, std::nanf(""));
    EXPECT_TRUE(std::isfinite(rig.Position().x));
    path->MoveDestination(1);
    // Not a number compares false with everything, so this also shows that nothing of it stayed
    // behind in the destination.
    EXPECT_GT(path->destination, 0);
}

TEST_F(CameraRail, ARailWithoutLengthLeavesTheCameraWhereItIsAndFinite) {
    // All four corners fall on one point with no handles, so the length is 0 and a share of it
    // would be a division by zero. The segments have to be rebuilt, since the points changed after
    // the fixture set up the rail.
    for (PathPoint& point : path->points) point.position = {5, 0, 5}, point.handlenext = point.handleprev = {};
    path->BuildSegmentList();
    rig.SetPosition({1, 2, 3});
    path->SetDestination(12, 0);
    path->MoveDestination(3);
    EXPECT_TRUE(std::isfinite(rig.Position().x));
    EXPECT_EQ(path->GetDestination(7), glm::vec3(5, 0, 5));
}

TEST_F(CameraRail, ADragTurnsTheCameraFirstAndTravelsAsTheTurnRunsOut) {
    path->useAngle = true;
    path->interactionModifier = 1;
    path->SetDestination(10, 0);
    path->MoveDestination(1);
    EXPECT_NEAR(path->destination, 10, CLOSE) << "with the whole turn left, a drag only turns";
    EXPECT_GT(path->angle, 0);
    // Each further drag of 1 uses up more of the turn; by the end the angle is above 0.9 and the
    // destination has left 10 behind.
    for (int i = 0; i < 200; ++i) path->MoveDestination(1);
    EXPECT_GT(path->angle, 0.9f);
    EXPECT_GT(path->destination, 20);
}

TEST_F(CameraRail, ATouchIsATapWhenItEndsWhereItBeganWhateverItsWay) {
    struct Case {
        glm::vec2 wander;
        glm::vec2 end;
        bool tap;
    };
    // Only the distance from press to lift decides. The first finger strays 60 pixels but lifts 5
    // away, a tap; (3, 4) is also 5 away, a tap; 6 away is not. The limit therefore lies between 5
    // and 6 pixels.
    for (const Case& c : {Case{{60, 0}, {5, 0}, true}, Case{{0, 0}, {3, 4}, true}, Case{{0, 0}, {6, 0}, false},
                          Case{{-200, 40}, {-200, 40}, false}}) {
        taps.clear();
        engine::PointerEvent& finger = Finger(0, {200, 300});
        Steps(1);
        finger.position = glm::vec2{200, 300} + c.wander;
        Steps(1);
        finger.position = glm::vec2{200, 300} + c.end;
        Lift(0, finger);
        Steps(2);
        EXPECT_EQ(taps.size(), c.tap ? 1u : 0u) << "ending " << c.end.x << "," << c.end.y << " away";
        // Lets any glide from this case run out before the next finger comes down.
        Steps(60);
    }
}

TEST_F(CameraRail, FingersThatPinchedNeverTap) {
    engine::PointerEvent& first = Finger(0, {200, 400});
    engine::PointerEvent& second = Finger(1, {300, 400});
    Steps(2);
    second.position = {380, 400};
    Steps(2);
    // The second finger returns to where it began and the first has not moved, so by distance
    // alone both would be taps. The pinch has to be remembered until the last finger is up.
    second.position = {300, 400};
    Lift(1, second);
    Steps(3);
    Lift(0, first);
    Steps(2);
    EXPECT_TRUE(taps.empty()) << "the finger left down after the pinch is no tap";
}

TEST_F(CameraRail, APressAndReleaseWithinAFrameAfterADragIsATap) {
    engine::PointerEvent& drag = Finger(0, {100, 300});
    // Five moves of 40 pixels, 200 in all: far beyond a tap, and fresh in the controls when the
    // quick touch follows.
    for (int i = 0; i < 5; ++i) {
        drag.position.x += 40;
        Steps(1);
    }
    Lift(0, drag);
    Steps(1);
    engine::PointerEvent& quick = Finger(0, {250, 500});
    // No frame is stepped between press and lift, so the controls must judge the touch from the
    // two calls alone, with nothing left over from the drag.
    Lift(0, quick);
    Steps(2);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], glm::vec2(250, 500));
}

TEST_F(CameraRail, AFlickGlidesOnUntilItDiesAwayAndADragThatStoppedStaysPut) {
    // The glide goes on from the finger's movement as it lifts: 8 pixels in that frame, or none.
    for (const float lastMove : {8.0f, 0.0f}) {
        SCOPED_TRACE(lastMove);
        path->SetDestination(20, 0);
        engine::PointerEvent& finger = Finger(0, {400, 500});
        for (int i = 0; i < 5; ++i) {
            finger.position.x -= 8;
            Steps(1);
        }
        EXPECT_GT(path->destination, 20) << "a drag to the left moves the camera forward";
        // No step follows before the lift, so this last movement is seen only as the finger lifts:
        // from 360 to 352, or staying at 360.
        finger.position.x -= lastMove;
        Lift(0, finger);
        Steps(1);
        const float released = path->destination;
        Steps(3);
        if (lastMove > 0)
            EXPECT_GT(path->destination, released) << "the camera glides on after the finger lifts";
        else
            EXPECT_EQ(path->destination, released) << "a finger that stood still leaves the camera there";
        Steps(100);
        EXPECT_FALSE(controls->Easing());
        const float settled = path->destination;
        Steps(10);
        // Compared exactly: once the easing is over the camera must not creep at all.
        EXPECT_EQ(path->destination, settled);
    }
}

TEST_F(CameraRail, APanTakesTheShortWayRoundAndItsTimeFollowsTheDistance) {
    Slot& slot = scene.AddRoot("Slot").AddComponent<Slot>();
    // 16 is 0.1 of the rail and 144 is 0.9: 128 units forwards, but only 32 backwards through the
    // start.
    path->SetDestination(16, 0);
    slot.cameraPathPoint = 144;
    const float seconds = controls->PanTo(slot);
    EXPECT_NEAR(seconds, 32 * controls->panFactor, CLOSE) << "from 0.1 to 0.9 of the rail backwards, through its start";
    // Rounded up to whole frames, with two to spare, so the pan has ended before the place is
    // checked.
    Steps(static_cast<int>(std::ceil(seconds / engine::testing::FRAME_SECONDS)) + 2);
    EXPECT_NEAR(path->destination, 144, 0.01f);
    EXPECT_NEAR(glm::distance(rig.Position(), path->GetDestination(144)), 0, 0.01f);

    slot.cameraPathPoint = 100;
    path->SetDestination(0, 0);
    // From 0 to 100 is 100 units forwards and 60 backwards, and 60 × 0.05 is 3 s. Only the time is
    // checked; this pan is not played.
    EXPECT_NEAR(controls->PanTo(slot), 3, CLOSE) << "60 units the short way, at 0.05 s a unit";
}

/// The square rail as a smooth path's points, on a node away from the origin and turned a quarter round.
SmoothPath& SmoothSquare(engine::Scene& scene, engine::Node& holder) {
    engine::Node& node = scene.AddRoot("Smooth");
    node.SetPosition({100, 0, 0});
    node.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3{0, 1, 0}));
    auto& smooth = node.AddComponent<SmoothPath>();
    for (const PathPoint& corner : Square()) {
        SmoothPath::Point& point = smooth.points.emplace_back();
        point.position = corner.position;
        point.handleprev = corner.handleprev;
        point.handlenext = corner.handlenext;
    }
    // Only this point is tilted, so a turn read between points 0 and 1 shows how the two are
    // blended.
    smooth.points[1].rotation = glm::angleAxis(glm::radians(40.0f), glm::vec3{1, 0, 0});
    smooth.cameraHolder = &holder;
    return smooth;
}

TEST_F(CameraRail, ASmoothPathPlacesItsHolderByShareOfTheWayRoundFromItsOwnNode) {
    engine::Node& holder = scene.AddRoot("Holder");
    SmoothPath& smooth = SmoothSquare(scene, holder);
    const glm::quat turned = smooth.GetNode().Rotation();
    struct Case {
        float share;
        float stored;
        glm::vec3 lands; // from the path's node, which moves the points but does not turn them
    };
    // 0.375 of four equal sides is one and a half, halfway along the second. 1.25 is stored as
    // 0.25, the second corner. -0.25 keeps its sign in the store but lands a quarter back from the
    // start, on the last corner.
    for (const Case& c : {Case{0.375f, 0.375f, {40, 0, 20}}, Case{1.25f, 0.25f, {40, 0, 0}},
                          Case{-0.25f, -0.25f, {0, 0, 40}}, Case{std::nanf(""), 0, {0, 0, 0}}}) {
        smooth.SetCameraPos(c.share);
        EXPECT_NEAR(smooth.CameraPos(), c.stored, CLOSE) << "share " << c.share;
        EXPECT_NEAR(glm::distance(holder.Position(), glm::vec3{100, 0, 0} + c.lands), 0, 0.05f) << "share " << c.share;
    }
    // An eighth of the way round is half of the first side, so the rail's own turn there is 20 of
    // the 40 degrees.
    smooth.SetCameraPos(0.125f);
    const glm::quat halfway = glm::slerp(glm::quat{1, 0, 0, 0}, smooth.points[1].rotation, 0.5f);
    // A quaternion and its negative are the same turn, hence the absolute value; 0.9999 allows
    // about 1.6 degrees between the two.
    EXPECT_GT(std::abs(glm::dot(holder.Rotation(), turned * halfway)), 0.9999f)
        << "the node's turn, then the rail's, halfway between two points";
}

TEST_F(CameraRail, AClipRidesTheHolderRoundASmoothPath) {
    engine::Node& holder = scene.AddRoot("Holder");
    SmoothPath& smooth = SmoothSquare(scene, holder);
    auto ride = std::make_shared<engine::Clip>("Ride", 1.0f);
    ride->AddTrack({.channel = engine::ClipChannel::FIELD,
                    .type = "SmoothPath",
                    .field = "CameraPos",
                    .curves = {engine::Curve::Linear(std::vector<engine::Keyframe>{{0, 0}, {1, 1}})}});
    auto& clips = smooth.GetNode().AddComponent<engine::ClipPlayer>();
    clips.AddClip(ride);
    ASSERT_TRUE(clips.Play("Ride"));
    Steps(static_cast<int>(0.5f / engine::testing::FRAME_SECONDS));
    EXPECT_NEAR(smooth.CameraPos(), 0.5f, 0.05f);
    // Half way round is the end of the second side, the corner at (40, 0, 40). The share may be
    // 0.05 out, which is 8 units of 160, so the distance allows a little more than that.
    EXPECT_NEAR(glm::distance(holder.Position(), glm::vec3{100, 0, 0} + smooth.GetBezierPosition(1, 1)), 0, 8.5f);
    EXPECT_GT(holder.Position().z, 20) << "half way round, on the far side";
}

TEST_F(CameraRail, TheChapterCameraSeesAtTheMultipleOfItsFieldOfViewOnlyWhileActive) {
    auto& camera = rig.AddChild("Camera").AddComponent<engine::Camera>();
    camera.SetFieldOfView(50);
    auto& chapter = scene.AddRoot("Chapter").AddComponent<ChapterProgressCameraControl>();
    Steps(1);
    chapter.SetWorldCamera(&camera);
    EXPECT_EQ(chapter.DefaultFov(), 50);
    chapter.fovMultiplier = 1.5f;
    Steps(2);
    EXPECT_EQ(camera.FieldOfView(), 50) << "not while inactive";
    chapter.active = true;
    Steps(1);
    EXPECT_NEAR(camera.FieldOfView(), 75, CLOSE);
    // Something else sets the view to 60 while the multiple stays at 1.5; only a changed multiple
    // may write to the camera again.
    camera.SetFieldOfView(60);
    Steps(2);
    EXPECT_EQ(camera.FieldOfView(), 60) << "an unchanged multiple leaves the camera to others";
    chapter.fovMultiplier = 0.5f;
    Steps(1);
    // Half of the 50 held at SetWorldCamera; half of the present 60 would be 30.
    EXPECT_NEAR(camera.FieldOfView(), 25, CLOSE) << "of the view it had when handed over";
}

} // namespace
} // namespace brindlemoor
