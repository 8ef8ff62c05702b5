// The repeat bar lives beside the tile icon.
#pragma once

#include "board/items/BoardTileIcon.h"
