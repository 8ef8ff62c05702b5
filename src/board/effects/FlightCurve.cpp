/*
 * Evaluates a flare's cubic curve and moves a node along it frame by frame, keeping the progress
 * in the caller's timer.
 */
#include "board/effects/FlightCurve.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "foundation/utils/Bezier.h"

namespace brindlemoor {

glm::vec3 FlightCurve::GetPoint(const FlightCurve& curve, float t) {
    return Harrowfen::Utils::CubicBezier(curve.p0, curve.p1, curve.p2, curve.p3, std::clamp(t, 0.0f, 1.0f));
}

engine::Routine FlightCurve::Fly(engine::Node& node, const FlightCurve& curve, float& timer, float speed,
                                 const engine::Ref<engine::ParticleSystem>& sparks) {
    while (timer < 1) {
        timer += engine::Time::DeltaTime() * speed;
        node.SetPosition(GetPoint(curve, timer));
        if (sparks && !sparks->IsPlaying()) sparks->Play();
        // An overshoot such as 1.03 was clamped by GetPoint, so the node already stands at the
        // curve's end; leaving before the await saves an extra frame.
        if (timer >= 1) break;
        co_await engine::NextFrame{};
    }
}

} // namespace brindlemoor
