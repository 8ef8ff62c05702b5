// A small count on a button: hidden at 0, popping in with its clip when there is something to count.
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "foundation/utils/BaseBehaviour.h"

namespace engine {
class ClipPlayer;
class Label;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class BadgeCounter : public Harrowfen::Utils::BaseBehaviour {
public:
    static void Describe(engine::Description<BadgeCounter>& type);

    /// Hidden, its clip at rest.
    void Init();
    /// 0 or less hides the badge; more shows the number.
    void SetCount(std::int32_t count);

protected:
    void OnDisable() override;

private:
    void Rest();

    engine::Ref<engine::ClipPlayer> animator;
    engine::Ref<engine::Label> counter;
};

} // namespace brindlemoor
