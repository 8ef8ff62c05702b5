// The result of parsing an expression text: a tree that can be evaluated any number of times.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "foundation/interpreter/Construct.h"
#include "foundation/interpreter/Errors.h"
#include "foundation/interpreter/Literal.h"
#include "foundation/interpreter/Variable.h"

namespace Calcwright::Interpreter {

/// The variables of a text in the order they were met.
using VariableList = std::vector<std::shared_ptr<Variable>>;
/// Each variable of a text once, by its name as first written.
using VariableMap = std::map<std::string, std::shared_ptr<Variable>, std::less<>>;

/// Callers set the values of its variables and then execute it, usually asking for the kind they expect.
class Expression : public IConstruct {
public:
    const std::string& Source() const { return source; }

    virtual LiteralPtr Execute() const = 0;
    virtual const VariableMap& Variables() const = 0;

    /// The result, which must be of the kind `T`; another kind is an `InvalidCastError`.
    template <typename T>
    std::shared_ptr<const T> Execute() const {
        const LiteralPtr result = Execute();
        if (auto typed = As<T>(result)) return typed;
        throw InvalidCastError(fmt::format("Return value from '{}' is of type {}, not of type {}", source,
                                           KindName(result->Kind()), KindName(T::KIND)));
    }

    LiteralPtr Transform() const override { return Execute(); }
    std::string ToString() const override { return source; }

    /// An expression of a text without parsing; its source is the text in double quotes.
    static std::shared_ptr<Expression> FromText(std::string text);
    /// An expression of a flag without parsing; its source is "True" or "False".
    static std::shared_ptr<Expression> FromFlag(bool flag);

protected:
    /// An empty source is an `ArgumentNullError`.
    explicit Expression(std::string source);

    static VariableMap MapOf(const VariableList& variables);

private:
    std::string source;
};

class ExpressionParsed final : public Expression {
public:
    /// A null construct is an `ArgumentNullError`.
    ExpressionParsed(std::string source, ConstructPtr construct, const VariableList& variables);

    using Expression::Execute;
    LiteralPtr Execute() const override { return construct->Transform(); }
    const VariableMap& Variables() const override { return variables; }

private:
    ConstructPtr construct;
    VariableMap variables;
};

/// Parses its source at first use, so that parse errors surface there; later uses reuse the tree.
class ExpressionParseOnDemand final : public Expression {
public:
    using ParseFunction = std::function<ConstructPtr(std::string_view, VariableList&)>;

    ExpressionParseOnDemand(std::string source, ParseFunction parse);

    using Expression::Execute;
    LiteralPtr Execute() const override;
    const VariableMap& Variables() const override;

private:
    void EnsureParsed() const;

    ParseFunction parse;
    mutable ConstructPtr construct;
    mutable VariableMap variables;
};

} // namespace Calcwright::Interpreter
