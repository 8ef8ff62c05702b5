/*
 * Turns an icon description into a sprite, either loaded as an asset or photographed from pooled
 * models. For a photograph the models are spawned under the snapshot holder, posed, rendered and
 * given back, and the resulting texture travels with the sprite. When nothing could be made the
 * sprite stays null, which callers must test.
 */
#include "quests/book/BookIconPicture.h"

#include <vector>

#include "engine/core/Assets.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "foundation/utils/IPoolable.h"
#include "foundation/utils/Pooler.h"
#include "quests/book/BookTaskItemIcon.h"
#include "quests/quests/BookIcon.h"
#include "quests/story/SnapshotFactory.h"

namespace brindlemoor {

BookIconPicture BookIconPicture::Take(const BookIcon& icon) {
    BookIconPicture picture;
    switch (icon.type) {
        case BookIcon::Type::IMAGE:
            if (!icon.content.empty()) picture.sprite = engine::Assets::Load<engine::Sprite>(icon.content);
            break;
        case BookIcon::Type::PREFAB: {
            engine::Node* holder = SnapshotFactory::Holder();
            if (!icon.models || icon.models->empty() || !holder) break;
            // The models stand under the camera's holder only for the photograph, for the book's entries and the
            // logbook's choices alike; a model no pool holds is left out.
            std::vector<Harrowfen::Utils::IPoolable*> poolables;
            for (const BookIcon::Model& model : *icon.models) {
                auto* made = Harrowfen::Utils::Pooler::Spawn(model.id, holder);
                if (!made) continue;
                engine::Node& node = made->SceneObject();
                // The whole pose is set on each spawn, since a pooled model may still carry the
                // one from its last use.
                node.SetLocalScale(model.scale);
                node.SetLocalPosition(model.offset);
                node.SetLocalRotation(model.rotation);
                if (auto* shown = node.GetComponent<BookTaskItemIcon>()) shown->SetData(model.data);
                poolables.push_back(made);
            }
            std::shared_ptr<engine::RenderTexture> taken = SnapshotFactory::Snapshot(
                glm::vec2(SNAPSHOT_PIXELS), icon.viewOffset, icon.viewRotation, nullptr, icon.cache);
            // The models go back only after the snapshot call, which needs them standing, and they
            // go back even when it gives no texture.
            for (Harrowfen::Utils::IPoolable* model : poolables) model->Destroy();
            if (taken) {
                picture.sprite = engine::Sprite::FromTexture(taken->ColorTexture());
                picture.snapshot = std::move(taken);
            }
            break;
        }
        case BookIcon::Type::NONE: break;
    }
    return picture;
}

} // namespace brindlemoor
