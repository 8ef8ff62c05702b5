/*
 * Checks what the operators and built-in functions compute for numbers, texts, dates, flags and
 * arrays, and which error they raise for operands they cannot use. The tables of texts are run by
 * ExpectOutcomes on a fixture engine with a fixed clock, so TODAY() has a known result there. Two
 * tests work differently: one changes the time zone of the whole process and has to put it back,
 * and one calls function objects directly with an argument list built by hand.
 */
#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "Evaluation.h"
#include "engine/core/Engine.h"
#include "foundation/interpreter/Array.h"
#include "foundation/interpreter/Functions.h"
#include "foundation/interpreter/Operators.h"

namespace Calcwright::Interpreter {
namespace {

class OperatorsTest : public testing::Test {
protected:
    Engine engine{StillClock};
};

// A date plus or minus a number moves by that many days, so 1.5 means a day and twelve hours. The
// difference of two dates is a number of days again: eight hours back is -8 / 24, printed as
// -0.333333333333333. 1 / 3 * 3 = 1 is False because the quotient is rounded before it is
// multiplied.
TEST_F(OperatorsTest, OperatorsComputeOnTheirKinds) {
    ExpectOutcomes(engine, {
                               {"2.5 + 2.50", Result("5.00")},
                               {"7 % -3", Result("1")},
                               {"-7 % 3", Result("-1")},
                               {"1 / 3 * 3 = 1", Result("False")},
                               {"1 = 1.00", Result("True")},
                               {"'ab' + 'cd'", Result("abcd")},
                               {"'a' = 'a'", Result("True")},
                               {"'a' <> 'A'", Result("True")},
                               {"true = false", Result("False")},
                               {"1 <> 2", Result("True")},
                               {"2 >= 2.0 AND 2 <= 2 AND 3 > 2 AND 2 < 3", Result("True")},
                               {"#2024-03-01# + 1.5", Result("2024-03-02 12:00:00")},
                               {"#2024-03-01# - 0.5", Result("2024-02-29 12:00:00")},
                               {"#2024-03-02 12:00# - #2024-03-01#", Result("1.5")},
                               {"#2024-03-01# - #2024-03-01 08:00#", Result("-0.333333333333333")},
                               {"#2024-01-01# < #2024-01-02#", Result("True")},
                               {"#2024-01-01# = #2024/1/1 00:00:00#", Result("True")},
                           });
}

// x is never set and 1 / 0 raises an error, so a skipped operand would show itself if it were
// evaluated. The row true AND x proves that x does raise one.
TEST_F(OperatorsTest, AndAndOrLeaveTheRightOperandAloneWhenTheLeftDecides) {
    ExpectOutcomes(engine, {
                               {"false AND x", Result("False")},
                               {"true OR x", Result("True")},
                               {"true AND x", Fails("InvalidOperation", "Variable x has not been set")},
                               {"If(1 = 1, 5, 1 / 0)", Result("5")},
                               {"If(false, 1 / 0, 'no')", Result("no")},
                           });
}

// Division by zero names the divisor's text, 5 - 5, while % has a fixed message. Operators that
// accept several kinds report the kinds of both operands, whereas AND and * name one operand that
// does not fit, the left one in 1 AND 2, where neither does. A failing <> reports itself as the
// equality operator.
TEST_F(OperatorsTest, OperandsOfTheWrongKindAreNamedInTheError) {
    ExpectOutcomes(
        engine, {
                    {"10 / 0", Fails("DivideByZero", "0")},
                    {"10 / (5 - 5)", Fails("DivideByZero", "5 - 5")},
                    {"10 % 0", Fails("DivideByZero", "Division by zero")},
                    {"79228162514264337593543950335 + 1", Fails("Overflow", "The result is too large for a decimal")},
                    {"'a' + 1", Fails("InvalidOperation",
                                      "Add operator requires arguments of type Number, DateTime or "
                                      "Text. Argument types are Text Number.")},
                    {"1 + #2024-01-01#", Fails("InvalidOperation",
                                               "Add operator requires arguments of type Number, "
                                               "DateTime or Text. Argument types are Number DateTime.")},
                    {"1 - 'a'", Fails("InvalidOperation",
                                      "Subtract operator requires arguments of type Number or DateTime. "
                                      "Argument types are Number Text.")},
                    {"'a' < 1", Fails("InvalidOperation",
                                      "Less than operator requires arguments of type Number or "
                                      "DateTime. Argument types are Text Number.")},
                    {"true >= false", Fails("InvalidOperation",
                                            "Greater than or equal to operator requires arguments of "
                                            "type Number or DateTime. Argument types are Boolean "
                                            "Boolean.")},
                    {"1 = true", Fails("InvalidOperation",
                                       "Equality operator requires arguments of type Number, DateTime "
                                       "or Boolean. Argument types are Number Boolean.")},
                    {"'a' <> 1", Fails("InvalidOperation",
                                       "Equality operator requires arguments of type Number, DateTime "
                                       "or Boolean. Argument types are Text Number.")},
                    {"1 AND 2", Fails("InvalidOperation",
                                      "1 construct is not of type Boolean and cannot be used with the "
                                      "AND operator")},
                    {"'x' * 2", Fails("InvalidOperation",
                                      "x construct is not of type Number and cannot be used with the * "
                                      "operator")},
                });
}

TEST_F(OperatorsTest, DatesStayWithinYearsOneTo9999) {
    ExpectOutcomes(engine,
                   {
                       {"#0001-01-01 12:00# - 0.5", Result("0001-01-01 00:00:00")},
                       {"#0001-01-01# - 0.0000001", Fails("Argument", "The date lies outside the years 1 to 9999")},
                       {"#9999-12-31# + 1", Fails("Argument", "The date lies outside the years 1 to 9999")},
                       {"#2024-01-01# + 79228162514264337593543950335",
                        Fails("Argument", "The date lies outside the years 1 to 9999")},
                   });
}

// The LEN row with escapes holds six bytes, a two-byte and a four-byte UTF-8 sequence, and gives
// 3, the length in UTF-16 units: one for the first and two for the second. Of equal values MAX
// keeps the first, so 2.0 wins over 2.00. TODAY() drops the clock's 18:30 and gives midnight.
TEST_F(OperatorsTest, BuiltInFunctionsComputeOverTheirArguments) {
    ExpectOutcomes(engine, {
                               {"SUM(Array(1, 2, 3))", Result("6")},
                               {"sum(ARRAY(1,2,3))", Result("6")},
                               {"SUM(Array(2.50))", Result("2.50")},
                               {"AVG(Array(1, 2))", Result("1.5")},
                               {"MAX(Array(3, 7, 5))", Result("7")},
                               {"MIN(Array(3, 7, 5))", Result("3")},
                               {"MAX(Array(2.0, 2.00))", Result("2.0")},
                               {"LEN('abc')", Result("3")},
                               {"LEN('')", Result("0")},
                               {"LEN('\xC3\xA9\xF0\x9F\x98\x80')", Result("3")},
                               {"Format(2.5, '0.00')", Result("2.50")},
                               {"Format(2.5)", Result("2.5")},
                               {"Format(#2024-03-01 18:30#, 'dd.MM.yyyy HH:mm')", Result("01.03.2024 18:30")},
                               {"TODAY()", Result("2024-03-01 00:00:00")},
                               {"TODAY() - TODAY()", Result("0")},
                               {"Format(Array(1))", Fails("NotImplemented", "Array")},
                           });
}

// Argument numbers in the messages start at 1. Count errors have three wordings, for an exact
// number, a minimum and a maximum. SUM(1) has the right count and fails on the kind: a number is
// not treated as an array of one, nor as a flag by If.
TEST_F(OperatorsTest, FunctionArgumentsAreCheckedCountFirst) {
    ExpectOutcomes(
        engine,
        {
            {"SUM(1)", Fails("InvalidOperation",
                             "Argument 1: 1 is not of type Array and cannot be used with the "
                             "SUM function")},
            {"SUM(Array(1, 'x'))", Fails("InvalidOperation",
                                         "Array() argument 1 does not contain only Number values "
                                         "and cannot be used with the SUM function")},
            {"SUM(Array(1), 2)", Fails("InvalidOperation",
                                       "SUM has been supplied 2 arguments, but expects 1 "
                                       "arguments")},
            {"Format(1, 'a', 'b')", Fails("InvalidOperation",
                                          "Format has been supplied 3 arguments, but expects at "
                                          "most 2 arguments")},
            {"Array()", Fails("InvalidOperation",
                              "Array has been supplied 0 arguments, but expects at least 1 "
                              "arguments")},
            {"Format('x')", Fails("NotImplemented", "Text")},
            {"Format(1, 2)", Fails("InvalidOperation",
                                   "Argument 2: 2 is not of type Text and cannot be used with "
                                   "the Format function")},
            {"TODAY(1)", Fails("InvalidOperation", "TODAY has been supplied 1 arguments, but expects 0 arguments")},
            {"LEN(1)", Fails("InvalidOperation",
                             "Argument 1: 1 is not of type Text and cannot be used with the LEN "
                             "function")},
            {"If(1, 2, 3)", Fails("InvalidOperation",
                                  "Argument 1: 1 is not of type Boolean and cannot be used with "
                                  "the If function")},
        });
}

TEST(Today, IsTheEnginesDateInTheDevicesTimeZone) {
    // Late evening in UTC is already the next morning in Tokyo.
    const char* zone = std::getenv("TZ");
    // Copied before setenv, which may invalidate the text getenv points to. Further down, zone
    // serves only to tell whether the variable was set at all.
    const std::string previous = zone ? zone : "";
    setenv("TZ", "Asia/Tokyo", 1);
    // The C library keeps its own zone settings; tzset makes it read TZ again.
    tzset();
    {
        // Not used by name, but it has to exist while the expression runs: the interpreter engine
        // below is built without a clock of its own and is expected to follow this one. 20:00 UTC
        // plus nine hours is 05:00 on 2 March in Tokyo.
        const engine::Engine clock{engine::EngineOptions{
            .headless = true, .fixedFrameSeconds = 0.1, .seed = 1, .startTicks = DateTime::TicksOf(2024, 3, 1, 20, 0)}};
        // EXPECT_EQ and not ASSERT_EQ, because returning here would leave the whole process in the
        // Tokyo zone.
        EXPECT_EQ(Evaluate(Engine(), "TODAY()"), Result("2024-03-02 00:00:00"));
    }
    if (zone)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// Reads a second argument without checking the count first.
class Careless final : public Function {
public:
    Careless() : Function("CARELESS") {}
    LiteralPtr Execute(std::span<const ConstructPtr> arguments) const override {
        // Index 1 is the second argument. With CARELESS(1) the list has one entry, and GetArgument
        // itself has to raise the error, which counts from 1 and so names argument 2, instead of
        // reading past the span.
        return GetArgument(arguments, 1).Transform();
    }
};

TEST_F(OperatorsTest, AMissingArgumentIsAnArgumentError) {
    engine.Register(std::make_shared<Careless>());
    EXPECT_EQ(Evaluate(engine, "CARELESS(1)"), Fails("Argument", "Function CARELESS is missing argument 2."));
}

TEST_F(OperatorsTest, EmptyArraysHaveNoAverageOrExtremes) {
    // The parser never makes an empty array, but a game function may hand one over.
    const std::vector<ConstructPtr> arguments{std::make_shared<Array>(std::vector<ConstructPtr>{})};
    // Called directly, without a parser, on one argument that is an array without elements. A sum
    // over nothing is 0; an average or an extreme has no such value and must raise an error
    // instead.
    EXPECT_EQ(Sum().Execute(arguments)->ToString(), "0");
    EXPECT_THROW(Average().Execute(arguments), InvalidOperationError);
    EXPECT_THROW(Max().Execute(arguments), InvalidOperationError);
    EXPECT_THROW(Min().Execute(arguments), InvalidOperationError);
}

} // namespace
} // namespace Calcwright::Interpreter
