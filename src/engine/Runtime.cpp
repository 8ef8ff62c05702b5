#include "engine/Runtime.h"

#include "engine/render/RenderSystem.h"
#include "engine/system/Resources.h"
#include "engine/system/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Interface.h"

namespace engine {

Runtime::Runtime(EngineOptions options, AudioOptions audioOptions)
    : contentMounted(resources::MountContent()), engine(std::move(options)), ready(contentMounted && engine.Ready()) {
    if (!ready) return;
    const bool drawing = engine.GetWindow() != nullptr;
    if (drawing) RenderSystem::Install(engine);
    // The interface is laid out for the screen from the first frame; later sizes come with the window's records.
    const glm::ivec2 screen = drawing ? engine.GetWindow()->DrawableSize()
                                      : glm::ivec2{engine.Options().windowWidth, engine.Options().windowHeight};
    Canvas::SetScreenSize(screen);
    Interface::Attach(engine, &engine.GetInput(), drawing);
    audio.emplace(std::move(audioOptions));
}

Runtime::~Runtime() {
    // Sound goes before the engine whose clock paces it.
    audio.reset();
}

int Runtime::Run() {
    return ready ? engine.Run() : 1;
}

}  // namespace engine
