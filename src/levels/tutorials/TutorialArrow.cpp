/*
 * Lays dots and a head along a line and animates them in, along and out. Init builds the dots and
 * ends in Show, which pops them in order and starts the wave once the head has arrived. Update
 * then drives the scales until Hide or Destroy clears `wobble`. The dots are copies made for one
 * use and destroyed with it, while the head belongs to the arrow and is merely hidden.
 */
#include "levels/tutorials/TutorialArrow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace brindlemoor {
namespace {

void Place(engine::Node& node, glm::vec2 at, float degrees) {
    if (engine::RectTransform* rect = engine::RectTransform::Of(node)) rect->SetAnchoredPosition(at);
    node.SetLocalEulerAngles({0, 0, degrees});
}

// The fade runs on the image and the scale on its node, so both targets are cleared of older
// tweens that would fight the new ones. The part is active at once but stays unseen until `delay`
// has passed.
void Pop(engine::Image& image, float opacity, float delay) {
    engine::Node& node = image.GetNode();
    node.SetActive(true);
    engine::Tween::KillTarget(image);
    engine::Tween::KillTarget(node);
    node.SetLocalScale(glm::vec3(0));
    image.SetColor({1, 1, 1, 0});
    engine::Tween::Fade(image, opacity, TutorialArrow::POP_SECONDS).Delay(delay).Unscaled();
    engine::Tween::Scale(node, 1, TutorialArrow::POP_SECONDS).Ease(engine::Ease::OUT_BACK).Delay(delay).Unscaled();
}

} // namespace

void TutorialArrow::Describe(engine::Description<TutorialArrow>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("protoTile", &TutorialArrow::protoTile);
    type.Field("head", &TutorialArrow::head);
    type.Field("wobbleOffset", &TutorialArrow::wobbleOffset);
    type.Field("wobbleSpeed", &TutorialArrow::wobbleSpeed);
    type.Field("wobbleAmplitude", &TutorialArrow::wobbleAmplitude);
    type.Field("opacity", &TutorialArrow::opacity);
}
ENGINE_REGISTER(TutorialArrow);

engine::Image* TutorialArrow::Head() const {
    return head.Get();
}

// Appends to `tiles`, which Destroy empties, so Destroy belongs between two uses.
TutorialArrow& TutorialArrow::Init(glm::vec2 from, glm::vec2 to, float delay) {
    wobble = false;
    wobbleVal = 0;
    if (engine::RectTransform* rect = rectTransform()) rect->Stretch();
    const float distance = glm::distance(from, to);
    // The head's length is taken off first: a distance of 300 leaves 195, and 195 / 32 rounds down
    // to 6 dots. Below 137 there is no room for one.
    const int count = static_cast<int>(std::floor((distance - headSize) / DOT_SPACING));
    // The quarter turn is for art that points up: a target straight above gives 0 degrees, one to
    // the right gives -90.
    const float degrees = static_cast<float>(std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi) - 90;
    if (count >= 1 && protoTile) {
        for (int i = 0; i < count; ++i) {
            engine::Node* copy = engine::Scenes::Instantiate(*protoTile, &GetNode());
            auto* dot = copy ? copy->GetComponent<engine::Image>() : nullptr;
            if (!dot) continue;
            // The rest left by rounding down is spread over the gaps: 195 / 6 puts the dots 32.5
            // apart, at 0, 32.5 and on to 162.5. Having at least one dot means `distance` is well
            // above zero, so the division below holds.
            const float along = float(i) * (distance - headSize) / float(count);
            Place(*copy, from + (to - from) * (along / distance), degrees);
            copy->SetActive(false);
            copy->SetLocalScale(glm::vec3(0));
            dot->SetColor({1, 1, 1, 0});
            tiles.push_back(dot);
        }
    }
    if (engine::Image* arrowHead = head.Get()) {
        // The head is placed its own length short of `to`, at 195 of 300. When the points are
        // closer than that it stays at `from`, which also avoids dividing by a zero distance.
        const glm::vec2 at = distance <= headSize ? from : to + (from - to) * (headSize / distance);
        Place(arrowHead->GetNode(), at, degrees);
        // The copies were added after the head, so it is moved behind them in the sibling order.
        arrowHead->GetNode().SetAsLastSibling();
        arrowHead->GetNode().SetActive(false);
    }
    Show(delay);
    return *this;
}

// Can be called again after Hide, since the dots are kept until Destroy.
void TutorialArrow::Show(float delay) {
    wobble = false;
    for (std::size_t i = 0; i < tiles.size(); ++i) Pop(*tiles[i], opacity, float(i) * POP_STAGGER + delay);
    if (engine::Image* arrowHead = head.Get()) {
        Pop(*arrowHead, opacity, float(tiles.size()) * POP_STAGGER + delay);
        // The wave waits for the head's pop to end, because Update writes the same scales as the
        // pop tweens. With 6 dots and no delay the head starts at 0.6 s and the wave at 0.9 s.
        // Without a head the wave doesn't start.
        engine::Tween::DelayedCall(
            *this, float(tiles.size()) * POP_STAGGER + delay + POP_SECONDS, [this] { wobble = true; }, true);
    }
}

void TutorialArrow::Hide(float delay) {
    wobble = false;
    // Cancels a wave start that is still pending, which would set `wobble` again during the fade.
    engine::Tween::KillTarget(*this);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        engine::Tween::KillTarget(*tiles[i]);
        engine::Tween::Fade(*tiles[i], 0, HIDE_SECONDS).Delay(float(i) * HIDE_STAGGER + delay).Unscaled();
    }
    if (engine::Image* arrowHead = head.Get()) {
        engine::Tween::KillTarget(*arrowHead);
        engine::Tween::Fade(*arrowHead, 0, HIDE_SECONDS)
            .Delay(float(tiles.size()) * HIDE_STAGGER + delay)
            .Unscaled()
            .OnComplete([this] { wobbleVal = 0; });
    }
}

void TutorialArrow::Update() {
    if (!wobble) return;
    const auto wave = [this](std::size_t i) {
        // The lower half of the sine is cut off, so with the default amplitude a part swells from
        // 1 to 1.2 and rests at 1 in between. Each part lags the one before it by `wobbleOffset`,
        // which carries the swell towards the head.
        return 1 + std::clamp(std::sin(wobbleVal - wobbleOffset * float(i)), 0.0f, 1.0f) * wobbleAmplitude;
    };
    for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i]->GetNode().SetLocalScale(glm::vec3(wave(i)));
    if (head) head->GetNode().SetLocalScale(glm::vec3(wave(tiles.size())));
    // Wrapping at a full turn keeps the phase small without a jump, as the sine repeats there.
    wobbleVal = std::fmod(wobbleVal + wobbleSpeed, 2 * std::numbers::pi_v<float>);
}

void TutorialArrow::Destroy() {
    wobble = false;
    engine::Tween::KillTarget(*this);
    if (engine::Image* arrowHead = head.Get()) {
        engine::Tween::KillTarget(*arrowHead);
        engine::Tween::KillTarget(arrowHead->GetNode());
        arrowHead->GetNode().SetActive(false);
    }
    // Tweens go before the nodes they write to, and the list is cleared afterwards because its raw
    // pointers no longer lead to live dots.
    for (engine::Image* dot : tiles) {
        engine::Tween::KillTarget(*dot);
        engine::Tween::KillTarget(dot->GetNode());
        dot->GetNode().Destroy();
    }
    tiles.clear();
    PoolableUI::Destroy();
}

} // namespace brindlemoor
