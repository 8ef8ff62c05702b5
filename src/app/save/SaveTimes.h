// How the save file writes moments: ticks, whole Unix seconds and date-time text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/system/FrameClock.h"

namespace brindlemoor::SaveTimes {

/// A moment the calendar can hold: years 1 to 9999.
engine::Ticks Clamp(engine::Ticks ticks);

/// Whole seconds since 1970-01-01 UTC, rounded down; a moment outside the calendar counts as its nearest end.
double ToUnixSeconds(engine::Ticks ticks);
/// The moment that many seconds after 1970-01-01 UTC, to the millisecond; kept within the calendar, and the
/// earliest moment for a value that is not a number.
engine::Ticks FromUnixSeconds(double seconds);

/// "2024-03-01 18:30:00", in UTC.
std::string ToText(engine::Ticks ticks);
/// Year, month and day, then an optional time; none for any other text.
std::optional<engine::Ticks> FromText(std::string_view text);

} // namespace brindlemoor::SaveTimes
