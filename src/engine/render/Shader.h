// Shaders written in GLSL ES 3.00, kept as source in the engine and compiled per set of keywords at first use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"

namespace engine {

struct MaterialValue;
class Texture;

/// A set of keywords, one bit each. Keywords are names ("DETAIL"); each name gets its bit on first use.
class KeywordSet {
public:
    static constexpr int MAX_KEYWORDS = 64;

    /// The bit of a keyword; past MAX_KEYWORDS names a keyword is ignored with a log line.
    static int Bit(std::string_view keyword);
    static const std::string& Name(int bit);

    void Set(std::string_view keyword, bool on);
    bool Has(std::string_view keyword) const;
    std::uint64_t Bits() const { return bits; }
    KeywordSet operator|(KeywordSet other) const { return KeywordSet(bits | other.bits); }
    KeywordSet operator&(KeywordSet other) const { return KeywordSet(bits & other.bits); }
    friend bool operator==(KeywordSet, KeywordSet) = default;

    KeywordSet() = default;
    explicit KeywordSet(std::uint64_t bits) : bits(bits) {}

private:
    std::uint64_t bits = 0;
};

/// What a shader is made of. Each stage is the body after `#version 300 es` and the keyword defines, so a source
/// starts with its precision and declarations. Vertex inputs are declared at fixed locations:
/// `layout(location = 0) in vec3 inPosition`, 1 `inUv0`, 2 `inColor`, 3 `inAddColor`, 4 `inNormal`, 5 `inUv1`.
///
/// The engine sets these uniforms where a shader declares them: `viewProjection`, `view`, `projection` (the
/// camera), `model` (the drawn object), `time` (seconds), `screenSize` (pixels of the target), and for every
/// texture value `<name>_ST` (scale xy, offset zw), and `joints` (the joint matrices of a skinned mesh, with the
/// SKINNED keyword; skinned meshes also declare `layout(location = 6) in vec4 inJoints` and 7 `inWeights`). The rest
/// come from the renderer, then the material, by name, then from the global values.
struct ShaderSource {
    std::string name;
    std::string vertex;
    std::string fragment;
    /// The keywords that make variants of this shader; others, even when enabled, change nothing.
    std::vector<std::string> keywords;
    /// Values of uniforms that a material leaves unset (otherwise zero; `<name>_ST` is (1, 1, 0, 0), and a texture
    /// left unset samples white).
    std::vector<std::pair<std::string, glm::vec4>> defaults;
};

class ShaderProgram;

/// A shader and its compiled variants.
class Shader {
public:
    explicit Shader(ShaderSource source);
    ~Shader();

    const std::string& Name() const { return source.name; }
    /// The keywords of `enabled` that make a difference to this shader.
    KeywordSet Relevant(KeywordSet enabled) const { return enabled & declared; }
    /// The variant for these keywords, compiled on first use; null (logged once) when it does not compile.
    const ShaderProgram* Program(KeywordSet enabled) const;
    /// Forgets the compiled variants, as the device does when it stops.
    void ReleasePrograms() const;

    /// Keywords on for every material, such as a fog that the world turns on.
    static void SetGlobalKeyword(std::string_view keyword, bool on);
    static bool GlobalKeyword(std::string_view keyword);
    static KeywordSet GlobalKeywords();

    /// Values that every shader reads where neither its renderer nor its material sets them, such as the sun's
    /// colour or the fog's. Removing one gives the shader's default back. Colours are straight.
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalVector(std::string_view name, const glm::vec4& value);
    static void SetGlobalColor(std::string_view name, Color color);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture);
    static void SetGlobalMatrix(std::string_view name, const glm::mat4& value);
    static void RemoveGlobal(std::string_view name);
    /// The global value of a name, or null.
    static const MaterialValue* GlobalValue(std::string_view name);
    static const glm::mat4* GlobalMatrix(std::string_view name);

private:
    ShaderSource source;
    KeywordSet declared;
    struct Variant;
    mutable std::vector<std::unique_ptr<Variant>> variants;
};

/// The shaders by name: the engine's own ("sprite", "text", "unlit", "screen/fade", "screen/copy") and any that
/// the game registers.
class Shaders {
public:
    /// Null for an unknown name, with a log line when `report` is set.
    static std::shared_ptr<Shader> Find(std::string_view name, bool report = true);
    static std::shared_ptr<Shader> Register(ShaderSource source);
};

} // namespace engine
