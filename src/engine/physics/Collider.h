// The shapes of the world that ray casts hit and that trigger volumes are made of.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/render/CameraView.h"
#include "engine/render/Culling.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider;

/// Where a ray met a collider.
struct RaycastHit {
    glm::vec3 point{0};
    /// The surface's outward normal there, of unit length.
    glm::vec3 normal{0, 1, 0};
    /// From the ray's origin, in world units.
    float distance = 0;
    Ref<Collider> collider;
};

/// A collider's volume in world space as overlap tests see it: a sphere, or a box turned by its axes.
struct ColliderVolume {
    enum class Shape : std::uint8_t { SPHERE, BOX };
    Shape shape = Shape::BOX;
    glm::vec3 center{0};
    glm::mat3 axes{1};     // unit columns, for a box
    glm::vec3 halfSize{0}; // for a box
    float radius = 0;      // for a sphere

    bool Overlaps(const ColliderVolume& other) const;
};

/// A component on a collider's node that hears the node's collider enter and leave trigger volumes, or a trigger
/// volume of the node being entered and left.
class TriggerListener {
public:
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    ~TriggerListener() = default;
};

/// The base of every collider. A collider counts while it is active and enabled. Its layer is its node's, matched
/// against the masks of queries.
///
/// A trigger collider is a volume that ray casts pass through: once a frame, after late update, each collider that
/// enters triggers is tested against every trigger volume, and the components on both nodes that are
/// `TriggerListener`s hear an overlap begin and end. A collider that is switched off, or whose node goes inactive,
/// leaves the volumes it was in; one that is destroyed leaves them without a word.
class Collider : public Component {
public:
    static void Describe(Description<Collider>& type);

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value) { isTrigger = value; }
    /// Said of what moves about (a character), which is then tested against the trigger volumes.
    bool EntersTriggers() const { return entersTriggers; }
    void SetEntersTriggers(bool value) { entersTriggers = value; }

    /// Where a ray, whose direction is of unit length, first meets the surface from outside within `maxDistance`.
    virtual std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const = 0;
    /// The box around the collider in world space.
    virtual Bounds WorldBounds() const = 0;
    virtual ColliderVolume WorldVolume() const = 0;
    /// The surface as triangles in world space, three corners each, appended to `corners`; wound clockwise seen from
    /// outside, as meshes are.
    virtual void AppendTriangles(std::vector<glm::vec3>& corners) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool isTrigger = false;
    bool entersTriggers = false;
};

} // namespace engine
