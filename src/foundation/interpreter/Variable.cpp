/*
 * Holds a construct under a name and evaluates it afresh on each Transform, so a newly set value
 * takes effect at the next evaluation.
 */
#include "foundation/interpreter/Variable.h"

#include <fmt/format.h>

#include "foundation/interpreter/Errors.h"

namespace Calcwright::Interpreter {

Variable::Variable(std::string name) : name(std::move(name)) {
    // The parameter has been moved from by now, so the test must read the member.
    if (this->name.empty()) throw ArgumentNullError("Name");
}

LiteralPtr Variable::Transform() const {
    if (!value) throw InvalidOperationError(fmt::format("Variable {} has not been set", name));
    return value->Transform();
}

std::string Variable::ToString() const {
    return name + ": " + (value ? value->ToString() : "");
}

void Variable::SetValue(ConstructPtr newValue) {
    if (!newValue) throw ArgumentNullError("Value");
    value = std::move(newValue);
}

} // namespace Calcwright::Interpreter
