#include "engine/ui/Interface.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/system/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InterfaceRenderer.h"

namespace engine {

namespace {

struct Joined {
    const Engine* engine = nullptr;
    std::vector<int> handlers;
};

Joined& TheJoined() {
    static Joined joined;
    return joined;
}

// Handlers die with their engine; a new engine (a new test) starts afresh.
void Forget(Engine& engine) {
    Joined& joined = TheJoined();
    if (joined.engine == &engine) {
        for (const int id : joined.handlers) engine.RemovePhaseHandler(id);
    }
    joined.engine = &engine;
    joined.handlers.clear();
}

} // namespace

void Interface::UpdateLayout() {
    // By index: a layout hook may enable another canvas.
    for (std::size_t i = 0; i < Canvas::DrawOrder().size(); ++i) Canvas::DrawOrder()[i]->UpdateLayout();
}

void Interface::EnsureLayout() {
    if (!Engine::Exists()) return;
    Engine& engine = Engine::Get();
    if (TheJoined().engine == &engine) return;
    Forget(engine);
    TheJoined().handlers.push_back(engine.AddPhaseHandler(Phase::LAYOUT, [] { UpdateLayout(); }));
}

void Interface::Attach(Engine& engine, const Input* input, bool draw) {
    Forget(engine);
    auto& handlers = TheJoined().handlers;
    if (input)
        handlers.push_back(engine.AddPhaseHandler(Phase::INPUT, [input] {
            if (EventSystem* events = EventSystem::Current()) events->Process(input->Events());
        }));
    handlers.push_back(engine.AddPhaseHandler(Phase::LAYOUT, [] { UpdateLayout(); }));
    if (draw) handlers.push_back(engine.AddPhaseHandler(Phase::DRAW, [] { InterfaceRenderer::Shared().DrawAll(); }));
}

} // namespace engine
