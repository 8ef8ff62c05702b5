// Content files that a test writes into a map, not onto a disk.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Content.h"

namespace engine::testing {

/// Reads `files` (text by path from the content root), which must outlive the source; a test may add to them as
/// it goes.
inline Content::Source MemorySource(const std::map<std::string, std::string>& files) {
    Content::Source source;
    source.read = [&files](const std::string& path) -> std::optional<std::string> {
        const auto found = files.find(path);
        if (found == files.end()) return std::nullopt;
        return found->second;
    };
    source.list = [&files](const std::string& folder, const std::string& extension) {
        std::vector<std::string> paths;
        for (const auto& [path, text] : files)
            if (path.starts_with(folder + "/") && path.ends_with(extension)) paths.push_back(path);
        return paths;
    };
    return source;
}

} // namespace engine::testing
