// The interface fixture with a graphics device: an offscreen window for each test suite, so that pictures become
// textures and the canvas can be drawn.
#pragma once

#include <memory>

#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/system/Window.h"
#include "engine/ui/InterfaceFixture.h"

namespace engine::testing {

class DrawnInterfaceFixture : public InterfaceFixture {
public:
    static void SetUpTestSuite() {
        window = Window::Open({.title = "interface test", .size = {64, 64}, .offscreen = true, .hidden = true});
        if (window) Graphics::Start(window->DrawableSize());
    }
    static void TearDownTestSuite() {
        Sprites::Clear();
        Graphics::Stop();
        window.reset();
    }

protected:
    using InterfaceFixture::InterfaceFixture;

    static inline std::unique_ptr<Window> window;
};

} // namespace engine::testing
