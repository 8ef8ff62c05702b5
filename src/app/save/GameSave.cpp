/*
 * Looks up and changes the records of a save. Worlds and achievements are searched in order in
 * their vectors, and the pointers returned lead into those vectors, so adding or removing records
 * can leave them dangling. Misc values are all kept as text, with whole numbers converted on the
 * way in and out.
 */
#include "app/save/GameSave.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include <fmt/format.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "engine/core/Log.h"

namespace brindlemoor {
namespace {

// Where the tools that give a phone's user root rights usually lie.
constexpr const char* ROOT_TOOLS[] = {"/system/app/Superuser.apk",
                                      "/sbin/su",
                                      "/system/bin/su",
                                      "/system/xbin/su",
                                      "/data/local/xbin/su",
                                      "/data/local/bin/su",
                                      "/system/sd/xbin/su",
                                      "/system/bin/failsafe/su",
                                      "/data/local/su",
                                      "/su/bin/su"};

bool LooksRooted() {
    // With an error code passed in, a path that cannot be examined counts as absent instead of
    // throwing.
    std::error_code ignored;
    return std::ranges::any_of(ROOT_TOOLS, [&](const char* path) { return std::filesystem::exists(path, ignored); });
}

} // namespace

GameSave::GameSave(engine::Ticks now) : analyticsData(now) {
    // Only a tag for the analytics; nothing in the game changes on such a device.
    if (LooksRooted()) analyticsData.filterType = FilterType::ROOTED;
}

bool GameSave::TryGetMisc(std::string_view key, std::string& value) const {
    const auto found = misc.find(key);
    if (found == misc.end()) return false;
    value = found->second;
    return true;
}

bool GameSave::TryGetMisc(std::string_view key, int& value) const {
    // Zeroed before the lookup, so an absent key succeeds with 0. Text such as "abc" fails and
    // leaves 0.
    value = 0;
    const auto found = misc.find(key);
    if (found == misc.end()) return true;
    const std::string& text = found->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12x" fails although value then already holds 12, so callers
    // must look at the result first.
    return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

void GameSave::SetMisc(std::string_view key, std::string_view value) {
    if (key.empty()) return;
    misc.insert_or_assign(std::string(key), std::string(value));
}

void GameSave::SetMisc(std::string_view key, int value) {
    SetMisc(key, std::to_string(value));
}

void GameSave::SetFriendsMaxCount(int count) {
    const int old = friendsMaxCount;
    // A lower count changes nothing: 3 after 5 leaves 5.
    friendsMaxCount = std::max(count, old);
    engine::LogInfo("$Model# Set FriendCount (old count): {0} ({1})", friendsMaxCount, old);
    // SaveBuffer::Read calls this on a save it is still building. That one is not the model's, so
    // the life maximum of the running game is left alone.
    if (auto* model = Controller::Model(); model && model->GameSave() == this) model->ApplyLifeMaximum();
}

SaveWorld* GameSave::GetWorld(std::string_view id) {
    const auto found = std::ranges::find(worlds, id, &SaveWorld::id);
    return found == worlds.end() ? nullptr : &*found;
}

const SaveWorld* GameSave::GetWorld(std::string_view id) const {
    const auto found = std::ranges::find(worlds, id, &SaveWorld::id);
    return found == worlds.end() ? nullptr : &*found;
}

SaveAchievement* GameSave::GetAchievement(int id) {
    const auto found = std::ranges::find(achievements, id, &SaveAchievement::id);
    return found == achievements.end() ? nullptr : &*found;
}

std::string GameSave::ToString() const {
    const SaveWorld* world = GetWorld(currentWorld);
    // The current world may have no record, for example after an upgrade to the beginning of the
    // canyon; its part is then printed empty.
    return fmt::format("[SaveGame\n\tversion:{}\n\tcurrentWorld:{}\n\tworld:{}\n]", version, currentWorld,
                       world ? world->ToString() : "");
}

} // namespace brindlemoor
