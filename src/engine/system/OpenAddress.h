// Handing an address to the system's browser or mail program.
#pragma once

#include <string_view>

namespace engine {

/// Opens an https:, http: or mailto: address with `xdg-open`, which is started directly with the address as its
/// one argument, never through a shell. Other schemes are refused. False when the address was refused or no
/// opener could be started; whether the browser then shows the page is beyond our sight.
bool OpenAddress(std::string_view address);

} // namespace engine
