#include "quests/quests/ModelChangeEffect.h"

#include "engine/core/Description.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Node.h"
#include "foundation/utils/Pooler.h"

namespace brindlemoor {

using Harrowfen::Utils::Pooler;

void ModelChangeEffect::Describe(engine::Description<ModelChangeEffect>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
    type.Field("particlesMesh", &ModelChangeEffect::particlesMesh);
}
ENGINE_REGISTER(ModelChangeEffect);

bool ModelChangeEffect::Burst(engine::Node& parent, const std::vector<engine::Ref<engine::MeshRenderer>>& meshes,
                              const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& skinnedMeshes) {
    for (const auto& mesh : meshes)
        if (auto* effect = Pooler::Spawn<ModelChangeEffect>(&parent)) effect->Init(mesh.Get());
    for (const auto& mesh : skinnedMeshes)
        if (auto* effect = Pooler::Spawn<ModelChangeEffect>(&parent)) effect->Init(mesh.Get());
    return !meshes.empty() || !skinnedMeshes.empty();
}

ModelChangeEffect& ModelChangeEffect::Init(engine::MeshRenderer* target) {
    Emit(target);
    return *this;
}

ModelChangeEffect& ModelChangeEffect::Init(engine::SkinnedMeshRenderer* target) {
    Emit(target);
    return *this;
}

void ModelChangeEffect::Emit(engine::MeshRenderer* target) {
    release.Kill();
    if (engine::ParticleSystem* particles = particlesMesh.Get(); particles && target && target->GetMesh()) {
        // The mesh's points are its renderer's own: the burst stands where the renderer does.
        engine::Node& node = GetNode();
        const engine::Node& source = target->GetNode();
        node.SetPosition(source.Position());
        node.SetRotation(source.Rotation());
        const glm::vec3 parentScale = node.Parent() ? node.Parent()->LossyScale() : glm::vec3(1);
        node.SetLocalScale(source.LossyScale() / glm::max(parentScale, glm::vec3(1e-4f)));
        particles->shape = engine::EmitShape::MESH;
        particles->SetEmitMesh(target->GetMesh());
        particles->Play();
    }
    release = engine::Tween::DelayedCall(GetNode(), LIFE_SECONDS, [this] { Destroy(); }, true);
}

void ModelChangeEffect::Destroy() {
    release.Kill();
    if (engine::ParticleSystem* particles = particlesMesh.Get()) {
        particles->Stop(true);
        particles->SetEmitMesh(nullptr);
    }
    Poolable::Destroy();
}

} // namespace brindlemoor
