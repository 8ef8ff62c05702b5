/*
 * Runs FormatComposite over well-formed formats with explicit number formats, over malformed ones,
 * and through the current number format. The first test passes its separators in, so it does not
 * depend on shared state. The other two use the shorter call, and the last one changes the current
 * format and puts it back.
 */
#include <gtest/gtest.h>

#include "engine/text/CompositeFormat.h"

namespace engine {
namespace {

TEST(CompositeFormat, FillsPlaceholdersAsLocalizedTextsWriteThem) {
    const NumberFormat comma{.groupSeparator = ',', .decimalSeparator = '.'};
    const NumberFormat space{.groupSeparator = ' ', .decimalSeparator = ','};
    struct Case {
        std::string_view format;
        std::vector<FormatArgument> arguments;
        std::string_view expected;
        // Points at one of the two local formats above, which outlive the table.
        const NumberFormat* numbers;
    };
    // Values exactly halfway go to the even digit: 0.125 gives 0.12, 0.375 gives 0.38 and 2.5
    // gives 2. A negative number that rounds to zero loses its sign, so -0.04 gives 0.0.
    const Case cases[] = {
        {"{0} of {1:D2}", {3, 7}, "3 of 07", &comma},
        {"{0:D1}:{1:D2}:{2:D2}", {1, 5, 9}, "1:05:09", &comma},
        {"{0:D2}", {123}, "123", &comma},
        {"{0:D3}", {-7}, "-007", &comma},
        {"{0:d2}", {4}, "04", &comma},
        {"{1}{0}{1}", {"a", "b"}, "bab", &comma},
        {"{0:N2} {1}", {4.99, "USD"}, "4.99 USD", &comma},
        {"{0:N2}", {1234567.891}, "1,234,567.89", &comma},
        {"{0:N2}", {1234567.891}, "1 234 567,89", &space},
        {"{0:N}", {1000}, "1,000.00", &comma},
        {"{0:N0}", {999}, "999", &comma},
        {"{0:N0}", {-1234}, "-1,234", &comma},
        {"{0:N1}", {-0.04}, "0.0", &comma},
        {"{0:N2}", {0.125}, "0.12", &comma},
        {"{0:N2}", {0.375}, "0.38", &comma},
        {"{0:N0}", {2.5}, "2", &comma},
        {"{0}", {2.5}, "2.5", &comma},
        {"{0}", {std::int64_t{-9223372036854775807 - 1}}, "-9223372036854775808", &comma},
        {"{0:D2}", {"text"}, "text", &comma},
        {"<color={2}>{0}</color>/{1}", {3, 10, "#EF2F04"}, "<color=#EF2F04>3</color>/10", &comma},
        {"{{0}} is {0}", {1}, "{0} is 1", &comma},
        {"{0:}", {8}, "8", &comma},
        {"no placeholders", {}, "no placeholders", &comma},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatComposite(c.format, c.arguments, *c.numbers), c.expected) << c.format;
    }
}

TEST(CompositeFormat, MalformedFormatsGiveNothing) {
    // Each is tried with two arguments, so index 2 is the first one out of range.
    const std::string_view formats[] = {
        "{2}", "{0", "0}", "{}", "{x}", "{-1}", "{0:X}", "{0:D100}", "{0:Dx}", "{0,5}", "{0{1}}", "{ 0}",
    };
    for (const std::string_view format : formats) {
        EXPECT_EQ(FormatComposite(format, 1, 2), std::nullopt) << format;
    }
    // D takes whole numbers; a fraction is refused, while text in the table above passes through
    // D2 unchanged.
    EXPECT_EQ(FormatComposite("{0:D2}", 1.5), std::nullopt);
}

TEST(CompositeFormat, GroupingFollowsTheCurrentNumberFormat) {
    // The setting outlives this test, so it is saved here and restored before the last check,
    // which also shows that the saved format groups with commas.
    const NumberFormat before = CurrentNumberFormat();
    SetNumberFormat({.groupSeparator = ' '});
    EXPECT_EQ(FormatComposite("{0:N0}", 1250000), "1 250 000");
    SetNumberFormat(before);
    EXPECT_EQ(FormatComposite("{0:N0}", 1250000), "1,250,000");
}

} // namespace
} // namespace engine
