/*
 * Checks an address and hands it to the opener as a separate process, without waiting for it. The
 * ids of started openers stay in one list for the whole process, and a call to OpenAddress first
 * clears out those that have ended, even when it then refuses its address.
 */
#include "engine/system/OpenAddress.h"

#include <cstring>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

constexpr const char* OPENER = "xdg-open";
constexpr std::string_view ALLOWED_SCHEMES[] = {"https:", "http:", "mailto:"};

bool HasAllowedScheme(std::string_view address) {
    for (const std::string_view scheme : ALLOWED_SCHEMES) {
        if (address.size() < scheme.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < scheme.size() && same; ++i) {
            const char c = address[i];
            // Lowers ASCII letters of the address alone, the table being lower case already:
            // "HTTPS:" matches "https:".
            same = (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == scheme[i];
        }
        if (same) return true;
    }
    return false;
}

bool HasControlCharacters(std::string_view address) {
    return std::ranges::any_of(address, [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// Openers that have finished are collected at the next call, so none lingers as a zombie for long.
std::vector<pid_t>& Openers() {
    static std::vector<pid_t> openers;
    return openers;
}

void CollectFinishedOpeners() {
    // waitpid with WNOHANG gives 0 while the child still runs; its id once ended, or -1 on
    // failure, takes it off the list.
    std::erase_if(Openers(), [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

} // namespace

bool OpenAddress(std::string_view address) {
    CollectFinishedOpeners();
    if (!HasAllowedScheme(address) || HasControlCharacters(address)) {
        LogWarning("$System# Refused to open an address: only https, http and mailto addresses are opened");
        return false;
    }
    std::string argument(address);
    char* arguments[] = {const_cast<char*>(OPENER), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp searches PATH and returns the error number itself, so errno is not consulted.
    if (const int error = posix_spawnp(&child, OPENER, nullptr, nullptr, arguments, environ); error != 0) {
        LogWarning("$System# Cannot open an address: {} could not be started: {}", OPENER, std::strerror(error));
        return false;
    }
    Openers().push_back(child);
    return true;
}

} // namespace engine
