// Signed distance fields from glyph coverage.
#pragma once

#include <cstdint>

#include "engine/text/Font.h"

namespace engine {

/// A distance field of one glyph: the coverage box grown by `spread` on every side, placed like `GlyphCoverage`.
/// Each byte is 128 + 128 * d / spread, clamped, with d the distance to the outline in pixels, positive inside.
struct DistanceField {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> pixels;
};

/// Builds the field at 1/`oversample` of the coverage's resolution. Edge pixels are placed from their coverage, so
/// the outline is found to a fraction of a pixel without the cost of measuring curves.
void BuildDistanceField(const GlyphCoverage& coverage, int oversample, int spread, DistanceField& out);

} // namespace engine
