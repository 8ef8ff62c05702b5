// The save file on the disk: read whole, replaced whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "app/save/SaveBuffer.h"

namespace brindlemoor {

/// A file that fails its checks is moved aside rather than left for the next save to overwrite, so that a
/// damaged save can still be looked at; every move keeps the ones before it.
class SaveFile {
public:
    static constexpr std::string_view SAVE_FILE = "Brindlemoor_0.savegame";
    /// Put after the name of a file moved aside, followed by a number from 1.
    static constexpr std::string_view REJECTED_SUFFIX = ".rejected-";

    /// The save file in the player's data folder.
    static std::filesystem::path DefaultPath();

    explicit SaveFile(std::filesystem::path path = DefaultPath()) : path(std::move(path)) {}

    /// The save in the file; none for no file, and for one that cannot be read or fails its checks, which is
    /// moved aside first.
    std::optional<LoadedSave> Load(const SaveReadRules& rules);

    /// Replaces the file with the bytes, or leaves the old one whole and logs an error. True when the new save
    /// is on the disk, so that it may go to the cloud.
    bool Write(std::span<const std::uint8_t> bytes);

    /// A save pushed from elsewhere: written like any save when it passes the checks that a load makes, else
    /// ignored with a log line. True when written, after which the game must reload. Empty bytes do nothing.
    bool Override(std::span<const std::uint8_t> bytes);

    /// Forgets the save, as a new game does.
    void Delete();

    const std::filesystem::path& Path() const { return path; }

private:
    void MoveAside(std::string_view reason);

    std::filesystem::path path;
};

} // namespace brindlemoor
