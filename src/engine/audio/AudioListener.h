// Where the player hears from.
#pragma once

#include "engine/core/Description.h"
#include "engine/scene/Component.h"

namespace engine {

/// The ears of the scene, usually on the main camera: 3-D sounds are heard by their distance from its node and panned
/// by their side of it. The listener enabled last is the one that hears; without any, the listener stands at the origin
/// facing along z.
class AudioListener : public Component {
public:
    static void Describe(Description<AudioListener>& type);

    /// The listener that hears, or null.
    static AudioListener* Current();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
