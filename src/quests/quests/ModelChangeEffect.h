// The dissolve of a story object: a burst of particles from the surface of its meshes as it comes or goes.
#pragma once

#include <vector>

#include "engine/animation/Tween.h"
#include "engine/core/Ref.h"
#include "foundation/utils/Poolable.h"

namespace engine {
class MeshRenderer;
class Node;
class ParticleSystem;
class SkinnedMeshRenderer;
} // namespace engine

namespace brindlemoor {

class ModelChangeEffect : public Harrowfen::Utils::Poolable {
public:
    static constexpr float LIFE_SECONDS = 2.5f;

    static void Describe(engine::Description<ModelChangeEffect>& type);

    /// One burst under `parent` for each mesh, and one for each skinned mesh. False when there is none at all.
    static bool Burst(engine::Node& parent, const std::vector<engine::Ref<engine::MeshRenderer>>& meshes,
                      const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& skinnedMeshes);

    /// Emits from the renderer's mesh where the renderer stands; from nothing without one. Goes back to its pool
    /// after its life, on unscaled time.
    ModelChangeEffect& Init(engine::MeshRenderer* target);
    ModelChangeEffect& Init(engine::SkinnedMeshRenderer* target);
    void Destroy() override;

private:
    void Emit(engine::MeshRenderer* target);

    engine::Ref<engine::ParticleSystem> particlesMesh;
    engine::Tween release;
};

} // namespace brindlemoor
