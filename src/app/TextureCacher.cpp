/*
 * Fetches a picture by its URL and hands it to a callback, from a file in the cache folder while
 * that is recent enough, otherwise over the network. LoadAvatar tries the file first and starts
 * the DownloadFile routine when it gives no picture. The routine writes the downloaded body to the
 * same path, where the next load looks. An empty URL or a failed download answers with null.
 */
#include "app/TextureCacher.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

#include <md5.h>

#include "app/WebClient.h"
#include "engine/core/Log.h"
#include "engine/system/Folders.h"
#include "engine/system/Picture.h"
#include "engine/system/ReplaceFile.h"

namespace brindlemoor {
namespace {

std::shared_ptr<const engine::Picture> Decode(std::span<const std::byte> bytes, std::string_view name) {
    auto picture = engine::DecodePicture(bytes, name);
    return picture ? std::make_shared<const engine::Picture>(std::move(*picture)) : nullptr;
}

// A caller may pass no callback, for instance to fill the cache only.
void Answer(const TextureCacher::Callback& callback, std::shared_ptr<const engine::Picture> picture) {
    if (callback) callback(std::move(picture));
}

} // namespace

void TextureCacher::Describe(engine::Description<TextureCacher>& /*type*/) {}
ENGINE_REGISTER(TextureCacher);

// The digest is hexadecimal text, so the slashes and question marks of a URL never reach the file
// name, and the same URL leads to the same file.
std::filesystem::path TextureCacher::CacheFile(std::string_view url) {
    char digest[MD5_DIGEST_STRING_LENGTH];
    MD5Data(reinterpret_cast<const std::uint8_t*>(url.data()), url.size(), digest);
    return engine::CacheFolder() / digest;
}

// With an empty URL or a usable cached file the callback runs before this returns, so the caller's
// state has to be ready beforehand.
void TextureCacher::LoadAvatar(std::string_view url, Callback callback) {
    if (url.empty()) {
        engine::LogInfo("url naot specified");
        Answer(callback, nullptr);
        return;
    }
    const auto path = CacheFile(url);
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    // File times come from the file system's own clock, so freshness is judged on it.
    if (!error && std::filesystem::file_time_type::clock::now() - written <= std::chrono::hours(FRESH_HOURS)) {
        try {
            std::ifstream file(path, std::ios::binary);
            file.exceptions(std::ios::badbit);
            const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            if (auto picture = Decode(std::as_bytes(std::span(bytes)), path.filename().string())) {
                engine::LogInfo("Loaded from cache");
                Answer(callback, std::move(picture));
                return;
            }
            // A picture that does not decode is replaced by the download.
        } catch (const std::exception&) {
            // A copy that cannot be read goes, once; the download brings a new one.
            std::filesystem::remove(path, error);
        }
    }
    // The URL is copied because the routine goes on after the caller's view may have ended.
    StartRoutine(DownloadFile(std::string(url), path, std::move(callback)));
}

engine::Routine TextureCacher::DownloadFile(std::string url, std::filesystem::path path, Callback callback) {
    engine::LogInfo("Download file");
    std::shared_ptr<const engine::Picture> picture;
    auto request = WebClient::Get(url);
    if (request) co_await engine::Until([&request] { return request->Done(); });

    if (!request || !request->Response().Ok()) {
        // Without a client a substitute response carries the reason, so both kinds of failure
        // share one log line.
        const auto& response = request ? request->Response() : engine::HttpResponse{.error = "no web client"};
        engine::LogWarning("{}",
                           response.error.empty() ? fmt::format("HTTP status {}", response.status) : response.error);
    } else if (const auto& body = request->Response().body; body.empty()) {
        engine::LogWarning("Error downloading avatar");
    } else {
        picture = Decode(body, url);
        // A cache that cannot be written costs a download next time, not this picture.
        if (engine::ReplaceFile(path, body))
            engine::LogInfo("Avatar cached");
        else
            engine::LogWarning("Avatar not cached: {}", path.filename().string());
    }
    // Releases the request before the callback runs; the references into its response ended with
    // the blocks above.
    request.reset();
    engine::LogInfo("Avatar download finished");
    Answer(callback, std::move(picture));
}

} // namespace brindlemoor
