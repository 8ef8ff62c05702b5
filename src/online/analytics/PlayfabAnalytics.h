// The backend's half of analytics: player events and player statistics.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace brindlemoor {

class PlayfabBaseEvent;

struct PlayfabStatistic {
    std::string name;
    int value = 0;
};

class PlayfabAnalytics {
public:
    using PushCallback = std::function<void(bool success, const PlayfabBaseEvent& event, std::string_view text)>;

    /// Issues the backend's write of the event and answers through `done` later; false, without an answer, when
    /// the backend is not logged in.
    bool PushEvent(const PlayfabBaseEvent& event, PushCallback done);
    /// Nothing while the backend is not logged in.
    void SetStatistics(std::span<const PlayfabStatistic> statistics);
};

} // namespace brindlemoor
