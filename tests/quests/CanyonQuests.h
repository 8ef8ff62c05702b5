// The canyon with quests of a test's own: while one of these lives, the world loads them as its quest file, and
// restores and repairs them from the save as it opens, exactly as it does the chapter's.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/system/Resources.h"
#include "engine/system/ZipWriter.h"

namespace brindlemoor::testing {

/// A quest file that opens as every world's does: "init" unlocks `questId`/`taskId`, and `quests` follow.
inline std::string QuestFile(std::string_view questId, std::string_view taskId, std::string_view quests) {
    return fmt::format(R"(<main><quests>
  <quest id="init">
    <tasks>
      <task id="init" autoComplete="true"><effects><effect type="UNLOCK" questId="{}" taskId="{}"/></effects></task>
      <task id="start" autoComplete="true"/>
    </tasks>
  </quest>
{}
</quests></main>)",
                       questId, taskId, quests);
}

class CanyonQuests {
public:
    /// `files` (path and text) come with it: the templates, state machines and clips its models use.
    explicit CanyonQuests(std::string_view xml, std::vector<std::pair<std::string, std::string>> files = {}) {
        files.emplace_back("quests/10_Canyon.xml", std::string(xml));
        engine::resources::MountPackage(std::string(PACKAGE), engine::testing::MakeZip(files));
    }
    ~CanyonQuests() { engine::resources::UnmountPackage(PACKAGE); }
    CanyonQuests(const CanyonQuests&) = delete;
    CanyonQuests& operator=(const CanyonQuests&) = delete;

private:
    static constexpr std::string_view PACKAGE = "test-canyon-quests";
};

/// The canyon without its story, for the tests of everything else: it has no quests, so no opening takes the
/// screen, Play shows at once, and a save keeps none that a later start would find stuck.
class NoStory : public CanyonQuests {
public:
    NoStory() : CanyonQuests(QUESTS) {}

private:
    static constexpr std::string_view QUESTS = "<main><quests/></main>";
};

} // namespace brindlemoor::testing
