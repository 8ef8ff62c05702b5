#include <gtest/gtest.h>

#include "engine/core/Event.h"

TEST(Event, Placeholder) { SUCCEED(); }
