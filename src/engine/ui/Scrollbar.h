// Shows where a scroll view is.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

template <typename T>
class Description;
class RectTransform;

/// A handle inside its track: `value` (0..1) places it, `size` (0..1, the visible part of the content) sizes it.
class Scrollbar : public Component {
public:
    static void Describe(Description<Scrollbar>& type);

    float Value() const { return value; }
    void SetValue(float value);
    float Size() const { return size; }
    void SetSize(float value);
    bool Vertical() const { return vertical; }
    void SetVertical(bool value);

protected:
    void OnEnable() override { Place(); }

private:
    void Place();

    Ref<RectTransform> handle;
    float value = 0;
    float size = 0.2f;
    bool vertical = true;
};

} // namespace engine
