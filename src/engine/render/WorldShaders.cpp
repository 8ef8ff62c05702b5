// The shaders of the 3-D world: lit surfaces under the sun, with its shadows and the fog, and the sun's own view of
// what casts shadows.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine::detail {

// Where a vertex lies in the world: placed by its node, or, for a skinned mesh, by its joints' blend alone, since
// the joints are placed in the world already (its model is the identity).
std::string PlacementSource() {
    return fmt::format(R"(
uniform mat4 model;
#ifdef SKINNED
uniform mat4 joints[{}];
layout(location = 6) in vec4 inJoints;
layout(location = 7) in vec4 inWeights;
#endif
mat4 Placement() {{
#ifdef SKINNED
    return joints[int(inJoints.x)] * inWeights.x + joints[int(inJoints.y)] * inWeights.y +
           joints[int(inJoints.z)] * inWeights.z + joints[int(inJoints.w)] * inWeights.w;
#else
    return model;
#endif
}}
)",
                       MAX_JOINTS);
}

namespace {

constexpr const char* LIT_VERTEX = R"(
uniform mat4 viewProjection;
uniform mat4 view;
layout(location = 0) in vec3 inPosition;
layout(location = 2) in vec4 inColor;
layout(location = 4) in vec3 inNormal;
out vec3 worldPosition;
out vec3 worldNormal;
uniform vec4 color;
out vec4 tint;
out vec3 viewPosition;
#ifdef MAIN_TEXTURE
layout(location = 1) in vec2 inUv0;
uniform vec4 _MainTex_ST;
out vec2 uv;
#endif
void main() {
    mat4 placement = Placement();
#ifdef MAIN_TEXTURE
    uv = inUv0 * _MainTex_ST.xy + _MainTex_ST.zw;
#endif
    vec4 world = placement * vec4(inPosition, 1.0);
    worldPosition = world.xyz;
    worldNormal = mat3(placement) * inNormal;
    // Into linear light here, once a corner: the square is near enough to the eye's curve.
    vec4 c = inColor * color;
    tint = vec4(c.rgb * c.rgb, c.a);
    viewPosition = (view * world).xyz;
    gl_Position = viewProjection * world;
}
)";

// Colours arrive as the eye sees them (sRGB); light adds up in linear light and goes back to the eye's scale before
// the fog, whose colour is given as seen. Squares and square roots stand in for the eye's curve, which they follow
// closely, at a fraction of the cost. The sky above and the ground below light what the sun does not reach: a
// surface's ambient light turns from one to the other as it faces up or down.
constexpr const char* LIT_FRAGMENT = R"(
precision highp float;
uniform vec4 sunDirection;
uniform vec4 sunColor;
uniform vec4 ambientSky;
uniform vec4 ambientGround;
uniform vec4 fogColor;
uniform vec4 fogRange;
uniform mat4 shadowMatrix;
uniform vec4 shadowParams;
uniform highp sampler2DShadow shadowMap;
// Light a renderer adds of its own, as seen (a glow over a thing that has just been mended); none by default.
uniform vec4 _AddColor;
#ifdef MAIN_TEXTURE
// A picture over the vertex colours, premultiplied as every texture is; its offset slides it over the surface.
uniform sampler2D _MainTex;
in vec2 uv;
#endif
in vec3 worldPosition;
in vec3 worldNormal;
in vec4 tint;
in vec3 viewPosition;
out vec4 fragColor;


// How much of the sun reaches this point: 1 in full sun. shadowParams: x the shadow's strength, y the step along
// the normal that keeps a surface from shadowing itself, z the distance where shadows start to fade out and w one
// over the distance they take to go. The sun's view is parallel, so a point's w in it is 1.
float Sunlight(vec3 normal, float viewDistance) {
#ifdef SHADOWS
    vec3 s = (shadowMatrix * vec4(worldPosition + normal * shadowParams.y, 1.0)).xyz;
    if (any(lessThan(s, vec3(0.0))) || any(greaterThan(s, vec3(1.0)))) return 1.0;
    float lit = texture(shadowMap, s);
    float fade = clamp((viewDistance - shadowParams.z) * shadowParams.w, 0.0, 1.0);
    return mix(1.0 - shadowParams.x * (1.0 - lit), 1.0, fade);
#else
    return 1.0;
#endif
}

void main() {
    vec4 albedo = tint;
#ifdef MAIN_TEXTURE
    vec4 picture = texture(_MainTex, uv);
    vec3 seen = picture.a > 0.0 ? picture.rgb / picture.a : vec3(0.0);
    albedo *= vec4(seen * seen, picture.a);
#endif
    vec3 normal = normalize(worldNormal);
    if (!gl_FrontFacing) normal = -normal;
    float facing = max(dot(normal, sunDirection.xyz), 0.0);
    float viewDistance = length(viewPosition);
    float sun = facing > 0.0 ? facing * Sunlight(normal, viewDistance) : 0.0;
    vec3 ambient = mix(ambientGround.rgb, ambientSky.rgb, normal.y * 0.5 + 0.5);
    vec3 result = sqrt(albedo.rgb * (ambient + sunColor.rgb * sun)) + _AddColor.rgb;
#ifdef FOG
    float fog = clamp((viewDistance - fogRange.x) * fogRange.z, 0.0, 1.0) * fogColor.a;
    result = mix(result, fogColor.rgb, fog);
#endif
    fragColor = vec4(result * albedo.a, albedo.a);
}
)";

constexpr const char* CASTER_VERTEX = R"(
uniform mat4 viewProjection;
layout(location = 0) in vec3 inPosition;
void main() {
    gl_Position = viewProjection * Placement() * vec4(inPosition, 1.0);
}
)";

constexpr const char* CASTER_FRAGMENT = R"(
precision mediump float;
void main() {
}
)";

} // namespace

std::vector<ShaderSource> WorldShaders() {
    const std::string placement = "precision highp float;\n" + PlacementSource();
    const glm::vec4 white{1, 1, 1, 1};
    std::vector<ShaderSource> shaders;
    shaders.push_back({"lit",
                       placement + LIT_VERTEX,
                       LIT_FRAGMENT,
                       {"SKINNED", "SHADOWS", "FOG", "MAIN_TEXTURE"},
                       {{"color", white},
                        {"ambientSky", white},
                        {"ambientGround", white},
                        {"sunDirection", glm::vec4(0, 1, 0, 0)},
                        {"fogRange", glm::vec4(0, 1, 1, 0)}}});
    shaders.push_back({"shadow/caster", placement + CASTER_VERTEX, CASTER_FRAGMENT, {"SKINNED"}, {}});
    return shaders;
}

} // namespace engine::detail
