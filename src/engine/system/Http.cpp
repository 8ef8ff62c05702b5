/*
 * Runs web requests on one curl multi handle, moved on by Poll. Start builds an HttpTransfer and
 * puts it either in `running`, with a curl handle, or in `refused`, with its error filled in. Poll
 * gathers what has ended from both lists and then calls back. The lists and the caller's
 * HttpRequest share the transfer, and its `owner` pointer tells whether it is still live: delivery
 * and cancelling clear it, and so does ~Impl for what its lists still hold.
 */
#include "engine/system/Http.h"

#include <algorithm>
#include <exception>
#include <mutex>

#include <curl/curl.h>

#include "engine/core/Log.h"
#include "engine/system/Device.h"

namespace engine {

// The state of one request. curl holds raw pointers to it, its form and its error text, so it must
// outlive its curl handle; the reference in `running` sees to that.
class HttpTransfer {
public:
    Http::Impl* owner = nullptr; // null once the request has ended, one way or another
    CURL* easy = nullptr;
    Http::Callback callback;
    HttpResponse response;
    bool done = false;
    std::string form;
    char errorText[CURL_ERROR_SIZE] = {};
};

class Http::Impl {
public:
    Impl();
    ~Impl();

    void Cancel(HttpTransfer& transfer);
    void Finish(HttpTransfer& transfer, CURLcode result);

    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<HttpTransfer>> running;
    std::vector<std::shared_ptr<HttpTransfer>> refused; // answered at the next Poll
    std::optional<std::string> injectedFailure;
    std::string userAgent;
};

namespace {

constexpr long MAX_REDIRECTS = 5;
constexpr const char* ALLOWED_PROTOCOLS = "http,https";

bool HasWebScheme(std::string_view url) {
    const auto colon = url.find("://");
    if (colon == std::string_view::npos) return false;
    std::string scheme(url.substr(0, colon));
    std::ranges::transform(scheme, scheme.begin(), [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    return scheme == "http" || scheme == "https";
}

std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& body = static_cast<HttpTransfer*>(user)->response.body;
    const auto bytes = reinterpret_cast<const std::byte*>(data);
    body.insert(body.end(), bytes, bytes + size * count);
    // Any other count would make curl fail the transfer with a write error.
    return size * count;
}

std::string Escaped(CURL* easy, const std::string& text) {
    char* escaped = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
    std::string result = escaped ? escaped : "";
    curl_free(escaped);
    return result;
}

void Deliver(const std::shared_ptr<HttpTransfer>& transfer) {
    // A callback that ran earlier in this Poll may have cancelled this one.
    if (!transfer->owner) return;
    // Marked as ended before the callback runs, so that the callback sees Done, and dropping its
    // own request there cancels nothing.
    transfer->owner = nullptr;
    transfer->done = true;
    // Taken out of the transfer, so that what the callback captured is released on return, even
    // while the HttpRequest is kept.
    const auto callback = std::exchange(transfer->callback, {});
    if (!callback) return;
    try {
        callback(transfer->response);
    } catch (const std::exception& error) {
        LogError("$Http# A request's callback failed: {}", error.what());
    }
}

} // namespace

Http::Impl::Impl() {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
    userAgent = fmt::format("{}/{}", ApplicationId(), ApplicationVersion());
}

// Easy handles leave the multi handle before it is cleaned up. No callback is called; an
// HttpRequest still held on one of these transfers then reports neither Running nor Done.
Http::Impl::~Impl() {
    for (const auto& transfer : running) {
        curl_multi_remove_handle(multi, transfer->easy);
        curl_easy_cleanup(std::exchange(transfer->easy, nullptr));
        transfer->owner = nullptr;
    }
    for (const auto& transfer : refused) transfer->owner = nullptr;
    curl_multi_cleanup(multi);
}

// The calling HttpRequest's own reference keeps `transfer` alive while the lists drop theirs. A
// transfer that Poll has finished but not yet delivered has no curl handle and is in neither list;
// for it, clearing `owner` is what makes Deliver skip it.
void Http::Impl::Cancel(HttpTransfer& transfer) {
    transfer.owner = nullptr;
    transfer.callback = {};
    if (transfer.easy) {
        curl_multi_remove_handle(multi, transfer.easy);
        curl_easy_cleanup(std::exchange(transfer.easy, nullptr));
    }
    std::erase_if(running, [&](const auto& other) { return other.get() == &transfer; });
    std::erase_if(refused, [&](const auto& other) { return other.get() == &transfer; });
}

// Fills in the response and gives up the curl handle. An HTTP error status still counts as an
// answer: a 404 gives status 404 and no error. A failed transfer loses its partly received body
// and keeps status 0.
void Http::Impl::Finish(HttpTransfer& transfer, CURLcode result) {
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        transfer.response.status = static_cast<int>(status);
    } else {
        transfer.response.body.clear();
        transfer.response.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result);
    }
    curl_multi_remove_handle(multi, transfer.easy);
    curl_easy_cleanup(std::exchange(transfer.easy, nullptr));
}

HttpRequest::HttpRequest(std::shared_ptr<HttpTransfer> transfer) : transfer(std::move(transfer)) {}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        // Cancels the request held until now; without the check above, moving a request onto
        // itself would cancel it.
        Cancel();
        transfer = std::move(other.transfer);
    }
    return *this;
}

HttpRequest::~HttpRequest() {
    Cancel();
}

bool HttpRequest::Running() const {
    return transfer && transfer->owner;
}

bool HttpRequest::Done() const {
    return transfer && transfer->done;
}

const HttpResponse& HttpRequest::Response() const {
    static const HttpResponse none{.error = "no answer yet"};
    return Done() ? transfer->response : none;
}

void HttpRequest::Cancel() {
    if (transfer && transfer->owner) transfer->owner->Cancel(*transfer);
}

Http::Http() : impl(std::make_unique<Impl>()) {}

Http::~Http() = default;

HttpRequest Http::Get(std::string_view url, Callback onDone, HttpOptions options) {
    return Start(url, std::nullopt, std::move(onDone), options);
}

HttpRequest Http::PostForm(std::string_view url, const Fields& fields, Callback onDone, HttpOptions options) {
    std::string form;
    CURL* escaper = curl_easy_init();
    for (const auto& [name, value] : fields) {
        // A pair adds at least its '=', so the form is empty just before the first: {"a b", "1"},
        // {"c", "x&y"} give a%20b=1&c=x%26y.
        if (!form.empty()) form += '&';
        form += Escaped(escaper, name) + '=' + Escaped(escaper, value);
    }
    curl_easy_cleanup(escaper);
    return Start(url, std::move(form), std::move(onDone), options);
}

HttpRequest Http::Start(std::string_view url, std::optional<std::string> form, Callback onDone, HttpOptions options) {
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->owner = impl.get();
    transfer->callback = std::move(onDone);

    std::optional<std::string> refusal = impl->injectedFailure;
    if (!refusal && !HasWebScheme(url)) {
        refusal = "only http and https addresses are allowed";
        LogWarning("$Http# Refused {}: {}", url, *refusal);
    }
    if (!refusal) transfer->easy = curl_easy_init();
    if (!refusal && !transfer->easy) refusal = "the transfer could not be set up";
    if (refusal) {
        transfer->response.error = *refusal;
        // With `owner` set and no curl handle, it counts as Running until the next Poll delivers
        // the error.
        impl->refused.push_back(transfer);
        return HttpRequest(std::move(transfer));
    }

    CURL* easy = transfer->easy;
    const std::string address(url);
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
    // HasWebScheme sees just the first address; this holds redirects to the same schemes.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, impl->userAgent.c_str());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (form) {
        // curl does not copy POSTFIELDS, so the body moves into the transfer, which outlives the
        // handle, before its pointer is taken.
        transfer->form = std::move(*form);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer->form.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->form.c_str());
    }
    curl_multi_add_handle(impl->multi, easy);
    impl->running.push_back(transfer);
    return HttpRequest(std::move(transfer));
}

void Http::Poll() {
    // Taken out whole, so a request refused inside a callback below waits for the next Poll.
    std::vector<std::shared_ptr<HttpTransfer>> ended = std::exchange(impl->refused, {});
    int stillRunning = 0;
    curl_multi_perform(impl->multi, &stillRunning);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(impl->multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpTransfer* finished = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &finished);
        const auto found = std::ranges::find_if(impl->running, [&](const auto& t) { return t.get() == finished; });
        if (found == impl->running.end()) continue;
        impl->Finish(*finished, message->data.result);
        ended.push_back(*found);
        impl->running.erase(found);
    }
    // `ended` is local, so callbacks may start and cancel requests, changing `running` and
    // `refused`, without disturbing this loop.
    for (const auto& transfer : ended) Deliver(transfer);
}

std::size_t Http::Pending() const {
    return impl->running.size() + impl->refused.size();
}

void Http::FailRequests(std::optional<std::string> error) {
    impl->injectedFailure = std::move(error);
}

} // namespace engine
