// The canyon as the world shows it, for looks and measures of the 3-D drawing: the terrain with its still scenery
// merged, the twelve places at their empties in their first state, the river and the sky, under a warm sun with
// hard shadows and haze, seen by a camera at any point of the rail.
#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/render/Camera.h"
#include "engine/render/Fog.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine::test {

struct CanyonScene {
    static constexpr const char* PLACES[] = {"camp",       "waterfall", "bridge", "water_wheel", "meadow", "orchard",
                                             "beaver_dam", "signpost",  "lake",   "boulder",     "picnic", "pond"};
    // Each place starts as the story finds it: broken, fallen, in the way.
    static constexpr const char* LATER_STATES[] = {"Mended", "Upright", "Aside"};

    /// Builds the canyon in a scene of its own from the built content; the engine must exist. `Ready` tells
    /// whether the content was there.
    CanyonScene() {
        Scene& scene = Scenes::Create("canyon");
        const auto terrain = Model::Load("models/canyon/terrain.glb");
        if (!terrain) return;
        Node& world = scene.AddRoot("Canyon");
        Node& ground = world.AddChild("Ground");
        ground.AddComponent<ModelInstance>().SetModel(terrain);
        for (const char* place : PLACES) {
            Node* empty = ground.FindChild(fmt::format("Terrain/Places/place_{}", place));
            const auto model = Model::Load(fmt::format("models/canyon/{}.glb", place));
            if (!empty || !model) return;
            empty->AddComponent<ModelInstance>().SetModel(model);
            for (const char* state : LATER_STATES)
                if (Node* later = Find(*empty, state)) later->SetActive(false);
        }
        for (const char* part : {"river", "sky"}) {
            const auto model = Model::Load(fmt::format("models/canyon/{}.glb", part));
            if (!model) return;
            world.AddChild(part).AddComponent<ModelInstance>().SetModel(model);
        }
        // The valley floor is all but flat: it takes shadows and throws none worth drawing.
        if (Node* floor = ground.FindChild("Terrain/Ground"))
            for (const auto& tile : floor->Children())
                if (auto* renderer = tile->GetComponent<MeshRenderer>()) renderer->SetCastShadows(false);
        ground.AddComponent<StaticBatch>().Combine();

        Node& sunNode = world.AddChild("Sun");
        sunNode.SetLocalEulerAngles({48, -35, 0});
        sun = &sunNode.AddComponent<Light>();
        sun->SetColor(Color{1.0f, 0.9f, 0.74f, 1});
        sun->SetIntensity(1.25f);
        sun->SetAmbientSky(Color{0.5f, 0.6f, 0.78f, 1});
        sun->SetAmbientGround(Color{0.42f, 0.36f, 0.3f, 1});
        sun->SetShadowStrength(0.85f);
        fog = &world.AddChild("Haze").AddComponent<Fog>();
        fog->SetColor(Color{0.75f, 0.84f, 0.9f, 0.85f});
        fog->SetStart(40);
        fog->SetEnd(520);

        Node& eye = world.AddChild("Camera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<Camera>();
        camera->SetFieldOfView(50);
        camera->SetNearPlane(0.5f);
        camera->SetFarPlane(2500);
        camera->SetBackground(Color{0.75f, 0.84f, 0.9f, 1});
        rail = ground.FindChild("Terrain/Rail");
        ready = rail != nullptr;
    }

    bool Ready() const { return ready; }
    int RailPoints() const { return rail ? static_cast<int>(rail->ChildCount()) : 0; }

    /// Puts the camera where the rail's point stands, turned as it is.
    void LookFrom(int point) {
        const Node& at = *rail->Child(static_cast<std::size_t>(point));
        camera->GetNode().SetPosition(at.Position());
        camera->GetNode().SetRotation(at.Rotation());
    }

    static Node* Find(Node& node, std::string_view name) {
        for (const auto& child : node.Children()) {
            if (child->Name() == name) return child.get();
            if (Node* found = Find(*child, name)) return found;
        }
        return nullptr;
    }

    Camera* camera = nullptr;
    Light* sun = nullptr;
    Fog* fog = nullptr;
    Node* rail = nullptr;
    bool ready = false;
};

} // namespace engine::test
