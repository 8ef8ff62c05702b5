/*
 * Turns a quality level into renderer settings and moves it a step down or, at start, a step up,
 * through switches that hold no state.
 */
#include "app/GraphicsQuality.h"

namespace brindlemoor {
namespace {

constexpr std::string_view LOW_TIER = "LOW_TIER";
constexpr std::string_view MEDIUM_TIER = "MEDIUM_TIER";

} // namespace

// AUTO takes the default along with unknown numbers, so callers must handle an empty result. Only
// MISERY switches LOW_TIER on; from LOW upwards the levels differ by shadows and frame rate alone.
std::optional<QualityRow> RowOf(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::MISERY: return QualityRow{false, 30, LOW_TIER, MEDIUM_TIER};
        case GraphicsQuality::LOW: return QualityRow{false, 30, MEDIUM_TIER, LOW_TIER};
        case GraphicsQuality::MID: return QualityRow{true, 30, MEDIUM_TIER, LOW_TIER};
        case GraphicsQuality::HIGH: return QualityRow{true, 60, MEDIUM_TIER, LOW_TIER};
        case GraphicsQuality::EPIC: return QualityRow{true, 120, MEDIUM_TIER, LOW_TIER};
        default: return std::nullopt;
    }
}

std::string_view NameOf(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::AUTO: return "AUTO";
        case GraphicsQuality::MISERY: return "MISERY";
        case GraphicsQuality::LOW: return "LOW";
        case GraphicsQuality::MID: return "MID";
        case GraphicsQuality::HIGH: return "HIGH";
        case GraphicsQuality::EPIC: return "EPIC";
    }
    // Reached only by a number outside the enumeration, such as one cast from a stored value.
    return {};
}

GraphicsQuality Downgrade(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::AUTO:
        case GraphicsQuality::HIGH: return GraphicsQuality::MID;
        case GraphicsQuality::MID: return GraphicsQuality::LOW;
        case GraphicsQuality::LOW:
        case GraphicsQuality::MISERY: return GraphicsQuality::MISERY;
        case GraphicsQuality::EPIC: return GraphicsQuality::HIGH;
    }
    return quality;
}

// Works on raw numbers: 10 becomes LOW, which is 20. Values other than the three listed pass
// unchanged, so RowOf may find no row for the result.
GraphicsQuality RestoredAtStart(int stored) {
    switch (stored) {
        case 10: return GraphicsQuality::LOW;
        case 20: return GraphicsQuality::MID;
        case 30: return GraphicsQuality::HIGH;
        default: return static_cast<GraphicsQuality>(stored);
    }
}

} // namespace brindlemoor
