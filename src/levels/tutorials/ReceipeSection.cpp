/*
 * Fills one section of a recipe strip and times its entrance. Init first undoes what SetTerm may
 * have left from an earlier use, then shows a ready picture, a state's icon or an addition alone,
 * in that order of preference. SetTerm therefore has to follow Init, which would otherwise bring
 * the number back and hide the sign. The delayed start of the animation carries the section's node
 * as its id, by which Init and Destroy cancel it. The separator takes just the colours of its two
 * sides.
 */
#include "levels/tutorials/ReceipeSection.h"

#include <algorithm>
#include <string>

#include "engine/animation/ClipPlayer.h"
#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TAddition.h"
#include "levels/definition/TState.h"
#include "levels/tutorials/ReceipeTransition.h"

namespace brindlemoor {
namespace {

// Above a state's icon the addition sits high at its normal size; with no state to share the
// section with, it comes down 40 units and grows by half.
constexpr glm::vec2 ADDITION_OVER_STATE{0, 95};
constexpr glm::vec2 ADDITION_ALONE{0, 55};
constexpr float ADDITION_ALONE_SCALE = 1.5f;
// A picture stands under the section's number, or in the middle of a term of a sum, which has none.
constexpr glm::vec2 PICTURE_UNDER_NUMBER{0, 6};
constexpr glm::vec2 PICTURE_CENTRED{0, 25};

} // namespace

void ReceipeSection::Describe(engine::Description<ReceipeSection>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("check", &ReceipeSection::check);
    type.Field("text", &ReceipeSection::text);
    type.Field("icon", &ReceipeSection::icon);
    type.Field("iconAddition", &ReceipeSection::iconAddition);
    type.Field("image", &ReceipeSection::image);
    type.Field("rectAddition", &ReceipeSection::rectAddition);
    type.Field("back", &ReceipeSection::back);
    type.Field("grass", &ReceipeSection::grass);
    type.Field("layoutElement", &ReceipeSection::layoutElement);
    type.Field("item", &ReceipeSection::item);
    type.Field("animator", &ReceipeSection::animator);
    type.Field("sign", &ReceipeSection::sign);
}
ENGINE_REGISTER(ReceipeSection);

// `picture` wins over `state`, and with neither the addition stands alone. `id` counts from zero:
// it is shown one higher and also sets how late the section comes alive.
ReceipeSection& ReceipeSection::Init(int id, const TAddition* addition, const TState* state,
                                     std::shared_ptr<engine::Sprite> picture, bool final) {
    // Parts are optional, and one that isn't set is passed over.
    const auto show = [](auto& part, bool on) {
        if (part) part->GetNode().SetActive(on);
    };
    if (text) {
        text->SetText(std::to_string(id + 1));
        text->GetNode().SetActive(true);
    }
    if (sign) sign->GetNode().SetActive(false);
    PlacePicture(PICTURE_UNDER_NUMBER);
    if (icon) icon->SetPreserveAspect(true);
    show(image, false);
    show(grass, true);
    // The grass backdrop gives way to a ready picture but stays behind a state or a lone addition.
    if (picture) {
        show(grass, false);
        show(image, true);
        if (image) {
            image->SetSprite(std::move(picture));
            // The native size has to be set before FitPicture, which works out its scale from that
            // size.
            image->SetNativeSize();
            FitPicture(*image);
        }
        show(icon, false);
    } else if (state) {
        const GameData* rules = ReceipeRules();
        // Without rules there is no world id to build the fallback name from, so just the state's
        // own icon is tried.
        auto picture = rules ? StateIcon(*state, *rules) : Picture(state->icon);
        show(icon, picture != nullptr);
        if (icon) icon->SetSprite(std::move(picture));
        // Undoes the enlargement that a lone addition leaves on a reused section.
        if (iconAddition) iconAddition->GetNode().SetLocalScale(glm::vec3(1));
        if (rectAddition) rectAddition->SetAnchoredPosition(ADDITION_OVER_STATE);
    } else {
        show(icon, false);
        if (rectAddition) rectAddition->SetAnchoredPosition(ADDITION_ALONE);
        if (iconAddition) iconAddition->GetNode().SetLocalScale(glm::vec3(ADDITION_ALONE_SCALE));
    }
    // An addition rules out the check mark even when `final` is set, as the section then still
    // leads on to another state.
    if (addition) {
        show(check, false);
        show(rectAddition, true);
        if (iconAddition) iconAddition->SetSprite(Picture(addition->animation.GetSprite()));
    } else {
        show(check, final);
        show(rectAddition, false);
    }

    // A start still pending from an earlier Init would set the clip going too soon, so it is
    // cancelled before the section is stopped and timed anew.
    engine::Tween::KillId(&GetNode());
    if (engine::ClipPlayer* clips = animator.Get()) clips->Play(STATE_STOPPED);
    // Section 0 starts after 0.1 s, section 3 after 3 * 0.2 + 0.1 = 0.7 s.
    engine::Tween::DelayedCall(
        GetNode(), float(id) * APPEAR_STAGGER + APPEAR_DELAY,
        [this] {
            if (engine::ClipPlayer* clips = animator.Get()) clips->Play(STATE_DEFAULT);
        },
        true)
        .Id(&GetNode());
    return *this;
}

void ReceipeSection::FitPicture(engine::Image& picture) {
    // A picture drawn for the board is larger than a section: it keeps its shape and shrinks into its box, so that
    // it never crosses into the next section. A small one stays at its own size.
    engine::RectTransform& rect = picture.Transform();
    const engine::RectTransform* box = rect.ParentTransform();
    const glm::vec2 size = rect.SizeDelta();
    float scale = 1;
    // A picture or box that can't be measured leaves the scale at 1, and so does an empty picture
    // size, which would otherwise divide by zero.
    if (box && size.x > 0 && size.y > 0) {
        const glm::vec2 room = box->SizeDelta();
        // The tighter side decides: a 200 by 100 picture in a 100 by 80 box gets min(1, 0.5, 0.8)
        // = 0.5 and is shown at 100 by 50.
        scale = std::min({1.0f, room.x / size.x, room.y / size.y});
    }
    // Set even when it is 1, so that the scale of a former picture doesn't stay on a reused
    // section.
    picture.GetNode().SetLocalScale(glm::vec3(scale, scale, 1));
}

// Moves the box around the picture, not the picture itself, whose place inside the box is kept.
void ReceipeSection::PlacePicture(glm::vec2 position) {
    if (engine::RectTransform* box = image ? image->Transform().ParentTransform() : nullptr)
        box->SetAnchoredPosition(position);
}

void ReceipeSection::SetTerm(std::shared_ptr<engine::Sprite> picture) {
    if (text) text->GetNode().SetActive(false);
    PlacePicture(PICTURE_CENTRED);
    if (sign) {
        // The null test must come before the move below, which empties `picture`.
        sign->GetNode().SetActive(picture != nullptr);
        sign->SetSprite(std::move(picture));
    }
}

void ReceipeSection::SetColor(engine::Color color, engine::Color textColor) {
    if (back) back->SetColor(color);
    if (text) text->SetColor(textColor);
}

// Changes the width alone; the preferred height is read back and kept.
void ReceipeSection::SetPreferredWidth(float width) {
    if (engine::LayoutElement* layout = layoutElement.Get())
        layout->SetPreferredSize({width, layout->PreferredSize().y});
}

// Lets go of the sprites, so that a section waiting in the pool doesn't hold on to them, and
// cancels the delayed start, which captures `this`, before handing over to the base class.
void ReceipeSection::Destroy() {
    for (engine::Image* picture : {image.Get(), icon.Get(), iconAddition.Get(), sign.Get()})
        if (picture) picture->SetSprite(nullptr);
    engine::Tween::KillId(&GetNode());
    PoolableUI::Destroy();
}

void ReceipeSectionSeparator::Describe(engine::Description<ReceipeSectionSeparator>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("imageLeft", &ReceipeSectionSeparator::imageLeft);
    type.Field("imageRight", &ReceipeSectionSeparator::imageRight);
}
ENGINE_REGISTER(ReceipeSectionSeparator);

ReceipeSectionSeparator& ReceipeSectionSeparator::Init(engine::Color colorLeft, engine::Color colorRight) {
    if (imageLeft) imageLeft->SetColor(colorLeft);
    if (imageRight) imageRight->SetColor(colorRight);
    return *this;
}

} // namespace brindlemoor
