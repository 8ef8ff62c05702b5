// The white flash of a photo taken in the world, laid over the camera's view.
#pragma once

#include "engine/core/Description.h"
#include "engine/scene/Component.h"

namespace brindlemoor {

class PhotoEffect : public engine::Component {
public:
    static void Describe(engine::Description<PhotoEffect>& type);

    /// Starts the flash after `delay` seconds; false when it cannot be shown.
    bool Init(float delay);
};

} // namespace brindlemoor
