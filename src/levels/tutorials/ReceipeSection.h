// One numbered step of a recipe strip: a state with the addition that leads on from it, an addition alone (what
// turns grass into the chain's first state), a picture of a fixed strip, or the last state with its check mark.
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "foundation/utils/PoolableUI.h"

namespace engine {
class ClipPlayer;
class Image;
class Label;
class LayoutElement;
class Node;
class RectTransform;
struct Sprite;
} // namespace engine

namespace brindlemoor {

class TAddition;
class TState;

class ReceipeSection : public Harrowfen::Utils::PoolableUI {
public:
    static constexpr const char* STATE_STOPPED = "Stopped";
    static constexpr const char* STATE_DEFAULT = "Default";
    /// Sections come alive one after another.
    static constexpr float APPEAR_STAGGER = 0.2f;
    static constexpr float APPEAR_DELAY = 0.1f;

    static void Describe(engine::Description<ReceipeSection>& type);

    ReceipeSection& Init(int id, const TAddition* addition, const TState* state, std::shared_ptr<engine::Sprite> image,
                         bool final);
    /// Makes the section a term of a sum: no number, and `sign` (none for the first term) on its join with the
    /// section before.
    void SetTerm(std::shared_ptr<engine::Sprite> sign);
    void SetColor(engine::Color color, engine::Color textColor);
    void SetPreferredWidth(float width);
    void Destroy() override;

private:
    static void FitPicture(engine::Image& picture);
    void PlacePicture(glm::vec2 position);

    engine::Ref<engine::Image> check;
    engine::Ref<engine::Label> text;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> iconAddition;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::RectTransform> rectAddition;
    engine::Ref<engine::Image> back;
    engine::Ref<engine::Image> grass;
    engine::Ref<engine::LayoutElement> layoutElement;
    engine::Ref<engine::Node> item;
    engine::Ref<engine::ClipPlayer> animator;
    engine::Ref<engine::Image> sign;
};

/// The join between two sections, or the margin at either end of the strip.
class ReceipeSectionSeparator : public Harrowfen::Utils::PoolableUI {
public:
    static void Describe(engine::Description<ReceipeSectionSeparator>& type);

    ReceipeSectionSeparator& Init(engine::Color colorLeft, engine::Color colorRight);

private:
    engine::Ref<engine::Image> imageLeft;
    engine::Ref<engine::Image> imageRight;
};

} // namespace brindlemoor
