// Decimal arithmetic against a table worked out with Python's decimal module (DecimalTable.py beside this file).
#include <limits>

#include <gtest/gtest.h>

#include "foundation/interpreter/Decimal.h"
#include "foundation/interpreter/Errors.h"

namespace Calcwright::Interpreter {
namespace {

// One row for Apply. Operands and result are all text, so a row checks the printed scale as well
// as the value: 2.5 + 2.50 must give "5.00", and a result of "5" would fail although it is equal.
struct ArithmeticCase {
    const char* left;
    // Must be one of the symbols Apply compares against. Another spelling gives "unknown
    // operation", which no row expects, so a mistyped symbol fails instead of passing unnoticed.
    const char* operation;
    const char* right;
    const char* expected; // the result's text, "overflow", "divide-by-zero", or "<", "=", ">" for comparisons
};

// clang-format off
constexpr ArithmeticCase ARITHMETIC[] = {
    {"2.5", "+", "2.50", "5.00"},
    {"1.10", "*", "2", "2.20"},
    {"0.1", "*", "0.1", "0.01"},
    {"5", "-", "5.000", "0.000"},
    {"-2.5", "+", "2.5", "0.0"},
    {"0.5", "*", "-0", "0.0"},
    {"1.00", "/", "2", "0.50"},
    {"10", "/", "4", "2.5"},
    {"1.0", "/", "0.25", "4"},
    {"6", "/", "4", "1.5"},
    {"1", "/", "8", "0.125"},
    {"2.50", "/", "0.5", "5.0"},
    {"-9", "/", "3", "-3"},
    {"1", "/", "3", "0.3333333333333333333333333333"},
    {"2", "/", "3", "0.6666666666666666666666666667"},
    {"20", "/", "3", "6.6666666666666666666666666667"},
    {"100", "/", "3", "33.333333333333333333333333333"},
    {"1", "/", "7", "0.1428571428571428571428571429"},
    {"-1", "/", "7", "-0.1428571428571428571428571429"},
    {"79228162514264337593543950335", "/", "3", "26409387504754779197847983445"},
    {"79228162514264337593543950335", "/", "10", "7922816251426433759354395033.5"},
    {"79228162514264337593543950335", "/", "0.1", "overflow"},
    {"0.3333333333333333333333333333", "*", "3", "0.9999999999999999999999999999"},
    {"1.0000000000000000000000000001", "*", "1.0000000000000000000000000001", "1.0000000000000000000000000002"},
    {"9.9999999999999999999999999999", "*", "9.9999999999999999999999999999", "100.00000000000000000000000000"},
    {"0.0000000000000001", "*", "0.0000000000000001", "0.0000000000000000000000000000"},
    {"0.00000000000005", "*", "0.000000000000005", "0.0000000000000000000000000002"},
    {"0.00000000000015", "*", "0.000000000000005", "0.0000000000000000000000000008"},
    {"79228162514264337593543950335", "+", "0.4", "79228162514264337593543950335"},
    {"79228162514264337593543950335", "+", "0.5", "overflow"},
    {"79228162514264337593543950334", "+", "0.5", "79228162514264337593543950334"},
    {"79228162514264337593543950333", "+", "0.5", "79228162514264337593543950334"},
    {"7922816251426433759354395033.5", "*", "10", "79228162514264337593543950335"},
    {"1.5", "+", "0.0000000000000000000000000001", "1.5000000000000000000000000001"},
    {"9.5", "+", "0.0000000000000000000000000001", "9.500000000000000000000000000"},
    {"7.9228162514264337593543950335", "+", "0.0000000000000000000000000001", "7.922816251426433759354395034"},
    {"0.5", "-", "0.0000000000000000000000000001", "0.4999999999999999999999999999"},
    {"123456789012345678901234567.8", "*", "0.5", "61728394506172839450617283.90"},
    {"0.0000000000000000000000000001", "/", "3", "0.0000000000000000000000000000"},
    {"1", "/", "0.0000000000000000000000000003", "3333333333333333333333333333.3"},
    {"79228162514264337593543950335", "+", "1", "overflow"},
    {"-79228162514264337593543950335", "-", "1", "overflow"},
    {"79228162514264337593543950335", "*", "2", "overflow"},
    {"10000000000000000", "*", "10000000000000", "overflow"},
    {"79228162514264337593543950335", "/", "0.5", "overflow"},
    {"1", "/", "0.0000000000000000000000000001", "10000000000000000000000000000"},
    {"7", "%", "-3", "1"},
    {"-7", "%", "3", "-1"},
    {"5.5", "%", "2", "1.5"},
    {"1", "%", "0.3", "0.1"},
    {"10", "%", "2.50", "0.00"},
    {"-0.5", "%", "0.2", "-0.1"},
    {"-6", "%", "3", "0"},
    {"79228162514264337593543950335", "%", "0.0000000000000000000000000007", "0.0000000000000000000000000000"},
    {"0.0000000000000000000000000001", "%", "79228162514264337593543950335", "0.0000000000000000000000000001"},
    {"79228162514264337593543950335", "%", "2", "1"},
    {"1", "/", "0", "divide-by-zero"},
    {"0", "/", "0.00", "divide-by-zero"},
    {"1", "%", "0", "divide-by-zero"},
    {"1", "<=>", "1.00", "="},
    {"-0.0", "<=>", "0", "="},
    {"2.5", "<=>", "2.49999999", ">"},
    {"-1", "<=>", "-2", ">"},
    {"79228162514264337593543950335", "<=>", "7.9228162514264337593543950335", ">"},
    {"0.0000000000000000000000000001", "<=>", "0", ">"},
    {"-0.0000000000000000000000000001", "<=>", "0", "<"},
    {"-79228162514264337593543950335", "<=>", "79228162514264337593543950335", "<"},
};

struct ParseCase {
    const char* text;
    const char* expected;  // "nothing" when the text is refused
};

// Surplus decimals are rounded half to even, not refused: with 29 decimals, a final 25 becomes 2
// and a final 35 becomes 4. For 7922816251426433759354395033.56, keeping one decimal would need
// the digits 79228162514264337593543950336, one above the largest number accepted here, so no
// decimal is kept and the result ends in 34. A whole part that is too large gives nothing.
constexpr ParseCase PARSING[] = {
    {"0.00000000000000000000000000025", "0.0000000000000000000000000002"},
    {"0.00000000000000000000000000035", "0.0000000000000000000000000004"},
    {"1.00000000000000000000000000000", "1.0000000000000000000000000000"},
    {"79228162514264337593543950335", "79228162514264337593543950335"},
    {"79228162514264337593543950336", "nothing"},
    {"79228162514264337593543950335.4", "79228162514264337593543950335"},
    {"7922816251426433759354395033.56", "7922816251426433759354395034"},
    {"99999999999999999999999999999.5", "nothing"},
    {"-.5", "-0.5"},
    {"5.", "5"},
    {"000123.4500", "123.4500"},
    {"-0", "0"},
    {"+7", "7"},
    {"0.0000000000000000000000000000000", "0.0000000000000000000000000000"},
    {"5-3", "nothing"},
    {"1.2.3", "nothing"},
    {".", "nothing"},
    {"-", "nothing"},
    {"", "nothing"},
    {"+-1", "nothing"},
    {"1e5", "nothing"},
    {" 5", "nothing"},
    {"5 ", "nothing"},
    {"1,000", "nothing"},
};

struct DoubleCase {
    double value;
    const char* expected;
};

// Two limits show here. The value keeps fifteen significant digits, leading zeros not counted:
// 0.041666666666666664 gives 0.0416666666666667. It also keeps at most 28 decimals, rounded half
// to even: 5e-29 is half of the last place and goes to 0, while 1.5e-28 goes to 2 in that place.
// Infinity and NaN have no decimal value and raise the same error as 8e+28.
constexpr DoubleCase FROM_DOUBLE[] = {
    {1.5, "1.5"},
    {0.1, "0.1"},
    {0.3333333333333333, "0.333333333333333"},
    {0.6666666666666666, "0.666666666666667"},
    {100.0, "100"},
    {1e+20, "100000000000000000000"},
    {1.2345678901234567e-20, "0.0000000000000000000123456789"},
    {1e-29, "0"},
    {5e-29, "0"},
    {1.5e-28, "0.0000000000000000000000000002"},
    {7.9e+28, "79000000000000000000000000000"},
    {8e+28, "overflow"},
    {123456789.12345679, "123456789.123457"},
    {-2.5, "-2.5"},
    {0.0, "0"},
    {-0.0, "0"},
    {1.5, "1.5"},
    {0.041666666666666664, "0.0416666666666667"},
    {std::numeric_limits<double>::infinity(), "overflow"},
    {std::numeric_limits<double>::quiet_NaN(), "overflow"},
};
// clang-format on

Decimal Read(const char* text) {
    const auto value = Decimal::Parse(text);
    // ADD_FAILURE marks the test as failed but lets it run on, so the next line must cope with an
    // empty optional. value_or gives a zero there instead of reading a value that does not exist.
    if (!value) ADD_FAILURE() << "not a number: " << text;
    return value.value_or(Decimal());
}

// Turns whatever a row does, be it a number, an ordering or an error, into one string, so that the
// table loop needs only one comparison. The catch clauses give exactly the words the table uses.
std::string Apply(const ArithmeticCase& row) {
    // The operands are read before the try block, so only an error from the operation itself can
    // turn into "overflow" or "divide-by-zero".
    const Decimal left = Read(row.left);
    const Decimal right = Read(row.right);
    // As a string_view, == compares characters. Comparing the raw const char* with a literal would
    // compare addresses.
    const std::string_view operation = row.operation;
    try {
        if (operation == "<=>") {
            const auto order = left <=> right;
            return order < 0 ? "<" : order > 0 ? ">" : "=";
        }
        if (operation == "+") return (left + right).ToString();
        if (operation == "-") return (left - right).ToString();
        if (operation == "*") return (left * right).ToString();
        if (operation == "/") return (left / right).ToString();
        if (operation == "%") return (left % right).ToString();
    } catch (const OverflowError&) {
        return "overflow";
    } catch (const DivideByZeroError&) {
        return "divide-by-zero";
    }
    return "unknown operation";
}

TEST(Decimal, ArithmeticKeepsScaleRoundsHalfToEvenAndOverflows) {
    // EXPECT_EQ does not stop the loop, so one run reports every failing row, each named by the
    // operands and symbol streamed after it.
    for (const ArithmeticCase& row : ARITHMETIC)
        EXPECT_EQ(Apply(row), row.expected) << row.left << " " << row.operation << " " << row.right;
}

TEST(Decimal, ParsingTakesTheWholeTextOrNothing) {
    for (const ParseCase& row : PARSING) {
        const auto value = Decimal::Parse(row.text);
        EXPECT_EQ(value ? value->ToString() : "nothing", row.expected) << "'" << row.text << "'";
    }
}

TEST(Decimal, DoublesKeepFifteenSignificantDigits) {
    for (const DoubleCase& row : FROM_DOUBLE) {
        std::string result;
        // The try stands inside the loop, so a row that overflows fills in its word and the rows
        // after it still run.
        try {
            result = Decimal::FromDouble(row.value).ToString();
        } catch (const OverflowError&) {
            result = "overflow";
        }
        EXPECT_EQ(result, row.expected) << row.value;
    }
}

TEST(Decimal, EqualValuesOfDifferentScalesAreEqual) {
    EXPECT_EQ(Read("2.5"), Read("2.50"));
    EXPECT_EQ(Read("-0.00"), Decimal());
    // 1 / 3 is rounded to 28 decimals, so multiplying by 3 gives 0.9999999999999999999999999999,
    // and equality must not smooth over that last-place difference.
    EXPECT_NE(Read("1") / Read("3") * Read("3"), Decimal(1));
}

TEST(Decimal, IntegersOfEveryRangeConvert) {
    // The smallest int64 has no positive counterpart in its type, since the largest is
    // 9223372036854775807. A conversion that negated it as an int64 first would overflow.
    EXPECT_EQ(Decimal::FromInteger(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(Decimal(std::numeric_limits<std::int32_t>::max()).ToString(), "2147483647");
    EXPECT_DOUBLE_EQ(Read("-2.75").ToDouble(), -2.75);
}

TEST(Decimal, PatternsPlaceDigitsPointAndGroups) {
    // In a pattern, 0 prints a digit even when it is zero, and # leaves out a leading or trailing
    // zero. So 0.5, rounded half to even to 0, prints as "0" with "0" and as nothing with "#".
    // Surplus digits left of the point still print: 42 with a single 0 gives 42. Text in single
    // quotes or after a backslash is copied, and an empty pattern gives the plain number.
    const struct {
        const char* value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"2.5", "0.00", "2.50"},    {"2.345", "0.00", "2.34"}, // half to even
        {"2.355", "0.00", "2.36"},  {"0.5", "#", ""},
        {"0.5", "0", "0"},          {"1.5", "0", "2"},
        {"7", "000", "007"},        {"1234567.891", "#,##0.0", "1,234,567.9"},
        {"-3.25", "0.0#", "-3.25"}, {"-0.001", "0.00", "0.00"}, // rounds to zero: no sign
        {"3", "0.##", "3"},         {"42", "'n = '0' pieces'", "n = 42 pieces"},
        {"42", "\\#0", "#42"},      {"12.5", "", "12.5"},
    };
    for (const auto& row : cases) EXPECT_EQ(Read(row.value).Format(row.pattern), row.expected) << row.pattern;
}

} // namespace
} // namespace Calcwright::Interpreter
