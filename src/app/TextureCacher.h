// Small pictures from web addresses, chiefly friends' profile pictures, kept as files for up to 300 hours so that
// they are not fetched again at every showing.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Description.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
struct Picture;
}

namespace brindlemoor {

class TextureCacher : public engine::Component {
public:
    using Callback = std::function<void(std::shared_ptr<const engine::Picture>)>;
    static constexpr int FRESH_HOURS = 300;

    static void Describe(engine::Description<TextureCacher>& type);

    /// Answers, now or in a later frame, with the picture or with none. Without a callback the picture is only
    /// cached.
    void LoadAvatar(std::string_view url, Callback callback);
    /// The cache file of an address: the MD5 of its text in the cache folder.
    static std::filesystem::path CacheFile(std::string_view url);

private:
    engine::Routine DownloadFile(std::string url, std::filesystem::path path, Callback callback);
};

} // namespace brindlemoor
