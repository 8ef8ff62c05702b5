#include "online/analytics/PlayfabAnalytics.h"

#include "online/analytics/PlayfabBaseEvent.h"

namespace brindlemoor {

bool PlayfabAnalytics::PushEvent(const PlayfabBaseEvent& /*event*/, PushCallback /*done*/) {
    // TODO: the backend client (online/backend, PlayfabManager) writes the player event when it is logged in and
    // answers with the event id or its error message; until it exists the backend is never logged in.
    return false;
}

void PlayfabAnalytics::SetStatistics(std::span<const PlayfabStatistic> /*statistics*/) {
    // TODO: update the player statistics through the backend client (online/backend, PlayfabManager) when it is
    // logged in, logging "$Social# Playfab: SetStatistics: {0}, {1}" for each; until it exists it never is.
}

} // namespace brindlemoor
