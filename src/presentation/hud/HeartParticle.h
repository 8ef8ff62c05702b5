// A heart of the 3-D scene that flies to a given object along a shaped curve, and stays where it lands.
#pragma once

#include <glm/vec3.hpp>

#include "engine/animation/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/BaseBehaviour.h"
#include "foundation/utils/Bezier.h"

namespace engine {
class Node;
class ParticleSystem;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class HeartParticle : public Harrowfen::Utils::BaseBehaviour {
public:
    static void Describe(engine::Description<HeartParticle>& type);

    /// Sets the curve from `origin` to the target and starts the flight in the next frame.
    HeartParticle* Init(glm::vec3 origin, engine::Node* target);
    engine::Routine Play();
    static glm::vec3 GetPoint(const Harrowfen::Utils::Bezier3D& curve, float t);

    const Harrowfen::Utils::Bezier3D& Curve() const { return bezier; }

protected:
    void Update() override;

private:
    /// Where along the curve the heart is at a share of its flight; straight through without a curve.
    float Progress(float t) const;

    float timer = 0;
    bool trigger = false;
    Harrowfen::Utils::Bezier3D bezier;
    engine::Ref<engine::Node> targetButton;
    engine::Ref<engine::ParticleSystem> particleSys;
    glm::vec3 OutVector{0, 1, 0};
    float OutTangentStrength = 150;
    glm::vec3 InVector{0, 1, 0};
    float InTangetStrength = 150;
    float AnimationSpeed = 1;
    engine::Curve TweenCurve;
};

} // namespace brindlemoor
