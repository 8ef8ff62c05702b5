// Asking a window to close, as a window manager does when its close button is pressed.
#pragma once

#include <string>

namespace engine::testing {

/// Sends WM_DELETE_WINDOW to the window with X id `window` on `display`. False if the X library or the display
/// cannot be reached.
bool AskWindowToClose(const std::string& display, unsigned long window);

} // namespace engine::testing
