// The world's play button, showing the level to be played; a tutorial's lifted copy of it shows the same number.
#pragma once

#include "engine/core/Ref.h"
#include "foundation/utils/BaseBehaviour.h"

namespace engine {
class Node;
}

namespace brindlemoor {

class Localize;

class ButtonPlay : public Harrowfen::Utils::BaseBehaviour {
public:
    static void Describe(engine::Description<ButtonPlay>& type);

    void OnCloned(engine::Node* clone);

private:
    engine::Ref<Localize> text;
};

} // namespace brindlemoor
