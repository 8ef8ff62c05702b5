/*
 * Exercises the value types of the interpreter: dates, texts, booleans, numbers and arrays. Most
 * tests run a table of inputs through parsing or formatting and compare the printed form, with the
 * input added to the failure message. The date tests also pin the limits of the tick range and the
 * errors thrown outside it.
 */
#include <gtest/gtest.h>

#include "foundation/interpreter/Array.h"
#include "foundation/interpreter/Boolean.h"
#include "foundation/interpreter/DateTime.h"
#include "foundation/interpreter/Errors.h"
#include "foundation/interpreter/Number.h"
#include "foundation/interpreter/Text.h"

namespace Calcwright::Interpreter {
namespace {

TEST(DateTime, DatesAreReadLenientlyAndWrittenInOneForm) {
    const struct {
        const char* text;
        const char* expected; // empty when refused
    } cases[] = {
        {"2020-01-01 10:00", "2020-01-01 10:00:00"},
        {"2020/1/2", "2020-01-02 00:00:00"},
        {"2020.01.02T03:04:05", "2020-01-02 03:04:05"},
        {"  2020-01-01  ", "2020-01-01 00:00:00"},
        {"2024-02-29 23:59:59.9999999", "2024-02-29 23:59:59"},
        {"1-1-1", "0001-01-01 00:00:00"},
        {"9999-12-31 23:59:59", "9999-12-31 23:59:59"},
        {"2023-02-29", ""},
        {"2020-13-01", ""},
        {"2020-01-01 24:00", ""},
        {"2020-01-01 10:5", ""},
        {"2020-01", ""},
        {"01/02/2020", ""},
        {"2020-01/01", ""},
        {"2020-01-01x", ""},
        {"0000-01-01", ""},
        {"", ""},
    };
    for (const auto& row : cases) {
        // ParseTicks returns no value for refused text, which the next line turns into the empty
        // string of the table. Parse throws FormatError instead.
        const auto ticks = DateTime::ParseTicks(row.text);
        EXPECT_EQ(ticks ? DateTime(*ticks).ToString() : "", row.expected) << row.text;
    }
    EXPECT_THROW(DateTime::Parse("2020-02-30"), FormatError);
}

TEST(DateTime, DaysMoveByFractionsToTheNearestTick) {
    const auto start = DateTime::Parse("2024-03-01 06:00");
    const auto later = start->AddDays(1.5);
    // One and a half days are 36 hours, hence 36 * 3600 seconds of ticks.
    EXPECT_EQ(later->Ticks() - start->Ticks(), 36 * 3600 * DateTime::TICKS_PER_SECOND);
    EXPECT_DOUBLE_EQ(later->DaysSince(*start), 1.5);
    EXPECT_EQ(start->AddDays(-0.25)->ToString(), "2024-03-01 00:00:00");
}

TEST(DateTime, TheFirstAndLastTicksAreDates) {
    EXPECT_EQ(DateTime(0).ToString("yyyy-MM-dd HH:mm:ss.fffffff"), "0001-01-01 00:00:00.0000000");
    EXPECT_EQ(DateTime(DateTime::MAX_TICKS).ToString("yyyy-MM-dd HH:mm:ss.fffffff"), "9999-12-31 23:59:59.9999999");
    EXPECT_THROW(DateTime(-1), ArgumentError);
    EXPECT_THROW(DateTime(DateTime::MAX_TICKS + 1), ArgumentError);
    // A billionth of a day is 0.0000864 seconds, or 864 ticks, so the result falls below tick 0
    // instead of rounding back to it.
    EXPECT_THROW(DateTime(0).AddDays(-1e-9), ArgumentError);
    // NaN compares false with both limits, so a plain range check would let it through.
    EXPECT_THROW(DateTime(0).AddDays(std::numeric_limits<double>::quiet_NaN()), ArgumentError);
}

TEST(DateTime, PatternsPickTheFields) {
    // The extra ticks are 0.1234567 seconds, so "fff" prints 123. Quoted text and a letter after a
    // backslash are copied as they stand.
    const DateTime date(*DateTime::TicksOf(2024, 3, 5, 7, 8, 9) + 1'234'567);
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"dd.MM.yyyy", "05.03.2024"},   {"d/M/yy", "5/3/24"},     {"y", "24"},
        {"H:mm:ss.fff", "7:08:09.123"}, {"'at' HH\\h", "at 07h"}, {"yyyyy", "02024"},
    };
    for (const auto& row : cases) EXPECT_EQ(date.ToString(row.pattern), row.expected) << row.pattern;
}

TEST(Text, LengthCountsSixteenBitUnits) {
    // The bytes are UTF-8 and the count is in UTF-16 units. A valid start cut short counts once:
    // F0 9F 98 and then "a" give 1 + 1 = 2. ED may not be followed by A0, so there the three bytes
    // count one each.
    const struct {
        std::string text;
        int expected;
    } cases[] = {
        {"abc", 3},
        {"", 0},
        {"\xC3\xA9", 1},         // one character of two bytes
        {"\xE2\x82\xAC", 1},     // of three bytes
        {"\xF0\x9F\x98\x80", 2}, // beyond the basic plane: a pair of units
        {"\xFF\xFE", 2},         // bytes that begin nothing count one each
        {"\xE2\x82", 1},         // a character cut short is one replacement
        {"\xF0\x9F\x98"
         "a",
         2},                 // also before another character
        {"\xED\xA0\x80", 3}, // an encoded surrogate is not a character
        {"\xC0\xAF", 2},     // nor an overlong form
    };
    for (const auto& row : cases) EXPECT_EQ(Text(row.text).Length(), row.expected) << row.text;
}

TEST(Literals, ValuesPrintAsExpressionsShowThem) {
    EXPECT_EQ(Boolean(true).ToString(), "True");
    EXPECT_EQ(Boolean(false).ToString(), "False");
    EXPECT_EQ(Number(1.5).ToString(), "1.5");
    // The trailing zero survives, so a parsed number keeps the decimals it was written with.
    EXPECT_EQ(Number::Parse("-2.50")->ToString(), "-2.50");
    const std::vector<Decimal> values{Decimal(1), *Decimal::Parse("2.5")};
    const auto array = std::make_shared<Array>(values);
    EXPECT_EQ(array->ToString(), "Array");
    // Must stop the test on failure, since the next line reads element 1.
    ASSERT_EQ(array->Elements().size(), 2u);
    EXPECT_EQ(array->Elements()[1]->Transform()->ToString(), "2.5");
}

} // namespace
} // namespace Calcwright::Interpreter
