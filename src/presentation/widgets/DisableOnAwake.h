// Content that code switches on later: its node starts switched off, whatever the content says.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
template <typename T>
class Description;
}

namespace brindlemoor {

class DisableOnAwake : public engine::Component {
public:
    static void Describe(engine::Description<DisableOnAwake>& type);

protected:
    void OnCreate() override;
};

} // namespace brindlemoor
