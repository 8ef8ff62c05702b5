// A call of a function with its argument constructs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/interpreter/Construct.h"
#include "foundation/interpreter/Function.h"

namespace Calcwright::Interpreter {

/// Shares the function with the engine that found it, so that a parsed expression keeps working after its
/// engine is gone.
class FunctionOperation final : public IConstruct {
public:
    /// A null function is an `ArgumentNullError`.
    FunctionOperation(std::shared_ptr<const Function> function, std::vector<ConstructPtr> arguments);

    LiteralPtr Transform() const override { return function->Execute(arguments); }
    /// The function's text: its name followed by "()".
    std::string ToString() const override { return function->ToString(); }

    const std::vector<ConstructPtr>& Arguments() const { return arguments; }

private:
    std::shared_ptr<const Function> function;
    std::vector<ConstructPtr> arguments;
};

} // namespace Calcwright::Interpreter
