// The shipped quest files, read with the game's own loader: every task, node and person they name exists, everyone
// who speaks has a portrait with the moods their lines ask for, every task can be unlocked, the story keeps the rules a
// restart relies on, every text has its English line, and every slot, area, cutscene and model is one that the world's
// scene or the templates have.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/Settings.h"
#include "engine/animation/Cutscene.h"
#include "engine/core/Engine.h"
#include "engine/core/Parse.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "foundation/utils/PoolerPart.h"
#include "quests/quests/QuestManager.h"
#include "quests/story/ChatCharacter.h"
#include "world/map/ModelMarkers.h"
#include "world/map/Slot.h"
#include "world/map/WorldDefinition.h"
#include "world/map/WorldTrigger.h"

namespace brindlemoor {
namespace {

using Type = EffectData::Type;

/// Ids that saves brought over from older versions rely on.
const std::vector<std::pair<std::string, std::string>> FIXED_TASKS = {
    {"init", "init"},        {"init", "start"},    {"intro", "init"},      {"intro", "intro_0"},
    {"intro", "intro_1"},    {"intro", "intro_2"}, {"editor", "brief_0"},  {"editor", "brief_0_complete"},
    {"outfit", "clothes"},   {"trash", "init"},    {"picnic", "init"},     {"lake", "init"},
    {"water_wheel", "init"}, {"pond", "init"},     {"beaver_dam", "init"}, {"direction", "init"},
    {"boulder", "init"},     {"bridge", "init"},
};

// The manager is held by pointer, so a QuestFile can be moved but not copied, and the quests it
// has read stay at the same address when the vector of files grows or is returned.
struct QuestFile {
    std::string path;
    std::string world;
    std::string scene;
    std::string texts;
    std::unique_ptr<QuestManager> quests = std::make_unique<QuestManager>(nullptr);
};

/// Each shipped world that has a quest file, read.
std::vector<QuestFile> QuestFiles() {
    // Mounting comes first because the quest files below are read through the resources. The
    // checks here are EXPECT, not ASSERT: a fatal assertion needs a function that returns void.
    EXPECT_TRUE(engine::resources::MountContent());
    const auto settings = Settings::Load();
    std::vector<QuestFile> files;
    for (const auto& world : settings->worlds) {
        QuestFile file{.path = world->quests + ".xml", .world = world->id, .scene = world->worldScene};
        const auto text = engine::resources::ReadText(file.path, true);
        // A world without a readable quest file is passed over, not failed. The check at the end
        // still fails if no world at all had one.
        if (!text) continue;
        // A file that fails to load is recorded as a failure but stays in the list, so the tests
        // go on with whatever was read of it.
        EXPECT_TRUE(file.quests->LoadXML(*text, file.path)) << file.path;
        // Keeps what follows the first slash: "quests/canyon" gives "canyon" and so
        // Localization/Languages/EN/canyon.csv. Without a slash, find gives npos, npos + 1 wraps
        // to 0, and the whole name is kept.
        const std::string name = world->quests.substr(world->quests.find('/') + 1);
        file.texts = fmt::format("Localization/Languages/EN/{}.csv", name);
        files.push_back(std::move(file));
    }
    EXPECT_FALSE(files.empty());
    return files;
}

// Calls visit(task, effect, completion) for the effects in a task's four lists. The flag is true
// just for the list that runs on completion, which is how the unlock test tells it from the
// activate, start and click lists. Quests without tasks are skipped, so visitors need not check
// for them.
template <typename F>
void ForEachEffect(const QuestManager& quests, F&& visit) {
    for (const auto& quest : quests.Quests()) {
        if (!quest->tasks) continue;
        for (const auto& task : *quest->tasks) {
            for (const EffectData& effect : task->effects) visit(*task, effect, true);
            // The lists are gathered as pointers, since an initializer list of the vectors
            // themselves would copy them.
            for (const auto* list : {&task->effectsActivate, &task->effectsStart, &task->effectsClick})
                for (const EffectData& effect : *list) visit(*task, effect, false);
        }
    }
}

// Names a task as quest/task in failure messages, the same form in which conditions and unlocks
// refer to one.
std::string Where(const TaskData& task) {
    return task.QuestId() + "/" + task.id;
}

// Follows the references inside one quest file: first the conditions of each task, then the
// effects, and within a story effect the links from node to node. Failures are mostly non-fatal,
// so one run lists as many broken references as it can.
TEST(QuestContent, NamesOnlyTasksNodesAndPersonsThatExist) {
    for (const QuestFile& file : QuestFiles()) {
        const QuestManager& quests = *file.quests;
        for (const auto& quest : quests.Quests()) {
            EXPECT_TRUE(quest->tasks) << file.path << ": quest " << quest->id << " has no task";
            if (!quest->tasks) continue;
            // The set starts afresh for each quest: task ids need to be unique within their quest
            // only, and ids such as "init" recur across quests.
            std::set<std::string> ids;
            for (const auto& task : *quest->tasks) {
                EXPECT_TRUE(ids.insert(task->id).second) << file.path << ": a second task " << Where(*task);
                for (const ConditionData& condition : task->conditions)
                    if (condition.type == ConditionData::Type::COMPLETED)
                        EXPECT_TRUE(quests.GetTask(condition.questId, condition.taskId))
                            << file.path << ": " << Where(*task) << " waits for an unknown task " << condition.questId
                            << "/" << condition.taskId;
            }
        }
        ForEachEffect(quests, [&](const TaskData& task, const EffectData& effect, bool) {
            if (effect.type == Type::UNLOCK)
                EXPECT_TRUE(quests.GetTask(effect.questId, effect.taskId))
                    << file.path << ": " << Where(task) << " unlocks an unknown task " << effect.questId << "/"
                    << effect.taskId;
            // Here the target is a bare task id and is looked up in the task's own quest, unlike
            // an unlock, which carries a quest id as well.
            if (effect.type == Type::MODELS_CHANGE)
                EXPECT_TRUE(task.quest->GetTask(effect.target))
                    << file.path << ": " << Where(task) << " shows the models of an unknown task " << effect.target;
            if (effect.type != Type::STORY) return;
            // The assertion guards the dereferences below. Inside the lambda it leaves just this
            // call, so the remaining effects are still visited.
            ASSERT_TRUE(effect.storyNodes && !effect.storyNodes->empty()) << file.path << ": " << Where(task);
            // The ids are collected before any link is checked, because a node may link to one
            // that comes later in the list.
            std::set<int> nodes;
            for (const Node& node : *effect.storyNodes) nodes.insert(node.id);
            // -1 is the one link accepted without a matching node. With nodes 1 and 2, links to 2
            // and -1 pass and a link to 3 fails.
            const auto linked = [&](int link) { return link == -1 || nodes.contains(link); };
            for (const Node& node : *effect.storyNodes) {
                const std::string at = fmt::format("{}: {} node {}", file.path, Where(task), node.id);
                EXPECT_TRUE(node.person) << at << " names no known person";
                EXPECT_FALSE(node.texts.empty()) << at << " has no line";
                // A node has to go on somehow, by a delayed link or by at least one choice. A list
                // of choices that is present but empty counts as none.
                EXPECT_TRUE(node.choiceDelay || (node.choices && !node.choices->empty())) << at << " leads nowhere";
                if (node.choiceDelay) EXPECT_TRUE(linked(node.choiceDelay->linkNode)) << at << " links to no node";
                if (node.choices)
                    for (const NodeChoice& choice : *node.choices)
                        EXPECT_TRUE(linked(choice.linkNode)) << at << " has a choice to no node";
            }
        });
    }
}

/// The moods of each chat character the files' persons name; none for a template that is missing, makes no chat
/// character or is not in the pools of the dialogs, from which the logbook spawns its speakers.
std::map<std::string, std::optional<std::set<std::string>>> PortraitMoods(const std::vector<QuestFile>& files) {
    // The engine has to live as long as the scenes and nodes made below. What is returned holds
    // only copied strings, so it stays usable after the engine is gone.
    engine::Engine engine{{.headless = true, .fixedFrameSeconds = 1.0 / 60}};
    engine::Scenes::Create("portraits");
    engine::Node* dialogs = engine::Scenes::InstantiateTemplate("DialogView", nullptr);
    const auto* pools = dialogs ? dialogs->GetComponentInChildren<Harrowfen::Utils::PoolerPart>(true) : nullptr;
    EXPECT_TRUE(pools) << "the dialogs have no pools";
    std::map<std::string, std::optional<std::set<std::string>>> moods;
    for (const QuestFile& file : files)
        for (const auto& [id, person] : file.quests->people) {
            // Persons may share a template, within a file or across files, so each template is
            // instantiated once at most.
            if (person->template_.empty() || moods.contains(person->template_)) continue;
            // This creates the entry with no value, and each early continue below leaves it so.
            // The caller reads that as a person without a usable portrait.
            auto& found = moods[person->template_];
            if (!pools || !pools->HasPoolKey(person->template_)) continue;
            engine::Node* made = engine::Scenes::InstantiateTemplate(person->template_, nullptr);
            if (!made) continue;
            if (const auto* character = made->GetComponent<ChatCharacter>()) {
                // An empty set is put in place before the moods are added, so a chat character
                // without moods can be told apart from a template that has no chat character.
                found.emplace();
                for (const MoodStateData& mood : character->States()) found->insert(mood.id);
            }
            made->Destroy();
        }
    // The scenes are unloaded by hand while the engine still exists, as it is destroyed when this
    // function returns.
    engine::Scenes::UnloadAll();
    return moods;
}

// Checks the speakers of story nodes, not every listed person: somebody who never speaks may lack
// a portrait. The portraits are gathered once for all files, before any line is looked at.
TEST(QuestContent, EverySpeakerHasAPortraitWithEveryMoodTheirLinesAskFor) {
    const std::vector<QuestFile> files = QuestFiles();
    const auto moods = PortraitMoods(files);
    for (const QuestFile& file : files)
        ForEachEffect(*file.quests, [&](const TaskData& task, const EffectData& effect, bool) {
            if (!effect.storyNodes) return;
            for (const Node& node : *effect.storyNodes) {
                // A node without a person is already reported by the test of names, so it is not
                // reported twice.
                if (!node.person) continue;
                const std::string at = fmt::format("{}: {} node {}", file.path, Where(task), node.id);
                const auto found = moods.find(node.person->template_);
                // Both outcomes count as a missing portrait: a template that was never looked up,
                // as for a person whose template is empty, and one that was looked up but left
                // without a value.
                if (found == moods.end() || !found->second) {
                    ADD_FAILURE() << at << ": " << node.person->id << " has no chat character in the dialogs' pools";
                    continue;
                }
                EXPECT_FALSE(found->second->empty()) << at << ": a portrait without moods";
                // A line that names no animation asks for no particular mood and passes with any
                // portrait that has one.
                if (!node.personAnimation.empty())
                    EXPECT_TRUE(found->second->contains(node.personAnimation))
                        << at << ": " << node.person->template_ << " has no mood " << node.personAnimation;
            }
        });
}

// Works in two passes: the effects are walked first to collect what completions unlock, then each
// task is looked up in that collection. One pass would not do, because the unlock may stand in a
// later quest than the task it opens.
TEST(QuestContent, EveryTaskCanUnlockAndOnlyCompletionsUnlockOrStartALevel) {
    for (const QuestFile& file : QuestFiles()) {
        const QuestManager& quests = *file.quests;
        // The two tasks that start by themselves are entered beforehand, as no effect may unlock
        // them.
        std::set<std::pair<std::string, std::string>> unlocked{{"init", "init"}, {"init", "start"}};
        ForEachEffect(quests, [&](const TaskData& task, const EffectData& effect, bool completion) {
            if (effect.type != Type::UNLOCK && effect.type != Type::PLAY_GAME) return;
            // A restart drops what the other lists queued: only a completion replays.
            EXPECT_TRUE(completion) << file.path << ": " << Where(task) << " has " << TypeName(effect.type)
                                    << " outside its completion";
            // A level start has no task to record, so it is done once its list has been checked.
            if (effect.type != Type::UNLOCK) return;
            EXPECT_FALSE(effect.questId == "init" && (effect.taskId == "init" || effect.taskId == "start"))
                << file.path << ": " << Where(task) << " unlocks a task that starts by itself";
            // An unlock outside a completion does not count. A task opened only by a click
            // therefore fails twice: for the misplaced effect and as never unlocked.
            if (completion) unlocked.insert({effect.questId, effect.taskId});
        });
        // value_or gives an empty list for a quest without tasks, so that quest is passed over
        // here; the test of names reports it.
        for (const auto& quest : quests.Quests())
            for (const auto& task : quest->tasks.value_or(std::vector<std::shared_ptr<TaskData>>{}))
                EXPECT_TRUE(unlocked.contains({quest->id, task->id}))
                    << file.path << ": nothing ever unlocks " << Where(*task);
    }
}

// The ids can be added to but not renamed or removed, since progress saved under them would no
// longer find its task.
TEST(QuestContent, KeepsTheIdsOfOldSavesAndNeverLetsAGiftBeSkipped) {
    for (const QuestFile& file : QuestFiles()) {
        // The fixed ids belong to this world alone, and the check on gifts below is limited to it
        // too.
        if (file.world != "canyon") continue;
        for (const auto& [quest, task] : FIXED_TASKS)
            EXPECT_TRUE(file.quests->GetTask(quest, task)) << file.path << ": the old id " << quest << "/" << task;
        ForEachEffect(*file.quests, [&](const TaskData& task, const EffectData& effect, bool) {
            // Only stories that can be skipped are examined. In one that cannot, a node may carry
            // actions, because the player is sure to pass through the story.
            if (effect.type != Type::STORY || !effect.skippable || !effect.storyNodes) return;
            for (const Node& node : *effect.storyNodes)
                EXPECT_FALSE(node.actions && !node.actions->empty())
                    << file.path << ": " << Where(task) << " gives something in a story that can be skipped";
        });
    }
}

// Reads lines of the form id, tab, text, splitting at the first tab only, so "1205", a tab and
// "Hello" becomes 1205 with "Hello". Lines without a tab, or with something other than a number
// before it, such as a heading, are ignored. A repeated id is a failure and the first text is
// kept.
std::map<int, std::string> ReadTexts(const std::string& path) {
    std::map<int, std::string> texts;
    // A missing file is treated as an empty one: it fails the next check and yields an empty map,
    // after which each text used is reported as lacking its line.
    const std::string text = engine::resources::ReadText(path, true).value_or("");
    EXPECT_FALSE(text.empty()) << path;
    for (const std::string_view line : engine::parse::Split(text, '\n')) {
        const auto tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        if (const auto id = engine::parse::Number<int>(line.substr(0, tab)))
            EXPECT_TRUE(texts.emplace(*id, std::string(line.substr(tab + 1))).second) << path << ": id " << *id;
    }
    return texts;
}

// Compares in both directions: each id used must have a line, and each line must be used. The
// second comparison has to wait until persons, logbook entries, story lines and choices have all
// added their ids.
TEST(QuestContent, EveryQuestTextHasItsEnglishLineAndTheFileNoOther) {
    for (const QuestFile& file : QuestFiles()) {
        const std::map<int, std::string> texts = ReadTexts(file.texts);
        std::set<int> used;
        const auto use = [&](const L10n& text, const std::string& where) {
            // An id of zero or less means that no text is set, which is allowed.
            if (text.id <= 0) return;
            // The bound is strict: 1000 fails and 1001 passes.
            EXPECT_GT(text.id, 1000) << where << ": an interface text id in a quest file";
            EXPECT_TRUE(texts.contains(text.id)) << where << ": no English line for " << text.id;
            used.insert(text.id);
        };
        // A name counts as used as soon as the person is listed, even if that person never speaks.
        for (const auto& [id, person] : file.quests->people) use(person->name, file.path + ": person " + id);
        for (const auto& quest : file.quests->Quests())
            for (const auto& task : quest->tasks.value_or(std::vector<std::shared_ptr<TaskData>>{})) {
                const TaskData::BookData& book = task->bookData;
                for (const L10n* text : {&book.titlel10n, &book.descriptionl10n, &book.buttonl10n})
                    use(*text, file.path + ": " + Where(*task));
            }
        ForEachEffect(*file.quests, [&](const TaskData& task, const EffectData& effect, bool) {
            if (!effect.storyNodes) return;
            for (const Node& node : *effect.storyNodes) {
                for (const NodeText& line : node.texts) use(line.l10n, file.path + ": " + Where(task));
                if (node.choices)
                    for (const NodeChoice& choice : *node.choices) use(choice.l10n, file.path + ": " + Where(task));
            }
        });
        for (const auto& [id, text] : texts)
            EXPECT_TRUE(used.contains(id)) << file.texts << ": " << id << " is not used";
    }
}

/// What a world scene offers the story once it stands as the game opens it: the slots and areas that its models'
/// markers make, and its cutscenes with their sections.
struct SceneThings {
    std::set<std::string> slots, areas;
    // Keyed by the name of the node that holds the cutscene. Cutscenes on nodes of the same name
    // share one entry, with their sections joined.
    std::map<std::string, std::set<std::string>> cutscenes;
};

// Builds the scene in an engine of its own and copies the names out as strings, so the result
// outlives both scene and engine.
SceneThings ReadScene(const std::string& scene) {
    SceneThings things;
    engine::Engine engine{{.headless = true, .fixedFrameSeconds = 1.0 / 60}};
    const engine::SceneLoad load = engine::Scenes::Load(scene);
    // The load advances with the engine's steps. The limit of 600 steps, ten seconds of game time
    // at 1/60 s each, turns a load that never ends into a failure instead of a hang.
    for (int i = 0; i < 600 && !load.IsDone(); ++i) engine.Step();
    EXPECT_TRUE(load.IsDone() && !load.Failed()) << scene;
    // The markers must be applied before the searches below, since the slots and areas come from
    // them.
    for (const auto& loaded : engine::Scenes::Loaded())
        for (const auto& root : loaded->Roots()) ModelMarkers::Apply(*root);
    for (const Slot* slot : engine::Scenes::FindObjectsOfType<Slot>(true)) things.slots.insert(slot->id);
    for (const WorldTrigger* area : engine::Scenes::FindObjectsOfType<WorldTrigger>(true))
        things.areas.insert(area->id);
    for (engine::Cutscene* cutscene : engine::Scenes::FindObjectsOfType<engine::Cutscene>(true)) {
        // Indexing creates the entry even for a cutscene without sections, so its name is still
        // known to the test.
        auto& sections = things.cutscenes[cutscene->GetNode().Name()];
        for (const engine::CutsceneSection& section : cutscene->Sections()) sections.insert(section.name);
    }
    engine::Scenes::UnloadAll();
    return things;
}

// Gives the bare names that quests use, without folder or extension. For
// "templates/ui/DialogView.xml" the last slash is at 12 and the length is 27, so 27 - 12 - 1 - 4 =
// 10 characters are kept: "DialogView".
std::set<std::string> Templates() {
    std::set<std::string> names;
    for (const std::string& path : engine::resources::ListRecursive("templates", ".xml")) {
        const auto slash = path.rfind('/');
        names.insert(path.substr(slash + 1, path.size() - slash - 1 - 4));
    }
    return names;
}

TEST(QuestContent, NamesOnlySlotsAreasCutscenesAndModelsOfItsWorld) {
    for (const QuestFile& file : QuestFiles()) {
        const SceneThings scene = ReadScene(file.scene);
        // An empty scene ends the test here, as otherwise each slot named in the file would be
        // reported for the same cause.
        ASSERT_FALSE(scene.slots.empty()) << file.scene << " has no places";
        const std::set<std::string> templates = Templates();
        for (const auto& [id, person] : file.quests->people)
            if (!person->template_.empty())
                EXPECT_TRUE(templates.contains(person->template_)) << file.path << ": person " << id;
        for (const auto& quest : file.quests->Quests()) {
            // Either slot may be left empty; only a name that is given has to exist.
            for (const std::string* slot : {&quest->slotId, &quest->slotCharacterId})
                if (!slot->empty()) EXPECT_TRUE(scene.slots.contains(*slot)) << file.path << ": slot " << *slot;
            for (const auto& task : quest->tasks.value_or(std::vector<std::shared_ptr<TaskData>>{})) {
                if (!task->areaId.empty())
                    EXPECT_TRUE(scene.areas.contains(task->areaId)) << file.path << ": area " << task->areaId;
                for (const TaskData::Model& model : task->models)
                    EXPECT_TRUE(templates.contains(model.template_)) << file.path << ": model " << model.template_;
            }
        }
        ForEachEffect(*file.quests, [&](const TaskData& task, const EffectData& effect, bool) {
            const std::string at = file.path + ": " + Where(task);
            switch (effect.type) {
                case Type::PAN_TO_SLOT:
                case Type::PAN_TO_SLOT_INSTANT:
                case Type::CHARACTER_WARP:
                case Type::CHARACTER_MOVE:
                    // For these effects an empty content is accepted and nothing is looked up.
                    if (!effect.content.empty()) EXPECT_TRUE(scene.slots.contains(effect.content)) << at << ": slot";
                    break;
                case Type::CUTSCENE: {
                    // Unlike a slot, the cutscene's name is looked up even when it is empty, so an
                    // effect has to name one.
                    const auto found = scene.cutscenes.find(effect.content);
                    const bool known = found != scene.cutscenes.end();
                    EXPECT_TRUE(known) << at << ": cutscene " << effect.content;
                    // The section is optional. The test of known comes first because found may be
                    // the end iterator, which must not be dereferenced.
                    if (known && !effect.target.empty())
                        EXPECT_TRUE(found->second.contains(effect.target)) << at << ": section " << effect.target;
                    break;
                }
                default: break;
            }
        });
    }
}

} // namespace
} // namespace brindlemoor
