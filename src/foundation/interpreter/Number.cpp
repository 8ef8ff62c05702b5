/*
 * Turns number text into a shared literal and reports a failed decimal conversion as an error that
 * quotes the text.
 */
#include "foundation/interpreter/Number.h"

#include <fmt/format.h>

#include "foundation/interpreter/Errors.h"

namespace Calcwright::Interpreter {

std::shared_ptr<const Number> Number::Parse(std::string_view text) {
    const auto value = Decimal::Parse(text);
    if (!value) throw FormatError(fmt::format("'{}' is not a number", text));
    return std::make_shared<Number>(*value);
}

} // namespace Calcwright::Interpreter
