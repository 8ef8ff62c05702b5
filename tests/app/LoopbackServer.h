// An HTTP server on the loopback address for the duration of a test.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <fmt/format.h>
#include <httplib.h>

namespace brindlemoor::testing {

class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// Starts serving what was set up on `server`.
    void Start() {
        // One request a connection, so that stopping never waits for a client's idle connection.
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        if (!thread.joinable()) return;
        server.stop();
        thread.join();
    }

    std::string Address(std::string_view path) const { return fmt::format("http://127.0.0.1:{}{}", port, path); }

    httplib::Server server;
    std::atomic<int> requests = 0;

private:
    int port = 0;
    std::thread thread;
};

} // namespace brindlemoor::testing
