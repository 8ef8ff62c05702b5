// The base of the operators of the operation chain.
#pragma once

#include <memory>
#include <string>

#include <fmt/format.h>

#include "foundation/interpreter/Errors.h"
#include "foundation/interpreter/Literal.h"

namespace Calcwright::Interpreter {

/// An operator holds no state. It receives its operands unevaluated and decides what to evaluate, and in which
/// order, so that `AND` and `OR` can skip the right operand.
class Operator {
public:
    explicit Operator(std::string token) : token(std::move(token)) {}
    virtual ~Operator() = default;

    /// The text that names the operator in an expression.
    const std::string& Token() const { return token; }

    virtual LiteralPtr Execute(const IConstruct& left, const IConstruct& right) const = 0;

protected:
    /// Evaluates an operand that must be of the kind `T`.
    template <typename T>
    std::shared_ptr<const T> Evaluate(const IConstruct& operand) const {
        const LiteralPtr value = operand.Transform();
        if (auto typed = As<T>(value)) return typed;
        throw InvalidOperationError(
            fmt::format("{} construct is not of type {} and cannot be used with the {} operator", value->ToString(),
                        KindName(T::KIND), token));
    }

private:
    std::string token;
};

} // namespace Calcwright::Interpreter
