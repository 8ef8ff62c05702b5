// The engine's own shaders. Colour leaves every shader premultiplied by alpha; vertex and material colours come in
// straight.
#include <string>
#include <vector>

#include "engine/render/Shader.h"

namespace engine::detail {
namespace {

// Sprites, lines, particles and the interface: a texel tinted by the vertex colour times the material's `color`,
// plus additive light (the vertex's `addColor` and the material's) where the texel shows.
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
void main() {
    gl_Position = viewProjection * vec4(inPosition, 1.0);
    uv = inUv0 * mainTexture_ST.xy + mainTexture_ST.zw;
    tint = inColor;
    light = inAddColor;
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
out vec4 fragColor;
void main() {
    vec4 c = tint * color;
    vec4 result = texture(mainTexture, uv) * vec4(c.rgb * c.a, c.a);
    result.rgb += (light.rgb * light.a + addColor.rgb * addColor.a) * result.a;
    fragColor = result;
}
)";

// Glyphs from one-channel distance fields. A sample v stands for d = v * distanceScale + distanceOffset em from the
// outline, positive inside; the glyph's face colour comes with its vertices, and `addColor.r` of a vertex dilates
// the face by that fraction of the field's reach (fake bold).
constexpr const char* TEXT_FRAGMENT = R"(
precision highp float;
uniform sampler2D mainTexture;
uniform float distanceScale;
uniform float distanceOffset;
uniform vec2 uvPerEm;
uniform vec4 color;
uniform float softness;
uniform vec4 outlineColor;
uniform float outlineWidth;
uniform vec4 shadowColor;
uniform vec2 shadowOffset;
uniform float shadowSoftness;
in vec2 uv;
in vec4 tint;
in vec4 light;
out vec4 fragColor;

float Coverage(float d, float width, float soft) {
    return smoothstep(-0.5 * width - soft, 0.5 * width + soft, d);
}

vec4 Premultiplied(vec4 c) {
    return vec4(c.rgb * c.a, c.a);
}

void main() {
    float reach = distanceScale + distanceOffset;
    float dilate = light.r * reach;
    float d = texture(mainTexture, uv).r * distanceScale + distanceOffset + dilate;
    float width = max(fwidth(d), 1e-5) * 0.7071;
    vec4 result = Premultiplied(tint * color) * Coverage(d, width, softness);
#ifdef OUTLINE
    vec4 outline = Premultiplied(outlineColor * vec4(1.0, 1.0, 1.0, tint.a * color.a));
    result += outline * Coverage(d + outlineWidth, width, softness) * (1.0 - result.a);
#endif
#ifdef SHADOW
    // Shadow offsets are y up; page v grows downwards.
    vec2 shifted = uv - vec2(shadowOffset.x, -shadowOffset.y) * uvPerEm;
    float ds = texture(mainTexture, shifted).r * distanceScale + distanceOffset + dilate;
#ifdef OUTLINE
    ds += outlineWidth;
#endif
    vec4 shadow = Premultiplied(shadowColor * vec4(1.0, 1.0, 1.0, tint.a * color.a));
    result += shadow * Coverage(ds, width, shadowSoftness + softness) * (1.0 - result.a);
#endif
    fragColor = result;
}
)";

// Meshes built in code: vertex colours, two texture-coordinate sets (the second for the `detailTexture`, which
// multiplies the first when the DETAIL keyword is on), a material colour and additive light.
constexpr const char* UNLIT_VERTEX = R"(
precision highp float;
uniform mat4 viewProjection;
uniform mat4 model;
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
    gl_Position = viewProjection * model * vec4(inPosition, 1.0);
    uv = inUv0 * mainTexture_ST.xy + mainTexture_ST.zw;
    uvDetail = inUv1 * detailTexture_ST.xy + detailTexture_ST.zw;
    tint = inColor;
    worldNormal = mat3(model) * inNormal;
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

constexpr const char* COPY_FRAGMENT = R"(
precision mediump float;
uniform sampler2D mainTexture;
uniform vec4 color;
in vec2 uv;
out vec4 fragColor;
void main() {
    fragColor = texture(mainTexture, uv) * vec4(color.rgb * color.a, color.a);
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
    shaders.push_back({"sprite", SPRITE_VERTEX, SPRITE_FRAGMENT, {}, {{"color", white}}});
    shaders.push_back({"text",
                       SPRITE_VERTEX,
                       TEXT_FRAGMENT,
                       {"OUTLINE", "SHADOW"},
                       {{"color", white},
                        {"distanceScale", glm::vec4(255.0f / 128.0f * SPREAD_EM)},
                        {"distanceOffset", glm::vec4(-SPREAD_EM)},
                        {"uvPerEm", glm::vec4(EM_PIXELS / PAGE_PIXELS)}}});
    shaders.push_back({"unlit", UNLIT_VERTEX, UNLIT_FRAGMENT, {"DETAIL"}, {{"color", white}}});
    shaders.push_back({"screen/fade", SCREEN_VERTEX, FADE_FRAGMENT, {}, {{"color", glm::vec4(0, 0, 0, 1)}}});
    shaders.push_back({"screen/copy", SCREEN_VERTEX, COPY_FRAGMENT, {}, {{"color", white}}});
    return shaders;
}

} // namespace engine::detail
