// A small code-made terrain for the navigation's tests: a field 24 units square rising gently to the east, with a
// thin wall across its middle that has a gap in the centre, and a navigation mesh built from them.
#pragma once

#include <memory>

#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Scene.h"

namespace engine::testing {

struct Terrain {
    static constexpr float HALF = 12;
    static constexpr float RISE = 0.1f; // height per unit east
    static constexpr float WALL_END = 6;
    static constexpr float GAP = 1.5f; // the gap's half width
    static constexpr float WALL_THICKNESS = 0.4f;

    static float Height(float x) { return RISE * x; }

    explicit Terrain(Scene& scene) : root(scene.AddRoot("Terrain")) {
        auto mesh = std::make_shared<Mesh>();
        constexpr int STEPS = 12;
        for (int j = 0; j <= STEPS; ++j)
            for (int i = 0; i <= STEPS; ++i) {
                const float x = -HALF + 2 * HALF * static_cast<float>(i) / STEPS;
                const float z = -HALF + 2 * HALF * static_cast<float>(j) / STEPS;
                mesh->positions.emplace_back(x, Height(x), z);
            }
        for (int j = 0; j < STEPS; ++j)
            for (int i = 0; i < STEPS; ++i) {
                const auto corner = static_cast<std::uint32_t>(j * (STEPS + 1) + i);
                const auto above = corner + STEPS + 1;
                // Clockwise seen from above, as the engine winds a face that looks up.
                mesh->indices.insert(mesh->indices.end(), {corner, above, above + 1, corner, above + 1, corner + 1});
            }
        Node& ground = root.AddChild("Ground");
        ground.AddComponent<MeshCollider>().SetMesh(mesh);
        for (const float side : {-1.0f, 1.0f}) {
            Node& wall = root.AddChild(side < 0 ? "WestWall" : "EastWall");
            const float middle = side * (GAP + WALL_END) / 2;
            wall.SetPosition({middle, Height(middle) + 1, 0});
            wall.AddComponent<BoxCollider>().SetSize({WALL_END - GAP, 3, WALL_THICKNESS});
        }
        surface = &root.AddComponent<NavMeshSurface>();
        surface->SetBuildOnStart(false);
        surface->Build();
    }

    Node& root;
    NavMeshSurface* surface = nullptr;
};

} // namespace engine::testing
