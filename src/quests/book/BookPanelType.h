// The book's tabs.
#pragma once

#include <cstdint>

#include "engine/core/Description.h"
#include "engine/core/Event.h"

namespace brindlemoor {

enum class BookPanelType : std::int32_t { TASKS = 0, PHOTOS = 1, MAGAZINES = 2, CLOSET = 3 };
ENGINE_ENUM(BookPanelType, TASKS, PHOTOS, MAGAZINES, CLOSET);

/// A book tab, as an event.
class BookTabEvent : public engine::Event<BookPanelType> {};

} // namespace brindlemoor
