/*
 * Logs the message of an exception that Event::Raise caught from a listener.
 */
#include "engine/core/Event.h"

namespace engine::detail {

void ReportListenerException(const char* what) {
    LogError("An event listener failed: {}", what);
}

} // namespace engine::detail
