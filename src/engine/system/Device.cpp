/*
 * Answers questions about the player's language, time zone and machine from the environment,
 * system files and SDL. The functions keep no state and read their sources afresh on each call.
 * Where a source says nothing useful, most of them fall back to a plain default instead of
 * reporting an error.
 */
#include "engine/system/Device.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <SDL.h>
#include <sys/utsname.h>

#ifndef BRINDLEMOOR_VERSION
#error "The build names the application's version."
#endif

namespace engine {
namespace {

constexpr std::string_view DEFAULT_LANGUAGE = "EN";
constexpr std::string_view ZONE_FOLDER = "zoneinfo/";

// Plain ASCII ranges, so the answer does not depend on the C library's current locale.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Cuts blanks at the end only; text that is all blank becomes empty.
std::string Trimmed(std::string text) {
    const auto end = text.find_last_not_of(" \t\r\n");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

} // namespace

std::string DeviceLanguage() {
    // The first variable that is set wins, as it does for the C library; "C" and "POSIX" name no language.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !value[0]) continue;
        const std::string_view locale = value;
        // Two letters not followed by a third: "fr_FR.UTF-8" gives "FR", while "deu" is refused
        // and gives the default.
        if (locale.size() >= 2 && IsLetter(locale[0]) && IsLetter(locale[1]) &&
            (locale.size() == 2 || !IsLetter(locale[2])) && locale != "C" && locale.substr(0, 5) != "POSIX") {
            return {Upper(locale[0]), Upper(locale[1])};
        }
        // A variable that is set but names no language still ends the search: LC_ALL=C with
        // LANG=fr_FR gives "EN".
        return std::string(DEFAULT_LANGUAGE);
    }
    return std::string(DEFAULT_LANGUAGE);
}

std::string DeviceTimeZone() {
    // A leading colon is part of the TZ syntax, not of the name: ":Europe/Paris" becomes
    // "Europe/Paris".
    if (const char* zone = std::getenv("TZ"); zone && zone[0]) return zone[0] == ':' ? zone + 1 : zone;
    std::error_code error;
    const std::string link = std::filesystem::read_symlink("/etc/localtime", error).string();
    // The zone is what follows the folder in the link's target: "/usr/share/zoneinfo/Europe/Paris"
    // gives "Europe/Paris". If the path is no link, the read sets the error and the text file is
    // tried.
    if (const auto at = link.find(ZONE_FOLDER); !error && at != std::string::npos) {
        return link.substr(at + ZONE_FOLDER.size());
    }
    std::ifstream file("/etc/timezone");
    std::string zone;
    if (std::getline(file, zone) && !Trimmed(zone).empty()) return Trimmed(zone);
    return "UTC";
}

std::int64_t UtcOffsetSeconds(std::int64_t unixSeconds) {
    const auto moment = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&moment, &local)) return 0;
    // Includes daylight saving at that moment: for Paris 3600 in winter and 7200 in summer.
    return local.tm_gmtoff;
}

std::string DeviceDescription() {
    std::string description;
    utsname system{};
    if (uname(&system) == 0) description = fmt::format("{} {} {}", system.sysname, system.release, system.machine);
    std::ifstream cpuInfo("/proc/cpuinfo");
    std::string processor;
    for (std::string line; std::getline(cpuInfo, line);) {
        // The file repeats this line for each logical processor, so the first is enough. Without
        // one, the word "processor" stands in for the model.
        if (line.starts_with("model name")) {
            processor = Trimmed(line.substr(line.find(':') + 1));
            processor.erase(0, processor.find_first_not_of(' '));
            break;
        }
    }
    description += fmt::format(", {} x {}", SDL_GetCPUCount(), processor.empty() ? "processor" : processor);
    return description;
}

std::string_view ApplicationVersion() {
    return BRINDLEMOOR_VERSION;
}

std::string_view ApplicationId() {
    return "brindlemoor";
}

void SetScreenMaySleep(bool maySleep) {
    if (maySleep) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

} // namespace engine
