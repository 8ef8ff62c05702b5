// Keeps content clear of notches and rounded corners.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {

template <typename T>
class Description;

/// Anchors its rectangle to the part of its screen canvas that the device leaves clear, following every change of
/// the screen. Headers and close buttons go inside it; backgrounds stay outside.
class SafeArea : public Component {
public:
    static void Describe(Description<SafeArea>& type);

    /// Places the rectangle now.
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override;

private:
    std::uint64_t appliedVersion = 0;
};

} // namespace engine
