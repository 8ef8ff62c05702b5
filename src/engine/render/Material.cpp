/*
 * Keeps named values for materials, for renderers' overrides and for globals, and hands them to
 * shader programs. All three use the same list type, in which a name appears once because the
 * setters go through Slot. The globals live on one shelf behind Shader's static methods.
 * BindMaterialValues brings the three together: for a plain value it looks through the overrides,
 * the material and the globals in turn, and then falls back to the uniform's own default.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/render/DeviceState.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace engine {

// Returns the entry of that name, adding one at the end if there is none. A reused entry changes
// only its type and keeps its other members, so a new texture leaves the name's scale and offset
// alone. The reference lasts until an entry is added or removed.
MaterialValue& MaterialValues::Slot(std::string_view name, MaterialValueType type) {
    for (auto& value : values)
        if (value.name == name) {
            value.type = type;
            return value;
        }
    auto& added = values.emplace_back();
    added.name = name;
    added.type = type;
    return added;
}

void MaterialValues::SetFloat(std::string_view name, float value) {
    // The other channels are set to 0, so nothing of an earlier vector lingers to upset a
    // comparison.
    Slot(name, MaterialValueType::FLOAT).value = glm::vec4(value, 0, 0, 0);
}

void MaterialValues::SetVector(std::string_view name, const glm::vec4& value) {
    Slot(name, MaterialValueType::VECTOR).value = value;
}

void MaterialValues::SetColor(std::string_view name, const glm::vec4& color) {
    Slot(name, MaterialValueType::COLOR).value = color;
}

void MaterialValues::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Slot(name, MaterialValueType::TEXTURE).texture = std::move(texture);
}

// Works before a texture is set: the new entry then has a null texture and a scale of 1.
void MaterialValues::SetTextureOffset(std::string_view name, glm::vec2 offset) {
    auto& slot = Slot(name, MaterialValueType::TEXTURE);
    slot.scaleOffset.z = offset.x;
    slot.scaleOffset.w = offset.y;
}

void MaterialValues::SetTextureScale(std::string_view name, glm::vec2 scale) {
    auto& slot = Slot(name, MaterialValueType::TEXTURE);
    slot.scaleOffset.x = scale.x;
    slot.scaleOffset.y = scale.y;
}

void MaterialValues::Remove(std::string_view name) {
    std::erase_if(values, [&](const MaterialValue& value) { return value.name == name; });
}

// The pointer leads into the list and must not be kept once entries are added or removed.
const MaterialValue* MaterialValues::Find(std::string_view name) const {
    for (const auto& value : values)
        if (value.name == name) return &value;
    return nullptr;
}

// A vector or colour also answers here, with its x; only a texture counts as having no number.
std::optional<float> MaterialValues::Float(std::string_view name) const {
    const auto* found = Find(name);
    if (!found || found->type == MaterialValueType::TEXTURE) return std::nullopt;
    return found->value.x;
}

std::optional<glm::vec4> MaterialValues::Vector(std::string_view name) const {
    const auto* found = Find(name);
    if (!found || found->type == MaterialValueType::TEXTURE) return std::nullopt;
    return found->value;
}

std::shared_ptr<Texture> MaterialValues::TextureValue(std::string_view name) const {
    const auto* found = Find(name);
    return found && found->type == MaterialValueType::TEXTURE ? found->texture : nullptr;
}

namespace {

// Matrices have a list of their own because a MaterialValue has no room for one.
struct Globals {
    MaterialValues values;
    std::vector<std::pair<std::string, glm::mat4>> matrices;
};

Globals& GlobalShelf() {
    // Built on first use, so globals can be set even while other static objects are being
    // initialised.
    static Globals globals;
    return globals;
}

} // namespace

void Shader::SetGlobalFloat(std::string_view name, float value) {
    GlobalShelf().values.SetFloat(name, value);
}

void Shader::SetGlobalVector(std::string_view name, const glm::vec4& value) {
    GlobalShelf().values.SetVector(name, value);
}

void Shader::SetGlobalColor(std::string_view name, Color color) {
    GlobalShelf().values.SetColor(name, {color.r, color.g, color.b, color.a});
}

void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    GlobalShelf().values.SetTexture(name, std::move(texture));
}

void Shader::SetGlobalMatrix(std::string_view name, const glm::mat4& value) {
    auto& matrices = GlobalShelf().matrices;
    for (auto& [key, matrix] : matrices)
        if (key == name) {
            matrix = value;
            return;
        }
    matrices.emplace_back(std::string(name), value);
}

void Shader::RemoveGlobal(std::string_view name) {
    GlobalShelf().values.Remove(name);
    std::erase_if(GlobalShelf().matrices, [name](const auto& entry) { return entry.first == name; });
}

const MaterialValue* Shader::GlobalValue(std::string_view name) {
    return GlobalShelf().values.Find(name);
}

const glm::mat4* Shader::GlobalMatrix(std::string_view name) {
    for (const auto& [key, matrix] : GlobalShelf().matrices)
        if (key == name) return &matrix;
    return nullptr;
}

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : name(std::move(name)), shader(std::move(shader)) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderName, std::string name) {
    auto shader = Shaders::Find(shaderName);
    if (!shader) return nullptr;
    return std::make_shared<Material>(std::move(shader), std::move(name));
}

// Made once, on the first call, and shared: a change to it shows wherever it is used.
const std::shared_ptr<Material>& Material::DefaultSprite() {
    static const std::shared_ptr<Material> material = Create("sprite", "default sprite");
    return material;
}

const std::shared_ptr<Material>& Material::DefaultText() {
    static const std::shared_ptr<Material> material = Create("text", "default text");
    return material;
}

// A new material blends by alpha, with no depth test, depth write or culling, so each state is
// changed here. IsOpaque needs both the blend and the depth write.
const std::shared_ptr<Material>& Material::DefaultUnlit() {
    static const std::shared_ptr<Material> material = [] {
        auto unlit = Create("unlit", "default unlit");
        unlit->SetBlend(BlendMode::OPAQUE);
        unlit->SetDepthTest(true);
        unlit->SetDepthWrite(true);
        unlit->SetCull(CullMode::BACK);
        return unlit;
    }();
    return material;
}

// Null is ignored and the old shader stays.
void Material::SetShader(std::shared_ptr<Shader> value) {
    if (value) shader = std::move(value);
}

void Material::SetTexture(std::string_view valueName, std::shared_ptr<Texture> texture) {
    values.SetTexture(valueName, std::move(texture));
}

// A float stored under the name comes back as red with 0 elsewhere, alpha included; the fallback
// serves missing names and textures.
Color Material::GetColor(std::string_view valueName, Color fallback) const {
    const auto value = values.Vector(valueName);
    return value ? Color{value->r, value->g, value->b, value->a} : fallback;
}

// Values, keywords and render state become separate; the shader and the textures are still shared
// with the original.
std::shared_ptr<Material> Material::Copy() const {
    return std::make_shared<Material>(*this);
}

void BindMaterialValues(const ShaderProgram& program, const Material& material, const MaterialValues* overrides,
                        const Texture* mainTexture) {
    const MaterialValues& own = material.Values();
    // The first set that has the name supplies the whole entry, so a material's value hides a
    // global of the same name.
    auto find = [&](std::string_view name) -> const MaterialValue* {
        if (overrides)
            if (const auto* value = overrides->Find(name)) return value;
        if (const auto* value = own.Find(name)) return value;
        return Shader::GlobalValue(name);
    };
    for (const Uniform& uniform : program.Uniforms()) {
        // These are not material values; skipping them keeps a stored value or a default from
        // overwriting them.
        if (uniform.location == program.viewProjection || uniform.location == program.view ||
            uniform.location == program.projection || uniform.location == program.model ||
            uniform.location == program.time || uniform.location == program.screenSize ||
            uniform.location == program.joints)
            continue;
        if (uniform.type == UniformType::TEXTURE) {
            const Texture* texture = nullptr;
            // The draw's own texture goes before even the overrides; white stands in when no
            // texture is found.
            if (mainTexture && uniform.name == "mainTexture") texture = mainTexture;
            if (!texture)
                if (const auto* value = find(uniform.name); value && value->texture) texture = value->texture.get();
            if (!texture) texture = Texture::White().get();
            if (texture) texture->Resident();
            device::BindTexture(uniform.unit, texture ? texture->Handle() : 0);
            continue;
        }
        if (uniform.type == UniformType::MAT4) {
            // Matrices come from the globals alone; without one the uniform is left as it is.
            if (const glm::mat4* matrix = Shader::GlobalMatrix(uniform.name))
                ShaderProgram::Set(uniform.location, *matrix);
            continue;
        }
        if (uniform.type == UniformType::OTHER) continue;
        glm::vec4 value = uniform.fallback;
        if (uniform.name.ends_with("_ST")) {
            // "detailTexture_ST" loses its last three characters and takes the scale and offset
            // stored with "detailTexture". The draw's own texture does not change this:
            // "mainTexture_ST" still comes from the stored values.
            const std::string_view textureName = std::string_view(uniform.name).substr(0, uniform.name.size() - 3);
            if (const auto* found = find(textureName); found && found->type == MaterialValueType::TEXTURE)
                value = found->scaleOffset;
        } else if (const auto* found = find(uniform.name); found && found->type != MaterialValueType::TEXTURE) {
            value = found->value;
        }
        ShaderProgram::Set(uniform.location, value, uniform.type);
    }
}

} // namespace engine
