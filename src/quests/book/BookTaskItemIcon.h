// Sits on a model that is photographed for a book entry: an avatar figure dressed in a look, or one wardrobe item
// shown by itself.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class OrrinOutfit;
class OrrinOutfitCatalog;

class BookTaskItemIcon : public engine::Component {
public:
    static void Describe(engine::Description<BookTaskItemIcon>& type);

    /// A figure wears the player's look with `data` (a look as JSON) over it; an item shows the wardrobe entry of
    /// its category with the id `data`.
    void SetData(const std::string& data);

private:
    engine::Ref<OrrinOutfit> outfit;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::MeshRenderer> submeshRenderer;
    std::shared_ptr<OrrinOutfitCatalog> closet;
    std::string category = "hat";
};

} // namespace brindlemoor
