/*
 * Checks that components described in template XML come out with the values written there, and
 * that a bad reference is reported with its file and line. The fixture puts an atlas and a
 * material in a temporary folder and makes that folder the source of both assets and templates.
 * The test writes its templates, asks for them by name and reads the components straight from the
 * template node, without rendering a frame.
 */
#include "RenderTest.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Content.h"
#include "engine/scene/Layers.h"
#include "engine/system/TestSupport.h"

namespace engine::test {
namespace {

class RenderContentTest : public SceneRenderTest {
protected:
    // The same folder is used twice: mounting serves the atlas and material files, and the content
    // source serves the templates. Both are in place before any template is asked for, since
    // reading one resolves its sprites and materials.
    RenderContentTest() {
        content.Write("atlases/ui.json", R"({"pages": ["ui_0.png"], "sprites": {
            "panel": {"page": 0, "rect": [0, 0, 8, 8], "size": [4, 4], "border": [1, 1, 1, 1]}}})");
        content.Write("atlases/ui_0.png",
                      TestContent::Paint({8, 8}, [](int, int) { return Rgba{255, 255, 255, 255}; }));
        content.Write("materials/fx/glow.xml", R"(<Material blend="additive"/>)");
        content.Mount();
        RegisterRenderAssets();
        Content::SetSource(Content::FolderSource(content.Root().string()));
    }
    // The source is global and would go on pointing at the temporary folder, so it is replaced
    // before the content member is destroyed.
    ~RenderContentTest() override { Content::SetSource(Content::FolderSource(".")); }

    TestContent content;
};

// Every drawing component reads its authored fields from content, with sprites and materials as assets.
TEST_F(RenderContentTest, TemplatesSetUpCamerasAndRenderers) {
    content.Write("templates/Spark.xml", R"xml(<Template name="Spark" layer="GUI">
  <SpriteRenderer sprite="ui/panel" material="fx/glow" color="#FF800080" addColor="0.1 0.2 0.3" sortingLayer="Foreground"
                  orderInLayer="3" flipX="true" drawMode="SLICED" size="80 40"/>
  <ParticleSystem sprite="ui/panel" rate="5" shape="CIRCLE" shapeSize="2 0 0" space="WORLD" lifetime="0.5 1"
                  simulationSpeed="2" gravity="0 -9.8 0" playOnEnable="false">
    <bursts><Burst time="0.5" count="4"/><Burst time="1" count="8"/></bursts>
    <colorOverLifetime><keys><Key time="0" color="#FFFFFF"/><Key time="1" color="#FFFFFF00"/></keys></colorOverLifetime>
  </ParticleSystem>
  <LineRenderer points="0 0 0, 1 1 0, 2 0 0" width="0.3" textureMode="TILE" worldSpace="true"/>
  <Camera projection="ORTHOGRAPHIC" orthographicSize="3" layers="Default GUI" clear="DEPTH" depth="2"
          rect="0 0 1 0.5" background="#102030"/>
</Template>)xml");
    content.Write("templates/Missing.xml",
                  "<Template name=\"Missing\">\n  <SpriteRenderer sprite=\"ui/none\"/>\n</Template>");
    // Records both template reads: it must be empty after the first, so the single problem counted
    // at the end belongs to the second.
    testing::LogRecorder log;
    const Node* spark = Content::Template("Spark");
    ASSERT_TRUE(spark);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Problems().empty()) << log.Problems().front();

    const auto& sprite = *spark->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(sprite.GetSprite());
    EXPECT_EQ(sprite.GetSprite()->name, "ui/panel");
    ASSERT_TRUE(sprite.GetMaterial());
    EXPECT_EQ(sprite.GetMaterial()->Blend(), BlendMode::ADDITIVE);
    // The last two hex digits are alpha: 80 is 128, about 0.502.
    EXPECT_NEAR(sprite.GetColor().a, 128 / 255.0f, 1e-6);
    // Three numbers are given for the colour, and alpha is filled with 1.
    EXPECT_EQ(sprite.AddColor(), (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(sprite.SortingLayer(), "Foreground");
    EXPECT_EQ(sprite.OrderInLayer(), 3);
    EXPECT_TRUE(sprite.FlipX());
    EXPECT_EQ(sprite.DrawMode(), SpriteDrawMode::SLICED);
    EXPECT_EQ(sprite.Size(), glm::vec2(80, 40));

    const auto& particles = *spark->GetComponent<ParticleSystem>();
    EXPECT_EQ(particles.shape, EmitShape::CIRCLE);
    EXPECT_EQ(particles.space, SimulationSpace::WORLD);
    EXPECT_EQ(particles.lifetime, glm::vec2(0.5f, 1));
    EXPECT_EQ(particles.SimulationSpeed(), 2);
    ASSERT_EQ(particles.bursts.size(), 2u);
    EXPECT_EQ(particles.bursts[1].count, 8);
    // The keys fade alpha from 1 to 0, so halfway it is 0.5.
    EXPECT_EQ(particles.colorOverLifetime.Evaluate(0.5f).a, 0.5f);
    // Holds because the template turns playOnEnable off.
    EXPECT_FALSE(particles.IsPlaying());

    const auto& line = *spark->GetComponent<LineRenderer>();
    EXPECT_EQ(line.Points().size(), 3u);
    EXPECT_EQ(line.TextureMode(), LineTextureMode::TILE);
    EXPECT_TRUE(line.WorldSpace());

    const auto& camera = *spark->GetComponent<Camera>();
    EXPECT_EQ(camera.Projection(), ProjectionKind::ORTHOGRAPHIC);
    EXPECT_EQ(camera.OrthographicSize(), 3);
    EXPECT_TRUE(camera.Sees(Layers::DEFAULT));
    EXPECT_TRUE(camera.Sees(Layers::GUI));
    // A layer the template's list does not name stays hidden from the camera.
    EXPECT_FALSE(camera.Sees(Layers::TUTORIAL));
    EXPECT_EQ(camera.Layers(), "Default GUI");
    EXPECT_EQ(camera.Clear(), ClearFlags::DEPTH);
    EXPECT_EQ(camera.Rect(), glm::vec4(0, 0, 1, 0.5f));

    // A picture that is not there is an error of the file, at its line.
    Content::Template("Missing");
    ASSERT_EQ(log.Problems().size(), 1u);
    // The SpriteRenderer element with the unknown sprite stands on the second line of its
    // template.
    EXPECT_NE(log.Problems()[0].find("Missing.xml:2"), std::string::npos) << log.Problems()[0];
}

} // namespace
} // namespace engine::test
