/*
 * Converts between engine ticks and the forms used in the save, passing ticks through Clamp before
 * they are written as seconds or text.
 */
#include "app/save/SaveTimes.h"

#include <algorithm>
#include <cmath>

#include "foundation/interpreter/DateTime.h"

namespace brindlemoor::SaveTimes {
namespace {

using Calcwright::Interpreter::DateTime;

constexpr engine::Ticks TICKS_PER_MILLISECOND = engine::TICKS_PER_SECOND / 1000;

} // namespace

engine::Ticks Clamp(engine::Ticks ticks) {
    return std::clamp<engine::Ticks>(ticks, 0, DateTime::MAX_TICKS);
}

double ToUnixSeconds(engine::Ticks ticks) {
    const engine::Ticks since = Clamp(ticks) - engine::UNIX_EPOCH_TICKS;
    engine::Ticks seconds = since / engine::TICKS_PER_SECOND;
    // Division cuts towards zero, so moments before 1970 need a step down: half a second before it
    // gives 0, corrected to -1.
    if (since % engine::TICKS_PER_SECOND < 0) --seconds;
    return static_cast<double>(seconds);
}

engine::Ticks FromUnixSeconds(double seconds) {
    // Clamping would let this value through, and casting it to an integer is undefined.
    if (std::isnan(seconds)) return 0;
    const double earliest = ToUnixSeconds(0);
    const double latest = ToUnixSeconds(DateTime::MAX_TICKS);
    const double milliseconds = std::nearbyint(std::clamp(seconds, earliest, latest) * 1000);
    return Clamp(engine::UNIX_EPOCH_TICKS + static_cast<engine::Ticks>(milliseconds) * TICKS_PER_MILLISECOND);
}

std::string ToText(engine::Ticks ticks) {
    return DateTime(Clamp(ticks)).ToString();
}

std::optional<engine::Ticks> FromText(std::string_view text) {
    return DateTime::ParseTicks(text);
}

} // namespace brindlemoor::SaveTimes
