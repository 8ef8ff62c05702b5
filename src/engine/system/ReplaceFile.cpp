/*
 * Replaces a file by going through the ReplaceStep values in order, with one shared exit for
 * failures. The step variable names the point reached; the fail lambda uses it, the descriptor and
 * the temporary path to clean up and log. A failure up to the rename leaves the old file
 * untouched, while one after it returns false with the new file already in place.
 */
#include "engine/system/ReplaceFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Indexed by ReplaceStep, so the order must match the enum's.
constexpr const char* STEP_NAMES[] = {
    "creating the temporary file", "writing", "syncing the file", "closing", "renaming", "syncing the folder"};
constexpr int MAX_NAME_TRIES = 100;

std::optional<ReplaceStep>& InjectedFailure() {
    static std::optional<ReplaceStep> step;
    return step;
}

bool Injected(ReplaceStep step) {
    if (InjectedFailure() != step) return false;
    // The failure exit reports errno, so an injected failure needs one too.
    errno = EIO;
    return true;
}

bool WriteAll(int descriptor, std::span<const std::byte> bytes) {
    if (InjectedFailure() == ReplaceStep::WRITE) {
        // A disk that fills up mid-way: half the bytes land, then the write fails.
        bytes = bytes.first(bytes.size() / 2);
    }
    while (!bytes.empty()) {
        // The system may take only part of the bytes; the loop goes on with the rest, and tries
        // again when a signal interrupts it.
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return !Injected(ReplaceStep::WRITE);
}

// A fresh name for each attempt, so two replacements of one file never share a temporary.
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    // The process id keeps programs apart and the counter keeps threads apart:
    // .preferences.json.1234-0.tmp, for example.
    return path.parent_path() / fmt::format(".{}.{}-{}.tmp", path.filename().string(), getpid(), counter++);
}

} // namespace

void FailReplaceFileAt(std::optional<ReplaceStep> step) {
    InjectedFailure() = step;
}

bool ReplaceFile(const std::filesystem::path& path, std::span<const std::byte> bytes) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    ReplaceStep step = ReplaceStep::CREATE_TEMPORARY;
    std::filesystem::path temporary;
    int descriptor = -1;

    const auto fail = [&] {
        // Taken first, since close and unlink may overwrite errno.
        const int error = errno;
        if (descriptor >= 0) close(descriptor);
        if (!temporary.empty()) unlink(temporary.c_str());
        LogError("$System# Cannot replace {}: {} failed: {}", path.string(), STEP_NAMES[static_cast<int>(step)],
                 std::strerror(error));
        return false;
    };

    for (int attempt = 0; descriptor < 0 && attempt < MAX_NAME_TRIES; ++attempt) {
        if (Injected(step)) return fail();
        const auto name = TemporaryName(path);
        // O_EXCL refuses a name that exists, so no other file is overwritten; EEXIST leads to the
        // next name.
        descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0)
            temporary = name;
        else if (errno != EEXIST)
            return fail();
    }
    if (descriptor < 0) return fail();

    step = ReplaceStep::WRITE;
    if (!WriteAll(descriptor, bytes)) return fail();

    step = ReplaceStep::SYNC_FILE;
    if (Injected(step) || fsync(descriptor) != 0) return fail();

    step = ReplaceStep::CLOSE;
    // Forgotten before closing, so that fail cannot close the same descriptor twice, even when
    // close itself reports an error.
    const int closed = std::exchange(descriptor, -1);
    if (close(closed) != 0 || Injected(step)) return fail();

    step = ReplaceStep::RENAME;
    if (Injected(step) || rename(temporary.c_str(), path.c_str()) != 0) return fail();
    // The temporary name is gone after the rename, so fail has nothing left to unlink.
    temporary.clear();

    // The new file is in place now; only its name may still be lost to a crash.
    step = ReplaceStep::SYNC_FOLDER;
    descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0 || Injected(step) || fsync(descriptor) != 0) return fail();
    close(descriptor);
    return true;
}

bool ReplaceFile(const std::filesystem::path& path, std::string_view text) {
    return ReplaceFile(path, std::as_bytes(std::span(text.data(), text.size())));
}

} // namespace engine
