// The catalogue file:
//
//     <OrrinOutfitCatalog>
//       <Hats><Hat id="none"/><Hat id="sun_hat" model="models/characters/outfit/hat/sun_hat.glb"/></Hats>
//       <Faces><Face id="sunglasses" model="..." beard="false" sideburns="false"/></Faces>
//       <Clothes><Clothes id="casual" model="..." sleeves="true"/></Clothes>
//       <Shoes><Shoes id="sandals" model="..." shoesSub="true"/></Shoes>
//       <Backpacks>...</Backpacks>
//       <Props><Prop id="phone" model="..." handOverride="true"/></Props>
//       <Looks><Look id="hiker" hatId="sun_hat" .../></Looks>
//     </OrrinOutfitCatalog>
//
// Each item's model holds the parts that its slot fills, by name: "Hat", "FaceWear", "ClothesBody" and "Sleeves",
// "Shoes" and "ShoesSub", "Backpack", "Prop" and "HandOverride".
#include "quests/book/OrrinOutfitCatalog.h"

#include <pugixml.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/XmlText.h"
#include "engine/render/Model.h"
#include "engine/system/Resources.h"
#include "foundation/utils/Utilities.h"

namespace brindlemoor {

namespace {

[[maybe_unused]] const bool loaderRegistered = (OrrinOutfitCatalog::RegisterLoader(), true);

class Reader {
public:
    Reader(std::string_view text, std::string_view path) : text(text), path(path) {}

    void Error(const pugi::xml_node& element, std::string_view message) {
        engine::LogError("{}:{}: {}", path, engine::xml::LineOf(text, element), message);
    }

    std::shared_ptr<engine::Model> Model(const pugi::xml_node& element) {
        const char* file = element.attribute("model").value();
        if (!*file) return nullptr;
        auto model = engine::Model::Load(file, false);
        if (!model) Error(element, fmt::format("no model '{}'", file));
        return model;
    }

    /// The part of `name` in the item's model; with `required`, a model without it is an error.
    OutfitMesh Part(const pugi::xml_node& element, const engine::Model* model, std::string_view name, bool required) {
        if (!model) return {};
        const engine::ModelNode* node = model->Find(name);
        if (!node || node->mesh < 0 || model->Meshes()[node->mesh].parts.empty()) {
            if (required) Error(element, fmt::format("the model {} has no mesh '{}'", model->File(), name));
            return {};
        }
        const auto& part = model->Meshes()[node->mesh].parts.front();
        return {part.mesh, part.material, node->skin >= 0 ? model->Skins()[node->skin] : nullptr};
    }

    bool Flag(const pugi::xml_node& element, const char* attribute) {
        if (!element.attribute(attribute)) return false;
        const auto value = engine::parse::Bool(element.attribute(attribute).value());
        if (!value) Error(element, fmt::format("'{}' is true or false", attribute));
        return value.value_or(false);
    }

    std::string Id(const pugi::xml_node& element) {
        std::string id = element.attribute("id").value();
        if (id.empty()) Error(element, "an item needs an id");
        return id;
    }

private:
    std::string_view text;
    std::string_view path;
};

} // namespace

std::shared_ptr<OrrinOutfitCatalog> OrrinOutfitCatalog::Parse(std::string_view text, std::string_view path) {
    pugi::xml_document document;
    if (!engine::xml::Read(document, text, path)) return nullptr;
    Reader reader(text, path);
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "OrrinOutfitCatalog") {
        reader.Error(root, "a catalogue holds one <OrrinOutfitCatalog>");
        return nullptr;
    }
    auto catalog = std::make_shared<OrrinOutfitCatalog>();
    for (const pugi::xml_node& item : root.child("Hats").children("Hat")) {
        const auto model = reader.Model(item);
        catalog->lookHats.push_back({reader.Id(item), reader.Part(item, model.get(), "Hat", true)});
    }
    for (const pugi::xml_node& item : root.child("Faces").children("Face")) {
        const auto model = reader.Model(item);
        catalog->lookFaces.push_back({reader.Id(item), reader.Part(item, model.get(), "FaceWear", true),
                                      reader.Flag(item, "beard"), reader.Flag(item, "sideburns")});
    }
    for (const pugi::xml_node& item : root.child("Clothes").children("Clothes")) {
        const auto model = reader.Model(item);
        const bool sleeves = reader.Flag(item, "sleeves");
        catalog->lookClothes.push_back({reader.Id(item), reader.Part(item, model.get(), "ClothesBody", true), sleeves,
                                        reader.Part(item, model.get(), "Sleeves", sleeves)});
    }
    for (const pugi::xml_node& item : root.child("Shoes").children("Shoes")) {
        const auto model = reader.Model(item);
        catalog->lookShoes.push_back({reader.Id(item), reader.Part(item, model.get(), "Shoes", true),
                                      reader.Part(item, model.get(), "ShoesSub", reader.Flag(item, "shoesSub"))});
    }
    for (const pugi::xml_node& item : root.child("Backpacks").children("Backpack")) {
        const auto model = reader.Model(item);
        catalog->lookBackpacks.push_back({reader.Id(item), reader.Part(item, model.get(), "Backpack", true)});
    }
    for (const pugi::xml_node& item : root.child("Props").children("Prop")) {
        const auto model = reader.Model(item);
        catalog->lookProps.push_back(
            {reader.Id(item), reader.Part(item, model.get(), "Prop", true),
             reader.Part(item, model.get(), "HandOverride", reader.Flag(item, "handOverride"))});
    }
    for (const pugi::xml_node& look : root.child("Looks").children("Look")) {
        catalog->predefinedLooks.push_back({look.attribute("id").value(), look.attribute("hatId").value(),
                                            look.attribute("faceId").value(), look.attribute("shoesId").value(),
                                            look.attribute("clothesId").value(), look.attribute("propId").value(),
                                            look.attribute("backpackId").value()});
    }
    // A broken item is logged and stays in its slot without a mesh: wearing it leaves that one slot bare, and
    // every other item still dresses.
    return catalog;
}

std::shared_ptr<OrrinOutfitCatalog> OrrinOutfitCatalog::Load(std::string_view path) {
    if (!engine::Assets::HasLoader<OrrinOutfitCatalog>()) RegisterLoader();
    auto catalog = engine::Assets::Load<OrrinOutfitCatalog>(path);
    if (!catalog && !engine::resources::Exists(path)) engine::LogError("#Inventory# no outfit catalogue {}", path);
    return catalog;
}

void OrrinOutfitCatalog::RegisterLoader() {
    engine::Assets::Register<OrrinOutfitCatalog>([](const std::string& path) -> std::shared_ptr<OrrinOutfitCatalog> {
        const auto text = engine::resources::ReadText(path, true);
        if (!text) return nullptr;
        return Parse(*text, path);
    });
}

Look OrrinOutfitCatalog::GetRandomLook() const {
    return Harrowfen::Utils::Utilities::GetRandom(predefinedLooks);
}

} // namespace brindlemoor
