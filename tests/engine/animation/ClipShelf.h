// Clips for tests, each parsed once from its text and found by name, as a state machine's definition finds them.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/animation/Clip.h"

namespace engine::testing {

class ClipShelf {
public:
    /// Names and clip texts; each clip reads as the file clips/test/<name>.xml.
    ClipShelf(std::initializer_list<std::pair<std::string, std::string_view>> texts) {
        for (const auto& [name, text] : texts) clips[name] = Clip::Parse(text, "clips/test/" + name + ".xml");
    }

    /// Null for a name that is not on the shelf.
    std::shared_ptr<Clip> Find(std::string_view name) const {
        const auto found = clips.find(name);
        return found == clips.end() ? nullptr : found->second;
    }

private:
    std::map<std::string, std::shared_ptr<Clip>, std::less<>> clips;
};

} // namespace engine::testing
