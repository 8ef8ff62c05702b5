/*
 * Writes a resource value as one line of text, its kind by name.
 */
#include "economy/resources/ResourceValue.h"

#include <fmt/format.h>

namespace brindlemoor {

std::string ResourceValue::ToString() const {
    return fmt::format("[ResourceValue type: {}, amount:{} data:{}]", brindlemoor::ToString(type), amount, data);
}

} // namespace brindlemoor
