// An amount of one kind of resource.
#pragma once

#include <string>

#include "economy/resources/ResourceType.h"

namespace brindlemoor {

struct ResourceValue {
    ResourceType type = ResourceType::NONE;
    int amount = 0;
    /// A kind's own extra: the pack size of a booster's price, else 0 unless a catalogue entry sets it.
    int data = 0;

    /// A kind, and more than nothing of it.
    bool IsValid() const { return type != ResourceType::NONE && amount > 0; }
    std::string ToString() const;

    bool operator==(const ResourceValue&) const = default;
};

} // namespace brindlemoor
