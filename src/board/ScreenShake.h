// The camera shake of explosions: punches that push the camera off its rest, from which it drifts back.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Description.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace brindlemoor {

class ScreenShake : public engine::Component {
public:
    static void Describe(engine::Description<ScreenShake>& type);

    /// Punches `cycles` times, `interval` seconds apart.
    void CascadeShake(int cycles, float interval, float intensityMultiplier);
    /// One push of the camera, never farther than `maxDistanceFromOrigin` from rest.
    void Punch(float intensityMultiplier);

    float intensityCore = 1;
    /// A distance a frame, not scaled by time.
    float recoverySpeed = 1;
    float maxDistanceFromOrigin = 1;

    glm::vec3 CorePosition() const { return corePosition; }
    /// Where the camera rests, when it is moved for a board of another size.
    void SetCorePosition(glm::vec3 value) { corePosition = value; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    engine::Routine Cascade(int cycles, float interval, float intensityMultiplier);

    glm::vec3 corePosition{0};
    bool doUpdate = true;
};

} // namespace brindlemoor
