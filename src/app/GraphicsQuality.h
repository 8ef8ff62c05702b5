// How much the device draws: shadows, frame rate and the shaders' tier.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace brindlemoor {

enum class GraphicsQuality : std::int32_t { AUTO = 0, MISERY = 10, LOW = 20, MID = 30, HIGH = 40, EPIC = 50 };

/// What a level of quality asks of the renderer.
struct QualityRow {
    bool hardShadows = false;
    int targetFrameRate = 30;
    /// The shader tier switched on; the other tier is switched off.
    std::string_view keywordOn;
    std::string_view keywordOff;
};

/// The row of a level; none for AUTO and for numbers outside the table.
std::optional<QualityRow> RowOf(GraphicsQuality quality);
std::string_view NameOf(GraphicsQuality quality);
/// One step down: EPIC to HIGH, AUTO and HIGH to MID, MID to LOW, LOW to MISERY; MISERY stays.
GraphicsQuality Downgrade(GraphicsQuality quality);
/// A quality lowered while playing comes back one step higher at the next start: 10, 20 and 30 rise a step, and
/// what was never set is HIGH.
GraphicsQuality RestoredAtStart(int stored);

} // namespace brindlemoor
