// The device's preference store, which every part of the game shares.
#pragma once

namespace engine {
class Preferences;
}

namespace brindlemoor {

/// The store in the data folder, read on first use. Every write of the shell is followed by a Save.
engine::Preferences& Prefs();
/// Forgets the store, so that the next use reads it again (a test's new home).
void ReloadPrefs();

} // namespace brindlemoor
