/*
 * Keeps the save in a single file and lets only checked bytes through to the reader. Load reads
 * the whole file, has SaveBuffer::Check judge it and then decodes it; a file that fails on the way
 * goes through MoveAside, which finds it a free numbered name. Override puts bytes from elsewhere
 * through the same check before they reach Write, which replaces the file.
 */
#include "app/save/SaveFile.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/system/Folders.h"
#include "engine/system/ReplaceFile.h"

namespace brindlemoor {
namespace {

// Far more files than anyone keeps; past it the file stays where it is.
constexpr int MAX_REJECTED = 1000;

// Returns the whole content, or none with the system's message in `error`. An empty file is no
// failure here: it gives an empty vector, which Load passes on to the check.
std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& path, std::string& error) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    std::vector<std::uint8_t> bytes;
    if (file) {
        std::uint8_t chunk[4096];
        std::size_t count = 0;
        while ((count = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
            bytes.insert(bytes.end(), chunk, chunk + count);
        // A count of 0 means either the end or a failed read; without this test a file read
        // halfway would pass for a whole one.
        if (!std::ferror(file.get())) return bytes;
    }
    // The file is still open at this point, so closing it cannot change errno before the message
    // is made.
    error = std::error_code(errno, std::generic_category()).message();
    return std::nullopt;
}

// Takes a new name without ever replacing a file that has it: a hard link fails when the name is taken.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                            std::error_code& error) {
    std::filesystem::create_hard_link(from, to, error);
    if (!error) {
        // The new name already holds the content, so removing the old one completes the move.
        std::filesystem::remove(from, error);
        return !error;
    }
    if (error == std::errc::file_exists) return false;
    // A folder that cannot link: the name is tested first instead.
    if (std::filesystem::exists(to)) {
        // Reports a taken name just as the hard link does, so that MoveAside goes on to its next
        // number on either path.
        error = std::make_error_code(std::errc::file_exists);
        return false;
    }
    error.clear();
    std::filesystem::rename(from, to, error);
    return !error;
}

} // namespace

std::filesystem::path SaveFile::DefaultPath() {
    return engine::DataFolder() / SAVE_FILE;
}

std::optional<LoadedSave> SaveFile::Load(const SaveReadRules& rules) {
    engine::LogInfo("$Model# Begin Load");
    std::error_code missing;
    // Only a definite absence counts as no save. If the lookup itself fails, loading goes on, and
    // ReadAll reports what is wrong.
    if (!std::filesystem::exists(path, missing) && !missing) {
        engine::LogInfo("$Model# No savefile");
        return std::nullopt;
    }

    std::string error;
    const auto bytes = ReadAll(path, error);
    if (!bytes) {
        engine::LogError("$Model# Error loading savefile: {}", error);
        MoveAside("cannot be read");
        return std::nullopt;
    }
    // Read below is reached only with a GOOD verdict; the other verdicts move the file aside and
    // return none.
    switch (SaveBuffer::Check(*bytes)) {
        case SaveBuffer::Verdict::GOOD: break;
        case SaveBuffer::Verdict::TOO_SHORT: MoveAside("is too short"); return std::nullopt;
        case SaveBuffer::Verdict::WRONG_IDENTIFIER:
            engine::LogWarning("$Model# SaveGame identifier test failed!");
            MoveAside("is not a save");
            return std::nullopt;
        case SaveBuffer::Verdict::DAMAGED: MoveAside("is damaged"); return std::nullopt;
    }
    return SaveBuffer::Read(*bytes, rules);
}

// Does not check the bytes itself; Override is the way in for bytes that need it.
bool SaveFile::Write(std::span<const std::uint8_t> bytes) {
    if (!engine::ReplaceFile(path, std::as_bytes(bytes))) {
        engine::LogError("$Model# Game not saved; the save file still holds a whole save");
        return false;
    }
    engine::LogInfo("$Model# Game Saved");
    return true;
}

bool SaveFile::Override(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return false;
    if (SaveBuffer::Check(bytes) != SaveBuffer::Verdict::GOOD) {
        engine::LogWarning("$Model# Ignoring a replacement save that fails its checks ({} bytes)", bytes.size());
        return false;
    }
    return Write(bytes);
}

void SaveFile::Delete() {
    engine::LogInfo("$Model# Delete Save");
    // Removing a file that does not exist is not an error, so deleting twice logs no failure.
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) engine::LogError("$Model# Cannot delete {}: {}", path.string(), error.message());
}

void SaveFile::MoveAside(std::string_view reason) {
    std::error_code error;
    for (int number = 1; number <= MAX_REJECTED; ++number) {
        auto aside = path;
        // Appended to the file name itself, not as a child path: the first one becomes
        // "Brindlemoor_0.savegame.rejected-1". If 1 and 2 are taken, the third round takes 3.
        aside += fmt::format("{}{}", REJECTED_SUFFIX, number);
        if (RenameWithoutReplacing(path, aside, error)) {
            engine::LogWarning("$Model# The save file {}; kept as {}", reason, aside.filename().string());
            return;
        }
        // Any other error would not be cured by another number.
        if (error != std::errc::file_exists) break;
    }
    engine::LogError("$Model# The save file {} and cannot be moved aside: {}", reason,
                     error ? error.message() : "too many files");
}

} // namespace brindlemoor
