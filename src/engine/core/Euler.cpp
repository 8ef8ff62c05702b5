#include "engine/core/Euler.h"

#include <cmath>

namespace engine {
namespace {

constexpr float FULL_TURN = 360.0f;
// Below this cosine of x the rotation is taken as a turn about y alone (gimbal lock).
constexpr float GIMBAL_COSINE = 1e-6f;

float Wrap(float degrees) {
    float wrapped = std::fmod(degrees, FULL_TURN);
    if (wrapped < 0) wrapped += FULL_TURN;
    // fmod of a tiny negative number gives 360 after the addition.
    return wrapped >= FULL_TURN ? 0.0f : wrapped;
}

} // namespace

glm::quat QuatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    const glm::quat x = glm::angleAxis(radians.x, glm::vec3(1, 0, 0));
    const glm::quat y = glm::angleAxis(radians.y, glm::vec3(0, 1, 0));
    const glm::quat z = glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
    return y * x * z;
}

glm::vec3 EulerFromQuat(const glm::quat& rotation) {
    // With R = Ry Rx Rz: R[1][2] = -sin x, R[0][2] = sin y cos x, R[2][2] = cos y cos x,
    // R[1][0] = cos x sin z, R[1][1] = cos x cos z (row, column).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&m](int row, int column) { return m[column][row]; };
    const float sinX = glm::clamp(-at(1, 2), -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y;
    float z;
    if (std::cos(x) > GIMBAL_COSINE) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    return {Wrap(glm::degrees(x)), Wrap(glm::degrees(y)), Wrap(glm::degrees(z))};
}

} // namespace engine
