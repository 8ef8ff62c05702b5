/*
 * Chooses one light as the sun and hands its direction and colours to the shaders as globals.
 * Lights enter a registry when enabled and leave it when disabled; ApplyGlobals asks Sun for the
 * first active one and publishes its values.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/Shader.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Holds ids rather than pointers, so a light destroyed while listed is found missing by Sun
// instead of being followed.
std::vector<ObjectId>& Registry() {
    static std::vector<ObjectId> lights; // in the order enabled
    return lights;
}

glm::vec4 Linear(Color color, float scale) {
    // As the world shaders decode their colours: squared.
    const auto decode = [](float channel) { return std::max(channel, 0.0f) * std::max(channel, 0.0f); };
    // A channel of 0.5 becomes 0.25 before scaling; negative channels count as 0, since squaring
    // would turn them positive.
    return {decode(color.r) * scale, decode(color.g) * scale, decode(color.b) * scale, 1};
}

} // namespace

void Light::Describe(Description<Light>& type) {
    type.Field("color", &Light::color);
    type.Field("intensity", &Light::intensity);
    type.Field("ambientSky", &Light::ambientSky);
    type.Field("ambientGround", &Light::ambientGround);
    type.Field("shadows", &Light::shadows);
    type.Field("shadowStrength", &Light::shadowStrength);
    type.Field("shadowDistance", &Light::shadowDistance);
    type.Field("shadowNormalBias", &Light::shadowNormalBias);
}
ENGINE_REGISTER(Light);

glm::vec3 Light::TowardsLight() const {
    const glm::vec3 forward = GetNode().Forward();
    const float length = glm::length(forward);
    // The light shines along its node's forward, so the way back is the negative. A zero-length
    // forward cannot be normalised and gives straight up.
    return length > 0 ? -forward / length : glm::vec3(0, 1, 0);
}

void Light::OnEnable() {
    auto& lights = Registry();
    if (std::find(lights.begin(), lights.end(), Id()) == lights.end()) lights.push_back(Id());
}

void Light::OnDisable() {
    std::erase(Registry(), Id());
}

Light* Light::Sun() {
    auto& lights = Registry();
    std::erase_if(lights, [](ObjectId id) { return !Object::Find(id); });
    for (const ObjectId id : lights)
        if (auto* light = static_cast<Light*>(Object::Find(id)); light && light->IsActiveAndEnabled()) return light;
    return nullptr;
}

void Light::ApplyGlobals() {
    const Light* sun = Sun();
    if (!sun) {
        // Removed, so the values of a sun now gone do not linger.
        for (const char* name : {"sunDirection", "sunColor", "ambientSky", "ambientGround"}) Shader::RemoveGlobal(name);
        return;
    }
    Shader::SetGlobalVector("sunDirection", glm::vec4(sun->TowardsLight(), 0));
    // The shaders add light up in linear light; colours are given as they are seen.
    Shader::SetGlobalVector("sunColor", Linear(sun->color, std::max(sun->intensity, 0.0f)));
    Shader::SetGlobalVector("ambientSky", Linear(sun->ambientSky, 1));
    Shader::SetGlobalVector("ambientGround", Linear(sun->ambientGround, 1));
}

} // namespace engine
