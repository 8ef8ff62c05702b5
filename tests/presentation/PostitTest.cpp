// The note sheet's mesh: a grid over its size, bent by its curves.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "engine/system/TestSupport.h"
#include "engine/system/ZipWriter.h"
#include "presentation/loading/Postit.h"

namespace brindlemoor {
namespace {

TEST(Postit, ASheetIsAGridBentByItsCurves) {
    engine::testing::LogRecorder log;
    engine::Engine engine{{.headless = true, .fixedFrameSeconds = 0.1}};
    engine::resources::MountPackage("test-postit", engine::testing::MakeZip({{"templates/test/TestSheet.xml", R"(
<Template name="TestSheet">
  <Postit sheetSize="30 60" width="3" height="3" bendStrength="2" bendCompensateStrengthX="0.5"
          bendCompensateStrengthY="0.25">
    <vertexCurve><keys><Keyframe time="0" value="0"/><Keyframe time="1" value="1"/></keys></vertexCurve>
    <XOffsetCurve><keys><Keyframe time="0" value="0"/><Keyframe time="1" value="4"/></keys></XOffsetCurve>
    <ZOffsetCurve><keys><Keyframe time="0" value="1"/></keys></ZOffsetCurve>
  </Postit>
</Template>)"}}));
    engine::Scene scene{"Sheets"};
    engine::Node* node = engine::Scenes::InstantiateTemplate("TestSheet", &scene.AddRoot("Root"));
    engine::resources::UnmountPackage("test-postit");
    ASSERT_TRUE(node);
    const auto mesh = node->GetComponent<Postit>()->createMeshBlock(3, 3, {30, 60});
    ASSERT_EQ(mesh->positions.size(), 16u);
    EXPECT_EQ(mesh->indices.size(), 54u);
    EXPECT_EQ(mesh->uv1.size(), 16u);
    // The lower left corner lies flat; the right edge, pushed back by 4, is drawn in by half and a quarter of it.
    EXPECT_EQ(mesh->positions.front(), glm::vec3(0, 0, 0));
    EXPECT_EQ(mesh->positions.back(), glm::vec3(30 + 2, 60 + 1, -8));
    EXPECT_EQ(std::vector<std::uint32_t>(mesh->indices.begin(), mesh->indices.begin() + 6),
              (std::vector<std::uint32_t>{0, 4, 1, 1, 4, 5}));
    EXPECT_EQ(mesh->normals.size(), 16u);
}

} // namespace
} // namespace brindlemoor
