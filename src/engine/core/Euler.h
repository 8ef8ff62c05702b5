// Euler angles in degrees, applied in the order z, x, y (left-handed, y up), read back in 0..360.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

glm::quat QuatFromEuler(const glm::vec3& degrees);
/// x in 0..90 or 270..360, y and z in 0..360.
glm::vec3 EulerFromQuat(const glm::quat& rotation);

} // namespace engine
