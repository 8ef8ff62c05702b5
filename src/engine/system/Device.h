// What the game may know of the device and of itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The player's language as a two-letter upper-case code ("FR"), from LC_ALL, LC_MESSAGES or LANG; "EN" when
/// none of them names one.
std::string DeviceLanguage();

/// The name of the device's time zone ("Europe/Paris"), or "UTC" when none is set.
std::string DeviceTimeZone();
/// How far the device's local time is ahead of UTC at the given moment (Unix seconds), in seconds.
std::int64_t UtcOffsetSeconds(std::int64_t unixSeconds);

/// The system and the processor, for reports ("Linux 6.1.0 x86_64, 8 x Intel(R) Core(TM) i5").
std::string DeviceDescription();

std::string_view ApplicationVersion();
std::string_view ApplicationId();

/// Lets the screen dim and sleep after its usual time-out, or keeps it awake (while playing, as the game asks).
void SetScreenMaySleep(bool maySleep);

} // namespace engine
