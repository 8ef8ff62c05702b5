/*
 * Gives each literal kind the fixed word used in error messages; a value outside the enumerators
 * falls past the switch to "Unknown".
 */
#include "foundation/interpreter/Literal.h"

namespace Calcwright::Interpreter {

std::string_view KindName(LiteralKind kind) {
    switch (kind) {
        case LiteralKind::NUMBER: return "Number";
        case LiteralKind::BOOLEAN: return "Boolean";
        case LiteralKind::TEXT: return "Text";
        case LiteralKind::DATE_TIME: return "DateTime";
        case LiteralKind::ARRAY: return "Array";
    }
    return "Unknown";
}

} // namespace Calcwright::Interpreter
