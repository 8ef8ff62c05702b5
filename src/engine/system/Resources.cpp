/*
 * Puts the content folder and the in-memory packages into one PhysicsFS search path and reads
 * files from it by relative path. Packages sit ahead of the folder, so a package's file hides a
 * shipped one with the same path. The shared state remembers what is mounted, because unmounting
 * and DiskPath need the very strings that were given to PhysicsFS. Resource paths and mount points
 * are checked before PhysicsFS sees them.
 */
#include "engine/system/Resources.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

#include <physfs.h>

#include "engine/core/Log.h"

namespace engine::resources {
namespace {

// contentFolder is empty while no folder is mounted. packages holds the names of the mounted
// packages, which are also what PhysicsFS unmounts them by.
struct State {
    std::string contentFolder;
    std::set<std::string, std::less<>> packages;
};

// A package read in place. PhysicsFS copies a stream for each file it opens, and destroys each copy when done;
// the copies share the bytes, which go when the last of them does.
struct PackageStream {
    std::shared_ptr<const std::vector<std::byte>> bytes;
    PHYSFS_uint64 position = 0;
};

// PHYSFS_Io wants plain function pointers, so the lambdas capture nothing and find their stream
// through opaque. The caller owns the result until a mount succeeds.
PHYSFS_Io* MakeStream(std::shared_ptr<const std::vector<std::byte>> bytes) {
    auto* io = new PHYSFS_Io{};
    io->version = 0;
    io->opaque = new PackageStream{std::move(bytes)};
    io->read = [](PHYSFS_Io* self, void* buffer, PHYSFS_uint64 length) -> PHYSFS_sint64 {
        auto& stream = *static_cast<PackageStream*>(self->opaque);
        // Near the end a read is cut short: with 10 bytes, position 8 and length 4, it copies 2
        // and returns 2.
        const auto count = std::min<PHYSFS_uint64>(length, stream.bytes->size() - stream.position);
        std::memcpy(buffer, stream.bytes->data() + stream.position, count);
        stream.position += count;
        return static_cast<PHYSFS_sint64>(count);
    };
    io->write = [](PHYSFS_Io*, const void*, PHYSFS_uint64) -> PHYSFS_sint64 { return -1; };
    io->seek = [](PHYSFS_Io* self, PHYSFS_uint64 offset) -> int {
        auto& stream = *static_cast<PackageStream*>(self->opaque);
        // The end itself is allowed. Keeping the position within the size is what stops the
        // subtraction in read from wrapping.
        if (offset > stream.bytes->size()) return 0;
        stream.position = offset;
        return 1;
    };
    io->tell = [](PHYSFS_Io* self) -> PHYSFS_sint64 {
        return static_cast<PHYSFS_sint64>(static_cast<PackageStream*>(self->opaque)->position);
    };
    io->length = [](PHYSFS_Io* self) -> PHYSFS_sint64 {
        return static_cast<PHYSFS_sint64>(static_cast<PackageStream*>(self->opaque)->bytes->size());
    };
    // The copy starts at position 0, wherever this stream has got to.
    io->duplicate = [](PHYSFS_Io* self) -> PHYSFS_Io* {
        return MakeStream(static_cast<PackageStream*>(self->opaque)->bytes);
    };
    io->flush = [](PHYSFS_Io*) -> int { return 1; };
    io->destroy = [](PHYSFS_Io* self) {
        delete static_cast<PackageStream*>(self->opaque);
        delete self;
    };
    return io;
}

State& Mounted() {
    static State state;
    return state;
}

const char* LastError() {
    return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
}

// Called ahead of the PhysicsFS work, so whichever function comes first starts it. UnmountPackage
// goes without: a name in its set means a mount has already worked.
bool Initialise() {
    if (PHYSFS_isInit()) return true;
    if (PHYSFS_init(nullptr)) return true;
    LogError("$Resources# The resource reader cannot start: {}", LastError());
    return false;
}

bool IsSafeFolder(std::string_view folder) {
    return folder.empty() || IsSafePath(folder);
}

bool Refused(std::string_view path) {
    LogWarning("$Resources# Refused the path \"{}\": resource paths are relative, with '/' between names", path);
    return false;
}

std::string Joined(std::string_view folder, std::string_view name) {
    return folder.empty() ? std::string(name) : fmt::format("{}/{}", folder, name);
}

std::optional<PHYSFS_FileType> TypeOf(const std::string& path) {
    PHYSFS_Stat stat{};
    if (!PHYSFS_stat(path.c_str(), &stat)) return std::nullopt;
    return stat.filetype;
}

template <typename Visit>
void ForEachEntry(const std::string& folder, Visit visit) {
    // PhysicsFS allocates the list, so it goes back through PHYSFS_freeList; each name is copied
    // into a string for the visit.
    char** names = PHYSFS_enumerateFiles(folder.c_str());
    if (!names) return;
    for (char** name = names; *name; ++name) visit(std::string(*name));
    PHYSFS_freeList(names);
}

// The extension is a plain suffix and case matters: .png matches a.png but not a.PNG, and an empty
// one matches every file.
void CollectRecursive(const std::string& folder, std::string_view extension, std::vector<std::string>& found) {
    ForEachEntry(folder, [&](const std::string& name) {
        const std::string path = Joined(folder, name);
        const auto type = TypeOf(path);
        if (type == PHYSFS_FILETYPE_DIRECTORY) {
            CollectRecursive(path, extension, found);
        } else if (type == PHYSFS_FILETYPE_REGULAR && path.ends_with(extension)) {
            found.push_back(path);
        }
    });
}

std::filesystem::path DefaultContentFolder() {
    if (const char* folder = std::getenv("BRINDLEMOOR_CONTENT"); folder && folder[0]) return folder;
    std::error_code error;
    // Linux's link to the running executable: /opt/game/bin/run gives /opt/game/content.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "content";
    return executable.parent_path().parent_path() / "content";
}

} // namespace

bool MountContent(std::optional<std::string> folder) {
    if (!Initialise()) return false;
    const std::string path = folder ? *folder : DefaultContentFolder().string();
    std::error_code error;
    // Checked before the old folder is unmounted, so a wrong path leaves the current content in
    // place.
    if (!std::filesystem::is_directory(path, error)) {
        LogError("$Resources# No content folder at {}", path);
        return false;
    }
    auto& state = Mounted();
    if (!state.contentFolder.empty()) {
        PHYSFS_unmount(state.contentFolder.c_str());
        state.contentFolder.clear();
    }
    // Appended, so that packages are searched before the shipped content.
    if (!PHYSFS_mount(path.c_str(), nullptr, 1)) {
        LogError("$Resources# Cannot mount the content folder {}: {}", path, LastError());
        return false;
    }
    state.contentFolder = path;
    return true;
}

bool MountPackage(std::string name, std::vector<std::byte> bytes, std::string_view mountPoint) {
    if (!Initialise()) return false;
    if (!IsSafeFolder(mountPoint)) return Refused(mountPoint);
    // A package already mounted under this name goes first, so mounting a name again replaces it.
    UnmountPackage(name);
    PHYSFS_Io* stream = MakeStream(std::make_shared<const std::vector<std::byte>>(std::move(bytes)));
    const std::string point(mountPoint);
    // Prepended, so that the latest package is searched first.
    if (!PHYSFS_mountIo(stream, name.c_str(), point.c_str(), 0)) {
        LogError("$Resources# Cannot mount the package {}: {}", name, LastError());
        // A stream that PhysicsFS did not take over is still owned here.
        stream->destroy(stream);
        return false;
    }
    Mounted().packages.insert(std::move(name));
    return true;
}

void UnmountPackage(std::string_view name) {
    auto& packages = Mounted().packages;
    const auto found = packages.find(name);
    if (found == packages.end()) return;
    // Every file is closed as soon as it has been read, so nothing holds the package open.
    if (!PHYSFS_unmount(found->c_str())) {
        LogError("$Resources# Cannot unmount the package {}: {}", name, LastError());
        // The name stays in the set, so a later call can try again.
        return;
    }
    packages.erase(found);
}

bool IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    // The length is given because the list holds a zero byte, where a plain literal would end. A
    // zero inside a path would cut it short at c_str().
    if (path.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
    // Running up to the size itself catches a trailing slash: for "a/" the second round starts at
    // 2 and finds an empty segment. For "a/b" the segments are a and b, then start is 4 and the
    // loop ends.
    for (std::size_t start = 0; start <= path.size();) {
        const auto end = std::min(path.find('/', start), path.size());
        const auto segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

bool Exists(std::string_view path) {
    if (!IsSafePath(path)) return Refused(path);
    // A folder counts as existing too, though Read takes regular files only.
    return Initialise() && PHYSFS_exists(std::string(path).c_str());
}

std::optional<std::vector<std::byte>> Read(std::string_view path, bool mayMiss) {
    if (!IsSafePath(path)) {
        Refused(path);
        return std::nullopt;
    }
    if (!Initialise()) return std::nullopt;
    const std::string name(path);
    if (TypeOf(name) != PHYSFS_FILETYPE_REGULAR) {
        if (!mayMiss) LogWarning("$Resources# {}: no such file", path);
        return std::nullopt;
    }
    PHYSFS_File* file = PHYSFS_openRead(name.c_str());
    if (!file) {
        LogError("$Resources# {}: cannot be opened: {}", path, LastError());
        return std::nullopt;
    }
    std::vector<std::byte> bytes;
    const PHYSFS_sint64 length = PHYSFS_fileLength(file);
    if (length > 0) bytes.resize(static_cast<std::size_t>(length));
    const PHYSFS_sint64 read = length > 0 ? PHYSFS_readBytes(file, bytes.data(), bytes.size()) : 0;
    PHYSFS_close(file);
    // Fewer bytes than the length is a failure, so a partial file is not returned. An empty file
    // gives an empty vector, not nothing.
    if (read != std::max<PHYSFS_sint64>(length, 0)) {
        LogError("$Resources# {}: cannot be read: {}", path, LastError());
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> DiskPath(std::string_view path) {
    if (!IsSafePath(path) || !Initialise()) return std::nullopt;
    const std::string name(path);
    const auto& folder = Mounted().contentFolder;
    // PhysicsFS names the mount that would serve the file. When a package hides the shipped file,
    // that is the package's name, which differs from the folder, so no path is given.
    const char* found = PHYSFS_getRealDir(name.c_str());
    if (folder.empty() || !found || folder != found || TypeOf(name) != PHYSFS_FILETYPE_REGULAR) return std::nullopt;
    return (std::filesystem::path(folder) / name).string();
}

std::optional<std::string> ReadText(std::string_view path, bool mayMiss) {
    auto bytes = Read(path, mayMiss);
    if (!bytes) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

std::vector<std::string> List(std::string_view folder) {
    if (!IsSafeFolder(folder)) {
        Refused(folder);
        return {};
    }
    if (!Initialise()) return {};
    const std::string base(folder);
    std::vector<std::string> names;
    ForEachEntry(base, [&](const std::string& name) {
        if (TypeOf(Joined(base, name)) == PHYSFS_FILETYPE_REGULAR) names.push_back(name);
    });
    std::ranges::sort(names);
    // Only neighbouring duplicates are dropped, so the sort has to come first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<std::string> ListRecursive(std::string_view folder, std::string_view extension) {
    if (!IsSafeFolder(folder)) {
        Refused(folder);
        return {};
    }
    if (!Initialise()) return {};
    std::vector<std::string> paths;
    // The folder stays part of each path: below "ui" a file comes out as ui/a.png, where List
    // would give a.png.
    CollectRecursive(std::string(folder), extension, paths);
    std::ranges::sort(paths);
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

} // namespace engine::resources
