/*
 * Checks how materials are read from XML, how a bad file is reported, and how values and keywords
 * reach the drawn pixels. The fixture mounts a temporary content folder holding a one-sprite
 * atlas, and the tests add material files to it just before loading them. For the drawing checks,
 * sprites are given a material, one frame is rendered, and the pixels under chosen world points
 * are compared with expected colours.
 */
#include "RenderTest.h"
#include "engine/core/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/system/TestSupport.h"

namespace engine::test {
namespace {

class MaterialTest : public FlatSceneRenderTest {
protected:
    // The atlas is written before the folder is mounted and the render assets are registered. Its
    // sprite covers only part of the page, so that mapping a texture to a sprite gives a scale and
    // offset worth checking.
    MaterialTest() : FlatSceneRenderTest({0.2f, 0.2f, 0.2f, 1}) {
        content.Write("atlases/fx.json", R"({"pages": ["fx_0.png"], "sprites": {
            "spark": {"page": 0, "rect": [2, 2, 4, 4], "size": [2, 2]}}})");
        content.Write("atlases/fx_0.png",
                      TestContent::Paint({8, 8}, [](int, int) { return Rgba{255, 255, 255, 255}; }));
        content.Mount();
        RegisterRenderAssets();
    }

    SpriteRenderer& AddSprite(Rgba color, glm::vec3 position) {
        Node& node = Add("Sprite");
        node.SetLocalPosition(position);
        auto& renderer = node.AddComponent<SpriteRenderer>();
        renderer.SetSprite(Sprite::FromTexture(Solid(color), 8.0f / SPRITE_UNITS_PER_WORLD_UNIT));
        return renderer;
    }

    // Destroyed before the base class's engine, and its destructor clears the sprite atlases on
    // the way.
    TestContent content;
};

TEST_F(MaterialTest, AMaterialFileGivesShaderValuesBlendAndTextures) {
    content.Write("materials/fx/glow.xml", R"(<Material shader="sprite" blend="additive">
    <Color name="color" value="#80FF00"/>
    <Float name="strength" value="0.5"/>
    <Vector name="uvRemap" value="0 0.5 1"/>
    <Texture name="detailTexture" sprite="fx/spark" scale="2 2" offset="0.25 0"/>
    <Keyword name="DETAIL"/>
</Material>)");
    auto glow = Assets::Load<Material>("fx/glow");
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->GetShader()->Name(), "sprite");
    EXPECT_EQ(glow->Blend(), BlendMode::ADDITIVE);
    EXPECT_TRUE(glow->Keyword("DETAIL"));
    EXPECT_EQ(glow->Values().Float("strength"), 0.5f);
    // The file gives three numbers; the fourth component is filled with 0.
    EXPECT_EQ(glow->Values().Vector("uvRemap"), glm::vec4(0, 0.5f, 1, 0));
    const MaterialValue* detail = glow->Values().Find("detailTexture");
    ASSERT_TRUE(detail && detail->texture);
    // The sprite's part of its page, scaled and offset further: the page is 8 pixels, the sprite 4 from 2.
    EXPECT_EQ(detail->scaleOffset, glm::vec4(1, -1, 0.5f, 0.75f));

    // Added over the grey background, tinted by the material's colour.
    AddSprite({255, 255, 255, 255}, {0, 0, 0}).SetMaterial(glow);
    RenderSystem::RenderFrame();
    // The background is 0.2 * 255 = 51 in each colour channel and the tint adds 128, 255 and 0;
    // green would pass 255 and is clamped.
    EXPECT_TRUE(Near(Under(Graphics::ReadPixels(), {0, 0, 0}), {51 + 128, 255, 51, 255}));
}

TEST_F(MaterialTest, AMalformedMaterialLogsItsFileAndLine) {
    // Each text is paired with the line its message must name; the newlines inside the texts put
    // the faulty element there.
    const struct {
        const char* text;
        int line;
    } cases[] = {
        {"<Material shader=\"nothing\"/>", 1},
        {"<Material>\n<Float name=\"a\" value=\"x\"/>\n</Material>", 2},
        {"<Material>\n\n<Glitter name=\"a\"/></Material>", 3},
        {"<Material blend=\"sideways\"/>", 1},
        {"<Material>\n<Texture name=\"mainTexture\" sprite=\"fx/none\"/></Material>", 2},
        {"<Material>\n<Texture name=\"mainTexture\" picture=\"../secret.png\"/></Material>", 2},
        {"<Material>\n<Color name=\"color\" value=\"#12\"/>\n</Material>", 2},
        {"<Material>\n<Float value=\"1\"/>", 2},
        {"<Shader/>", 1},
    };
    int index = 0;
    for (const auto& test : cases) {
        // A new name for each case, bad0 to bad8, so no case can be answered by a material loaded
        // earlier.
        const std::string name = fmt::format("bad{}", index++);
        content.Write(fmt::format("materials/{}.xml", name), test.text);
        // A recorder per case, so the count below covers this load alone.
        testing::LogRecorder log;
        EXPECT_FALSE(Materials::Load(name)) << test.text;
        const auto problems = log.Problems();
        ASSERT_FALSE(problems.empty()) << test.text;
        EXPECT_NE(problems.back().find(fmt::format("materials/{}.xml:{}:", name, test.line)), std::string::npos)
            << problems.back();
        EXPECT_EQ(problems.size(), 1u) << test.text;
    }
    testing::LogRecorder log;
    EXPECT_FALSE(Assets::Load<Material>("nowhere"));
    EXPECT_TRUE(log.Problems().empty()) << "a missing asset is reported by whoever asked for it";
}

// Renderers share a material and set values of their own over it; a global keyword switches every material whose
// shader has that variant.
TEST_F(MaterialTest, RenderersSetTheirOwnValuesAndKeywordsSwitchVariants) {
    // The night variant ignores the colour uniform, so a blue pixel proves which variant was
    // drawn. The last argument gives the default colour, white, which the material replaces.
    Shaders::Register({"test/keyed",
                       R"(
precision highp float;
uniform mat4 viewProjection;
layout(location = 0) in vec3 inPosition;
void main() { gl_Position = viewProjection * vec4(inPosition, 1.0); }
)",
                       R"(
precision mediump float;
uniform vec4 color;
out vec4 fragColor;
void main() {
#ifdef TEST_NIGHT
    fragColor = vec4(0.0, 0.0, 1.0, 1.0);
#else
    fragColor = color;
#endif
}
)",
                       {"TEST_NIGHT"},
                       {{"color", {1, 1, 1, 1}}}});
    auto shared = Material::Create("test/keyed");
    shared->SetColor("color", {1, 0, 0, 1});
    // The camera shows 2 units of height on a 160 x 240 window, about 0.67 to either side, so both
    // sprites at 0.5 are in view.
    auto& plain = AddSprite({255, 255, 255, 255}, {-0.5f, 0, 0});
    auto& own = AddSprite({255, 255, 255, 255}, {0.5f, 0, 0});
    plain.SetMaterial(shared);
    own.SetMaterial(shared);
    // Set on the renderer, not the material: the other sprite must stay red although both share
    // it.
    own.SetMaterialColor("color", {0, 1, 0, 1});
    RenderSystem::RenderFrame();
    Picture picture = Graphics::ReadPixels();
    EXPECT_EQ(Under(picture, {-0.5f, 0, 0}), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Under(picture, {0.5f, 0, 0}), (Rgba{0, 255, 0, 255}));
    // Differing values keep the two sprites from sharing a draw call.
    EXPECT_EQ(Graphics::DrawCalls(), 2);

    Shader::SetGlobalKeyword("TEST_NIGHT", true);
    RenderSystem::RenderFrame();
    picture = Graphics::ReadPixels();
    // The keyword is global, so it is switched off as soon as the picture is read; left on, it
    // would change what later frames draw.
    Shader::SetGlobalKeyword("TEST_NIGHT", false);
    EXPECT_EQ(Under(picture, {-0.5f, 0, 0}), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(Under(picture, {0.5f, 0, 0}), (Rgba{0, 0, 255, 255}));
}

} // namespace
} // namespace engine::test
