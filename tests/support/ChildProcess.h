// A program started by a test, with its output read line by line.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine::testing {

class ChildProcess {
public:
    /// Starts `arguments[0]` from the PATH. `environment` changes the test's own: a value sets a variable, nothing
    /// removes it.
    explicit ChildProcess(std::vector<std::string> arguments,
                          const std::map<std::string, std::optional<std::string>>& environment = {}) {
        std::map<std::string, std::string> variables;
        for (char** entry = environ; *entry; ++entry) {
            const std::string_view text = *entry;
            const auto equals = text.find('=');
            if (equals != std::string_view::npos)
                variables[std::string(text.substr(0, equals))] = text.substr(equals + 1);
        }
        for (const auto& [name, value] : environment) {
            if (value) {
                variables[name] = *value;
            } else {
                variables.erase(name);
            }
        }
        std::vector<std::string> entries;
        for (const auto& [name, value] : variables) entries.push_back(name + "=" + value);

        // Errors go to a file, so that a child with much to say never blocks on a full pipe.
        int out[2];
        errorFile = std::tmpfile();
        if (pipe2(out, O_CLOEXEC) != 0 || !errorFile) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fileno(errorFile), STDERR_FILENO);
        const int spawned = posix_spawnp(&pid, arguments[0].c_str(), &actions, nullptr, Pointers(arguments).data(),
                                         Pointers(entries).data());
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        output = out[0];
        if (spawned != 0) pid = 0;
    }

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    ~ChildProcess() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        close(output);
        std::fclose(errorFile);
    }

    bool Started() const { return pid > 0 || status; }
    pid_t Pid() const { return pid; }

    /// The next line on its standard output, or nothing once `timeout` has passed or the output has closed.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout) {
        const auto limit = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (const auto end = buffer.find('\n'); end != std::string::npos) {
                std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 1);
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd ready{.fd = output, .events = POLLIN};
            if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[4096];
            const ssize_t count = read(output, chunk, sizeof chunk);
            if (count <= 0) return std::nullopt;
            buffer.append(chunk, static_cast<std::size_t>(count));
        }
    }

    /// Skips lines until one starts with `prefix`, and gives the rest of it.
    std::optional<std::string> WaitFor(std::string_view prefix, std::chrono::milliseconds timeout) {
        const auto limit = std::chrono::steady_clock::now() + timeout;
        while (auto line = ReadLine(
                   std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now()))) {
            if (line->starts_with(prefix)) return line->substr(prefix.size());
        }
        return std::nullopt;
    }

    /// The exit status, or nothing if it has not ended within `timeout`.
    std::optional<int> Wait(std::chrono::milliseconds timeout) {
        const auto limit = std::chrono::steady_clock::now() + timeout;
        while (pid > 0) {
            int raw = 0;
            const pid_t ended = waitpid(pid, &raw, WNOHANG);
            if (ended == pid) {
                pid = 0;
                status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
                break;
            }
            if (std::chrono::steady_clock::now() > limit) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return status;
    }

    /// Everything it has written on its standard error.
    std::string Errors() {
        std::string text;
        char chunk[4096];
        for (off_t at = 0;;) {
            const ssize_t count = pread(fileno(errorFile), chunk, sizeof chunk, at);
            if (count <= 0) return text;
            text.append(chunk, static_cast<std::size_t>(count));
            at += count;
        }
    }

private:
    static std::vector<char*> Pointers(std::vector<std::string>& strings) {
        std::vector<char*> pointers;
        for (auto& text : strings) pointers.push_back(text.data());
        pointers.push_back(nullptr);
        return pointers;
    }

    pid_t pid = 0;
    std::optional<int> status;
    int output = -1;
    std::FILE* errorFile = nullptr;
    std::string buffer;
};

/// Whether a program can be found on the PATH.
inline bool OnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "";
    while (!folders.empty()) {
        const auto end = std::min(folders.find(':'), folders.size());
        const std::string candidate = std::string(folders.substr(0, end)) + "/" + std::string(program);
        if (access(candidate.c_str(), X_OK) == 0) return true;
        folders.remove_prefix(std::min(end + 1, folders.size()));
    }
    return false;
}

} // namespace engine::testing
