// A screen canvas in a headless engine, with an event system and helpers to build rectangles and touch them.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/EngineFixture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

class InterfaceFixture : public EngineFixture {
protected:
    explicit InterfaceFixture(glm::ivec2 screen = {540, 960}) {
        Canvas::SetScreenSize(screen);
        Canvas::SetSafeArea({0, 0, screen.x, screen.y});
        Node& root = scene.AddRoot("Canvas");
        root.AddComponent<RectTransform>();
        canvas = &root.AddComponent<Canvas>();
        events = &scene.AddRoot("Events").AddComponent<EventSystem>();
    }
    ~InterfaceFixture() override { Scenes::UnloadAll(); }

    /// A rectangle under `parent` (the canvas when null) with both anchors at `anchor`.
    RectTransform& Box(std::string name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, Node* parent = nullptr) {
        Node& node = (parent ? *parent : canvas->GetNode()).AddChild(std::move(name));
        auto& rect = node.AddComponent<RectTransform>();
        rect.SetAnchor(anchor);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }
    /// The same with a plain graphic that takes taps.
    RectTransform& Panel(std::string name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                         Node* parent = nullptr) {
        RectTransform& rect = Box(std::move(name), anchor, position, size, parent);
        rect.GetNode().AddComponent<Graphic>();
        return rect;
    }

    /// A window pixel at a point of the canvas (units from its centre).
    glm::vec2 Pixel(glm::vec2 canvasPoint) const { return canvas->Fit().ToPixels(canvasPoint); }

    void Send(InputKind kind, glm::vec2 canvasPoint, int pointer = 0) {
        InputEvent event;
        event.kind = kind;
        event.pointer = pointer;
        event.position = Pixel(canvasPoint);
        events->Process(event);
    }
    void Press(glm::vec2 at, int pointer = 0) { Send(InputKind::POINTER_DOWN, at, pointer); }
    void MoveTo(glm::vec2 at, int pointer = 0) { Send(InputKind::POINTER_MOVE, at, pointer); }
    void Release(glm::vec2 at, int pointer = 0) { Send(InputKind::POINTER_UP, at, pointer); }
    void Tap(glm::vec2 at, int pointer = 0) {
        Press(at, pointer);
        Release(at, pointer);
    }

    Scene& scene = Scenes::Create("Interface");
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

} // namespace engine::testing
