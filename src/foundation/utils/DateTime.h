// Moments and spans on the engine's clock: 100 ns ticks from 0001-01-01 00:00.
#pragma once

#include <chrono>
#include <cstdint>

namespace Harrowfen::Utils {

/// A length of time in ticks.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// How a moment's ticks are meant: as UTC, or as the device's local time.
enum class DateTimeKind { UTC, LOCAL };

struct DateTime {
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;
    /// 1970-01-01 00:00.
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
    /// 9999-12-31 23:59:59.9999999, the last moment there is.
    static constexpr std::int64_t MAX_TICKS = 3'652'059 * TICKS_PER_DAY - 1;

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::UTC;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

} // namespace Harrowfen::Utils
