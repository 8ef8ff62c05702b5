// The real shell with its interface joined to the engine's input: taps go through hit testing as a finger's
// would, and Escape is the back key.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "app/ShellFixture.h"
#include "engine/core/Description.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/hud/HeaderUI.h"

namespace brindlemoor::testing {

inline constexpr glm::ivec2 SCREEN{540, 960};

class ShellPlayer : public Shell {
public:
    ShellPlayer() {
        engine::Canvas::SetScreenSize(SCREEN);
        engine::Canvas::SetSafeArea({0, 0, SCREEN.x, SCREEN.y});
    }

    /// Starts the program with the interface taking input, and runs it until the canyon is open.
    bool Play(int maxFrames = 600) {
        Start();
        engine::Interface::Attach(engine::Engine::Get(), &engine::Engine::Get().GetInput(), false);
        engine::Scenes::Load("PreloadScene");
        return RunUntil([] { return Booted(); }, maxFrames);
    }

    /// A finger down on the middle of the node and up again, through hit testing; false when the node is not shown.
    bool Tap(engine::Node& node) {
        const auto* rect = engine::RectTransform::Of(node);
        const auto* canvas = engine::Canvas::RootOf(node);
        if (!rect || !canvas || !node.ActiveInHierarchy()) return false;
        const glm::vec2 pixel = canvas->WorldToScreen(node.TransformPoint({rect->Rect().Center(), 0}));
        Send(engine::InputKind::POINTER_DOWN, pixel);
        Step();
        Send(engine::InputKind::POINTER_UP, pixel);
        Step();
        return true;
    }
    bool Tap(std::string_view path) {
        engine::Node* node = engine::Scenes::Find(path);
        EXPECT_TRUE(node) << "nothing shown at " << path;
        return node && Tap(*node);
    }
    /// A tap on a window pixel, wherever it lands.
    void TapPixel(glm::vec2 pixel) {
        Send(engine::InputKind::POINTER_DOWN, pixel);
        Step();
        Send(engine::InputKind::POINTER_UP, pixel);
        Step();
    }

    void PressBack() {
        engine::InputEvent key;
        key.kind = engine::InputKind::KEY_DOWN;
        key.key = engine::Key::BACK;
        engine::Engine::Get().GetInput().Inject(key);
        Step();
        key.kind = engine::InputKind::KEY_UP;
        engine::Engine::Get().GetInput().Inject(key);
        Step();
    }

    DialogView& Dialogs() const { return *DialogView::Instance(); }
    HeaderUI& Header() const { return *Controller::HeaderUI(); }

private:
    static void Send(engine::InputKind kind, glm::vec2 pixel) {
        engine::InputEvent event;
        event.kind = kind;
        event.position = pixel;
        engine::Engine::Get().GetInput().Inject(event);
    }
};

/// Sets a described field as content would, for components whose authored fields a test varies.
template <typename T, typename V>
void SetField(T& component, std::string_view name, const V& value) {
    const engine::TypeInfo& type = engine::TypeInfo::Of<T>();
    const engine::FieldInfo* field = type.FindField(name);
    ASSERT_TRUE(field) << name;
    ASSERT_TRUE(field->Set(type.Self(component), value)) << name;
}

} // namespace brindlemoor::testing
