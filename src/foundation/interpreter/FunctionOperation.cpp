/*
 * Builds the tree node of a function call, refusing a null function so that evaluating and
 * printing need no check.
 */
#include "foundation/interpreter/FunctionOperation.h"

#include "foundation/interpreter/Errors.h"

namespace Calcwright::Interpreter {

FunctionOperation::FunctionOperation(std::shared_ptr<const Function> function, std::vector<ConstructPtr> arguments)
    : function(std::move(function)), arguments(std::move(arguments)) {
    if (!this->function) throw ArgumentNullError("Function");
}

} // namespace Calcwright::Interpreter
