/*
 * Turns one data string into what a model wears. With an outfit figure wired in, the string is
 * parsed as a look and laid over the player's; otherwise the category decides which catalog list
 * the string is looked up in, and the found meshes go to the two renderers.
 */
#include "quests/book/BookTaskItemIcon.h"

#include "app/Controller.h"
#include "app/Model.h"
#include "engine/core/Description.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "quests/book/Look.h"
#include "quests/book/OrrinOutfit.h"
#include "quests/book/OrrinOutfitCatalog.h"

namespace brindlemoor {
namespace {

/// Puts one item's mesh on a renderer, or hides the renderer for an item without one.
void Show(engine::MeshRenderer* renderer, const OutfitMesh& part) {
    if (!renderer) return;
    renderer->GetNode().SetActive(static_cast<bool>(part));
    // An item without a mesh leaves here with its node inactive; the old mesh stays set on the
    // renderer but isn't shown.
    if (!part) return;
    renderer->SetMesh(part.mesh);
    renderer->SetMaterial(part.material);
}

} // namespace

void BookTaskItemIcon::Describe(engine::Description<BookTaskItemIcon>& type) {
    type.Field("outfit", &BookTaskItemIcon::outfit);
    type.Field("meshRenderer", &BookTaskItemIcon::meshRenderer);
    type.Field("submeshRenderer", &BookTaskItemIcon::submeshRenderer);
    type.Field("closet", &BookTaskItemIcon::closet);
    type.Field("category", &BookTaskItemIcon::category);
}
ENGINE_REGISTER(BookTaskItemIcon);

void BookTaskItemIcon::SetData(const std::string& data) {
    if (OrrinOutfit* figure = outfit.Get()) {
        // A copy: the photograph never changes what the player wears.
        const Model* model = Controller::Model();
        // The player's look goes in first and the parsed one over it, so the order decides which
        // wins. Without a save the default look is the base.
        Look look = model && model->GameSave() ? model->GameSave()->character : Look::GetDefault();
        look.OverrideWith(Look::ParseJSON(data));
        figure->SetLook(look);
        return;
    }
    if (!closet) return;
    // Shoes are the one category handled here with two meshes, so they fill both renderers and
    // return early.
    if (category == "shoes") {
        const LookShoes* shoes = closet->GetShoes(data);
        if (!shoes) return;
        Show(meshRenderer.Get(), shoes->mesh);
        Show(submeshRenderer.Get(), shoes->meshSub);
        return;
    }
    const OutfitMesh* part = nullptr;
    if (category == "hat") {
        if (const LookHat* hat = closet->GetHat(data)) part = &hat->mesh;
    } else if (category == "backpack") {
        if (const LookBackpack* backpack = closet->GetBackpacks(data)) part = &backpack->mesh;
    } else if (category == "prop") {
        if (const LookProp* prop = closet->GetProp(data)) part = &prop->mesh;
    }
    // An unknown id or category leaves both renderers as they were.
    if (!part) return;
    Show(meshRenderer.Get(), *part);
    // The empty part hides the second renderer, which would otherwise keep showing what it held.
    Show(submeshRenderer.Get(), {});
}

} // namespace brindlemoor
