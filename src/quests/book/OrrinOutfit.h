// Dresses a model of Orrin in a look: the walking avatar, the portrait that talks, the book's pictures.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "quests/book/Look.h"

namespace engine {
template <typename T>
class Description;
class Mesh;
class MeshRenderer;
class Node;
class Shader;
class Skeleton;
class SkinnedMeshRenderer;
struct Skin;
} // namespace engine

namespace brindlemoor {

class OrrinOutfitCatalog;
struct OutfitMesh;

/// Sits beside a model of Orrin's rig (the model made below its node) and finds its parts there by name: the body's
/// `ClothesBody`, `Sleeves`, `Shoes`, `ShoesSub`, `Backpack`, `FaceWear`, `FaceBeard`, `FaceSideburns`, `Hands` and
/// `HandsFist`, `Hair` and `HairHat`, and the `Hat` and `Prop` under their sockets. Each slot of a look is looked
/// up in the catalogue (`closet`) and its meshes put on those parts, the worn ones bound to the model's skeleton.
class OrrinOutfit : public engine::Component {
public:
    static void Describe(engine::Description<OrrinOutfit>& type);

    /// Keeps the look as given, then, with a catalogue, dresses every slot and raises OnUpdate. Only the prop goes
    /// through its accessor; an empty hat, shoes, clothes or backpack dresses the slot's first entry.
    void SetLook(const Look& value);
    const Look& CurrentLook() const { return look; }
    void UpdateLook() { SetLook(look); }
    /// A predefined look of the catalogue, not put on.
    Look GetRandomLook() const;

    /// Takes `id` ("none" for an empty one) into the hands; without `force` only while they are empty.
    void PropShow(const std::string& id, bool force = false);
    /// Empties the hands when they hold `id`.
    void PropHide(const std::string& id);

    /// The hand poses the avatar swaps between: the open hands first, then the fists it runs with.
    const std::vector<std::shared_ptr<engine::Mesh>>& HandsMeshes();
    /// Shows one of the hand poses, unless a prop's own grip has taken the hands.
    void SetHands(int pose);

    const std::shared_ptr<OrrinOutfitCatalog>& Closet() const { return closet; }
    void SetCloset(std::shared_ptr<OrrinOutfitCatalog> value) { closet = std::move(value); }

    engine::Event<> OnUpdate;

protected:
    void OnDestroy() override;

private:
    /// Finds the model's parts; false, logged once, while the model lacks its skeleton.
    bool Bind();
    void Wear(engine::SkinnedMeshRenderer* renderer, const OutfitMesh& part);
    engine::SkinnedMeshRenderer* Skinned(engine::Node* node);
    engine::MeshRenderer* Plain(engine::Node* node);
    void UpdateMaterials();

    std::shared_ptr<OrrinOutfitCatalog> closet;
    /// Only the wardrobe's mannequin gives its parts materials of their own, drawn by `dialogShader`, and sets
    /// whether they cast and receive shadows.
    bool isManequin = false;
    std::shared_ptr<engine::Shader> dialogShader;
    bool shadows = true;

    Look look;
    engine::Ref<engine::Skeleton> skeleton;
    engine::Ref<engine::SkinnedMeshRenderer> shoes, shoesSub, clothesBody, hands, sleeves, backpack, faceWear;
    engine::Ref<engine::MeshRenderer> propRenderer, hatRenderer;
    engine::Ref<engine::Node> hair, hairHat, faceBeard, faceSideburns;
    std::vector<std::shared_ptr<engine::Mesh>> handsMeshes;
    std::shared_ptr<engine::Skin> handsSkin;
    std::shared_ptr<engine::Skin> handsMeshSkin;
    bool handsOverridden = false;
    bool bindFailed = false;
};

} // namespace brindlemoor
