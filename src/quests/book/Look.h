// An outfit of the avatar: the item worn in each of six slots.
#pragma once

#include <string>
#include <string_view>

namespace brindlemoor {

/// A slot left empty is not given: the accessors then answer the slot's bare item, and merging leaves it alone.
struct Look {
    /// The item of a slot that holds nothing.
    static constexpr std::string_view NONE = "none";

    /// Hat, face, prop and backpack "none", shoes "shoes", clothes "casual".
    static Look GetDefault();
    /// Reads a JSON object whose string members are named as the fields; a missing member leaves its field empty,
    /// and text that is not such an object gives a look with every field empty.
    static Look ParseJSON(std::string_view data);

    /// Puts on every slot that `other` gives, keeping this look's id, and answers the changed look.
    Look& OverrideWith(const Look& other);

    std::string HatId() const { return hatId.empty() ? std::string(NONE) : hatId; }
    std::string FaceId() const { return faceId.empty() ? std::string(NONE) : faceId; }
    std::string ShoesId() const { return shoesId.empty() ? "shoes" : shoesId; }
    std::string ClothesId() const { return clothesId.empty() ? "casual" : clothesId; }
    std::string PropId() const { return propId.empty() ? std::string(NONE) : propId; }
    std::string BackpackId() const { return backpackId.empty() ? std::string(NONE) : backpackId; }

    std::string ToString() const;

    bool operator==(const Look&) const = default;

    /// The name of a predefined look; only informative.
    std::string id;
    std::string hatId;
    std::string faceId;
    std::string shoesId;
    std::string clothesId;
    std::string propId;
    std::string backpackId;
};

} // namespace brindlemoor
