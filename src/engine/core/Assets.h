// Assets by resource path: sprites, materials, clips, sounds... each kind loaded by the subsystem that knows it.
//
//     engine::Assets::Register<Sprite>([](const std::string& path) { return LoadSprite(path); });
//     std::shared_ptr<Sprite> icon = engine::Assets::Load<Sprite>("pictures/icons/Coin.png");
//
// An asset is shared while anyone holds it and loaded again after the last holder lets go. A content field of type
// `std::shared_ptr<T>` is loaded through the same registry.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Assets {
public:
    /// Loads one asset; returns null when the file is missing (without logging: the caller reports it with its
    /// own file and line) or, after a log line of its own, when the file is bad.
    template <typename T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;

    template <typename T>
    static void Register(Loader<T> loader) {
        RegisterAny(typeid(T), [loader = std::move(loader)](const std::string& path) -> std::shared_ptr<void> {
            return loader(path);
        });
    }

    template <typename T>
    static bool HasLoader() {
        return HasLoaderAny(typeid(T));
    }

    /// The asset, or null when there is no loader for `T` or the loader found nothing.
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadAny(typeid(T), path));
    }

    /// Forgets the loaders and the cache (tests).
    static void Reset();

private:
    using AnyLoader = std::function<std::shared_ptr<void>(const std::string& path)>;
    static void RegisterAny(std::type_index type, AnyLoader loader);
    static bool HasLoaderAny(std::type_index type);
    static std::shared_ptr<void> LoadAny(std::type_index type, std::string_view path);
};

} // namespace engine
