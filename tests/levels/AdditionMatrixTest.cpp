/*
 * Checks how an AdditionMatrix chooses the pieces it is dealt for, by running its filter text
 * through the interpreter. The fixture registers a function bound to its own counter, and DealtFor
 * moves that counter and calls ResolveFilter at each value, so the list it returns holds the
 * accepted piece numbers. Faults in a filter are read from the recorded log. The last test needs
 * no engine, only the matrix's own description and tiles.
 */
#include <gtest/gtest.h>

#include "engine/system/TestSupport.h"
#include "foundation/interpreter/Boolean.h"
#include "foundation/interpreter/Engine.h"
#include "foundation/interpreter/Number.h"
#include "levels/definition/AdditionMatrix.h"

namespace brindlemoor {
namespace {

using namespace Calcwright::Interpreter;

// The level's count of pieces dealt so far, as the filters of a running level read it.
class SpawnsBetween final : public Function {
public:
    // Keeps a reference, not a copy, so each evaluation sees the counter's present value; the
    // counter has to outlive this object.
    explicit SpawnsBetween(const int& spawns) : Function("SPAWNS_BETWEEN"), spawns(spawns) {}
    LiteralPtr Execute(std::span<const ConstructPtr> arguments) const override {
        EnsureArgumentCountIs(arguments, 2);
        const double low = GetTransformedArgument<Number>(arguments, 0)->ToDouble();
        const double high = GetTransformedArgument<Number>(arguments, 1)->ToDouble();
        // Both ends are inclusive, so (1, 1) holds for piece 1 alone, and pieces count from 0.
        return Boolean::Of(low <= spawns && spawns <= high);
    }

private:
    const int& spawns;
};

class PieceFilter : public testing::Test {
protected:
    PieceFilter() { engine.Register(std::make_shared<SpawnsBetween>(spawns)); }

    // Which of the first `count` pieces the template is dealt for.
    std::vector<int> DealtFor(AdditionMatrix& matrix, int count) {
        std::vector<int> dealt;
        // The loop runs on the fixture's field because the registered function reads that one; a
        // local counter would show the filter the same value every time.
        for (spawns = 0; spawns < count; ++spawns)
            if (matrix.ResolveFilter(engine)) dealt.push_back(spawns);
        return dealt;
    }

    // Declared before the engine, so it exists before the function that refers to it and goes
    // after it.
    int spawns = 0;
    Engine engine;
    engine::testing::LogRecorder log;
};

TEST_F(PieceFilter, ARangeWithoutFilterBecomesAFilterOfTheFirstPieces) {
    AdditionMatrix matrix;
    matrix.start = 0;
    matrix.end = 2;
    EXPECT_EQ(DealtFor(matrix, 6), (std::vector{0, 1, 2}));
    // ResolveFilter leaves the text it built from start and end in the matrix.
    EXPECT_EQ(matrix.filter, "SPAWNS_BETWEEN( 0, 2 )");
}

TEST_F(PieceFilter, AnOpenRangeWithoutFilterAlwaysApplies) {
    AdditionMatrix matrix;
    matrix.start = 5;
    // Without an end the start sets no limit: pieces 0 to 2 are accepted although start is 5.
    EXPECT_EQ(DealtFor(matrix, 3), (std::vector{0, 1, 2}));
    EXPECT_TRUE(matrix.filter.empty());
}

TEST_F(PieceFilter, AFilterOutlivesTheEngineThatParsedIt) {
    AdditionMatrix matrix;
    matrix.filter = "SPAWNS_BETWEEN(1, 1) OR SPAWNS_BETWEEN(3, 4)";
    {
        Engine first;
        first.Register(std::make_shared<SpawnsBetween>(spawns));
        spawns = 1;
        EXPECT_TRUE(matrix.ResolveFilter(first));
    }
    // The parse is kept, so a later level's engine does not parse again.
    EXPECT_EQ(DealtFor(matrix, 6), (std::vector{1, 3, 4}));
}

TEST_F(PieceFilter, AFilterThatDoesNotParseIsLoggedOnceAndNeverApplies) {
    AdditionMatrix matrix;
    matrix.filter = "SPAWNS_BETWEEN(1, ";
    // Four calls leave one logged problem, so a failed parse is not tried again.
    EXPECT_TRUE(DealtFor(matrix, 4).empty());
    ASSERT_EQ(log.Problems().size(), 1u);
    EXPECT_NE(log.Problems()[0].find("SPAWNS_BETWEEN(1, "), std::string::npos);
}

TEST_F(PieceFilter, AFilterThatFailsToEvaluateDoesNotApply) {
    for (const char* filter : {"SPAWNS_BETWEEN(\"a\", 2)", "SPAWNS_BETWEEN(1, 2) + 1", "MOVES() > 2"}) {
        AdditionMatrix matrix;
        matrix.filter = filter;
        EXPECT_TRUE(DealtFor(matrix, 2).empty()) << filter;
    }
    // Two filters failing for two pieces each make four, and the unknown function adds one.
    EXPECT_EQ(log.Problems().size(), 5u); // each failed evaluation; the unknown function once, at its parse
}

TEST(AdditionMatrix, DescribesItselfForTheLog) {
    AdditionMatrix matrix;
    matrix.start = 1;
    matrix.end = 4;
    matrix.randomRotation = false;
    matrix.additions = {"seed", "", "R"};
    matrix.filter = "SPAWNS() > 1";
    EXPECT_EQ(matrix.ToString(),
              "[AdditionMatrix start: 1 end: 4 rotation: False additions: seed,,R \nfilter:D SPAWNS() > 1]");
    EXPECT_EQ(matrix.GetTileCount(), 2);
    // An index below zero gives an empty string.
    EXPECT_EQ(matrix.GetTile(-1), "");
}

} // namespace
} // namespace brindlemoor
