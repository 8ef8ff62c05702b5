// Orrin in the canyon, as the world will hold him: the valley's ground, scenery and places with their navigation
// mesh, the camp with the tent that the story pitches there, the avatar from his template at
// the camp, and a camera that keeps him in view.
#pragma once

#include <optional>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/CanyonScene.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "foundation/utils/Pooler.h"
#include "world/agents/AgentOrrin.h"
#include "world/environment/WorldScenery.h"

namespace brindlemoor::testing {

struct OrrinCanyon {
    static constexpr int WATER = 4;

    /// The engine must exist. `orrin` is null when the content is missing.
    OrrinCanyon() {
        if (!canyon.Ready()) return;
        engine::Node& world = *engine::Scenes::Find("Canyon");
        for (const char* part :
             {"Ground/Terrain/Ground", "Ground/Terrain/Scenery", "Ground/Terrain/Cliffs", "Ground/Terrain/Places"})
            if (engine::Node* node = world.FindChild(part)) WorldScenery::MakeSolid(*node);
        // The tent as the story pitches it, in the frame of the camp's slot.
        if (engine::Node* slot = engine::test::CanyonScene::Find(world, "slot_camp"))
            for (const char* prop : {"camp_tent_pitched"})
                if (const auto model = engine::Model::Load(fmt::format("models/quests/{}.glb", prop))) {
                    engine::Node& node = slot->AddChild(prop);
                    node.AddComponent<engine::ModelInstance>().SetModel(model);
                    node.AddComponent<engine::MeshCollider>().SetIncludeChildren(true);
                }
        if (engine::Node* river = world.FindChild("river")) {
            river->SetLayerRecursively(WATER);
            river->AddComponent<engine::MeshCollider>().SetIncludeChildren(true);
        }
        auto& surface = world.AddComponent<engine::NavMeshSurface>();
        surface.SetBuildOnStart(false);
        surface.SetBlockingMask(engine::Physics::LayerBit(WATER));
        if (!surface.Build()) return;

        // From his pool, as the world takes him.
        engine::Scenes::InstantiateTemplate("WorldPools", &world);
        orrin = Harrowfen::Utils::Pooler::Spawn<AgentOrrin>(&world);
        camp = world.FindChild("Ground/Terrain/Places/place_camp");
    }

    /// A point of the mesh to which the way from `from` goes round something: the first of a ring of candidates
    /// whose path bends and is longer than the straight line by a good part.
    std::optional<glm::vec3> RoundAbout(const glm::vec3& from, float distance) const {
        for (int step = 0; step < 36; ++step) {
            const float angle = glm::radians(step * 10.0f);
            const glm::vec3 candidate = from + distance * glm::vec3(std::sin(angle), 0, std::cos(angle));
            const auto sampled = engine::NavMesh::SamplePosition(candidate, 1, engine::NavMesh::WALKABLE);
            if (!sampled) continue;
            const auto path = engine::NavMesh::CalculatePath(from, sampled->position, engine::NavMesh::WALKABLE, 2);
            const float straight = glm::distance(from, sampled->position);
            if (path.status == engine::PathStatus::COMPLETE && path.corners.size() >= 3 &&
                path.Length() > straight * 1.12f && path.Length() < straight * 1.8f)
                return sampled->position;
        }
        return std::nullopt;
    }

    /// The camera behind and above `target`, looking at it from `distance` along `from`.
    void Frame(const glm::vec3& target, const glm::vec3& from, float distance) const {
        engine::Node& eye = canyon.camera->GetNode();
        eye.SetPosition(target + glm::normalize(from) * distance);
        eye.LookAt(target);
    }

    engine::test::CanyonScene canyon;
    AgentOrrin* orrin = nullptr;
    engine::Node* camp = nullptr;
};

} // namespace brindlemoor::testing
