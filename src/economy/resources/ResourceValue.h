// An amount of one kind of resource.
#pragma once

#include "economy/resources/ResourceType.h"

namespace brindlemoor {

struct ResourceValue {
    ResourceType type = ResourceType::NONE;
    int amount = 0;
    int data = 0;

    bool operator==(const ResourceValue&) const = default;
};

} // namespace brindlemoor
