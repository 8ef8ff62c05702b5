// Web requests, polled once a frame.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpResponse {
    int status = 0; // 0 when no answer came
    std::vector<std::byte> body;
    std::string error; // why no answer came; empty when one did

    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
    std::string_view Text() const { return {reinterpret_cast<const char*>(body.data()), body.size()}; }
};

struct HttpOptions {
    std::chrono::milliseconds timeout{30'000}; // for the whole request
    std::chrono::milliseconds connectTimeout{10'000};
};

class HttpTransfer;

/// The owner's hold on a request. Dropping it cancels the request, and its callback is never called.
class HttpRequest {
public:
    HttpRequest() = default;
    explicit HttpRequest(std::shared_ptr<HttpTransfer> transfer);
    HttpRequest(HttpRequest&& other) noexcept = default;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    ~HttpRequest();

    /// Started and neither answered nor cancelled.
    bool Running() const;
    bool Done() const;
    /// The answer, once Done.
    const HttpResponse& Response() const;
    void Cancel();

private:
    std::shared_ptr<HttpTransfer> transfer;
};

/// HTTP and HTTPS over libcurl. Requests start at once and are answered inside Poll, which the owner of the `Http`
/// calls once a frame, so an answer never arrives inside the call that asked for it. Other schemes are refused, in
/// the same way: as a failed answer in a later Poll. A routine waits for a request with `co_await request`.
class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    using Fields = std::vector<std::pair<std::string, std::string>>;

    Http();
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    HttpRequest Get(std::string_view url, Callback onDone = {}, HttpOptions options = {});
    /// Sends `fields` as an `application/x-www-form-urlencoded` body.
    HttpRequest PostForm(std::string_view url, const Fields& fields, Callback onDone = {}, HttpOptions options = {});

    /// Moves every request on, and calls back those that ended.
    void Poll();
    /// Requests still waiting for their answer.
    std::size_t Pending() const;

    /// While set, every new request fails with `error`, in a later Poll as a real failure would.
    void FailRequests(std::optional<std::string> error);

    class Impl;

private:
    HttpRequest Start(std::string_view url, std::optional<std::string> form, Callback onDone, HttpOptions options);

    std::unique_ptr<Impl> impl;
};

} // namespace engine
