/*
 * Reads pair kerning straight from the bytes of a font's GPOS table. FromGpos finds the lookups
 * that 'kern' features name and lists their pair subtables, with offsets resolved to the start of
 * the table; the values stay in the bytes. Adjustment then searches those subtables for a pair,
 * Apply handling one at a time with the help of CoverageIndex and GlyphClass. Reads go through
 * U16, and the binary searches rely on the font keeping its records sorted by glyph.
 */
#include "engine/text/KerningTable.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace engine {

namespace {

constexpr std::uint16_t LOOKUP_PAIR = 2;
constexpr std::uint16_t LOOKUP_EXTENSION = 9;
constexpr std::uint16_t VALUE_X_ADVANCE = 0x0004;
constexpr std::uint16_t VALUE_BEFORE_X_ADVANCE = 0x0003;

// Each set bit of the format's low byte stands for one 16-bit field: 0x0005 gives 4 bytes.
int ValueRecordSize(std::uint16_t format) {
    return 2 * std::popcount(static_cast<unsigned>(format & 0xFF));
}

// Fields are stored in bit order, so the advance follows whichever of the two placements are
// present: at 2 for 0x0005, at 0 for 0x0004.
int XAdvanceOffset(std::uint16_t format) {
    return 2 * std::popcount(static_cast<unsigned>(format & VALUE_BEFORE_X_ADVANCE));
}

} // namespace

std::uint16_t KerningTable::U16(std::uint32_t offset) const {
    // An offset past the end reads as 0, so a truncated table yields zero counts and unknown
    // formats.
    if (std::size_t{offset} + 2 > data.size()) return 0;
    return static_cast<std::uint16_t>(data[offset] << 8 | data[offset + 1]);
}

std::uint32_t KerningTable::U32(std::uint32_t offset) const {
    return std::uint32_t{U16(offset)} << 16 | U16(offset + 2);
}

KerningTable KerningTable::FromGpos(std::vector<std::uint8_t> table) {
    KerningTable kerning;
    kerning.data = std::move(table);
    if (kerning.U16(0) != 1) return {};
    const std::uint32_t featureList = kerning.U16(6);
    const std::uint32_t lookupList = kerning.U16(8);
    if (featureList == 0 || lookupList == 0) return {};

    // Every script's 'kern' feature: a font that kerns per script points them at the same lookups.
    std::vector<std::uint16_t> lookupIndices;
    const std::uint16_t featureCount = kerning.U16(featureList);
    for (std::uint32_t i = 0; i < featureCount; ++i) {
        const std::uint32_t record = featureList + 2 + i * 6;
        if (kerning.U32(record) != 0x6B65726E) continue; // 'kern'
        const std::uint32_t feature = featureList + kerning.U16(record + 4);
        const std::uint16_t indexCount = kerning.U16(feature + 2);
        for (std::uint32_t j = 0; j < indexCount; ++j) lookupIndices.push_back(kerning.U16(feature + 4 + j * 2));
    }
    // Sorted because lookups apply in the order of the lookup list, and unique because Adjustment
    // would otherwise add a shared lookup once per feature.
    std::ranges::sort(lookupIndices);
    const auto [first, last] = std::ranges::unique(lookupIndices);
    lookupIndices.erase(first, last);

    const std::uint16_t lookupCount = kerning.U16(lookupList);
    for (const std::uint16_t index : lookupIndices) {
        if (index >= lookupCount) continue;
        const std::uint32_t lookup = lookupList + kerning.U16(lookupList + 2 + index * 2);
        const std::uint16_t type = kerning.U16(lookup);
        if (type != LOOKUP_PAIR && type != LOOKUP_EXTENSION) continue;
        Lookup entry{.firstSubtable = static_cast<std::uint32_t>(kerning.subtables.size())};
        const std::uint16_t subtableCount = kerning.U16(lookup + 4);
        for (std::uint32_t j = 0; j < subtableCount; ++j) {
            const std::uint32_t subtable = lookup + kerning.U16(lookup + 6 + j * 2);
            if (type == LOOKUP_PAIR) {
                kerning.AddSubtable(subtable);
            } else if (kerning.U16(subtable) == 1 && kerning.U16(subtable + 2) == LOOKUP_PAIR) {
                // An extension subtable only points to the real one, by a 32-bit offset counted
                // from itself.
                kerning.AddSubtable(subtable + kerning.U32(subtable + 4));
            }
        }
        entry.subtableCount = static_cast<std::uint32_t>(kerning.subtables.size()) - entry.firstSubtable;
        if (entry.subtableCount > 0) kerning.lookups.push_back(entry);
    }
    if (kerning.subtables.empty()) return {};
    return kerning;
}

void KerningTable::AddSubtable(std::uint32_t offset) {
    // 16 bytes is the fixed header of format 2, the longer of the two, so the fields below lie
    // inside the data.
    if (std::size_t{offset} + 16 > data.size()) return;
    Subtable subtable{
        .offset = offset,
        .format = U16(offset),
        .valueFormat1 = U16(offset + 4),
        .valueFormat2 = U16(offset + 6),
        .coverage = offset + U16(offset + 2),
    };
    if (subtable.format == 1) {
        subtable.pairSetCount = U16(offset + 8);
    } else if (subtable.format == 2) {
        subtable.classDef1 = offset + U16(offset + 8);
        subtable.classDef2 = offset + U16(offset + 10);
        subtable.class1Count = U16(offset + 12);
        subtable.class2Count = U16(offset + 14);
    } else {
        return;
    }
    // Kept even when it changes no advance: a covered pair still ends the search within its lookup.
    subtables.push_back(subtable);
}

int KerningTable::CoverageIndex(std::uint32_t coverage, std::uint16_t glyph) const {
    const std::uint16_t format = U16(coverage);
    const std::uint16_t count = U16(coverage + 2);
    if (format == 1) {
        int low = 0;
        int high = count - 1;
        while (low <= high) {
            const int middle = (low + high) / 2;
            const std::uint16_t value = U16(coverage + 4 + middle * 2);
            if (value == glyph) return middle;
            if (value < glyph) {
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
    } else if (format == 2) {
        // A range's value is the coverage index of its first glyph.
        if (const auto range = FindRange(coverage + 4, count, glyph)) return U16(*range + 4) + glyph - U16(*range);
    }
    return -1;
}

std::uint16_t KerningTable::GlyphClass(std::uint32_t classDef, std::uint16_t glyph) const {
    const std::uint16_t format = U16(classDef);
    if (format == 1) {
        const std::uint16_t start = U16(classDef + 2);
        const std::uint16_t count = U16(classDef + 4);
        if (glyph < start || glyph - start >= count) return 0;
        return U16(classDef + 6 + (glyph - start) * 2);
    }
    if (format == 2) {
        if (const auto range = FindRange(classDef + 4, U16(classDef + 2), glyph)) return U16(*range + 4);
    }
    // Glyphs that are not listed belong to class 0, which can have kerning values of its own.
    return 0;
}

// Each record is 6 bytes: first glyph, last glyph, value. The result is the record's offset, so
// that the caller can use both its start and its value: for glyph 12 in a range 10 to 20 of value
// 5, CoverageIndex gives 5 + 12 - 10 = 7.
std::optional<std::uint32_t> KerningTable::FindRange(std::uint32_t records, int count, std::uint16_t glyph) const {
    int low = 0;
    int high = count - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const std::uint32_t range = records + middle * 6;
        if (glyph < U16(range)) {
            high = middle - 1;
        } else if (glyph > U16(range + 2)) {
            low = middle + 1;
        } else {
            return range;
        }
    }
    return std::nullopt;
}

// Returns true when the subtable settles the pair, even with nothing to add, and false when the
// next subtable should be tried.
bool KerningTable::Apply(const Subtable& subtable, std::uint16_t first, std::uint16_t second, int& adjustment) const {
    const int coverageIndex = CoverageIndex(subtable.coverage, first);
    if (coverageIndex < 0) return false;
    const int size1 = ValueRecordSize(subtable.valueFormat1);
    const int size2 = ValueRecordSize(subtable.valueFormat2);
    const bool hasAdvance = (subtable.valueFormat1 & VALUE_X_ADVANCE) != 0;
    const int advanceOffset = XAdvanceOffset(subtable.valueFormat1);

    if (subtable.format == 1) {
        if (coverageIndex >= subtable.pairSetCount) return false;
        const std::uint32_t pairSet = subtable.offset + U16(subtable.offset + 10 + coverageIndex * 2);
        // The second glyph's id, then both value records; the second value is not applied but
        // counts in the stride.
        const int recordSize = 2 + size1 + size2;
        int low = 0;
        int high = U16(pairSet) - 1;
        while (low <= high) {
            const int middle = (low + high) / 2;
            const std::uint32_t record = pairSet + 2 + middle * recordSize;
            const std::uint16_t glyph = U16(record);
            if (glyph == second) {
                // Values are signed: 0xFFCE is -50.
                if (hasAdvance) adjustment += static_cast<std::int16_t>(U16(record + 2 + advanceOffset));
                return true;
            }
            if (glyph < second) {
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        // A pair absent from its set is left to later subtables, so single pairs can precede a
        // class table that covers the rest.
        return false;
    }

    const std::uint16_t class1 = GlyphClass(subtable.classDef1, first);
    const std::uint16_t class2 = GlyphClass(subtable.classDef2, second);
    if (class1 >= subtable.class1Count || class2 >= subtable.class2Count) return true;
    // A matrix with a row per first class and a column per second class: classes 2 and 3 with 10
    // columns and 2-byte cells give 16 + 23 * 2 = 62 from the subtable.
    const std::uint32_t record =
        subtable.offset + 16 + (std::uint32_t{class1} * subtable.class2Count + class2) * (size1 + size2);
    if (hasAdvance) adjustment += static_cast<std::int16_t>(U16(record + advanceOffset));
    return true;
}

// Within a lookup the first subtable that settles the pair wins, while the results of separate
// lookups add up. The sum is in font units, and 0 when nothing matches.
int KerningTable::Adjustment(std::uint16_t first, std::uint16_t second) const {
    int adjustment = 0;
    for (const Lookup& lookup : lookups) {
        for (std::uint32_t i = 0; i < lookup.subtableCount; ++i) {
            if (Apply(subtables[lookup.firstSubtable + i], first, second, adjustment)) break;
        }
    }
    return adjustment;
}

} // namespace engine
