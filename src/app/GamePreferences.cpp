/*
 * Keeps one preference store in a function-local static, created on first use; ReloadPrefs
 * destroys it, so references obtained earlier from Prefs end there.
 */
#include "app/GamePreferences.h"

#include <memory>

#include "engine/system/Preferences.h"

namespace brindlemoor {
namespace {

std::unique_ptr<engine::Preferences>& Store() {
    static std::unique_ptr<engine::Preferences> store;
    return store;
}

} // namespace

engine::Preferences& Prefs() {
    auto& store = Store();
    if (!store) store = std::make_unique<engine::Preferences>(engine::Preferences::DefaultFile());
    return *store;
}

void ReloadPrefs() {
    Store().reset();
}

} // namespace brindlemoor
