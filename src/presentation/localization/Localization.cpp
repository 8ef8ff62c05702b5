/*
 * Chooses the language, reads its tables from text files and answers lookups by id. Init and
 * SetLanguage both end in Apply, which stores the language, fills the interface table and then the
 * quest table, and raises OnUpdate last, so that listeners asking for texts in their handlers get
 * the new ones. The quest table depends on the current world as well as on the language, so the
 * name of its file is remembered and it can be loaded on its own.
 */
#include "presentation/localization/Localization.h"

#include <fmt/format.h>

#include "app/Controller.h"
#include "app/GamePreferences.h"
#include "app/Model.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/scene/Node.h"
#include "engine/system/Device.h"
#include "engine/system/Preferences.h"
#include "engine/system/Resources.h"
#include "world/map/WorldDefinition.h"

namespace brindlemoor {
namespace {

constexpr std::string_view INTERFACE_FILE = "UI";

/// Why a text could not be found, as the digit under "NA" tells it.
enum class Missing { NO_ID = 0, NOT_LOADED = 1, NO_LANGUAGE = 2, NO_TABLE = 3, NO_ENTRY = 4, EMPTY = -1 };

// Serves the warning about failed formatting: strings are appended as they are, other values
// through fmt, so 3 and "Ann" give "3, Ann".
std::string ArgumentsText(std::span<const engine::FormatArgument> arguments) {
    std::string text;
    for (const auto& argument : arguments) {
        if (!text.empty()) text += ", ";
        std::visit(
            [&text](const auto& value) {
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
                    text += value;
                else
                    text += fmt::format("{}", value);
            },
            argument.Value());
    }
    return text;
}

} // namespace

void Localization::Describe(engine::Description<Localization>& /*type*/) {}
ENGINE_REGISTER(Localization);

std::string Localization::SystemLanguage() {
    const std::string device = engine::DeviceLanguage();
    // The languages of the first release, with Polish under its old code.
    if (device == "PL") return "PO";
    // The comparison is exact. English is not listed because the fallback below gives it: "EN" and
    // "JA" both end there.
    for (const std::string_view code : {"FR", "DE", "IT", "PT", "RU", "ES", "TR"})
        if (device == code) return device;
    return std::string(ENGLISH);
}

bool Localization::IsRightToLeft(std::string_view code) {
    const Model* model = Controller::Model();
    std::shared_ptr<const Settings> shipped;
    // `rules` is a plain pointer, so settings loaded here are held by `shipped` until the return;
    // with settings in the model nothing is loaded.
    const Settings* rules = model && model->HasSettings() ? &model->Settings() : (shipped = Settings::Load()).get();
    LanguageDefinition definition;
    return rules && rules->GetLanguageByCode(code, definition) && definition.rightToLeft;
}

std::string Localization::QuestTextsOf(const WorldDefinition& world) {
    const auto slash = world.quests.find('/');
    if (slash == std::string::npos) return {};
    const auto next = world.quests.find('/', slash + 1);
    // For "quests/10_Canyon/extra" the slashes are at 6 and 16, so 9 characters are taken from
    // position 7: "10_Canyon". A path that ends at its first slash gives an empty name.
    return world.quests.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
}

std::string Localization::TextFile(std::string_view code, std::string_view name) {
    return fmt::format("Localization/Languages/{}/{}.csv", code, name);
}

std::optional<std::string> Localization::ReadTextFile(std::string_view code, std::string_view name) {
    // The fallback works on whole files: an id absent from a French file that exists is not looked
    // up in the English one.
    if (auto text = engine::resources::ReadText(TextFile(code, name), true)) return text;
    return engine::resources::ReadText(TextFile(ENGLISH, name), true);
}

void Localization::ReadTable(std::string_view text, std::string_view file, Table& table) {
    std::size_t number = 0;
    for (std::size_t start = 0; start < text.size();) {
        auto end = text.find('\n', start);
        // The last line may end without a line break; `start` then passes the end of the text and
        // the loop stops.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before empty lines are skipped, so that logged numbers match the lines of the
        // file.
        ++number;
        if (line.empty()) continue;
        const auto tab = line.find('\t');
        const auto id =
            tab == std::string_view::npos ? std::nullopt : engine::parse::Number<std::int32_t>(line.substr(0, tab));
        if (!id) {
            engine::LogError("#Localization# {}:{}: a line is an id, a tab and the text", file, number);
            continue;
        }
        std::string_view piece = line.substr(tab + 1);
        // A second tab ends the text: "12", tab, "Hello", tab, "note" stores "Hello" under 12.
        piece = piece.substr(0, piece.find('\t'));
        std::string value;
        value.reserve(piece.size());
        for (std::size_t i = 0; i < piece.size(); ++i) {
            // Only a backslash directly followed by an n is replaced; any other backslash, also
            // one at the very end, is kept as it stands.
            if (piece[i] == '\\' && i + 1 < piece.size() && piece[i + 1] == 'n') {
                value += '\n';
                ++i;
            } else {
                value += piece[i];
            }
        }
        if (const auto [entry, added] = table.try_emplace(*id, std::move(value)); !added)
            engine::LogError(
                "Probably a translation ID error - ID: {}, text: {}\nmessage: {}:{}: the id is taken by an "
                "earlier line",
                *id, piece, file, number);
    }
}

void Localization::Init() {
    engine::LogInfo("##LOCALIZATION INIT");
    const std::string system = SystemLanguage();
    engine::LogInfo("SYSTEM LANGUAGE: {}", system);
    previousWorld.clear();
    // Emplacing replaces a table left from an earlier call, so Init starts from empty tables with
    // room reserved.
    UITranslations.emplace().reserve(INTERFACE_CAPACITY);
    QuestTranslations.emplace().reserve(QUEST_CAPACITY);
    // A new game holds no language until the first save; a save holds the one it was written with, and an empty
    // one (nothing was shown then) gives English.
    const Model* model = Controller::Model();
    const GameSave* save = model ? model->GameSave() : nullptr;
    SetLanguage(save && save->language ? std::string_view(*save->language) : std::string_view(system));
}

void Localization::SetLanguage(std::string_view code) {
    const Model* model = Controller::Model();
    // Without the game's settings no lookup is made, and Apply receives this definition, in which
    // just the English code is filled in.
    LanguageDefinition definition{.code = std::string(ENGLISH)};
    const bool found = model && model->HasSettings() && model->Settings().GetLanguageByCode(code, definition);
    // Stored before Apply, so the preference already holds the choice when the OnUpdate listeners
    // run.
    Prefs().SetString("Language", found ? std::string(code) : std::string(ENGLISH));
    Prefs().Save();
    Apply(definition);
}

void Localization::Apply(const LanguageDefinition& definition) {
    // Must come before the loading, since LoadTable builds its file names from `language.code`.
    language = definition;
    LoadUILocalization();
    const Model* model = Controller::Model();
    // Loading is forced because the world is usually the same as before and only the language
    // differs; unforced, the quest texts would stay in the old language. Without a world the empty
    // name clears the quest table.
    if (const auto world = model ? model->CurrentWorld() : nullptr)
        LoadQuestLocalization(*world, true);
    else
        LoadQuestLocalization(std::string_view(), true);
    // Set before the event: until then GetLocalizedText ignores the tables and gives the
    // reference's own text.
    loaded = true;
    OnUpdate.Raise();
}

void Localization::LoadTable(std::string_view name, Table& table) {
    // Cleared before reading, so that a file that cannot be found leaves an empty table and not
    // the previous language's texts.
    table.clear();
    const auto text = ReadTextFile(language.code, name);
    if (!text) {
        engine::LogWarning("#Localization# No texts {} in {} or in English", name, language.code);
        return;
    }
    ReadTable(*text, TextFile(language.code, name), table);
}

void Localization::LoadUILocalization() {
    if (!UITranslations) UITranslations.emplace().reserve(INTERFACE_CAPACITY);
    LoadTable(INTERFACE_FILE, *UITranslations);
}

void Localization::LoadQuestLocalization(std::string_view world, bool forceLoading) {
    if (previousWorld == world && !forceLoading) return;
    // LoadTextFromLocalizations takes the file name from this member, so it is set first.
    previousWorld = std::string(world);
    LoadTextFromLocalizations();
    engine::LogInfo("LOAD QUEST LOCALIZATION");
}

void Localization::LoadQuestLocalization(const WorldDefinition& world, bool forceLoading) {
    const std::string texts = QuestTextsOf(world);
    if (texts.empty())
        engine::LogWarning("#Localization# The world {} names no quest texts in \"{}\"", world.id, world.quests);
    // An empty name is passed on too: it drops the texts of the previous world.
    LoadQuestLocalization(texts, forceLoading);
}

void Localization::LoadTextFromLocalizations() {
    if (!QuestTranslations) QuestTranslations.emplace().reserve(QUEST_CAPACITY);
    // LoadTable clears as well, but it is not called for an empty name.
    QuestTranslations->clear();
    if (!previousWorld.empty()) LoadTable(previousWorld, *QuestTranslations);
}

std::string Localization::GetLocalizedText(const L10n& text, std::span<const engine::FormatArgument> arguments) const {
    // Id 1000 is looked up in the interface table, 1001 in the quest table.
    const std::optional<Table>& table = text.id <= LAST_INTERFACE_ID ? UITranslations : QuestTranslations;
    // The reference's own text is the starting value, so the branches below need to note just the
    // reason and replace it only when a filled entry is found.
    std::string result = text.text;
    Missing missing = Missing::NO_ID;
    if (text.id > 0) {
        if (!loaded) {
            missing = Missing::NOT_LOADED;
        } else if (language.code.empty()) {
            missing = Missing::NO_LANGUAGE;
        } else if (!table) {
            missing = Missing::NO_TABLE;
        } else if (const auto found = table->find(text.id); found == table->end()) {
            missing = Missing::NO_ENTRY;
        } else if (found->second.empty()) {
            // An entry that exists but is empty counts as missing, and the reference's own text is
            // used.
            missing = Missing::EMPTY;
        } else {
            result = found->second;
        }
    }
    // The fallback text is formatted in the same way as a text from a table. When formatting
    // fails, the unformatted text is shown.
    if (!arguments.empty()) {
        if (auto formatted = engine::FormatComposite(result, arguments))
            result = std::move(*formatted);
        else
            engine::LogWarning("Illegal formatting parameters: txt={} args={}", result, ArgumentsText(arguments));
    }
    // With language FR, id 35 absent from the table and no text of its own, the label reads "NA"
    // with a small "d4 FR" below it.
    if (result.empty()) return fmt::format("{}\n<size=10>d{} {}", EMPTY, static_cast<int>(missing), language.code);
    return result;
}

} // namespace brindlemoor
