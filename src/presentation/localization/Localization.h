// The texts of the game in the player's language: the interface texts (ids 1 to 1000) and the current world's quest
// texts (above 1000), read from one file of each kind per language, and the language they are in.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/Settings.h"
#include "engine/core/Description.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/text/CompositeFormat.h"
#include "presentation/localization/L10n.h"

namespace brindlemoor {

class WorldDefinition;

/// A text file holds one text to a line: the decimal id, a tab and the text, in which a backslash and an n stand for
/// a line break. A file of the chosen language that is missing gives way to the English one of the same name.
class Localization : public engine::Component {
public:
    /// What is shown when there is nothing to show.
    static constexpr std::string_view EMPTY = "NA";
    static constexpr std::int32_t LAST_INTERFACE_ID = 1000;
    static constexpr std::string_view ENGLISH = "EN";
    static constexpr std::size_t INTERFACE_CAPACITY = 299;
    static constexpr std::size_t QUEST_CAPACITY = 1500;
    using Table = std::unordered_map<std::int32_t, std::string>;

    static void Describe(engine::Description<Localization>& type);

    /// Chooses the first language (the save game's, else the device's) and loads its texts.
    void Init();
    /// Applies a language by code; a code that is not supported gives English. The choice is kept in the preference
    /// "Language".
    void SetLanguage(std::string_view code);
    /// Loads both tables for a language and tells every label.
    void Apply(const LanguageDefinition& definition);
    void LoadUILocalization();
    /// Loads the quest texts of a world's file, unless they are loaded already and `forceLoading` is off. No file
    /// leaves the table empty.
    void LoadQuestLocalization(std::string_view world, bool forceLoading = false);
    /// The same for a world by its definition; a world whose quest path names no file is logged.
    void LoadQuestLocalization(const WorldDefinition& world, bool forceLoading = false);
    void LoadTextFromLocalizations();

    /// The text of an id, formatted with `arguments` when there are any; the reference's own text when the tables
    /// have none, and "NA" with the reason under it when that is empty too.
    std::string GetLocalizedText(const L10n& text, std::span<const engine::FormatArgument> arguments = {}) const;

    bool Loaded() const { return loaded; }
    const LanguageDefinition& Language() const { return language; }
    const std::string& LanguageCode() const { return language.code; }
    bool RightToLeft() const { return language.rightToLeft; }
    const std::string& FontAsset() const { return language.fontAsset; }

    /// The language the device is set to, among those the game first shipped in; English for any other.
    static std::string SystemLanguage();
    /// Whether a language is written right to left, by the game's rules, or by the shipped ones before the game's
    /// state exists.
    static bool IsRightToLeft(std::string_view code);
    /// The name of a world's quest-text file: the part of its quest path after the folder ("10_Canyon" of
    /// "quests/10_Canyon"); empty when the path has no second part.
    static std::string QuestTextsOf(const WorldDefinition& world);
    /// The shipped file of a language's texts: "Localization/Languages/FR/UI.csv".
    static std::string TextFile(std::string_view code, std::string_view name);
    /// Reads the lines of a text file into a table. A line without a tab or without a number before it is logged
    /// and skipped; a repeated id keeps its first text.
    static void ReadTable(std::string_view text, std::string_view file, Table& table);
    /// The text of a language's file, else of the English one; none when neither is shipped.
    static std::optional<std::string> ReadTextFile(std::string_view code, std::string_view name);

    /// Raised whenever a language has been applied.
    engine::Event<> OnUpdate;

private:
    void LoadTable(std::string_view name, Table& table);

    bool loaded = false;
    std::optional<Table> UITranslations;
    std::optional<Table> QuestTranslations;
    LanguageDefinition language;
    /// The quest-text file loaded now.
    std::string previousWorld;
};

} // namespace brindlemoor
