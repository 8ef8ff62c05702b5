/*
 * Pairs the source text of an expression with something that yields its value: a ready literal, a
 * tree already parsed, or a tree built at first use. The on-demand kind sends both execution and
 * variable lookup through one parsing step, so whichever comes first does the parse and raises its
 * errors.
 */
#include "foundation/interpreter/Expression.h"

#include "foundation/interpreter/Boolean.h"
#include "foundation/interpreter/Text.h"

namespace Calcwright::Interpreter {

namespace {

// An expression made from a value rather than parsed.
class ExpressionOfValue final : public Expression {
public:
    ExpressionOfValue(std::string source, LiteralPtr value) : Expression(std::move(source)), value(std::move(value)) {}

    using Expression::Execute;
    LiteralPtr Execute() const override { return value; }
    const VariableMap& Variables() const override { return variables; }

private:
    LiteralPtr value;
    VariableMap variables;
};

} // namespace

Expression::Expression(std::string source) : source(std::move(source)) {
    // Tests the member, because the parameter of the same name has already been moved from.
    if (this->source.empty()) throw ArgumentNullError("source");
}

VariableMap Expression::MapOf(const VariableList& variables) {
    VariableMap map;
    // When a name occurs twice in the list, the first variable stays, since emplace does not
    // replace an entry.
    for (const auto& variable : variables) map.emplace(variable->Name(), variable);
    return map;
}

std::shared_ptr<Expression> Expression::FromText(std::string text) {
    // Built before the text is moved away. The quotes make even an empty text a source of two
    // characters, which passes the constructor's check.
    auto source = "\"" + text + "\"";
    return std::make_shared<ExpressionOfValue>(std::move(source), std::make_shared<Text>(std::move(text)));
}

std::shared_ptr<Expression> Expression::FromFlag(bool flag) {
    return std::make_shared<ExpressionOfValue>(flag ? "True" : "False", Boolean::Of(flag));
}

ExpressionParsed::ExpressionParsed(std::string source, ConstructPtr construct, const VariableList& variables)
    : Expression(std::move(source)), construct(std::move(construct)), variables(MapOf(variables)) {
    if (!this->construct) throw ArgumentNullError("construct");
}

ExpressionParseOnDemand::ExpressionParseOnDemand(std::string source, ParseFunction parse)
    : Expression(std::move(source)), parse(std::move(parse)) {}

LiteralPtr ExpressionParseOnDemand::Execute() const {
    EnsureParsed();
    return construct->Transform();
}

const VariableMap& ExpressionParseOnDemand::Variables() const {
    EnsureParsed();
    return variables;
}

void ExpressionParseOnDemand::EnsureParsed() const {
    if (construct) return;
    VariableList found;
    ConstructPtr parsed = parse(Source(), found);
    variables = MapOf(found);
    // Set last, because a non-null construct marks the parse as done. If the parse throws, nothing
    // is stored and the next use parses again.
    construct = std::move(parsed);
}

} // namespace Calcwright::Interpreter
