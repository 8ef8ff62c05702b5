/*
 * Registers Probe, the journal-writing test component, with the engine.
 */
#include "engine/scene/Probe.h"

ENGINE_REGISTER(engine::testing::Probe);
