// Events carrying one flag or one integer. Owners make them as members and raise them with a value; observers
// subscribe a method taking that one argument.
#pragma once

#include <cstdint>

#include "engine/core/Event.h"

namespace Harrowfen::Utils {

class BoolEvent : public engine::Event<bool> {};

class IntEvent : public engine::Event<std::int32_t> {};

} // namespace Harrowfen::Utils
