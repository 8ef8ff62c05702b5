/*
 * Pins down what a raise does while its own listeners change the event, raise it again, destroy an
 * owner or throw. Most listeners append to a list, so a test compares the exact order of calls
 * with the expected one. Listeners are registered under an owner's address, either with a method
 * or with a function object, and are removed by the same key.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void OnValue(int value) { calls->push_back(name + std::to_string(value)); }
    void Other(int) { calls->push_back(name + "other"); }
};

TEST(Event, ListenersAddedDuringARaiseWaitAndRemovedOnesAreNotCalled) {
    Event<int> event;
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"}, c{&calls, "c"}, late{&calls, "late"};
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, std::function<void(int)>([&](int) {
        calls.push_back("b");
        event.Add(&late, &Listener::OnValue); // waits for the next raise
        event.Remove(&c, &Listener::OnValue); // later in this raise: not called
        event.RemoveAll(&b);                  // itself, while it runs
    }));
    event.Add(&c, &Listener::OnValue);

    // The first raise runs a, then b, whose changes leave a and late in the list. The second raise
    // therefore gives a2 and late2, and two listeners are counted.
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b"}));
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "late2"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(Event, ListenersAreNamedByOwnerAndMethod) {
    Event<int> event;
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::Other);
    EXPECT_TRUE(event.Contains(&a, &Listener::Other));
    event.Remove(&a, &Listener::OnValue);
    EXPECT_FALSE(event.Contains(&a, &Listener::OnValue));
    event.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"aother"}));
}

TEST(Event, RaisingInsideARaiseCallsEveryListenerAgainAtOnce) {
    Event<int> event;
    std::vector<int> seen;
    // Only the address matters here: it is the key the listener is registered under.
    int owner = 0;
    event.Add(&owner, std::function<void(int)>([&](int depth) {
        seen.push_back(depth);
        if (depth < 2) event.Raise(depth + 1);
        seen.push_back(-depth);
    }));
    event.Raise(0);
    // Each inner raise finishes before the outer listener goes on, so the depths go in as 0, 1, 2
    // and come back as -2, -1 and -0, which equals 0.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, -2, -1, 0}));
}

// An owner that destroys itself inside its own listener.
class SelfDestroying : public Component {
public:
    void OnSignal(int) {
        ++calls;
        GetNode().Destroy();
    }
    int calls = 0;
};

TEST(Event, AnOwnerDestroyedInsideItsOwnListenerIsSkippedFromThenOn) {
    Scene scene("Events");
    Event<int> event;
    auto& first = scene.AddRoot("First").AddComponent<SelfDestroying>();
    auto& second = scene.AddRoot("Second").AddComponent<SelfDestroying>();
    event.Add(&first, &SelfDestroying::OnSignal);
    event.Add(&second, std::function<void(int)>([&](int) { first.GetNode().Destroy(); }));
    event.Add(&first, std::function<void(int)>([&](int) { ADD_FAILURE() << "the destroyed owner was called"; }));

    // first destroys its node in the first listener, the second listener destroys that node once
    // more, and the third is skipped because first owns it. No frame runs in this test, and first
    // is still read after its destruction.
    event.Raise(1);
    EXPECT_EQ(first.calls, 1);
    EXPECT_TRUE(first.IsDestroyed());
    event.Raise(2);
    EXPECT_EQ(event.Count(), 1u); // the destroyed owner's listeners are dropped
}

TEST(Event, AnExceptionEndsThatListenerAloneAndIsLogged) {
    std::vector<std::string> errors;
    SetLogQuiet(true);
    auto previous = SetLogSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::ERROR) errors.emplace_back(line);
    });
    Event<> event;
    int owner = 0, after = 0;
    event.Add(&owner, std::function<void()>([] { throw std::runtime_error("broken listener"); }));
    event.Add(&owner, std::function<void()>([&] { ++after; }));
    event.Raise();
    // The sink refers to the local list, so it is taken out before the ASSERT below, which may
    // leave the test early.
    SetLogSink(std::move(previous));
    EXPECT_EQ(after, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken listener"), std::string::npos);
}

} // namespace
} // namespace engine
