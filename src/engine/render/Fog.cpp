#include "engine/render/Fog.h"

#include <algorithm>
#include <vector>

#include "engine/render/Shader.h"

namespace engine {
namespace {

// A haze that starts where it ends is a wall, this thin.
constexpr float MIN_DEPTH = 0.001f;

std::vector<ObjectId>& Registry() {
    static std::vector<ObjectId> fogs; // in the order enabled
    return fogs;
}

} // namespace

void Fog::Describe(Description<Fog>& type) {
    type.Field("color", &Fog::color);
    type.Field("start", &Fog::start);
    type.Field("end", &Fog::end);
}
ENGINE_REGISTER(Fog);

void Fog::OnEnable() {
    auto& fogs = Registry();
    std::erase(fogs, Id());
    fogs.push_back(Id());
}

void Fog::OnDisable() {
    std::erase(Registry(), Id());
}

Fog* Fog::Active() {
    auto& fogs = Registry();
    std::erase_if(fogs, [](ObjectId id) { return !Object::Find(id); });
    for (auto id = fogs.rbegin(); id != fogs.rend(); ++id)
        if (auto* fog = static_cast<Fog*>(Object::Find(*id)); fog && fog->IsActiveAndEnabled()) return fog;
    return nullptr;
}

void Fog::ApplyGlobals() {
    const Fog* fog = Active();
    Shader::SetGlobalKeyword("FOG", fog != nullptr);
    if (!fog) return;
    Shader::SetGlobalVector("fogColor",
                            {fog->color.r, fog->color.g, fog->color.b, std::clamp(fog->color.a, 0.0f, 1.0f)});
    // The shaders multiply by one over the haze's depth rather than divide by it, pixel after pixel.
    const float end = std::max(fog->end, fog->start);
    Shader::SetGlobalVector("fogRange", {fog->start, end, 1 / std::max(end - fog->start, MIN_DEPTH), 0});
}

} // namespace engine
