// The praise text lives beside the combo's flares.
#pragma once

#include "board/effects/ComboEmitter.h"
