#include "online/analytics/Session.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/system/Device.h"
#include "online/analytics/AnalyticsData.h"
#include "online/analytics/AnalyticsEvents.h"

namespace brindlemoor {
namespace {

constexpr std::int64_t TICKS_PER_DAY = 86'400 * engine::Time::TICKS_PER_SECOND;
// A gap of a day is an ordinary return; retention counts from two days on.
constexpr std::int64_t RETENTION_GAP_DAYS = 2;

/// The local calendar day of a moment given in UTC ticks.
std::int64_t LocalDay(std::int64_t ticks) {
    const std::int64_t unix = (ticks - engine::Time::UNIX_EPOCH_TICKS) / engine::Time::TICKS_PER_SECOND;
    const std::int64_t local = ticks + engine::UtcOffsetSeconds(unix) * engine::Time::TICKS_PER_SECOND;
    return local >= 0 ? local / TICKS_PER_DAY : (local - TICKS_PER_DAY + 1) / TICKS_PER_DAY;
}

} // namespace

void Session::Init(AnalyticsData& data) {
    startedAt = engine::Time::UnscaledElapsed();
    const std::int64_t now = engine::Time::NowTicks();
    const std::int64_t days = LocalDay(now) - LocalDay(data.lastPlayedDay);
    if (days >= RETENTION_GAP_DAYS) {
        data.daysRetained += static_cast<int>(days);
        data.lastPlayedDay = now;
    }
    ++data.numberOfSessions;
    SessionStart(data.isFromBackground).Send();
    data.isFromBackground = true;
}

int Session::Stop() {
    const double started = startedAt.value_or(engine::Time::UnscaledElapsed());
    startedAt.reset();
    return static_cast<int>(std::floor(engine::Time::UnscaledElapsed() - started));
}

} // namespace brindlemoor
