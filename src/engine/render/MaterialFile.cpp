/*
 * Reads materials from XML content and registers the loaders that find render assets by name. Load
 * turns a name into a file and its text, and Parse builds the material from that: first the shader
 * and the root's attributes, then each child element through ReadValue. One Reader goes through
 * all the helpers and reports the first mistake with its line. A helper that fails makes Parse
 * return null, so a half-read material never gets out.
 */
#include <algorithm>

#include <pugixml.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/XmlText.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/system/Picture.h"
#include "engine/system/Resources.h"

namespace engine {
namespace {

// Both views must stay valid as long as the reader is used. The text has to be the one the
// document was read from, as line numbers are worked out from it.
struct Reader {
    std::string_view text;
    std::string_view file;
    bool failed = false;

    void Error(const pugi::xml_node& node, std::string_view message) {
        if (failed) return; // one line for one file
        failed = true;
        LogError("{}:{}: {}", file, xml::LineOf(text, node), message);
    }
    // Reads from `least` to `most` numbers into a vec4, with 0 in the places not given: "0.5 2"
    // becomes (0.5, 2, 0, 0). A missing attribute reads as empty and fails the count. `most` may
    // not exceed 4, the size of the result. An empty result has already been reported.
    std::optional<glm::vec4> Numbers(const pugi::xml_node& node, const char* attribute, std::size_t least,
                                     std::size_t most) {
        const auto words = parse::Words(node.attribute(attribute).value());
        if (words.size() < least || words.size() > most) {
            Error(node, fmt::format("{} needs {} to {} numbers", attribute, least, most));
            return std::nullopt;
        }
        glm::vec4 value(0);
        for (std::size_t i = 0; i < words.size(); ++i) {
            const auto number = parse::Number<float>(words[i]);
            if (!number) {
                Error(node, fmt::format("'{}' is not a number", words[i]));
                return std::nullopt;
            }
            value[static_cast<int>(i)] = *number;
        }
        return value;
    }
};

// Reads and decodes the picture anew on each call, and reports a missing file and an undecodable
// one apart.
std::shared_ptr<Texture> ReadPicture(Reader& reader, const pugi::xml_node& node, std::string_view path,
                                     TextureWrap wrap) {
    const auto bytes = resources::Read(path, true);
    if (!bytes) {
        reader.Error(node, fmt::format("no picture {}", path));
        return nullptr;
    }
    const auto picture = DecodePicture(*bytes, path);
    if (!picture) {
        reader.Error(node, fmt::format("{} is not a picture", path));
        return nullptr;
    }
    return Texture::Create({picture->width, picture->height}, TextureFormat::RGBA8, picture->pixels,
                           {.filter = TextureFilter::LINEAR, .wrap = wrap}, std::string(path));
}

// Puts one child element into the material; false makes the caller give the material up. The form
// `return reader.Error(...), false` reports first and then yields false. When a value's name is
// repeated, the last element wins.
bool ReadValue(Reader& reader, Material& material, const pugi::xml_node& node) {
    const std::string_view kind = node.name();
    const std::string name = node.attribute("name").value();
    if (kind == "Keyword") {
        if (name.empty()) return reader.Error(node, "a keyword needs a name"), false;
        material.SetKeyword(name, true);
        return true;
    }
    if (name.empty()) return reader.Error(node, fmt::format("{} needs a name", kind)), false;
    if (kind == "Float") {
        const auto value = reader.Numbers(node, "value", 1, 1);
        if (!value) return false;
        material.SetFloat(name, value->x);
    } else if (kind == "Vector") {
        const auto value = reader.Numbers(node, "value", 1, 4);
        if (!value) return false;
        material.SetVector(name, *value);
    } else if (kind == "Color") {
        const auto color = Color::Parse(node.attribute("value").value());
        if (!color)
            return reader.Error(node, fmt::format("'{}' is not a colour", node.attribute("value").value())), false;
        material.SetColor(name, *color);
    } else if (kind == "Texture") {
        // Checked for a sprite too, though only a picture's texture is created with it.
        const std::string_view wrapName = node.attribute("wrap").as_string("clamp");
        if (wrapName != "clamp" && wrapName != "repeat")
            return reader.Error(node, fmt::format("wrap is clamp or repeat, not '{}'", wrapName)), false;
        const TextureWrap wrap = wrapName == "repeat" ? TextureWrap::REPEAT : TextureWrap::CLAMP;
        glm::vec4 scaleOffset{1, 1, 0, 0};
        // If both attributes are given, the sprite is used and the picture is not read.
        if (const auto sprite = node.attribute("sprite")) {
            auto found = Sprites::Find(sprite.value(), false);
            if (!found) return reader.Error(node, fmt::format("no sprite {}", sprite.value())), false;
            material.SetTexture(name, found->texture);
            // The uv holds two opposite corners, so the scale is their difference and the offset
            // is the first corner. A uv of (0.25, 0.5, 0.5, 1) gives scale (0.25, 0.5) and offset
            // (0.25, 0.5).
            scaleOffset = {found->uv.z - found->uv.x, found->uv.w - found->uv.y, found->uv.x, found->uv.y};
        } else if (const auto picture = node.attribute("picture")) {
            if (!resources::IsSafePath(picture.value()))
                return reader.Error(node, fmt::format("'{}' is not a content path", picture.value())), false;
            auto texture = ReadPicture(reader, node, picture.value(), wrap);
            if (!texture) return false;
            material.SetTexture(name, std::move(texture));
        } else {
            return reader.Error(node, "a texture needs a sprite or a picture"), false;
        }
        if (node.attribute("scale")) {
            const auto scale = reader.Numbers(node, "scale", 2, 2);
            if (!scale) return false;
            // The file's scale multiplies the sprite's: "2 2" turns 0.25 by 0.5 into 0.5 by 1,
            // twice the stretch of the page each way.
            scaleOffset.x *= scale->x;
            scaleOffset.y *= scale->y;
        }
        if (node.attribute("offset")) {
            const auto offset = reader.Numbers(node, "offset", 2, 2);
            if (!offset) return false;
            // The offset is added unscaled, so for a sprite it counts in parts of the whole page:
            // 0.1 moves 0.25 to 0.35.
            scaleOffset.z += offset->x;
            scaleOffset.w += offset->y;
        }
        // Written even when the element gave neither, so that an earlier element of the same name
        // leaves no scale or offset behind.
        material.SetTextureScale(name, {scaleOffset.x, scaleOffset.y});
        material.SetTextureOffset(name, {scaleOffset.z, scaleOffset.w});
    } else {
        return reader.Error(node, fmt::format("unknown element <{}>", kind)), false;
    }
    return true;
}

// An absent attribute succeeds and leaves `out` untouched, so the caller sets the default
// beforehand; ReadBool does the same. Names must match exactly, capitals included.
template <typename E, std::size_t N>
bool ReadChoice(Reader& reader, const pugi::xml_node& node, const char* attribute,
                const std::pair<const char*, E> (&choices)[N], E& out) {
    const auto found = node.attribute(attribute);
    if (!found) return true;
    for (const auto& [name, value] : choices)
        if (std::string_view(found.value()) == name) return out = value, true;
    reader.Error(node, fmt::format("{} cannot be '{}'", attribute, found.value()));
    return false;
}

bool ReadBool(Reader& reader, const pugi::xml_node& node, const char* attribute, bool& out) {
    const auto found = node.attribute(attribute);
    if (!found) return true;
    const auto value = parse::Bool(found.value());
    if (!value) return reader.Error(node, fmt::format("{} is true or false", attribute)), false;
    out = *value;
    return true;
}

} // namespace

namespace {
// Initialising this constant registers the loaders at start-up; the comma expression merely gives
// it a value.
[[maybe_unused]] const bool registered = (RegisterRenderAssets(), true);
} // namespace

// A missing material is not logged on this path, but a bad name or a malformed file still is.
void RegisterRenderAssets() {
    Assets::Register<Material>([](const std::string& name) { return Materials::Load(name, false); });
    Model::RegisterLoader();
    Assets::Register<Sprite>([](const std::string& path) { return Sprites::Find(path, false); });
}

std::shared_ptr<Material> Materials::Parse(std::string_view text, std::string_view file, std::string name) {
    Reader reader{text, file};
    pugi::xml_document document;
    if (!xml::Read(document, text, file)) return nullptr;
    const auto root = document.document_element();
    if (std::string_view(root.name()) != "Material") {
        reader.Error(root, "the root element must be <Material>");
        return nullptr;
    }
    const std::string shaderName = root.attribute("shader").as_string("sprite");
    auto shader = Shaders::Find(shaderName, false);
    if (!shader) {
        reader.Error(root, fmt::format("no shader '{}'", shaderName));
        return nullptr;
    }
    auto material = std::make_shared<Material>(std::move(shader), std::move(name));
    static constexpr std::pair<const char*, BlendMode> BLENDS[] = {{"opaque", BlendMode::OPAQUE},
                                                                   {"alpha", BlendMode::ALPHA},
                                                                   {"additive", BlendMode::ADDITIVE},
                                                                   {"multiply", BlendMode::MULTIPLY}};
    static constexpr std::pair<const char*, CullMode> CULLS[] = {
        {"off", CullMode::OFF}, {"back", CullMode::BACK}, {"front", CullMode::FRONT}};
    // These starting values are what an absent attribute leaves in place; they match those of a
    // new Material.
    BlendMode blend = BlendMode::ALPHA;
    CullMode cull = CullMode::OFF;
    bool depthTest = false, depthWrite = false;
    if (!ReadChoice(reader, root, "blend", BLENDS, blend) || !ReadChoice(reader, root, "cull", CULLS, cull) ||
        !ReadBool(reader, root, "depthTest", depthTest) || !ReadBool(reader, root, "depthWrite", depthWrite))
        return nullptr;
    // A misspelt attribute such as "depthtest" would otherwise be passed over in silence. An
    // attribute added to the format must join this list, or files using it are refused.
    for (const auto& attribute : root.attributes()) {
        const std::string_view known[] = {"shader", "blend", "cull", "depthTest", "depthWrite"};
        if (std::find(std::begin(known), std::end(known), attribute.name()) == std::end(known)) {
            reader.Error(root, fmt::format("unknown attribute {}", attribute.name()));
            return nullptr;
        }
    }
    material->SetBlend(blend);
    material->SetCull(cull);
    material->SetDepthTest(depthTest);
    material->SetDepthWrite(depthWrite);
    for (const auto& child : root.children()) {
        // Whatever is not an element, such as loose text, is passed over.
        if (child.type() != pugi::node_element) continue;
        if (!ReadValue(reader, *material, child)) return nullptr;
    }
    return material;
}

// Maps "fx/glow" to "materials/fx/glow.xml". Nothing is kept here, so each successful call parses
// the file again and returns a new material.
std::shared_ptr<Material> Materials::Load(std::string_view name, bool reportMissing) {
    const std::string file = fmt::format("materials/{}.xml", name);
    // An empty name is caught by itself, as it would otherwise ask for "materials/.xml".
    if (name.empty() || !resources::IsSafePath(file)) {
        LogError("$Graphics# '{}' is not a material name", name);
        return nullptr;
    }
    const auto text = resources::ReadText(file, true);
    if (!text) {
        if (reportMissing) LogError("$Graphics# no material {}", file);
        return nullptr;
    }
    return Parse(*text, file, std::string(name));
}

} // namespace engine
