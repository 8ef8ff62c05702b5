// Every shipped scene and template loads with the game's own loader, with no unknown component, field,
// operation, reference or asset.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/Content.h"
#include "engine/system/Resources.h"

namespace {

TEST(Content, EverySceneAndTemplateLoadsWithoutAProblem) {
    ASSERT_TRUE(engine::resources::MountContent());
    engine::Engine engine{{.headless = true, .fixedFrameSeconds = 1.0 / 60}};
    const auto problems = engine::Content::Check();
    for (const auto& problem : problems) ADD_FAILURE() << problem;
}

} // namespace
