/*
 * Registers the test components, LoudHolder under the explicit name "Testing.LoudHolder".
 */
#include "engine/scene/ContentComponents.h"

ENGINE_REGISTER(engine::testing::Shape);
ENGINE_REGISTER(engine::testing::Holder);
ENGINE_REGISTER_AS(engine::testing::LoudHolder, "Testing.LoudHolder");
