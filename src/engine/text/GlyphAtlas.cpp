/*
 * Renders glyphs to coverage bitmaps, turns those into distance fields and packs them into square
 * pages. Add drives the work: Place reserves room on a shelf, a horizontal strip of a page, and
 * Copy writes the field there and marks the changed area for upload. The members coverage and
 * field are scratch buffers that Add reuses between glyphs. Entries are not removed, so an index
 * stays valid.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Coverage is drawn at twice the atlas resolution: the field then sits within a tenth of a pixel of the outline.
constexpr int OVERSAMPLE = 2;
// Empty pixels between neighbours, so that filtering never reads another glyph.
constexpr int GAP = 1;
// Shelves come in steps of this height, so that glyphs of similar height share them.
constexpr int SHELF_STEP = 4;
// A glyph may go on a shelf up to this much taller than itself.
constexpr float SHELF_SLACK = 1.3f;

std::uint64_t Key(const Font& font, std::uint32_t glyph) {
    return std::uint64_t{font.Id()} << 32 | glyph;
}

} // namespace

glm::vec4 AtlasGlyph::Uv(int pageSize) const {
    const float scale = 1.0f / float(pageSize);
    return {x * scale, y * scale, (x + width) * scale, (y + height) * scale};
}

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize(pageSize) {}

std::uint32_t GlyphAtlas::Add(const Font& font, std::uint32_t glyph) {
    // The new index is the size before emplace_back below, which keeps map and vector in step.
    const auto [entry, added] = index.try_emplace(Key(font, glyph), static_cast<std::uint32_t>(glyphs.size()));
    if (!added) return entry->second;

    AtlasGlyph& placed = glyphs.emplace_back();
    // A glyph without an outline keeps its default entry of width 0, and being in the index it is
    // not rendered again.
    if (!font.Render(glyph, atlas::EM_PIXELS * OVERSAMPLE, coverage)) return entry->second;
    BuildDistanceField(coverage, OVERSAMPLE, atlas::SPREAD_PIXELS, field);

    int page = 0;
    int x = 0;
    int y = 0;
    if (!Place(field.width, field.height, page, x, y)) {
        if (!reportedFull) LogError("$Text# The glyph atlas is full ({} pages); new glyphs stay blank", MAX_PAGES);
        reportedFull = true;
        return entry->second;
    }
    Copy(field, page, x, y);
    placed = {
        .page = static_cast<std::uint16_t>(page),
        .x = static_cast<std::uint16_t>(x),
        .y = static_cast<std::uint16_t>(y),
        .width = static_cast<std::uint16_t>(field.width),
        .height = static_cast<std::uint16_t>(field.height),
        .left = float(field.left) / atlas::EM_PIXELS,
        .top = float(field.top) / atlas::EM_PIXELS,
    };
    return entry->second;
}

bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    const int needWidth = width + GAP;
    const int needHeight = height + GAP;
    if (needWidth > pageSize || needHeight > pageSize) return false;

    Shelf* best = nullptr;
    for (Shelf& shelf : shelves) {
        // A shelf must fit the glyph without wasting much height: a need of 20 takes shelves of
        // 20, 24 or 28, as the limit is 20 * 1.3 + 4 = 30.
        if (shelf.height < needHeight || float(shelf.height) > needHeight * SHELF_SLACK + SHELF_STEP) continue;
        if (shelf.used + needWidth > pageSize) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    if (!best) {
        // Rounds up to the step: 41 becomes 44.
        const int shelfHeight = std::min(pageSize, (needHeight + SHELF_STEP - 1) / SHELF_STEP * SHELF_STEP);
        // Only the last page gets new shelves, though shelves of earlier pages still take glyphs
        // that fit.
        if (pages.empty() || pageFill.back() + shelfHeight > pageSize) {
            if (static_cast<int>(pages.size()) == MAX_PAGES) return false;
            pages.emplace_back().size = pageSize;
            pageFill.push_back(0);
        }
        const int last = static_cast<int>(pages.size()) - 1;
        best = &shelves.emplace_back(Shelf{.page = last, .y = pageFill[last], .height = shelfHeight});
        pageFill[last] += shelfHeight;
        // Rows have a fixed width, so growing at the end leaves the pixels already placed at their
        // offsets.
        pages[static_cast<std::size_t>(last)].pixels.resize(static_cast<std::size_t>(pageFill[last]) * pageSize, 0);
    }
    page = best->page;
    x = best->used;
    y = best->y;
    best->used += needWidth;
    return true;
}

void GlyphAtlas::Copy(const DistanceField& source, int pageIndex, int x, int y) {
    AtlasPage& page = pages[pageIndex];
    for (int row = 0; row < source.height; ++row) {
        std::memcpy(page.pixels.data() + static_cast<std::size_t>(y + row) * pageSize + x,
                    source.pixels.data() + static_cast<std::size_t>(row) * source.width, source.width);
    }
    ++page.version;
    AtlasRegion& dirty = page.dirty;
    // Width 0 means nothing is pending; otherwise the box grows to hold both areas, so 10 wide at
    // x 0 and 10 wide at x 20 give 30.
    if (dirty.width == 0) {
        dirty = {x, y, source.width, source.height};
    } else {
        const int right = std::max(dirty.x + dirty.width, x + source.width);
        const int bottom = std::max(dirty.y + dirty.height, y + source.height);
        dirty.x = std::min(dirty.x, x);
        dirty.y = std::min(dirty.y, y);
        dirty.width = right - dirty.x;
        dirty.height = bottom - dirty.y;
    }
}

} // namespace engine
