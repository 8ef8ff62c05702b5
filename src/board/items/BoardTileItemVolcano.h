// The volcano lives beside the cannon and the seed.
#pragma once

#include "board/items/BoardTileItemCannon.h"
