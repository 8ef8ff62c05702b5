/*
 * Plays a looping demonstration of a hand carrying a tile from a world point to a place in the
 * view. Init builds the sequence paused and Show sets it going after a delay. Rest stops and hides
 * it, and Resume builds it afresh from the remembered ends, so the gesture starts over instead of
 * going on from where it stopped.
 */
#include "levels/tutorials/TutorialHand.h"

#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace brindlemoor {

void TutorialHand::Describe(engine::Description<TutorialHand>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("holder", &TutorialHand::holder);
    type.Field("hand", &TutorialHand::hand);
    type.Field("tile", &TutorialHand::tile);
    type.Field("picture", &TutorialHand::picture);
}
ENGINE_REGISTER(TutorialHand);

TutorialHand& TutorialHand::Init(glm::vec3 fromWorld, glm::vec2 to, float delay) {
    if (engine::RectTransform* rect = rectTransform()) rect->Stretch();
    engine::RectTransform* carrier = holder.Get();
    engine::Image* finger = hand.Get();
    engine::Image* carried = tile.Get();
    // The gesture needs all three parts; without one nothing is built and the ends are not
    // remembered.
    if (!carrier || !finger || !carried) return *this;
    // Kept for Resume. The two are in different spaces: the start is a world point, the target an
    // anchored position.
    from = fromWorld;
    target = to;
    carrier->GetNode().SetActive(false);
    // Init also runs through Resume, when the former sequence still exists and would move the same
    // nodes.
    handSequence.Kill();
    // The target's world point, which the holder moves to in world space like its start.
    const glm::vec3 toWorld = [&] {
        // Measured by putting the holder on the target for a moment, reading its world position
        // and putting it back.
        const glm::vec2 before = carrier->AnchoredPosition();
        carrier->SetAnchoredPosition(to);
        const glm::vec3 world = carrier->GetNode().Position();
        carrier->SetAnchoredPosition(before);
        return world;
    }();
    engine::Node& holderNode = carrier->GetNode();
    engine::Node& handNode = finger->GetNode();
    engine::Node& tileNode = carried->GetNode();
    handSequence = engine::Tween::MakeSequence(*this);
    // One pass takes 3.6 s before LOOP_SPEED is applied: the hand appears by 0.3, lifts by 0.8,
    // the tile pops in by 1.3, the move ends at 2.3, the release at 2.6, and a second of rest
    // follows.
    handSequence
        .AppendCallback([&holderNode, &handNode, &tileNode, finger, fromWorld] {
            // Sets the opening pose again for each pass, since the last one ended with the hand
            // faded out and the holder at the target.
            holderNode.SetActive(true);
            finger->SetColor({1, 1, 1, 0});
            handNode.SetLocalScale(glm::vec3(PRESSED_SCALE));
            holderNode.SetPosition(fromWorld);
            tileNode.SetLocalScale(glm::vec3(0));
        })
        .AppendInterval(0.1f)
        .Append(engine::Tween::Fade(*finger, 1, 0.2f))
        .Append(engine::Tween::Scale(handNode, 1, 0.5f))
        .Append(engine::Tween::Scale(tileNode, 1, 0.5f).Ease(engine::Ease::OUT_BACK))
        .Append(engine::Tween::Move(holderNode, toWorld, 1))
        .Append(engine::Tween::Scale(handNode, PRESSED_SCALE, 0.3f))
        .Join(engine::Tween::Scale(tileNode, 0, 0.3f))
        .Insert(2.4f, engine::Tween::Fade(*finger, 0, 0.2f))
        .AppendInterval(1)
        .Speed(LOOP_SPEED)
        .Loops(-1)
        .Pause();
    Show(delay);
    return *this;
}

// A null sprite hides the picture. Visibility is settled before the move, which empties `sprite`.
void TutorialHand::Carry(std::shared_ptr<engine::Sprite> sprite) {
    engine::Image* shown = picture.Get();
    if (!shown) return;
    shown->GetNode().SetActive(sprite != nullptr);
    shown->SetSprite(std::move(sprite));
    shown->SetPreserveAspect(true);
}

void TutorialHand::Show(float delay) {
    // The call is bound to the node, so Rest and Destroy can cancel a start that is still waiting.
    engine::Tween::DelayedCall(GetNode(), delay, [this] { handSequence.Play(); }, true);
}

// The waiting start is cancelled first, or it would play the sequence again after the pause.
void TutorialHand::Rest() {
    engine::Tween::KillTarget(GetNode());
    handSequence.Pause();
    if (holder) holder->GetNode().SetActive(false);
}

void TutorialHand::Resume(float delay) {
    Init(from, target, delay);
}

// The sequence and the waiting start both act on this hand's parts, so they end before it returns
// to the pool, and the carried picture is dropped with them.
void TutorialHand::Destroy() {
    handSequence.Kill();
    handSequence = {};
    engine::Tween::KillTarget(GetNode());
    if (holder) holder->GetNode().SetActive(false);
    Carry(nullptr);
    PoolableUI::Destroy();
}

} // namespace brindlemoor
