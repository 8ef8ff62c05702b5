// The node interface of expression trees.
#pragma once

#include <memory>
#include <string>

namespace Calcwright::Interpreter {

class Literal;
using LiteralPtr = std::shared_ptr<const Literal>;

/// A node of an expression: a literal, an operation, a call, a variable or a whole expression.
class IConstruct {
public:
    virtual ~IConstruct() = default;

    /// Evaluates the node. A literal gives itself.
    virtual LiteralPtr Transform() const = 0;

    /// The node as text, as error messages show it.
    virtual std::string ToString() const = 0;
};

using ConstructPtr = std::shared_ptr<const IConstruct>;

} // namespace Calcwright::Interpreter
