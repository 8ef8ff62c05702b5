#include "levels/tutorials/Typewriter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Label.h"

namespace brindlemoor::Typewriter {

engine::Routine Type(engine::Label& label, float& typed, float delay, float speed) {
    typed = 0;
    label.SetMaxVisibleCharacters(0);
    // The wait before typing runs on real time, as every tutorial item's delay does.
    if (delay > 0) co_await engine::SecondsUnscaled{delay};
    const int total = static_cast<int>(label.Layout().CharacterCount());
    while (label.MaxVisibleCharacters() < total) {
        co_await engine::NextFrame{};
        typed += std::max(speed * engine::Time::DeltaTime(), 1.0f);
        label.SetMaxVisibleCharacters(std::min(total, static_cast<int>(std::ceil(typed))));
    }
}

} // namespace brindlemoor::Typewriter
