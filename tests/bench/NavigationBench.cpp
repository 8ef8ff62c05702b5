// The cost of the world's queries in the canyon: building its navigation mesh when the world opens, a way across
// the valley, and a tap's ray from the camera to the ground.
#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "Bench.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/CanyonScene.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"

namespace {

using namespace engine;

constexpr int RUNS = 7;
constexpr long PATHS = 200;
constexpr long RAYS = 2000;
constexpr int WATER = 4;
// From the camp in the west to the signpost in the east, round the valley's middle.
const glm::vec3 CAMP{-81, 0, 4};
const glm::vec3 SIGNPOST{74, 0, -28};

struct Measures {
    double buildMilliseconds = -1;
    double pathMicroseconds = -1;
    double rayMicroseconds = -1;
};

Measures Measure() {
    static Measures measured;
    static bool done = false;
    if (done) return measured;
    done = true;
    Engine engine(EngineOptions{.headless = true, .fixedFrameSeconds = 1.0 / 60, .seed = 1});
    if (!resources::MountContent()) return measured;
    test::CanyonScene canyon;
    if (!canyon.Ready()) return measured;
    Node& world = *Scenes::Find("Canyon");
    // The ground, the scenery that stands in the way and the places are walked on; the river, the lake and the
    // ponds are not.
    for (const char* part :
         {"Ground/Terrain/Ground", "Ground/Terrain/Scenery", "Ground/Terrain/Cliffs", "Ground/Terrain/Places"})
        if (Node* node = world.FindChild(part)) node->AddComponent<MeshCollider>().SetIncludeChildren(true);
    std::vector<Node*> water;
    if (Node* river = world.FindChild("river")) water.push_back(river);
    for (const char* place : test::CanyonScene::PLACES)
        if (Node* empty = world.FindChild(fmt::format("Ground/Terrain/Places/place_{}", place)))
            if (Node* pool = test::CanyonScene::Find(*empty, "Water")) water.push_back(pool);
    for (Node* node : water) {
        node->SetLayerRecursively(WATER);
        node->AddComponent<MeshCollider>().SetIncludeChildren(true);
    }
    auto& surface = world.AddComponent<NavMeshSurface>();
    surface.SetBuildOnStart(false);
    surface.SetBlockingMask(Physics::LayerBit(WATER));

    const auto start = std::chrono::steady_clock::now();
    if (!surface.Build()) return measured;
    measured.buildMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    float length = 0;
    const auto walk = [&length] { length += NavMesh::CalculatePath(CAMP, SIGNPOST, NavMesh::WALKABLE, 5).Length(); };
    measured.pathMicroseconds = bench::MedianNanosecondsPerCall(RUNS, PATHS, walk) / 1000;

    // Taps at the middle of the screen from every point of the rail.
    std::vector<Ray> rays;
    for (int point = 0; point < canyon.RailPoints(); ++point) {
        canyon.LookFrom(point);
        const Node& eye = canyon.camera->GetNode();
        rays.push_back({eye.Position(), eye.Forward()});
    }
    float reach = 0;
    std::size_t next = 0;
    const auto tap = [&] {
        if (const auto hit = Physics::Raycast(rays[next++ % rays.size()], 500, Physics::LayerBit(0)))
            reach += hit->distance;
    };
    measured.rayMicroseconds = bench::MedianNanosecondsPerCall(RUNS, RAYS, tap) / 1000;
    bench::KeepAlive(length);
    bench::KeepAlive(reach);
    Scenes::UnloadAll();
    return measured;
}

BENCH("navigation.build", "ms") {
    return Measure().buildMilliseconds;
}

BENCH("navigation.path", "us") {
    return Measure().pathMicroseconds;
}

BENCH("physics.raycast", "us") {
    return Measure().rayMicroseconds;
}

} // namespace
