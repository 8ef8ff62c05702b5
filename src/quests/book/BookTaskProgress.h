// The bar of a book entry: how far a group of tasks, or a place of the world, has come, as "3/5" and a fill.
#pragma once

#include <string>

#include "engine/animation/Tween.h"
#include "engine/core/Ref.h"
#include "foundation/utils/BaseBehaviour.h"

namespace engine {
class Label;
class RectTransform;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class BookTaskProgress : public Harrowfen::Utils::BaseBehaviour {
public:
    static void Describe(engine::Description<BookTaskProgress>& type);

    /// The value is held to 0..max; an animation of 0 seconds or less fills at once. A maximum of 0 shows empty.
    void SetProgress(int value, int valueMax, float animationTime, float delay);
    void Destroy();

    int Value() const { return value; }
    int ValueMax() const { return valueMax; }
    /// The share the bar is heading for.
    float Fill() const;

protected:
    void OnDisable() override;

private:
    std::string textFormat = "{0}/{1}";
    engine::Ref<engine::Label> text;
    engine::Ref<engine::RectTransform> bar;
    int value = 0;
    int valueMax = 0;
    engine::Tween barTween;
};

} // namespace brindlemoor
