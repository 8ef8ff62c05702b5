/*
 * Parses expression texts on an interpreter engine, runs them, and checks the results or the kind
 * and message of the error. Tables of texts go through ExpectOutcomes, which parses each text
 * afresh; tests about variables, result types or lifetime hold on to a parsed expression. Values
 * are set through the expression's own Variables() before Execute, since reading an unset variable
 * raises an error. Two small functions, one that notes its calls and one that returns a fixed
 * number, are registered with the engine before a text that calls them is first used.
 */
#include <gtest/gtest.h>

#include "Evaluation.h"
#include "foundation/interpreter/Boolean.h"
#include "foundation/interpreter/Engine.h"
#include "foundation/interpreter/Number.h"
#include "foundation/interpreter/Text.h"

namespace Calcwright::Interpreter {
namespace {

// Gives its one argument back, noting the order in which it was evaluated.
class Recorder final : public Function {
public:
    // Holds the caller's vector by reference, so that vector must outlive each call of the
    // function.
    explicit Recorder(std::vector<std::string>& calls) : Function("RECORD"), calls(calls) {}
    LiteralPtr Execute(std::span<const ConstructPtr> arguments) const override {
        EnsureArgumentCountIs(arguments, 1);
        LiteralPtr value = GetArgument(arguments, 0).Transform();
        // Noted after the argument has been evaluated, so a nested call would be listed before the
        // one around it, and an argument that raises an error leaves no entry.
        calls.push_back(value->ToString());
        return value;
    }

private:
    std::vector<std::string>& calls;
};

class Constant final : public Function {
public:
    Constant(std::string name, int value) : Function(std::move(name)), value(value) {}
    LiteralPtr Execute(std::span<const ConstructPtr> arguments) const override {
        EnsureArgumentCountIs(arguments, 0);
        return std::make_shared<Number>(value);
    }

private:
    int value;
};

// Google Test builds a new fixture for each test, so a function registered in one test is not
// known in the next.
class EngineTest : public testing::Test {
protected:
    Engine engine{StillClock};
};

// Several rows would change under another grouping. 2 * 3 % 4 is 6 % 4 = 2, while grouping to the
// right would give 2 * 3 = 6; 10 - 4 - 3 would give 9 instead of 3; and true OR false AND false
// would be False if OR were applied first.
TEST_F(EngineTest, OperatorsBindByRankThenGroupToTheLeft) {
    ExpectOutcomes(engine, {
                               {"1 + 2 * 3", Result("7")},
                               {"(1 + 2) * 3", Result("9")},
                               {"10 - 4 - 3", Result("3")},
                               {"8 / 2 / 2", Result("2")},
                               {"2 * 3 % 4", Result("2")},
                               {"2 * (3 + 4) * 5", Result("70")},
                               {"1 - (2 - 3) - 4", Result("-2")},
                               {"(1 - 2) - (3 - 4)", Result("0")},
                               {"2 * 3 + 4 * 5 * 6", Result("126")},
                               {"((1 + 2) * (3 + 4)) % 5", Result("1")},
                               {"1 + 2 = 3", Result("True")},
                               {"true OR false AND false", Result("True")},
                               {"(true OR false) AND false", Result("False")},
                               {"1 < 2 AND 2 < 3", Result("True")},
                           });
}

TEST_F(EngineTest, ALoneValueNeedsNoOperation) {
    ExpectOutcomes(engine, {
                               {"5", Result("5")},
                               {"(5)", Result("5")},
                               {"((2.50))", Result("2.50")},
                               {"'text'", Result("text")},
                               {"#2024-03-01#", Result("2024-03-01 00:00:00")},
                               {"SUM(Array(1, 2))", Result("3")},
                               {"(sum(array(1,2)))", Result("3")},
                           });
}

TEST_F(EngineTest, ComparisonsGroupBeforeAndAndAndBeforeOr) {
    // (a AND b) OR c differs from a AND (b OR c) when a is false and c true.
    const auto expression = engine.Parse("a AND b OR c");
    expression->Variables().at("a")->SetValue(Boolean::Of(false));
    expression->Variables().at("b")->SetValue(Boolean::Of(false));
    expression->Variables().at("c")->SetValue(Boolean::Of(true));
    EXPECT_TRUE(expression->Execute<Boolean>()->Value());

    // Any other grouping would give OR or = a number.
    const auto equalities = engine.Parse("x = 1 OR y = 2");
    equalities->Variables().at("x")->SetValue(std::make_shared<Number>(1));
    equalities->Variables().at("y")->SetValue(std::make_shared<Number>(5));
    EXPECT_TRUE(equalities->Execute<Boolean>()->Value());
}

TEST_F(EngineTest, ReservedWordsAreOneSharedFlagInAnyCase) {
    // Compares shared pointers, not values: the parsed word must evaluate to the very object that
    // Boolean::Of hands out, so a fresh Boolean for each word would fail here.
    for (const char* text : {"TRUE", "True", "true"}) EXPECT_EQ(engine.Parse(text)->Execute(), Boolean::Of(true));
    EXPECT_EQ(engine.Parse("(fAlSe)")->Execute(), Boolean::Of(false));
}

TEST_F(EngineTest, AVariableIsMetOnceAndKeepsTheValueLastSet) {
    const auto expression = engine.Parse("x * X");
    ASSERT_EQ(expression->Variables().size(), 1u);
    const auto& x = expression->Variables().at("x");
    // Evaluate parses a separate expression whose x was never set, so this does not touch the one
    // held above. The message uses the spelling met first.
    EXPECT_EQ(Evaluate(engine, "x * X"), Fails("InvalidOperation", "Variable x has not been set"));
    x->SetValue(std::make_shared<Number>(3));
    EXPECT_EQ(expression->Execute()->ToString(), "9");
    x->SetValue(std::make_shared<Number>(4));
    // The same parsed expression is run again, so the result has to come from the new value, 4 *
    // 4, and not from a stored 9.
    EXPECT_EQ(expression->Execute()->ToString(), "16");
}

// The lower-case "and" is taken for a value, not an operator, so the parser sees two values in a
// row. 5-3 has no spaces around the minus and is read as one malformed number, not as a
// subtraction.
TEST_F(EngineTest, MalformedTextsAreParseErrors) {
    ExpectOutcomes(
        engine, {
                    {"a and b", Fails("InvalidOperation", "Expecting operation not a value; and: ")},
                    {"1 + + 2", Fails("InvalidOperation", "Expecting value not an operation; +")},
                    {"1 2", Fails("InvalidOperation", "Expecting operation not a value; 2")},
                    {"(1 + 2", Fails("InvalidOperation", "Missing ending right parenthesis token")},
                    {"1 == 2", Fails("InvalidOperation", "== in an unknown operation")},
                    {"FOO(1)", Fails("InvalidOperation", "Function 'FOO' is undefined")},
                    {"SUM(1,)", Fails("InvalidOperation", "SUM has an empty argument")},
                    {"SUM(1", Fails("InvalidOperation", "SUM is missing a terminating argument character; ',' or ')'")},
                    {"1, 2", Fails("NotImplemented", "A comma stands outside an argument list")},
                    {"5-3", Fails("Format", "'5-3' is not a number")},
                    {"1.2.3", Fails("Format", "'1.2.3' is not a number")},
                    {"#2024-02-30#", Fails("Format", "'2024-02-30' is not a date")},
                });
}

// The message depends on what the parser awaits. After the + in "(1 +) 2" it awaits a value, so
// the closing parenthesis is refused; after the 5 in "5 (+ 1)" it awaits an operation, so the
// opening one is.
TEST_F(EngineTest, IncompleteTextsAndStrayParenthesesAreParseErrors) {
    ExpectOutcomes(engine, {
                               {"", Fails("InvalidOperation", "Expression is empty")},
                               {" \t", Fails("InvalidOperation", "Expression is empty")},
                               {"5 +", Fails("InvalidOperation", "Expecting value after an operation; +")},
                               {"1 < 2 AND", Fails("InvalidOperation", "Expecting value after an operation; AND")},
                               {"+", Fails("InvalidOperation", "Expecting value not an operation; +")},
                               {"(", Fails("InvalidOperation", "Missing ending right parenthesis token")},
                               {")", Fails("InvalidOperation", "Missing starting left parenthesis token")},
                               {"1 + 2) * 3", Fails("InvalidOperation", "Missing starting left parenthesis token")},
                               {"()", Fails("InvalidOperation", "Expecting value not a parenthesis; )")},
                               {"(1 +) 2", Fails("InvalidOperation", "Expecting value not a parenthesis; )")},
                               {"5 (+ 1)", Fails("InvalidOperation", "Expecting operation not a parenthesis; (")},
                           });
}

TEST_F(EngineTest, NestingTooDeepForTheStackIsAParseError) {
    const auto repeat = [](std::string_view piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += piece;
        return text;
    };
    const Outcome tooDeep = Fails("InvalidOperation", "Expression nests deeper than 256 levels");
    EXPECT_EQ(Evaluate(engine, repeat("(", 100'000) + "1" + repeat(")", 100'000)), tooDeep);
    EXPECT_EQ(Evaluate(engine, repeat("LEN(", 100'000) + "'x'" + repeat(")", 100'000)), tooDeep);
    // Has no parentheses, but grouping to the left makes 1 + 1 + 1 into (1 + 1) + 1, so each
    // further term puts the first one a level deeper and the bound applies here too.
    EXPECT_EQ(Evaluate(engine, "1" + repeat(" + 1", 100'000)), tooDeep);
    EXPECT_EQ(Evaluate(engine, "1" + repeat(" * (1", 100'000) + repeat(")", 100'000)), tooDeep);
    // Within the bound both parse and evaluation go through.
    EXPECT_EQ(Evaluate(engine, repeat("(", 200) + "1" + repeat(")", 200)), Result("1"));
    EXPECT_EQ(Evaluate(engine, "1" + repeat(" + 1", 200)), Result("201"));
}

TEST_F(EngineTest, AResultOfAnotherKindThanAskedIsACastError) {
    const auto expression = engine.Parse("1 + 1");
    try {
        expression->Execute<Boolean>();
        // Reached only if no error was raised. FAIL also leaves the test, so the last check does
        // not run then.
        FAIL() << "no error";
    } catch (const InvalidCastError& error) {
        EXPECT_STREQ(error.what(), "Return value from '1 + 1' is of type Number, not of type Boolean");
    }
    EXPECT_EQ(expression->Execute<Number>()->ToString(), "2");
}

TEST_F(EngineTest, RegisteredFunctionsAreCalledByNameInAnyCase) {
    engine.Register(std::make_shared<Constant>("MOVES", 4));
    ExpectOutcomes(
        engine,
        {
            {"MOVES()", Result("4")},
            {"moves() * 2 > 7", Result("True")},
            {"f()", Fails("InvalidOperation", "Function 'f' is undefined")},
            {"MOVES(1)", Fails("InvalidOperation", "MOVES has been supplied 1 arguments, but expects 0 arguments")},
        });
    // Registering a name that differs only in case is accepted; the clash is reported when a text
    // calls the name.
    engine.Register(std::make_shared<Constant>("Moves", 5));
    EXPECT_EQ(Evaluate(engine, "MOVES()"), Fails("InvalidOperation", "Function 'MOVES' is defined more than once"));
}

TEST_F(EngineTest, OperandsAreEvaluatedLeftFirstAndTheDivisorFirst) {
    std::vector<std::string> calls;
    engine.Register(std::make_shared<Recorder>(calls));
    engine.Parse("RECORD(1) + RECORD(2) < RECORD(9)")->Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"1", "2", "9"}));
    calls.clear();
    // Unlike addition, division evaluates its right operand first, so if both operands were to
    // fail, the divisor's error would be the one raised.
    engine.Parse("RECORD(6) / RECORD(3)")->Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"3", "6"}));
    calls.clear();
    engine.Parse("Array(RECORD(1), RECORD(2), RECORD(3))")->Execute();
    EXPECT_EQ(calls, (std::vector<std::string>{"1", "2", "3"}));
}

TEST(Expressions, ParsedFiltersOutliveTheirEngine) {
    std::shared_ptr<Expression> parsed;
    std::shared_ptr<Expression> onDemand;
    {
        // The inner block destroys the engine before either expression runs, so both must keep
        // alive the functions they call. The second one is not even parsed at that point and must
        // still be able to look names up.
        Engine engine(StillClock);
        engine.Register(std::make_shared<Constant>("SPAWNS", 3));
        parsed = engine.Parse("SPAWNS() = 3");
        onDemand = engine.ParseOnDemand("SPAWNS() + GOALS()");
        // Parsing on demand sees the functions known at first use.
        engine.Register(std::make_shared<Constant>("GOALS", 2));
    }
    EXPECT_TRUE(parsed->Execute<Boolean>()->Value());
    EXPECT_EQ(onDemand->Execute()->ToString(), "5");
}

TEST(Expressions, ParsingOnDemandRaisesParseErrorsAtFirstUse) {
    Engine engine(StillClock);
    const auto expression = engine.ParseOnDemand("1 +");
    EXPECT_EQ(expression->Source(), "1 +");
    // The first use parses the text and raises the error that Parse would have raised at once. The
    // next line shows that a failed parse does not count as done: asking for the variables raises
    // it again.
    EXPECT_THROW(expression->Execute(), InvalidOperationError);
    EXPECT_THROW(expression->Variables(), InvalidOperationError);

    const auto withVariable = engine.ParseOnDemand("n - 1");
    withVariable->Variables().at("n")->SetValue(std::make_shared<Number>(8));
    EXPECT_EQ(withVariable->Execute()->ToString(), "7");
}

TEST(Expressions, TextsAndFlagsMakeExpressionsWithoutParsing) {
    // Parsed as an expression, a b would be refused as two values in a row. FromText takes it
    // whole as one text, and the quotes appear only in Source, not in the value.
    const auto text = Expression::FromText("a b");
    EXPECT_EQ(text->Source(), "\"a b\"");
    EXPECT_EQ(text->Execute<Text>()->Value(), "a b");
    EXPECT_TRUE(text->Variables().empty());
    const auto flag = Expression::FromFlag(false);
    EXPECT_EQ(flag->ToString(), "False");
    EXPECT_FALSE(flag->Execute<Boolean>()->Value());
}

} // namespace
} // namespace Calcwright::Interpreter
