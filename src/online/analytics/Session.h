// One play session: from the game coming to the foreground to its going to the background.
#pragma once

#include <optional>

namespace brindlemoor {

struct AnalyticsData;

class Session {
public:
    /// Begins a session: a new stopwatch, the retention days and the session count of `data`, and "session_begin".
    void Init(AnalyticsData& data);
    /// Whether a session has begun and not yet been measured.
    bool HasStopwatch() const { return startedAt.has_value(); }
    /// Stops the stopwatch: the whole seconds since the session began.
    int Stop();

private:
    std::optional<double> startedAt;
};

} // namespace brindlemoor
