// A booster on offer before a level: a tap picks a held booster for the level, or, with none held, buys a pack.
#pragma once

#include <vector>

#include "economy/resources/ResourceType.h"
#include "engine/core/Ref.h"
#include "foundation/utils/PoolableUI.h"

namespace engine {
class ClipPlayer;
class Image;
class Label;
class Node;
class ParticleSystem;
} // namespace engine

namespace brindlemoor {

class Resource;

class BoosterItem : public Harrowfen::Utils::PoolableUI {
public:
    static constexpr const char* CLIP_SELECTED = "BoosterSelected";
    static constexpr const char* CLIP_DESELECTED = "BoosterDeselected";

    static void Describe(engine::Description<BoosterItem>& type);

    /// Shows the booster as the `order`th of the row; a retry's purchases are reported as such.
    BoosterItem& Init(Resource& booster, int order, bool retry);
    void SetSelected(bool value, bool instant);
    void OnResourceChange();
    void OnClick();
    void AddBuyDialog();
    /// A copy made of this item (a tutorial's highlight) hands its taps to this one.
    void OnCloned(BoosterItem& clone);
    void Destroy() override;

    ResourceType GetResourceType() const;
    bool IsSelected() const { return selected; }
    float Delay() const { return delay; }

protected:
    void Update() override;

private:
    void ShowIcons();

    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> back;
    engine::Ref<engine::Image> backActive;
    engine::Ref<engine::ClipPlayer> animator;
    engine::Ref<engine::Label> textCount;
    engine::Ref<engine::Node> iconCount;
    engine::Ref<engine::Node> iconCheck;
    engine::Ref<engine::Node> iconBuy;
    std::vector<engine::Ref<engine::ParticleSystem>> activeParticles;
    float overallBoosterDelay = 0.3f;
    float differenceBoosterDelay = 0.1f;
    float timer = 0;
    float delay = 0;
    Resource* resource = nullptr;
    bool selected = false;
    bool isRetry = false;
    engine::Ref<BoosterItem> targetItem;
};

} // namespace brindlemoor
