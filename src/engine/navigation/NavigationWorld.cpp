#include "engine/navigation/NavigationWorld.h"

#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"

namespace engine::detail {

NavigationWorld& NavigationWorld::Get() {
    static NavigationWorld world;
    world.Attach();
    return world;
}

// Joins the frame loop of the engine that exists now, and again for every later engine (tests make many), which
// the token tells.
void NavigationWorld::Attach() {
    if (!joined.expired() || !Engine::Exists()) return;
    surface.Reset();
    data = nullptr;
    agents.clear();
    obstacles.clear();
    ++version;
    ++build;
    auto token = std::make_shared<int>(0);
    joined = token;
    Engine::Get().onPause.Add(this, std::function<void(bool)>([token](bool) {}));
    Engine::Get().AddPhaseHandler(Phase::ROUTINES, [] { Get().Step(); });
}

NavMeshData* NavigationWorld::Data() const {
    return surface ? data : nullptr;
}

void NavigationWorld::Use(NavMeshSurface& user, NavMeshData& built) {
    surface = &user;
    data = &built;
    ++build;
    ++version;
    Carve();
}

void NavigationWorld::Forget(const NavMeshSurface& user) {
    if (surface.Get() != &user) return;
    surface.Reset();
    data = nullptr;
    ++build;
    ++version;
}

void NavigationWorld::Join(NavMeshAgent& agent) {
    if (std::find(agents.begin(), agents.end(), &agent) == agents.end()) agents.push_back(&agent);
}

void NavigationWorld::Leave(NavMeshAgent& agent) {
    std::erase(agents, &agent);
}

void NavigationWorld::Join(NavMeshObstacle& obstacle) {
    if (std::find(obstacles.begin(), obstacles.end(), &obstacle) == obstacles.end()) obstacles.push_back(&obstacle);
}

void NavigationWorld::Leave(NavMeshObstacle& obstacle) {
    std::erase(obstacles, &obstacle);
    // Its carving is undone by the obstacle itself; the tiles follow with the next step.
}

void NavigationWorld::Carve() {
    NavMeshData* mesh = Data();
    for (NavMeshObstacle* obstacle : obstacles) obstacle->Carve(mesh, build);
    if (mesh && mesh->Update()) ++version;
}

void NavigationWorld::Step() {
    Carve();
    const float deltaTime = Time::DeltaTime();
    // An agent's step moves its node and calls nothing else, so the list holds still meanwhile.
    for (NavMeshAgent* agent : agents) agent->Step(deltaTime);
}

} // namespace engine::detail
