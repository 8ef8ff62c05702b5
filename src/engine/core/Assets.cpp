/*
 * Keeps one process-wide table of loaders by type and a cache of weak pointers by type and path,
 * so the cache itself keeps no asset alive.
 */
#include "engine/core/Assets.h"

#include <map>
#include <unordered_map>

namespace engine {
namespace {

struct Registry {
    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> loaders;
    std::map<std::pair<std::type_index, std::string>, std::weak_ptr<void>, std::less<>> cache;
};

Registry& State() {
    static Registry registry;
    return registry;
}

} // namespace

void Assets::RegisterAny(std::type_index type, AnyLoader loader) {
    State().loaders[type] = std::move(loader);
}

bool Assets::HasLoaderAny(std::type_index type) {
    return State().loaders.contains(type);
}

std::shared_ptr<void> Assets::LoadAny(std::type_index type, std::string_view path) {
    auto& state = State();
    const auto loader = state.loaders.find(type);
    if (loader == state.loaders.end()) return nullptr;
    auto key = std::make_pair(type, std::string(path));
    // A map keeps this reference valid while the loader runs, even if that loads other assets and
    // adds entries. A failed load is erased again, so bad paths do not pile up.
    auto& cached = state.cache[key];
    if (auto asset = cached.lock()) return asset;
    auto asset = loader->second(key.second);
    cached = asset;
    if (!asset) state.cache.erase(key);
    return asset;
}

void Assets::Reset() {
    State() = {};
}

} // namespace engine
