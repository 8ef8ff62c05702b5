// Materials: a shader, its named values, and how its draws blend.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"

namespace engine {

class ShaderProgram;
class Texture;

/// The texture that a model's material draws its surface with; sliding its offset slides the picture.
inline constexpr std::string_view MAIN_TEXTURE = "_MainTex";

enum class MaterialValueType : std::uint8_t { FLOAT, VECTOR, COLOR, TEXTURE };

/// One named value. Colours are straight (not premultiplied), 0..1 a channel.
struct MaterialValue {
    std::string name;
    MaterialValueType type = MaterialValueType::FLOAT;
    glm::vec4 value{0};
    std::shared_ptr<Texture> texture;
    /// For a texture: scale (xy) and offset (zw) of its coordinates, `<name>_ST` in the shader.
    glm::vec4 scaleOffset{1, 1, 0, 0};

    friend bool operator==(const MaterialValue&, const MaterialValue&) = default;
};

/// Named values, as a material holds them and as a renderer sets them over its material's.
class MaterialValues {
public:
    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, const glm::vec4& value);
    void SetColor(std::string_view name, const glm::vec4& color);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void SetTextureOffset(std::string_view name, glm::vec2 offset);
    void SetTextureScale(std::string_view name, glm::vec2 scale);
    void Remove(std::string_view name);
    void Clear() { values.clear(); }

    const MaterialValue* Find(std::string_view name) const;
    std::optional<float> Float(std::string_view name) const;
    std::optional<glm::vec4> Vector(std::string_view name) const;
    std::optional<glm::vec4> Color(std::string_view name) const { return Vector(name); }
    std::shared_ptr<Texture> TextureValue(std::string_view name) const;

    bool Empty() const { return values.empty(); }
    const std::vector<MaterialValue>& All() const { return values; }
    friend bool operator==(const MaterialValues&, const MaterialValues&) = default;

private:
    MaterialValue& Slot(std::string_view name, MaterialValueType type);
    std::vector<MaterialValue> values;
};

/// A shader with values and render state. Materials are shared (assets are); a renderer that needs its own values
/// sets them on the renderer, which keeps batching with others that set the same.
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader, std::string name = {});
    /// A material of a named shader, or null when there is no such shader.
    static std::shared_ptr<Material> Create(std::string_view shaderName, std::string name = {});
    /// The engine's defaults: "sprite" blended over, "text", "unlit" opaque with depth.
    static const std::shared_ptr<Material>& DefaultSprite();
    static const std::shared_ptr<Material>& DefaultText();
    static const std::shared_ptr<Material>& DefaultUnlit();

    const std::string& Name() const { return name; }
    const std::shared_ptr<Shader>& GetShader() const { return shader; }
    void SetShader(std::shared_ptr<Shader> value);

    MaterialValues& Values() { return values; }
    const MaterialValues& Values() const { return values; }
    void SetFloat(std::string_view name, float value) { values.SetFloat(name, value); }
    void SetVector(std::string_view name, const glm::vec4& value) { values.SetVector(name, value); }
    void SetColor(std::string_view name, Color color) { values.SetColor(name, {color.r, color.g, color.b, color.a}); }
    /// A colour value, or the fallback when the material has none by that name.
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void SetTextureOffset(std::string_view name, glm::vec2 offset) { values.SetTextureOffset(name, offset); }
    void SetTextureScale(std::string_view name, glm::vec2 scale) { values.SetTextureScale(name, scale); }

    BlendMode Blend() const { return blend; }
    void SetBlend(BlendMode mode) { blend = mode; }
    bool DepthTest() const { return depthTest; }
    void SetDepthTest(bool on) { depthTest = on; }
    bool DepthWrite() const { return depthWrite; }
    void SetDepthWrite(bool on) { depthWrite = on; }
    CullMode Cull() const { return cull; }
    void SetCull(CullMode mode) { cull = mode; }
    /// Opaque, depth-writing materials draw before the sorted ones, as the world's solid scenery will.
    bool IsOpaque() const { return blend == BlendMode::OPAQUE && depthWrite; }

    void SetKeyword(std::string_view keyword, bool on) { keywords.Set(keyword, on); }
    bool Keyword(std::string_view keyword) const { return keywords.Has(keyword); }
    KeywordSet Keywords() const { return keywords; }

    /// A copy with its own values, for a renderer that changes its material alone.
    std::shared_ptr<Material> Copy() const;

private:
    std::string name;
    std::shared_ptr<Shader> shader;
    MaterialValues values;
    KeywordSet keywords;
    BlendMode blend = BlendMode::ALPHA;
    bool depthTest = false;
    bool depthWrite = false;
    CullMode cull = CullMode::OFF;
};

/// Materials as content: `materials/<name>.xml` (sub-folders allowed; the name is the path below `materials/`
/// without `.xml`):
///
///     <Material shader="sprite" blend="additive" depthTest="false" depthWrite="false" cull="off">
///         <Float name="strength" value="0.5"/>
///         <Vector name="uvRemap" value="0 0 1 1"/>
///         <Color name="addColor" value="#FFAA00"/>
///         <Texture name="mainTexture" sprite="fx/spark"/>
///         <Texture name="detailTexture" picture="textures/paper.png" wrap="repeat" scale="4 4" offset="0 0"/>
///         <Keyword name="DETAIL"/>
///     </Material>
///
/// `blend` is opaque, alpha (the default), additive or multiply; `cull` off (the default), back or front. A sprite
/// texture samples the sprite's page, with its scale and offset set to the sprite's part of it.
class Materials {
public:
    /// The material of a name, read on first use. Null for a missing file (logged only with `reportMissing`), and
    /// null with one log line naming file and line for a malformed one.
    static std::shared_ptr<Material> Load(std::string_view name, bool reportMissing = true);
    static std::shared_ptr<Material> Parse(std::string_view text, std::string_view file, std::string name = {});
};

/// Lets content fields of type `std::shared_ptr<Material>`, `std::shared_ptr<Sprite>` and `std::shared_ptr<Model>`
/// load through the asset registry; done at start, and again after the registry is reset.
void RegisterRenderAssets();

/// Sets a program's uniforms from the renderer's values, then the material's, then the shader's defaults. The
/// draw's own texture (a sprite's page) stands in for `mainTexture`.
void BindMaterialValues(const ShaderProgram& program, const Material& material, const MaterialValues* overrides,
                        const Texture* mainTexture);

} // namespace engine
