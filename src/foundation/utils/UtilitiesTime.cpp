/*
 * Converts between DateTime and Unix seconds and writes spans as countdown texts, doing its
 * arithmetic in 64-bit ticks. A time not marked UTC is shifted by the device's offset before it is
 * counted from the epoch, and fractional seconds are rounded to milliseconds and clamped before
 * they become ticks. The text functions share one split of a span into units and differ only in
 * which units they print. No state is kept between calls.
 */
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/system/Device.h"
#include "foundation/utils/Int32Math.h"
#include "foundation/utils/Utilities.h"

namespace Harrowfen::Utils {
namespace {

constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
constexpr std::int64_t TICKS_PER_MINUTE = 60 * DateTime::TICKS_PER_SECOND;
constexpr std::int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
constexpr int MINUTES_SHOWN_ALONE = 10; // above this many minutes the seconds no longer matter

// Integer division drops the fraction towards zero, so one is taken off when there is a remainder
// and the signs differ: -5 / 10 gives 0, this gives -1. Moments before 1970 therefore fall into
// the second that contains them.
std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
    const std::int64_t quotient = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

// Whole milliseconds of a number of seconds, halves to even, held to what ticks can count.
std::int64_t Milliseconds(double seconds, std::int64_t lowest, std::int64_t highest) {
    // NaN would fail both comparisons below and reach the cast, which is undefined for it.
    if (std::isnan(seconds)) return 0;
    const double milliseconds = std::nearbyint(seconds * 1000.0);
    // The limits are tested while the value is still a double, because casting one outside the
    // 64-bit range is undefined; infinities end here too.
    if (milliseconds <= static_cast<double>(lowest)) return lowest;
    if (milliseconds >= static_cast<double>(highest)) return highest;
    return static_cast<std::int64_t>(milliseconds);
}

struct SpanParts {
    std::int64_t days, hours, minutes, seconds;
};

// Each unit is the remainder within the next larger one, and only days are unbounded: 93,784 s
// gives 1 day, 2 h, 3 min, 4 s. Fractions of a second are dropped.
SpanParts PartsOf(TimeSpan span) {
    const std::int64_t ticks = span.count();
    return {ticks / DateTime::TICKS_PER_DAY, ticks / TICKS_PER_HOUR % 24, ticks / TICKS_PER_MINUTE % 60,
            ticks / DateTime::TICKS_PER_SECOND % 60};
}

std::int64_t UtcTicks(DateTime time) {
    if (time.kind == DateTimeKind::UTC) return time.ticks;
    // The offset belongs to the UTC moment, which is what is sought: guess it from the local time read as UTC,
    // then take the offset at the guess, which only differs within the hours around a change of the clocks.
    const auto offsetAt = [](std::int64_t ticks) {
        const std::int64_t unixSeconds = FloorDivide(ticks - DateTime::UNIX_EPOCH_TICKS, DateTime::TICKS_PER_SECOND);
        return engine::UtcOffsetSeconds(unixSeconds) * DateTime::TICKS_PER_SECOND;
    };
    const std::int64_t guess = time.ticks - offsetAt(time.ticks);
    // Near either end of the calendar the offset could push the result outside the valid ticks,
    // hence the clamp.
    return std::clamp(time.ticks - offsetAt(guess), std::int64_t{0}, DateTime::MAX_TICKS);
}

} // namespace

double Utilities::ToUnixTimestamp(DateTime time) {
    return static_cast<double>(FloorDivide(UtcTicks(time) - DateTime::UNIX_EPOCH_TICKS, DateTime::TICKS_PER_SECOND));
}

std::int32_t Utilities::ToUnixTimestampInt(DateTime time) {
    return TruncateToInt32(ToUnixTimestamp(time));
}

DateTime Utilities::FromUnixTimestamp(double seconds) {
    // Both limits are milliseconds relative to the epoch and round towards zero, so adding the
    // epoch back cannot leave the range 0 to MAX_TICKS.
    const std::int64_t lowest = -DateTime::UNIX_EPOCH_TICKS / TICKS_PER_MILLISECOND;
    const std::int64_t highest = (DateTime::MAX_TICKS - DateTime::UNIX_EPOCH_TICKS) / TICKS_PER_MILLISECOND;
    return {DateTime::UNIX_EPOCH_TICKS + Milliseconds(seconds, lowest, highest) * TICKS_PER_MILLISECOND,
            DateTimeKind::UTC};
}

DateTime Utilities::FromUnixTimestampInt(std::int32_t seconds) {
    // No clamp is needed: 32-bit seconds reach only about 68 years either side of 1970.
    return {DateTime::UNIX_EPOCH_TICKS + seconds * DateTime::TICKS_PER_SECOND, DateTimeKind::UTC};
}

std::string Utilities::SpanToTime(float seconds) {
    // The largest millisecond count that can be multiplied back into ticks without overflowing 64
    // bits.
    constexpr std::int64_t LIMIT = std::numeric_limits<std::int64_t>::max() / TICKS_PER_MILLISECOND;
    return SpanToTime(TimeSpan(Milliseconds(seconds, -LIMIT, LIMIT) * TICKS_PER_MILLISECOND));
}

std::string Utilities::SpanToTime(TimeSpan span) {
    const auto [days, hours, minutes, seconds] = PartsOf(span);
    if (days > 0) return fmt::format("{}d {}h", days, hours);
    if (hours > 0) return fmt::format("{}h {}m", hours, minutes);
    // 10 min 59 s still reads "10m 59s", while 11 min 0 s reads "11m".
    if (minutes > MINUTES_SHOWN_ALONE) return fmt::format("{}m", minutes);
    if (minutes > 0) return fmt::format("{}m {}s", minutes, seconds);
    return fmt::format("{}s", seconds);
}

std::string Utilities::SpanToTimeStatic(TimeSpan span) {
    const auto [days, hours, minutes, seconds] = PartsOf(span);
    if (days > 0) return fmt::format("{}d{}h", days, hours);
    if (hours > 0) return minutes == 0 ? fmt::format("{}h", hours) : fmt::format("{}h{}m", hours, minutes);
    if (minutes > 0)
        return minutes > MINUTES_SHOWN_ALONE || seconds == 0 ? fmt::format("{}m", minutes)
                                                             : fmt::format("{}m{}s", minutes, seconds);
    return fmt::format("{}s", seconds);
}

std::string Utilities::SpanToTimeShort(TimeSpan span) {
    const auto [days, hours, minutes, seconds] = PartsOf(span);
    if (days > 0) return fmt::format("{}:", days);
    if (hours > 0) return fmt::format("{}:", hours);
    if (minutes > 0) return fmt::format("{}:", minutes);
    return fmt::format("{}", seconds);
}

} // namespace Harrowfen::Utils
