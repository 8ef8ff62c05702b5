// The engine's own shaders. Colour leaves every shader premultiplied by alpha; vertex and material colours come in
// straight.
#include <string>
#include <vector>

#include "engine/render/Shader.h"

namespace engine::detail {

std::vector<ShaderSource> WorldShaders();
std::string PlacementSource();

namespace {

// Sprites, lines, particles and the interface: a texel tinted by the vertex colour times the material's `color`,
// plus additive light (the vertex's `addColor` and the material's) where the texel shows. With the SHINE keyword,
// the `_ShineTex` texture, laid over the graphic by the second texture coordinate, adds its light too; moving its
// offset sweeps a gleam across the graphic's shape.
constexpr const char* SPRITE_VERTEX = R"(
precision highp float;
uniform mat4 viewProjection;
uniform vec4 mainTexture_ST;
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec2 inUv0;
layout(location = 2) in vec4 inColor;
layout(location = 3) in vec4 inAddColor;
out vec2 uv;
out vec4 tint;
out vec4 light;
#ifdef SHINE
uniform vec4 _ShineTex_ST;
layout(location = 5) in vec2 inUv1;
out vec2 uvShine;
#endif
void main() {
    gl_Position = viewProjection * vec4(inPosition, 1.0);
    uv = inUv0 * mainTexture_ST.xy + mainTexture_ST.zw;
    tint = inColor;
    light = inAddColor;
#ifdef SHINE
    uvShine = inUv1 * _ShineTex_ST.xy + _ShineTex_ST.zw;
#endif
}
)";

constexpr const char* SPRITE_FRAGMENT = R"(
precision mediump float;
uniform sampler2D mainTexture;
uniform vec4 color;
uniform vec4 addColor;
in vec2 uv;
in vec4 tint;
in vec4 light;
#ifdef SHINE
uniform sampler2D _ShineTex;
in vec2 uvShine;
#endif
out vec4 fragColor;
void main() {
    vec4 c = tint * color;
    vec4 result = texture(mainTexture, uv) * vec4(c.rgb * c.a, c.a);
    vec3 added = light.rgb * light.a + addColor.rgb * addColor.a;
#ifdef SHINE
    vec4 shine = texture(_ShineTex, uvShine);
    added += shine.rgb * shine.a;
#endif
    result.rgb += added * result.a;
    fragColor = result;
}
)";

// Glyphs from one-channel distance fields. A sample v stands for d = v * distanceScale + distanceOffset em from the
// outline, positive inside. The face colour comes with the vertices. `addColor` of a vertex carries the rest: r
// dilates the face by that fraction of `dilateRange` em (fake bold), g marks the copy of a glyph that is drawn,
// offset and beneath, as its shadow, and b picks the glyph's look: row b of `looks` holds its outline colour, its
// shadow colour, and its outline width, shadow softness and softness as fractions of `dilateRange`. So glyphs of
// every look on one page share a draw call. Edges ramp over one pixel, or over the softness when that is wider.
constexpr const char* TEXT_FRAGMENT = R"(
precision highp float;
uniform sampler2D mainTexture;
uniform sampler2D looks;
uniform float distanceScale;
uniform float distanceOffset;
uniform vec2 uvPerEm;
uniform float dilateRange;
uniform vec4 color;
in vec2 uv;
in vec4 tint;
in vec4 light;
out vec4 fragColor;

float Ramp(float d, float emPerPixel, float soft) {
    return clamp(d / max(emPerPixel, soft) + 0.5, 0.0, 1.0);
}

vec4 Premultiplied(vec4 c) {
    return vec4(c.rgb * c.a, c.a);
}

void main() {
    vec2 dx = dFdx(uv);
    vec2 dy = dFdy(uv);
    float emPerPixel = sqrt(abs(dx.x * dy.y - dx.y * dy.x)) / uvPerEm.x;
    float d = texture(mainTexture, uv).r * distanceScale + distanceOffset + light.r * dilateRange;
    int look = int(light.b * 255.0 + 0.5);
    vec4 widths = texelFetch(looks, ivec2(2, look), 0) * dilateRange;
    float outlineWidth = widths.x;
    float shadowSoftness = widths.y;
    float softness = widths.z;
    float fade = tint.a * color.a;
    float grown = d + outlineWidth;
    if (light.g > 0.5) {
        vec4 shadowColor = texelFetch(looks, ivec2(1, look), 0);
        fragColor = Premultiplied(shadowColor) * fade * Ramp(grown, emPerPixel, shadowSoftness);
        return;
    }
    vec4 result = Premultiplied(tint * color) * Ramp(d, emPerPixel, softness);
    if (outlineWidth > 0.0) {
        vec4 outlineColor = texelFetch(looks, ivec2(0, look), 0);
        result += Premultiplied(outlineColor) * fade * Ramp(grown, emPerPixel, softness) * (1.0 - result.a);
    }
    fragColor = result;
}
)";

// Meshes built in code: vertex colours, two texture-coordinate sets (the second for the `detailTexture`, which
// multiplies the first when the DETAIL keyword is on), a material colour and additive light.
constexpr const char* UNLIT_VERTEX = R"(
uniform mat4 viewProjection;
uniform vec4 mainTexture_ST;
uniform vec4 detailTexture_ST;
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec2 inUv0;
layout(location = 2) in vec4 inColor;
layout(location = 4) in vec3 inNormal;
layout(location = 5) in vec2 inUv1;
out vec2 uv;
out vec2 uvDetail;
out vec4 tint;
out vec3 worldNormal;
void main() {
    mat4 placement = Placement();
    gl_Position = viewProjection * placement * vec4(inPosition, 1.0);
    uv = inUv0 * mainTexture_ST.xy + mainTexture_ST.zw;
    uvDetail = inUv1 * detailTexture_ST.xy + detailTexture_ST.zw;
    tint = inColor;
    worldNormal = mat3(placement) * inNormal;
}
)";

constexpr const char* UNLIT_FRAGMENT = R"(
precision mediump float;
uniform sampler2D mainTexture;
uniform sampler2D detailTexture;
uniform vec4 color;
uniform vec4 addColor;
in vec2 uv;
in vec2 uvDetail;
in vec4 tint;
in vec3 worldNormal;
out vec4 fragColor;
void main() {
    vec4 c = tint * color;
    vec4 result = texture(mainTexture, uv) * vec4(c.rgb * c.a, c.a);
#ifdef DETAIL
    result *= texture(detailTexture, uvDetail);
#endif
    result.rgb += addColor.rgb * addColor.a * result.a;
    fragColor = result;
}
)";

// Full-screen passes draw one triangle that covers the target; it needs no vertex data.
constexpr const char* SCREEN_VERTEX = R"(
precision highp float;
uniform vec4 mainTexture_ST;
out vec2 uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
    uv = corner * mainTexture_ST.xy + mainTexture_ST.zw;
}
)";

constexpr const char* FADE_FRAGMENT = R"(
precision mediump float;
uniform vec4 color;
out vec4 fragColor;
void main() {
    fragColor = vec4(color.rgb * color.a, color.a);
}
)";

// A picture of the target's own size, texel for texel: one read a pixel, and nothing to filter.
constexpr const char* COPY_FRAGMENT = R"(
precision mediump float;
uniform sampler2D mainTexture;
uniform vec4 color;
out vec4 fragColor;
void main() {
    fragColor = texelFetch(mainTexture, ivec2(gl_FragCoord.xy), 0) * vec4(color.rgb * color.a, color.a);
}
)";

} // namespace

std::vector<ShaderSource> BuiltInShaders() {
    const glm::vec4 white{1, 1, 1, 1};
    // The text atlas's encoding: 48 pixels to the em, reaching 6 pixels each way from the outline at 128.
    constexpr float EM_PIXELS = 48;
    constexpr float SPREAD_EM = 6 / EM_PIXELS;
    constexpr float PAGE_PIXELS = 2048;
    std::vector<ShaderSource> shaders;
    shaders.push_back({"sprite", SPRITE_VERTEX, SPRITE_FRAGMENT, {"SHINE"}, {{"color", white}}});
    shaders.push_back({"text",
                       SPRITE_VERTEX,
                       TEXT_FRAGMENT,
                       {},
                       {{"color", white},
                        {"distanceScale", glm::vec4(255.0f / 128.0f * SPREAD_EM)},
                        {"distanceOffset", glm::vec4(-SPREAD_EM)},
                        {"dilateRange", glm::vec4(SPREAD_EM)},
                        {"uvPerEm", glm::vec4(EM_PIXELS / PAGE_PIXELS)}}});
    shaders.push_back({"unlit",
                       "precision highp float;\n" + PlacementSource() + UNLIT_VERTEX,
                       UNLIT_FRAGMENT,
                       {"DETAIL", "SKINNED"},
                       {{"color", white}}});
    shaders.push_back({"screen/fade", SCREEN_VERTEX, FADE_FRAGMENT, {}, {{"color", glm::vec4(0, 0, 0, 1)}}});
    shaders.push_back({"screen/copy", SCREEN_VERTEX, COPY_FRAGMENT, {}, {{"color", white}}});
    for (auto& shader : WorldShaders()) shaders.push_back(std::move(shader));
    return shaders;
}

} // namespace engine::detail
