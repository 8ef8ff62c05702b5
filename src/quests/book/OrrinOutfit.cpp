/*
 * Dresses a rigged model by swapping meshes and materials on its parts. Bind finds the parts on
 * first need and keeps them, together with the skeleton that skinned meshes are bound to. SetLook
 * then goes through the slots, taking each entry from the catalogue, relights the parts if this is
 * a mannequin and raises OnUpdate. PropShow and PropHide change only the prop's id and put the
 * whole look on again. The clothes must be handled before the prop, because they reset the hands
 * that a prop's grip may then take over.
 */
#include "quests/book/OrrinOutfit.h"

#include <algorithm>

#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Skeleton.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Node.h"
#include "quests/book/OrrinOutfitCatalog.h"

namespace brindlemoor {

namespace {

// Searches depth first: a child is tested, then everything below it, before its next sibling, and
// the first match wins. The starting node itself is not tested.
engine::Node* FindBelow(engine::Node& node, std::string_view name) {
    for (const auto& child : node.Children()) {
        if (child->Name() == name) return child.get();
        if (engine::Node* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

// How the wardrobe's mannequin is lit in its dialog: a soft ambient, full sun, a little shine, and nothing clipped
// away but what lies below its feet.
constexpr float MANNEQUIN_AMBIENT = 0.65f;
constexpr float MANNEQUIN_DIFFUSE = 1;
constexpr float MANNEQUIN_SHININESS = 2;
constexpr float MANNEQUIN_CLIP_Y = -0.01f;

void Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

} // namespace

void OrrinOutfit::Describe(engine::Description<OrrinOutfit>& type) {
    type.Field("closet", &OrrinOutfit::closet);
    type.Field("isManequin", &OrrinOutfit::isManequin);
    type.Field("shadows", &OrrinOutfit::shadows);
    type.Field("dialogShader", &OrrinOutfit::dialogShader);
}
ENGINE_REGISTER(OrrinOutfit);

// Uses the renderer already on the node or adds one. A missing node gives null, which leaves the
// part's reference empty, and the dressing code then passes over that part.
engine::SkinnedMeshRenderer* OrrinOutfit::Skinned(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* renderer = node->GetComponent<engine::SkinnedMeshRenderer>()) return renderer;
    return &node->AddComponent<engine::SkinnedMeshRenderer>();
}

engine::MeshRenderer* OrrinOutfit::Plain(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* renderer = node->GetComponent<engine::MeshRenderer>()) return renderer;
    return &node->AddComponent<engine::MeshRenderer>();
}

bool OrrinOutfit::Bind() {
    // Success is remembered, failure is not: each call without a skeleton searches again, so a
    // model that arrives later is still found.
    if (skeleton) return true;
    auto* found = GetNode().GetComponentInChildren<engine::Skeleton>(true);
    if (!found) {
        if (!std::exchange(bindFailed, true)) engine::LogWarning("#Inventory# {} has no rig to dress", Name());
        return false;
    }
    skeleton = found;
    engine::Node& body = found->GetNode();
    const auto part = [&](std::string_view name) { return body.FindChild(name); };
    shoes = Skinned(part("Shoes"));
    shoesSub = Skinned(part("ShoesSub"));
    clothesBody = Skinned(part("ClothesBody"));
    sleeves = Skinned(part("Sleeves"));
    backpack = Skinned(part("Backpack"));
    faceWear = Skinned(part("FaceWear"));
    hands = Skinned(part("Hands"));
    hatRenderer = Plain(FindBelow(body, "Hat"));
    propRenderer = Plain(FindBelow(body, "Prop"));
    hair = part("Hair");
    hairHat = part("HairHat");
    faceBeard = part("FaceBeard");
    faceSideburns = part("FaceSideburns");
    handsMeshes.clear();
    if (hands) {
        // The model's own skin is kept before any look touches the hands, so that SetHands can
        // restore it after a prop has brought another.
        handsSkin = hands->GetSkin();
        handsMeshes.push_back(hands->GetMesh());
    }
    // The fists are a pose of the hands, put on the hands' renderer when they are wanted.
    if (engine::Node* fist = part("HandsFist")) {
        if (auto* renderer = fist->GetComponent<engine::SkinnedMeshRenderer>())
            handsMeshes.push_back(renderer->GetMesh());
        fist->SetActive(false);
    }
    return true;
}

const std::vector<std::shared_ptr<engine::Mesh>>& OrrinOutfit::HandsMeshes() {
    Bind();
    return handsMeshes;
}

void OrrinOutfit::SetHands(int pose) {
    // A pose asked for while a prop has the hands is dropped, not stored for later.
    if (!Bind() || !hands || handsMeshes.empty() || handsOverridden) return;
    // Out-of-range poses go to the nearest one: with two meshes, 5 shows the second and -3 the
    // first.
    hands->SetMesh(handsMeshes[static_cast<std::size_t>(std::clamp(pose, 0, int(handsMeshes.size()) - 1))]);
    hands->GetNode().SetActive(true);
    if (hands->GetSkin() != handsSkin) {
        hands->SetSkin(handsSkin);
        hands->Bind(*skeleton);
    }
}

void OrrinOutfit::Wear(engine::SkinnedMeshRenderer* renderer, const OutfitMesh& part) {
    if (!renderer) return;
    // An empty part only hides its node; the mesh and material it last wore stay on the renderer,
    // unseen.
    renderer->GetNode().SetActive(static_cast<bool>(part));
    if (!part) return;
    renderer->SetMesh(part.mesh);
    renderer->SetMaterial(part.material);
    // Binding is repeated only when the skin really changes; a part without a skin keeps the
    // present one.
    if (part.skin && renderer->GetSkin() != part.skin) {
        renderer->SetSkin(part.skin);
        renderer->Bind(*skeleton);
    }
}

void OrrinOutfit::SetLook(const Look& value) {
    // Stored before the check, so a look given ahead of the catalogue or the model can be put on
    // later through UpdateLook.
    look = value;
    if (!closet || !Bind()) return;

    // Here and in the slots below, an id without an entry leaves the parts as they were.
    if (const LookShoes* entry = closet->GetShoes(look.shoesId)) {
        Wear(shoes.Get(), entry->mesh);
        Wear(shoesSub.Get(), entry->meshSub);
    }
    if (const LookBackpack* entry = closet->GetBackpacks(look.backpackId)) Wear(backpack.Get(), entry->mesh);
    if (const LookClothes* entry = closet->GetClothes(look.clothesId)) {
        // The flag must be cleared first, since SetHands refuses while it is set. The prop's slot
        // below can then claim the hands again.
        handsOverridden = false;
        SetHands(0);
        Wear(clothesBody.Get(), entry->meshBody);
        Wear(sleeves.Get(), entry->sleeves ? entry->meshSleeves : OutfitMesh{});
    }
    if (const LookHat* entry = closet->GetHat(look.hatId)) {
        if (hatRenderer) {
            hatRenderer->SetMesh(entry->mesh.mesh);
            hatRenderer->SetMaterial(entry->mesh.material);
            hatRenderer->GetNode().SetActive(static_cast<bool>(entry->mesh));
        }
        // The two hair parts take turns: a hat shows the one made for wearing under it and hides
        // the full hair, and a bare head does the reverse.
        Show(hairHat.Get(), static_cast<bool>(entry->mesh));
        Show(hair.Get(), !entry->mesh);
    }
    if (const LookProp* entry = closet->GetProp(look.PropId())) {
        if (propRenderer) {
            propRenderer->SetMesh(entry->mesh.mesh);
            propRenderer->SetMaterial(entry->mesh.material);
            propRenderer->GetNode().SetActive(static_cast<bool>(entry->mesh));
        }
        if (entry->handOverride && hands) {
            Wear(hands.Get(), entry->handOverride);
            // From here SetHands does nothing until a later SetLook finds its clothes and clears
            // the flag.
            handsOverridden = true;
        }
    }
    if (const LookFace* entry = closet->GetFace(look.faceId)) {
        Wear(faceWear.Get(), entry->wear);
        Show(faceBeard.Get(), entry->beard);
        Show(faceSideburns.Get(), entry->sideburns);
    }
    // This has to follow the dressing, which puts the catalogue's shared materials on the parts
    // and would otherwise replace the mannequin's own copies.
    UpdateMaterials();
    OnUpdate.Raise();
}

void OrrinOutfit::UpdateMaterials() {
    if (!isManequin) return;
    std::vector<engine::MeshRenderer*> renderers;
    GetNode().GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* renderer : renderers) {
        renderer->SetCastShadows(shadows);
        renderer->SetReceiveShadows(shadows);
        // Each part takes its own copy of its material, lit as the dialog's shader lights it, so that the
        // mannequin's look never changes the world's Orrin.
        if (const auto& shared = renderer->GetMaterial()) {
            auto own = shared->Copy();
            if (dialogShader) own->SetShader(dialogShader);
            renderer->SetMaterial(std::move(own));
        }
        renderer->SetMaterialFloat("_Ambient", MANNEQUIN_AMBIENT);
        renderer->SetMaterialFloat("_Diffuse", MANNEQUIN_DIFFUSE);
        renderer->SetMaterialFloat("_Shininess", MANNEQUIN_SHININESS);
        renderer->SetMaterialFloat("_ClipY", MANNEQUIN_CLIP_Y);
    }
}

Look OrrinOutfit::GetRandomLook() const {
    return closet ? closet->GetRandomLook() : Look{};
}

void OrrinOutfit::PropShow(const std::string& id, bool force) {
    if (!force && look.PropId() != Look::NONE) return;
    const std::string prop = id.empty() ? std::string(Look::NONE) : id;
    // The id is checked before the look is changed, so an unknown prop leaves both the look and
    // the model as they are.
    if (closet && closet->GetProp(prop)) {
        look.propId = prop;
        UpdateLook();
    }
}

void OrrinOutfit::PropHide(const std::string& id) {
    // Hiding goes by id, so a late call cannot remove a newer prop: hiding "cup" while "map" is
    // held does nothing.
    if (look.PropId() != id) return;
    look.propId = Look::NONE;
    UpdateLook();
}

void OrrinOutfit::OnDestroy() {
    OnUpdate.RemoveAll();
}

} // namespace brindlemoor
