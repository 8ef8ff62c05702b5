// Brindlemoor: makes the engine and opens the first scene. Components register themselves.
#include "engine/Runtime.h"
#include "engine/scene/Scene.h"

int main() {
    engine::Runtime runtime;
    if (!runtime.Ready()) return 1;
    engine::Scenes::Load("PreloadScene");
    return runtime.Run();
}
