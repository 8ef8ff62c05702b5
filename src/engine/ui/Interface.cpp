/*
 * Hooks the interface into an engine's frame as phase handlers and keeps their ids in one shared
 * record, tagged with the engine's serial. EnsureLayout joins only the layout phase, and only if
 * nothing is joined yet; Attach drops the earlier handlers and joins afresh.
 */
#include "engine/ui/Interface.h"

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/system/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

struct JoinedState {
    std::uint64_t engine = 0; // the serial of the engine the handlers belong to
    std::vector<int> handlers;
    bool drawing = false;
};

JoinedState& TheJoined() {
    static JoinedState joined;
    return joined;
}

// Handlers die with their engine; a new engine (a new test) starts afresh.
bool Joined(const Engine& engine) {
    return TheJoined().engine == engine.Serial();
}

// Ids mean something only to the engine that issued them, so ids from another engine are discarded
// without a removal call. Afterwards the record belongs to this engine, with no handlers and
// drawing off.
void Forget(Engine& engine) {
    JoinedState& joined = TheJoined();
    if (Joined(engine))
        for (const int id : joined.handlers) engine.RemovePhaseHandler(id);
    joined.engine = engine.Serial();
    joined.handlers.clear();
    joined.drawing = false;
}

void AddLayout(Engine& engine) {
    TheJoined().handlers.push_back(engine.AddPhaseHandler(Phase::LAYOUT, [] { Interface::UpdateLayout(); }));
}

} // namespace

void Interface::UpdateLayout() {
    // By index: a layout hook may enable another canvas.
    for (std::size_t i = 0; i < Canvas::DrawOrder().size(); ++i) Canvas::DrawOrder()[i]->UpdateLayout();
}

void Interface::EnsureLayout() {
    if (!Engine::Exists()) return;
    Engine& engine = Engine::Get();
    // Returning here also preserves the input handler and drawing flag of an earlier Attach.
    if (Joined(engine)) return;
    Forget(engine);
    AddLayout(engine);
}

void Interface::Attach(Engine& engine, const Input* input, bool draw) {
    Forget(engine);
    auto& handlers = TheJoined().handlers;
    // The handler keeps the raw pointer, so the input must outlive it.
    if (input)
        handlers.push_back(engine.AddPhaseHandler(Phase::INPUT, [input] {
            // All new sizes are applied before the events are processed, so pointer handling
            // already sees the latest screen size.
            for (const InputEvent& event : input->Events())
                if (event.kind == InputKind::RESIZED) Canvas::SetScreenSize(event.size);
            if (EventSystem* events = EventSystem::Current()) events->Process(input->Events());
        }));
    AddLayout(engine);
    TheJoined().drawing = draw;
    for (Canvas* canvas : Canvas::HitOrder()) canvas->SetDrawn(draw);
}

bool Interface::Drawing() {
    return TheJoined().drawing;
}

} // namespace engine
