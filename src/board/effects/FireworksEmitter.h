// The fireworks of a missile live beside the cannon's shots.
#pragma once

#include "board/effects/CannonEmitter.h"
