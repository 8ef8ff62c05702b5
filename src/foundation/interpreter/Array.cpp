/*
 * Builds an array literal from plain decimals, wrapping each one in its own shared Number, in
 * order.
 */
#include "foundation/interpreter/Array.h"

#include "foundation/interpreter/Number.h"

namespace Calcwright::Interpreter {

Array::Array(std::span<const Decimal> values) : Literal(KIND) {
    elements.reserve(values.size());
    for (const Decimal& value : values) elements.push_back(std::make_shared<Number>(value));
}

} // namespace Calcwright::Interpreter
