/*
 * Checks how injected records and process signals turn into the events of a frame. Each test feeds
 * an Input through Inject or std::raise, calls Pump to begin the next frame, then looks at Events
 * and at the minimised and quit flags. Injected records stay out of Events until Pump runs, so the
 * order of these calls matters.
 */
#include <csignal>

#include <gtest/gtest.h>

#include "engine/system/Input.h"

namespace engine {
namespace {

std::vector<InputKind> Kinds(const Input& input) {
    std::vector<InputKind> kinds;
    for (const auto& event : input.Events()) kinds.push_back(event.kind);
    return kinds;
}

TEST(Input, InjectedRecordsArriveInTheNextFrameInOrder) {
    Input input;
    input.Inject({.kind = InputKind::POINTER_DOWN, .pointer = 0, .position = {100.5f, 759.5f}});
    input.Inject({.kind = InputKind::POINTER_MOVE, .pointer = 0, .position = {120.5f, 700.5f}});
    EXPECT_TRUE(input.Events().empty());
    input.Pump();
    ASSERT_EQ(input.Events().size(), 2u);
    EXPECT_EQ(input.Events()[0].position, glm::vec2(100.5f, 759.5f));
    EXPECT_EQ(input.Events()[1].kind, InputKind::POINTER_MOVE);
    input.Inject({.kind = InputKind::KEY_DOWN, .key = Key::BACK});
    input.Pump();
    EXPECT_EQ(Kinds(input), std::vector{InputKind::KEY_DOWN});
    input.Pump();
    EXPECT_TRUE(input.Events().empty()); // a frame's records are gone at the next
}

TEST(Input, MinimisingPausesOnceAndRestoringResumesOnce) {
    Input input;
    input.Inject({.kind = InputKind::RESTORED}); // not minimised: nothing to resume
    input.Inject({.kind = InputKind::MINIMISED});
    // A repeat within the same frame is dropped: three records go in before this Pump and one
    // MINIMISED comes out.
    input.Inject({.kind = InputKind::MINIMISED});
    input.Pump();
    EXPECT_EQ(Kinds(input), std::vector{InputKind::MINIMISED});
    EXPECT_TRUE(input.Minimised());
    input.Inject({.kind = InputKind::RESTORED});
    input.Inject({.kind = InputKind::RESTORED});
    input.Pump();
    EXPECT_EQ(Kinds(input), std::vector{InputKind::RESTORED});
    EXPECT_FALSE(input.Minimised());
}

TEST(Input, SigtermAsksToQuitOnceAndDoesNotKill) {
    Input input;
    input.Inject({.kind = InputKind::QUIT});
    // The default action of SIGTERM would end the test process, so reaching the next line already
    // shows that the signal was caught.
    std::raise(SIGTERM);
    input.Pump();
    // Closing the window and the signal together are one request.
    EXPECT_EQ(Kinds(input), std::vector{InputKind::QUIT});
    EXPECT_TRUE(input.QuitRequested());
    // A different signal after the first request adds no second event.
    std::raise(SIGINT);
    input.Pump();
    EXPECT_TRUE(input.Events().empty());
}

} // namespace
} // namespace engine
