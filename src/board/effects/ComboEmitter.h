// What a combo shows: flares that fly from the cells that made it to the new special, and a short praise text.
#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "board/effects/TargetFlare.h"
#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/Poolable.h"
#include "presentation/localization/L10n.h"

namespace engine {
class ClipPlayer;
class Label;
} // namespace engine

namespace brindlemoor {

class BoardTile;
class Localize;

/// A flare from one cell of a combo to the cell of its new special.
class ComboTargetFlare : public TargetFlare {
public:
    using Callback = std::function<void(ComboTargetFlare&)>;

    static void Describe(engine::Description<ComboTargetFlare>& type);
    ComboTargetFlare* Init(glm::vec3 origin, glm::vec3 target, Callback done);
    void Destroy() override;

protected:
    engine::Routine Flight() override;

private:
    Callback callback;
};

class ComboEmitter : public Harrowfen::Utils::Poolable {
public:
    using Callback = std::function<void(ComboEmitter&)>;

    static void Describe(engine::Description<ComboEmitter>& type);
    ComboEmitter* Init(BoardTile& comboTile, const std::vector<BoardTile*>& sources, int layer, Callback destroyed);
    void OnDestroyCTF(ComboTargetFlare& item);
    void Destroy() override;
    std::size_t FlareCount() const { return items.size(); }

private:
    static constexpr float LIFETIME_SECONDS = 5;

    engine::Routine GiveBack();
    std::vector<ComboTargetFlare*> items;
    Callback callbackDestroy;
};

class ComboNotification : public Harrowfen::Utils::Poolable {
public:
    static void Describe(engine::Description<ComboNotification>& type);
    ComboNotification* Init(BoardTile& tile);
    /// Called by the animation when it ends.
    void OnAnimationEnd();
    void Destroy() override;

private:
    engine::Ref<engine::ClipPlayer> animation;
    engine::Ref<Localize> text;
    /// The praise texts to choose from.
    std::vector<L10n> localizations;
};

} // namespace brindlemoor
