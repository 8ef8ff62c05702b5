// Marks an enumeration field for content tools as a set of flags. It changes nothing at run time.
#pragma once

#include <typeindex>

namespace Harrowfen::Utils {

struct EnumFlagAttribute {
    explicit EnumFlagAttribute(std::type_index propType) : propType(propType) {}

    std::type_index propType;
};

} // namespace Harrowfen::Utils
