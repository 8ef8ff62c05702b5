/*
 * Remembers the last two numbers with the text made from them, so an unchanged pair costs only a
 * comparison.
 */
#include "presentation/widgets/CachedText.h"

#include <array>

#include "engine/text/CompositeFormat.h"

namespace brindlemoor {

void CachedText::Build(std::int32_t first, std::int32_t second) {
    val0 = first;
    val1 = second;
    const std::array<engine::FormatArgument, 2> arguments{first, second};
    // A format that can't be filled in is shown as it stands.
    cached = engine::FormatComposite(format, arguments).value_or(format);
}

bool CachedText::SetValues(std::int32_t first, std::int32_t second) {
    if (cached && first == val0 && second == val1) return false;
    Build(first, second);
    return true;
}

bool CachedText::SetValuesIfLarger(std::int32_t first, std::int32_t second) {
    // After 12 and 40, the pair 11 and 45 is ignored, while 13 and 50 replaces both numbers.
    if (cached && first <= val0 && second >= val1) return false;
    Build(first, second);
    return true;
}

const std::string& CachedText::Text() const {
    static const std::string empty;
    return cached ? *cached : empty;
}

} // namespace brindlemoor
