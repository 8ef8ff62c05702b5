/*
 * Checks the Http client against a real server on loopback. Requests run in the background, but
 * their results reach the caller only through Poll, so the tests call Poll in a loop, as a game
 * would once a frame. The handle returned by a request owns it: dropping the handle cancels the
 * request. LevelServer counts the requests that arrive, which shows whether a refused or failed
 * one ever left the client.
 */
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "TestSupport.h"
#include "engine/system/Http.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::LogRecorder;

// A level server on loopback. Its slow page answers only when the test lets it go.
class LevelServer {
public:
    // The handlers run on the server's own threads, so the hit count is atomic and letGo is
    // guarded by the mutex.
    LevelServer() {
        server.Get("/levels/update.php", [this](const httplib::Request& request, httplib::Response& response) {
            ++hits;
            response.set_content("<Response version=\"" + request.get_param_value("version") + "\"/>", "text/xml");
        });
        server.Post("/levelsAPI.php", [this](const httplib::Request& request, httplib::Response& response) {
            ++hits;
            // Echoes the fields so that a test can compare them: cmd comes from the URL's query,
            // name and xml from the posted form.
            response.set_content(request.get_param_value("cmd") + "|" + request.get_param_value("name") + "|" +
                                     request.get_param_value("xml"),
                                 "text/plain");
        });
        server.Get("/missing", [this](const httplib::Request&, httplib::Response& response) {
            ++hits;
            response.status = 404;
            response.set_content("no such page", "text/plain");
        });
        server.Get("/to-file", [this](const httplib::Request&, httplib::Response& response) {
            ++hits;
            response.set_redirect("file:///etc/passwd");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            ++hits;
            std::unique_lock lock(mutex);
            // The limit of 10 seconds keeps a forgotten LetGo from blocking the thread for good.
            released.wait_for(lock, 10s, [this] { return letGo; });
            response.set_content("late", "text/plain");
        });
        // Binding to any free port avoids clashes with other programs. It is done before the
        // thread starts, so the port is known by the time the constructor returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~LevelServer() {
        // Has to come first: a slow handler that still waits would hold up the server's shutdown,
        // and with it the join, for up to 10 seconds.
        LetGo();
        server.stop();
        thread.join();
    }

    void LetGo() {
        {
            // Changing the flag under the lock keeps a handler from missing the notification
            // between its check and its wait.
            std::lock_guard lock(mutex);
            letGo = true;
        }
        released.notify_all();
    }

    std::string Url(std::string_view path) const { return fmt::format("http://127.0.0.1:{}{}", port, path); }

    std::atomic<int> hits{0};

private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable released;
    bool letGo = false;
};

// Polls as the frame loop would, a frame at a time, until `done` or a generous limit.
template <typename Done>
bool PollUntil(Http& http, Done done) {
    // Returns false at the limit, so a lost answer fails the test and does not hang it. The
    // condition is checked before each Poll, so no further Poll runs once it holds.
    const auto limit = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        http.Poll();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(Http, AnswersArriveInALaterPollNeverInsideTheCall) {
    LevelServer server;
    Http http;
    // Declared before the request, because the callback writes to it through a reference.
    std::optional<HttpResponse> answer;
    auto request =
        http.Get(server.Url("/levels/update.php?version=7"), [&](const HttpResponse& response) { answer = response; });
    EXPECT_TRUE(request.Running());
    EXPECT_FALSE(request.Done());
    EXPECT_FALSE(answer);

    // Even with the server done, nothing arrives without a Poll.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(answer);
    ASSERT_TRUE(PollUntil(http, [&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->Ok());
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->Text(), "<Response version=\"7\"/>");
    EXPECT_TRUE(request.Done());
    EXPECT_FALSE(request.Running());
    EXPECT_EQ(request.Response().Text(), "<Response version=\"7\"/>");
    EXPECT_EQ(http.Pending(), 0u);
}

TEST(Http, AFormPostCarriesEveryFieldIntact) {
    LevelServer server;
    Http http;
    // Contains characters that separate or encode form fields (&, =, + and ;) and a letter outside
    // ASCII; each would arrive changed if it were not escaped.
    const std::string xml = "<Level id=\"3\">a & b = c + d; é</Level>";
    auto request = http.PostForm(server.Url("/levelsAPI.php?cmd=SAVE"), {{"name", "Level 3 & more"}, {"xml", xml}});
    ASSERT_TRUE(PollUntil(http, [&] { return request.Done(); }));
    EXPECT_TRUE(request.Response().Ok());
    EXPECT_EQ(request.Response().Text(), "SAVE|Level 3 & more|" + xml);
}

TEST(Http, ANotFoundPageIsAnAnswerThatIsNotOk) {
    LevelServer server;
    Http http;
    auto request = http.Get(server.Url("/missing"));
    ASSERT_TRUE(PollUntil(http, [&] { return request.Done(); }));
    EXPECT_EQ(request.Response().status, 404);
    EXPECT_FALSE(request.Response().Ok());
    // The error text is for requests that got no answer. A 404 is an answer, with a status and a
    // body, though Ok is false.
    EXPECT_TRUE(request.Response().error.empty());
    EXPECT_EQ(request.Response().Text(), "no such page");
}

TEST(Http, ASlowServerTimesOut) {
    LevelServer server;
    Http http;
    // The server holds this page for up to 10 seconds, so the 200 ms run out first. Status 0 then
    // means that no answer came.
    auto request = http.Get(server.Url("/slow"), {}, {.timeout = 200ms});
    ASSERT_TRUE(PollUntil(http, [&] { return request.Done(); }));
    EXPECT_FALSE(request.Response().Ok());
    EXPECT_EQ(request.Response().status, 0);
    EXPECT_FALSE(request.Response().error.empty());
    EXPECT_TRUE(request.Response().body.empty());
}

TEST(Http, OtherSchemesAreRefusedAsAFailureInTheNextPoll) {
    LevelServer server;
    LogRecorder log;
    Http http;
    // The first four are refused by their own address. The last is a proper http address whose
    // answer redirects to a file, so the scheme must be checked again on a redirect.
    for (const std::string& url :
         std::vector<std::string>{"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "127.0.0.1/page",
                                  server.Url("/to-file")}) {
        SCOPED_TRACE(url);
        bool called = false;
        auto request = http.Get(url, [&](const HttpResponse&) { called = true; });
        // Even a refusal that needs no network waits for Poll, so a caller never has its callback
        // run inside Get.
        EXPECT_FALSE(called);
        ASSERT_TRUE(PollUntil(http, [&] { return request.Done(); }));
        EXPECT_TRUE(called);
        EXPECT_FALSE(request.Response().Ok());
        EXPECT_FALSE(request.Response().error.empty());
    }
    EXPECT_EQ(server.hits, 1); // only the redirect, which is not followed to the file
}

TEST(Http, DroppingTheHandleCancelsTheRequestAndItsCallback) {
    LevelServer server;
    Http http;
    bool called = false;
    {
        auto request = http.Get(server.Url("/slow"), [&](const HttpResponse&) { called = true; });
        // Waits until the server has the request, so that dropping the handle cancels one that is
        // under way.
        ASSERT_TRUE(PollUntil(http, [&] { return server.hits == 1; }));
    }
    EXPECT_EQ(http.Pending(), 0u);
    // Lets the server send its answer. The loop then polls for at least 100 ms, long enough for a
    // wrongly kept callback to show itself.
    server.LetGo();
    for (int frame = 0; frame < 50; ++frame) {
        http.Poll();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_FALSE(called);

    // A handle may also outlive its client; it is then simply over.
    auto client = std::make_unique<Http>();
    auto orphan = client->Get(server.Url("/levels/update.php?version=1"), [&](const HttpResponse&) { called = true; });
    client.reset();
    // The request ended without a response, so the handle is neither running nor done.
    EXPECT_FALSE(orphan.Running());
    EXPECT_FALSE(orphan.Done());
    EXPECT_FALSE(called);
}

TEST(Http, ARequestMadeInACallbackIsAnsweredInALaterPoll) {
    LevelServer server;
    Http http;
    HttpRequest second;
    auto first = http.Get(server.Url("/levels/update.php?version=1"),
                          [&](const HttpResponse&) { second = http.Get("ftp://refused.brindlemoor.example/"); });
    ASSERT_TRUE(PollUntil(http, [&] { return first.Done(); }));
    // PollUntil stops right after the Poll that answered the first request, so the second, made
    // inside that Poll, must still be open. One more Poll delivers its refusal.
    EXPECT_TRUE(second.Running());
    http.Poll();
    EXPECT_TRUE(second.Done());
}

TEST(Http, ATestCanMakeEveryRequestFail) {
    LevelServer server;
    Http http;
    http.FailRequests("the network is down");
    auto request = http.Get(server.Url("/levels/update.php?version=1"));
    // The forced failure also arrives by Poll, not inside Get, and the server sees no request.
    EXPECT_FALSE(request.Done());
    http.Poll();
    ASSERT_TRUE(request.Done());
    EXPECT_EQ(request.Response().error, "the network is down");
    EXPECT_EQ(server.hits, 0);

    // No value ends the forced failures, and requests reach the server again.
    http.FailRequests(std::nullopt);
    auto healed = http.Get(server.Url("/levels/update.php?version=1"));
    ASSERT_TRUE(PollUntil(http, [&] { return healed.Done(); }));
    EXPECT_TRUE(healed.Response().Ok());
}

} // namespace
} // namespace engine
