// Brindlemoor: makes the engine, mounts the content and opens the first scene. Components register themselves.
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"

int main() {
    engine::Engine engine;
    if (!engine.Ready() || !engine::resources::MountContent()) return 1;
    engine::AudioSystem audio;
    engine::Scenes::Load("PreloadScene");
    return engine.Run();
}
