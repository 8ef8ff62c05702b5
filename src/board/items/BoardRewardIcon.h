// The flying reward icon lives beside the treasure that pays through it.
#pragma once

#include "board/items/BoardTreasure.h"
