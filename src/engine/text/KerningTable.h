// Pair kerning from a font's OpenType positioning table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

/// The pair adjustments of the 'kern' feature of a GPOS table (pair lookups, also behind extension lookups).
/// The table comes from a font file and is read with every offset checked: damage gives no kerning, never a fault.
class KerningTable {
public:
    KerningTable() = default;

    /// Empty when the table is missing, malformed or holds no pair lookup under 'kern'.
    static KerningTable FromGpos(std::vector<std::uint8_t> table);

    bool Empty() const { return subtables.empty(); }

    /// The change of the first glyph's advance when `second` follows it, in font units. Lookups add up; within a
    /// lookup the first subtable that covers the pair decides.
    int Adjustment(std::uint16_t first, std::uint16_t second) const;

private:
    struct Subtable {
        std::uint32_t offset = 0;
        std::uint16_t format = 0;
        std::uint16_t valueFormat1 = 0;
        std::uint16_t valueFormat2 = 0;
        std::uint32_t coverage = 0;
        std::uint32_t classDef1 = 0;
        std::uint32_t classDef2 = 0;
        std::uint16_t class1Count = 0;
        std::uint16_t class2Count = 0;
        std::uint16_t pairSetCount = 0;
    };
    struct Lookup {
        std::uint32_t firstSubtable = 0;
        std::uint32_t subtableCount = 0;
    };

    std::uint16_t U16(std::uint32_t offset) const;
    std::uint32_t U32(std::uint32_t offset) const;
    int CoverageIndex(std::uint32_t coverage, std::uint16_t glyph) const;
    std::uint16_t GlyphClass(std::uint32_t classDef, std::uint16_t glyph) const;
    /// The record among `count` sorted glyph ranges (first glyph, last glyph, value) at `records` that holds
    /// `glyph`.
    std::optional<std::uint32_t> FindRange(std::uint32_t records, int count, std::uint16_t glyph) const;
    void AddSubtable(std::uint32_t offset);
    bool Apply(const Subtable& subtable, std::uint16_t first, std::uint16_t second, int& adjustment) const;

    std::vector<std::uint8_t> data;
    std::vector<Subtable> subtables;
    std::vector<Lookup> lookups;
};

} // namespace engine
