// Everything Orrin can wear, slot by slot, and the looks he may change into at random.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "quests/book/Look.h"

namespace engine {
class Material;
class Mesh;
struct Skin;
} // namespace engine

namespace brindlemoor {

/// One mesh of an item as its model holds it: drawn with its material, and, for what is worn on the body, skinned
/// over a copy of Orrin's joints (the same names and bind matrices as his), to be bound to his skeleton.
struct OutfitMesh {
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::Skin> skin;

    explicit operator bool() const { return mesh != nullptr; }
};

// The records of each slot. An entry without a mesh puts nothing on: a bare head, empty hands.
struct LookHat {
    std::string id;
    OutfitMesh mesh;
};
struct LookShoes {
    std::string id;
    OutfitMesh mesh;
    /// A second part, such as the bare feet in sandals; none for most shoes.
    OutfitMesh meshSub;
};
/// Faces are things worn on the face; the head itself keeps its skin.
struct LookFace {
    std::string id;
    OutfitMesh wear;
    bool beard = false;
    bool sideburns = false;
};
struct LookClothes {
    std::string id;
    OutfitMesh meshBody;
    /// Whether the sleeves show, and what they are.
    bool sleeves = false;
    OutfitMesh meshSleeves;
};
struct LookBackpack {
    std::string id;
    OutfitMesh mesh;
};
struct LookProp {
    std::string id;
    /// Made in the space of the palm's socket.
    OutfitMesh mesh;
    /// Hands that grip the prop, shown in place of the open hands while it is out; none for most props.
    OutfitMesh handOverride;
};

/// Read from content (models/characters/outfit/catalog.xml) and shared, read-only. The first entry of every slot
/// but the faces dresses ids that the slot lacks.
class OrrinOutfitCatalog {
public:
    static constexpr std::string_view PATH = "models/characters/outfit/catalog.xml";

    /// The catalogue at a resource path, read on first use and shared; null, logged with file and line, when the
    /// file is missing or is not a catalogue. An item that is wrong is logged and kept without its meshes.
    static std::shared_ptr<OrrinOutfitCatalog> Load(std::string_view path = PATH);
    static std::shared_ptr<OrrinOutfitCatalog> Parse(std::string_view text, std::string_view path);
    /// Lets content fields of this type load catalogues; done at start, again after an `Assets::Reset`.
    static void RegisterLoader();

    // The entry of an id; the slot's first entry when none matches (an empty id too), or null for an empty slot.
    const LookHat* GetHat(std::string_view id) const { return Find(lookHats, id, true); }
    const LookShoes* GetShoes(std::string_view id) const { return Find(lookShoes, id, true); }
    const LookBackpack* GetBackpacks(std::string_view id) const { return Find(lookBackpacks, id, true); }
    const LookClothes* GetClothes(std::string_view id) const { return Find(lookClothes, id, true); }
    const LookProp* GetProp(std::string_view id) const { return Find(lookProps, id, true); }
    /// The matching face, or null: faces have no fallback.
    const LookFace* GetFace(std::string_view id) const { return Find(lookFaces, id, false); }

    /// One of the predefined looks, each as likely; a look with every slot empty when there are none.
    Look GetRandomLook() const;
    int PredefinedLookCount() const { return static_cast<int>(predefinedLooks.size()); }

    std::vector<LookHat> lookHats;
    std::vector<LookFace> lookFaces;
    std::vector<LookClothes> lookClothes;
    std::vector<LookShoes> lookShoes;
    std::vector<LookBackpack> lookBackpacks;
    std::vector<LookProp> lookProps;
    std::vector<Look> predefinedLooks;

private:
    template <typename T>
    static const T* Find(const std::vector<T>& list, std::string_view id, bool fallback) {
        for (const T& entry : list)
            if (entry.id == id) return &entry;
        return fallback && !list.empty() ? &list.front() : nullptr;
    }
};

} // namespace brindlemoor
