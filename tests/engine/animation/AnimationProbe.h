// A described, tintable component that clips, state machines and tweens can drive, and that writes every call
// it receives into a journal.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Tintable.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"

namespace engine::testing {

class AnimationProbe : public Component, public Tintable {
public:
    static void Describe(Description<AnimationProbe>& type) {
        type.Field("tint", &AnimationProbe::tint);
        type.Field("count", &AnimationProbe::count);
        type.Property("alpha", &AnimationProbe::Alpha, &AnimationProbe::SetAlpha);
        type.Operation("OnState", &AnimationProbe::OnState);
        type.Operation("OnAction", &AnimationProbe::OnAction);
        type.Operation("Screenshake", &AnimationProbe::Screenshake);
        type.Operation("Say", &AnimationProbe::Say);
    }

    Color GetColor() const override { return tint; }
    void SetColor(Color color) override { tint = color; }
    float Alpha() const { return alpha; }
    // Counts each write, so a test can tell that alpha was driven through this setter. Assigning
    // the field directly leaves the count as it was.
    void SetAlpha(float value) {
        alpha = value;
        ++alphaWrites;
    }

    void OnState(int state) { Write("OnState " + std::to_string(state)); }
    void OnAction() {
        // Recorded before the callback runs, because a callback may destroy the probe's node and
        // the call must still be heard.
        Write("OnAction");
        if (onAction) onAction(*this);
    }
    // Keeps the first four characters of the six-decimal text: 1.5 becomes 1.500000 and is written
    // as 1.50.
    void Screenshake(float multiplier) { Write("Screenshake " + std::to_string(multiplier).substr(0, 4)); }
    void Say(std::string text) { Write("Say " + text); }

    // Hands over the calls so far and leaves the list empty, so each check sees just what came
    // since the one before.
    std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

    Color tint;
    int count = 0;
    float alpha = 1;
    int alphaWrites = 0;
    std::function<void(AnimationProbe&)> onAction;
    std::vector<std::string> calls;
    /// Also receives every call, for a test that outlives the probe.
    std::vector<std::string>* journal = nullptr;

private:
    void Write(std::string call) {
        // The journal takes its copy first, since the next line moves the string away.
        if (journal) journal->push_back(call);
        calls.push_back(std::move(call));
    }
};

} // namespace engine::testing
