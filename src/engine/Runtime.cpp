#include "engine/Runtime.h"

#include "engine/render/RenderSystem.h"
#include "engine/system/Resources.h"
#include "engine/ui/Interface.h"

namespace engine {

Runtime::Runtime(EngineOptions options, AudioOptions audioOptions)
    : contentMounted(resources::MountContent()), engine(std::move(options)), ready(contentMounted && engine.Ready()) {
    if (!ready) return;
    const bool drawing = engine.GetWindow() != nullptr;
    if (drawing) RenderSystem::Install(engine);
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
