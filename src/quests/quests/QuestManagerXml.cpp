// The quest file: persons, quests, tasks, their book entries, models, effects, conditions and dialogue.
#include <array>
#include <string_view>
#include <utility>

#include <pugixml.hpp>

#include "app/Model.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/system/Resources.h"
#include "foundation/utils/Utilities.h"
#include "quests/quests/QuestManager.h"
#include "world/map/WorldDefinition.h"

namespace brindlemoor {

using Harrowfen::Utils::Utilities;

namespace {

// A view over one of the tables below. Callers spell out E, because a plain array converts to a
// span but the compiler cannot deduce E from it.
template <typename E>
using Names = std::span<const std::pair<E, std::string_view>>;

// Used in both directions: ReadEffect turns names into types through it and TypeName turns types
// into names. A type with no row here can be read neither by name nor by number, and TypeName
// gives "?" for it.
constexpr std::pair<EffectData::Type, std::string_view> EFFECT_TYPES[] = {
    {EffectData::Type::NONE, "NONE"},
    {EffectData::Type::UNLOCK, "UNLOCK"},
    {EffectData::Type::PAN_TO_SLOT, "PAN_TO_SLOT"},
    {EffectData::Type::PAN_TO_SLOT_INSTANT, "PAN_TO_SLOT_INSTANT"},
    {EffectData::Type::DELAY, "DELAY"},
    {EffectData::Type::CHARACTER_LOOK, "CHARACTER_LOOK"},
    {EffectData::Type::CHARACTER_WARP, "CHARACTER_WARP"},
    {EffectData::Type::CHARACTER_MOVE, "CHARACTER_MOVE"},
    {EffectData::Type::CHARACTER_ACTION, "CHARACTER_ACTION"},
    {EffectData::Type::CHARACTER_ACTIVITY, "CHARACTER_ACTIVITY"},
    {EffectData::Type::CUTSCENE, "CUTSCENE"},
    {EffectData::Type::STORY, "STORY"},
    {EffectData::Type::MODEL_TRIGGER, "MODEL_TRIGGER"},
    {EffectData::Type::MODEL_WAIT_EVENT, "MODEL_WAIT_EVENT"},
    {EffectData::Type::ACHIEVEMENT, "ACHIEVEMENT"},
    {EffectData::Type::MODELS_CHANGE, "MODELS_CHANGE"},
    {EffectData::Type::LOAD_WORLD, "LOAD_WORLD"},
    {EffectData::Type::PLAY_GAME, "PLAY_GAME"},
    {EffectData::Type::OPEN_TASKS, "OPEN_TASKS"},
    {EffectData::Type::CUSTOM, "CUSTOM"},
};
constexpr std::pair<ConditionData::Type, std::string_view> CONDITION_TYPES[] = {
    {ConditionData::Type::NONE, "NONE"},
    {ConditionData::Type::COMPLETED, "COMPLETED"},
    {ConditionData::Type::LEVEL_COMPLETED, "LEVEL_COMPLETED"},
};
constexpr std::pair<PersonData::Type, std::string_view> PERSON_TYPES[] = {
    {PersonData::Type::NONE, "NONE"}, {PersonData::Type::LEFT, "LEFT"}, {PersonData::Type::RIGHT, "RIGHT"}};
constexpr std::pair<BookIcon::Type, std::string_view> ICON_TYPES[] = {
    {BookIcon::Type::NONE, "NONE"}, {BookIcon::Type::IMAGE, "IMAGE"}, {BookIcon::Type::PREFAB, "PREFAB"}};
using ActionType = TaskData::Model::Action::Type;
constexpr std::pair<ActionType, std::string_view> MODEL_ACTION_TYPES[] = {
    {ActionType::NONE, "NONE"},
    {ActionType::ANIMATOR_BOOL, "ANIMATOR_BOOL"},
    {ActionType::ANIMATOR_FLOAT, "ANIMATOR_FLOAT"},
    {ActionType::ANIMATOR_TRIGGER, "ANIMATOR_TRIGGER"},
    {ActionType::ANIMATOR_STATE, "ANIMATOR_STATE"},
    {ActionType::POSITION, "POSITION"},
    {ActionType::ROTATION, "ROTATION"},
    {ActionType::SCALE, "SCALE"},
};
constexpr std::pair<NodeChoice::Type, std::string_view> CHOICE_TYPES[] = {{NodeChoice::Type::DEFAULT, "DEFAULT"},
                                                                          {NodeChoice::Type::FACEBOOK, "FACEBOOK"}};
constexpr std::pair<NodeAction::Type, std::string_view> NODE_ACTION_TYPES[] = {
    {NodeAction::Type::NONE, "NONE"},
    {NodeAction::Type::REWARD, "REWARD"},
    {NodeAction::Type::MISC, "MISC"},
    {NodeAction::Type::INVENTORY, "INVENTORY"},
    {NodeAction::Type::CONNECT_FACEBOOK, "CONNECT_FACEBOOK"},
};
using ItemType = InventoryItem::Type;
constexpr std::pair<ItemType, std::string_view> ITEM_TYPES[] = {
    {ItemType::UNKNOWN, "UNKNOWN"},   {ItemType::HAT, "HAT"},         {ItemType::SHOES, "SHOES"},
    {ItemType::BACKPACK, "BACKPACK"}, {ItemType::CLOTHES, "CLOTHES"}, {ItemType::PROPS, "PROPS"},
    {ItemType::FACE, "FACE"},
};

/// A member's name in any case, or its number; otherwise nothing.
template <typename E>
std::optional<E> ParseEnum(std::string_view text, Names<E> names) {
    // Names are tried before numbers, so "delay", "Delay" and "DELAY" all give DELAY. The first
    // matching row wins.
    for (const auto& [value, name] : names)
        if (Harrowfen::Utils::detail::EqualsIgnoringCase(name, text)) return value;
    // A number counts only if some row has that value. Nothing is cast to E unchecked, so a number
    // outside the table ends as nothing instead of as an enum value no switch expects.
    if (const auto number = engine::parse::Number<long long>(text))
        for (const auto& [value, name] : names)
            if (static_cast<long long>(value) == *number) return value;
    return std::nullopt;
}

// An absent attribute and an unknown word both end in the fallback, and neither is logged. A
// misspelt type in the file therefore shows up only as the default type, such as NONE.
template <typename E>
E ReadEnum(const pugi::xml_attribute& attribute, E fallback, Names<E> names) {
    if (!attribute) return fallback;
    return ParseEnum<E>(attribute.value(), names).value_or(fallback);
}

// Passes an empty string as the default, so ids and names that were left out are to be tested with
// empty(), as ReadPerson does.
std::string Text(const pugi::xml_node& node, const char* name) {
    return Utilities::GetValue(node.attribute(name), std::string());
}

/// A vector or a rotation that does not hold three numbers takes its default.
template <typename T>
T ReadVector(const pugi::xml_attribute& attribute, T fallback) {
    // The error is caught here so that one malformed vector costs only its own value and does not
    // abort the load of the whole quest file.
    try {
        return Utilities::GetValue(attribute, fallback);
    } catch (const Harrowfen::Utils::FormatError&) {
        return fallback;
    }
}

// Pairs the number in "numberId", with 0 as its default, with the element's own text. It is also
// called with a child that may not exist: pugixml then hands over a null node, whose attributes
// are null too, and the defaults apply.
L10n ReadL10n(const pugi::xml_node& node, std::string fallback) {
    return {Utilities::GetValue(node.attribute("numberId"), std::int32_t{0}),
            Utilities::GetValueText(node, std::move(fallback))};
}

// Visits every list with the group's name, not just the first. A task with two <conditions>
// elements of two and three entries gets all five, in file order.
template <typename F>
void ForEachChild(const pugi::xml_node& parent, const char* group, const char* item, F&& read) {
    for (const pugi::xml_node list : parent.children(group))
        for (const pugi::xml_node child : list.children(item)) read(child);
}

} // namespace

/// The loader's steps, which read the quest manager's people while they build nodes.
class QuestManagerLoader {
public:
    // Keeps a reference, so the manager has to outlive the loader. LoadXML makes one as a
    // temporary for a single Read.
    explicit QuestManagerLoader(QuestManager& manager) : manager(manager) {}

    // Fills the manager in place. It does not clear what is already there, so LoadXML empties
    // people and quests first.
    void Read(const pugi::xml_node& root);

    // Gives nothing when the element is absent, so that a missing icon can be told from an icon of
    // type NONE.
    std::optional<BookIcon> ParseBookIcon(const pugi::xml_node& node) const;
    TaskData::BookData ParseBook(const pugi::xml_node& node) const;
    // Gives nothing, not an empty list, when the model has no <action> children. ParseStory does
    // the same for effects without <node> children.
    std::optional<std::vector<TaskData::Model::Action>> ParseModelActions(const pugi::xml_node& model) const;
    std::optional<std::vector<Node>> ParseStory(const pugi::xml_node& effect) const;

private:
    void ReadPerson(const pugi::xml_node& node);
    std::shared_ptr<QuestData> ReadQuest(const pugi::xml_node& node);
    // Takes the quest by reference because the task stores its address and borrows its id as a
    // default. The quest must already be at its final place in memory.
    std::shared_ptr<TaskData> ReadTask(const pugi::xml_node& node, QuestData& quest);
    EffectData ReadEffect(const pugi::xml_node& node, const QuestData& quest) const;
    NodeChoice ReadChoice(const pugi::xml_node& node) const;
    std::optional<NodeAction> ReadAction(const pugi::xml_node& node) const;

    QuestManager& manager;
};

void QuestManagerLoader::Read(const pugi::xml_node& root) {
    // People come before quests because ParseStory asks the manager for each person while it
    // builds a node. With the order swapped, those lookups would run against an empty list. Only
    // the first <people> and the first <quests> element are read, unlike the groups that go
    // through ForEachChild.
    for (const pugi::xml_node person : root.child("people").children("person")) ReadPerson(person);
    for (const pugi::xml_node quest : root.child("quests").children("quest"))
        manager.quests.push_back(ReadQuest(quest));
}

void QuestManagerLoader::ReadPerson(const pugi::xml_node& node) {
    auto person = std::make_shared<PersonData>();
    person->id = Text(node, "id");
    // A dialogue names a person by id: one without, or a second of the same id, could never be told apart.
    if (person->id.empty()) {
        engine::LogWarning("$Tasks# A person without an id is left out");
        return;
    }
    // The first person with an id wins. The check comes before anything else is read, so a
    // duplicate leaves no trace apart from the warning.
    if (manager.people.contains(person->id)) {
        engine::LogWarning("$Tasks# A second person '{}' is left out", person->id);
        return;
    }
    const pugi::xml_node name = node.child("name");
    // A person without a <name> gets "Unknown" as the default text.
    person->name = {Utilities::GetValue(name.attribute("numberId"), std::int32_t{0}),
                    Utilities::GetValueText(name, "Unknown")};
    person->type = ReadEnum<PersonData::Type>(node.attribute("type"), PersonData::Type::NONE, PERSON_TYPES);
    const pugi::xml_node image = node.child("image");
    const std::string picture = Utilities::GetValueText(image, std::string());
    // The comparison is exact: only prefab="true" in lower case makes the text a template name.
    // Any other value sends it on to the search among the images.
    if (Utilities::GetValue(image.attribute("prefab"), std::string("false")) == "true") {
        person->template_ = picture;
    } else if (!picture.empty()) {
        // A picture is named as content names it, or by its name within its atlas.
        for (const std::string& candidate : manager.images)
            if (candidate == picture || std::string_view(candidate).substr(candidate.rfind('/') + 1) == picture) {
                // The full name is stored even if only its last part matched: picture "anna" finds
                // "people/anna" and keeps "people/anna". For a candidate without a slash, rfind
                // gives npos, and npos + 1 wraps to 0, so the whole name is compared.
                person->image = candidate;
                // The first hit decides when two atlases hold a picture of the same short name.
                // With no hit at all, the image is left unset and nothing is logged.
                break;
            }
    }
    // std::move is only a cast here, so person->id can still be read in the same call. The id
    // belongs to the PersonData object, which the new map entry goes on owning.
    manager.people.emplace(person->id, std::move(person));
}

std::shared_ptr<QuestData> QuestManagerLoader::ReadQuest(const pugi::xml_node& node) {
    // The quest is created on the heap before its tasks are read, because each task keeps its
    // address. That address stays valid when manager.quests grows, since only the shared pointers
    // move.
    auto quest = std::make_shared<QuestData>();
    quest->manager = &manager;
    quest->id = Text(node, "id");
    quest->name = Text(node, "name");
    quest->slotId = Text(node, "slot");
    quest->slotCharacterId = Text(node, "slotCharacter");
    ForEachChild(node, "tasks", "task", [&](const pugi::xml_node& task) {
        // The list comes into being with the first task, so a quest without tasks has no list at
        // all and code that uses it must check. The reserve is only a starting size: a fifth task
        // makes the vector grow as usual.
        if (!quest->tasks) quest->tasks.emplace().reserve(4);
        quest->tasks->push_back(ReadTask(task, *quest));
    });
    // The quest is only reported, not dropped: it is still returned and added to the manager.
    if (!quest->tasks) engine::LogWarning("$Tasks# quest {} has no tasks", quest->id);
    return quest;
}

std::shared_ptr<TaskData> QuestManagerLoader::ReadTask(const pugi::xml_node& node, QuestData& quest) {
    auto task = std::make_shared<TaskData>();
    task->id = Text(node, "id");
    task->quest = &quest;
    task->cost = Utilities::GetValue(node.attribute("cost"), std::int32_t{0});
    task->groupId = Text(node, "groupId");
    task->areaId = Text(node, "areaId");
    task->progressId = Text(node, "progressId");
    task->autoComplete = Utilities::GetValue(node.attribute("autoComplete"), false);
    // Without a <book> element bookData stays as TaskData made it, and not even the default button
    // text is set.
    if (const pugi::xml_node book = node.child("book")) task->bookData = ParseBook(book);
    task->duration = Utilities::GetValue(node.attribute("duration"), std::int32_t{0});
    // autoComplete takes precedence: such a task is kept out of the book even with inBook="true".
    // With neither attribute given, the defaults false and true put the task in the book.
    task->inBook = !task->autoComplete && Utilities::GetValue(node.attribute("inBook"), true);

    for (const pugi::xml_node element : node.children("model")) {
        TaskData::Model model;
        model.id = Text(element, "id");
        model.template_ = Text(element, "prefab");
        model.animate = Utilities::GetValue(element.attribute("animate"), true);
        model.actions = ParseModelActions(element);
        task->models.push_back(std::move(model));
    }

    // Ties each trigger word to the list it fills. A new trigger needs a row here, as groups with
    // any other word are passed over.
    const std::pair<const char*, std::vector<EffectData>*> lists[] = {
        {"COMPLETE", &task->effects},
        {"ACTIVATE", &task->effectsActivate},
        {"START", &task->effectsStart},
        {"CLICK", &task->effectsClick},
    };
    // Every trigger goes through all the groups again, so several groups with the same trigger add
    // to one list in file order.
    for (const auto& [trigger, list] : lists) {
        for (const pugi::xml_node group : node.children("effects")) {
            const pugi::xml_attribute attribute = group.attribute("trigger");
            // A group that names no trigger belongs to COMPLETE.
            const std::string_view groupTrigger = attribute ? attribute.value() : "COMPLETE";
            // This compares the characters exactly, unlike ParseEnum. A group with trigger="start"
            // matches no row, and its effects are skipped without a message.
            if (groupTrigger != trigger) continue;
            for (const pugi::xml_node effect : group.children("effect")) list->push_back(ReadEffect(effect, quest));
        }
    }

    ForEachChild(node, "conditions", "condition", [&](const pugi::xml_node& element) {
        ConditionData condition;
        condition.type =
            ReadEnum<ConditionData::Type>(element.attribute("type"), ConditionData::Type::NONE, CONDITION_TYPES);
        // Defaults to the enclosing quest, so a condition that gives only a taskId speaks of a
        // task in its own quest.
        condition.questId = Utilities::GetValue(element.attribute("questId"), quest.id);
        condition.taskId = Text(element, "taskId");
        condition.content = Text(element, "content");
        task->conditions.push_back(std::move(condition));
    });
    return task;
}

// Reads the same attributes whatever the type is and does not check that they suit it. The quest
// is needed only for its id, the default for effects that name no other quest.
EffectData QuestManagerLoader::ReadEffect(const pugi::xml_node& node, const QuestData& quest) const {
    EffectData effect;
    effect.type = ReadEnum<EffectData::Type>(node.attribute("type"), EffectData::Type::NONE, EFFECT_TYPES);
    effect.questId = Utilities::GetValue(node.attribute("questId"), quest.id);
    effect.taskId = Text(node, "taskId");
    effect.value = Utilities::GetValue(node.attribute("value"), 0.0f);
    effect.content = Text(node, "content");
    effect.target = Text(node, "target");
    effect.delay = Utilities::GetValue(node.attribute("delay"), 0.0f);
    // The dialogue nodes are direct children of the effect. They are parsed for every type, not
    // only for STORY.
    effect.storyNodes = ParseStory(node);
    effect.appendToEnd = Utilities::GetValue(node.attribute("appendToEnd"), false);
    // wait and skippable default to true, but appendToEnd to false. An effect has to opt out of
    // the first two and opt in to the last.
    effect.wait = Utilities::GetValue(node.attribute("wait"), true);
    effect.data = Utilities::GetValueText(node.child("data"), std::string());
    effect.skippable = Utilities::GetValue(node.attribute("skippable"), true);
    return effect;
}

TaskData::BookData QuestManagerLoader::ParseBook(const pugi::xml_node& node) const {
    TaskData::BookData book;
    // A null node gives a book with nothing filled in. An existing <book> without a <button>
    // differs from that: its button gets the text "Complete".
    if (!node) return book;
    book.buttonl10n = ReadL10n(node.child("button"), "Complete");
    book.descriptionl10n = ReadL10n(node.child("description"), std::string());
    book.titlel10n = ReadL10n(node.child("title"), std::string());
    book.icon = ParseBookIcon(node.child("icon"));
    return book;
}

// Shared by book entries and dialogue choices, both of which may have no icon.
std::optional<BookIcon> QuestManagerLoader::ParseBookIcon(const pugi::xml_node& node) const {
    if (!node) return std::nullopt;
    BookIcon icon;
    icon.type = ReadEnum<BookIcon::Type>(node.attribute("type"), BookIcon::Type::NONE, ICON_TYPES);
    icon.content = Text(node, "content");
    icon.viewRotation = ReadVector(node.attribute("viewRotation"), glm::vec3(0));
    icon.viewOffset = ReadVector(node.attribute("viewOffset"), glm::vec3(0));
    icon.cache = Text(node, "cache");
    for (const pugi::xml_node element : node.children("model")) {
        BookIcon::Model model;
        // The id of an icon's model comes from the "prefab" attribute, whereas a task's model in
        // ReadTask has separate "id" and "prefab" attributes.
        model.id = Text(element, "prefab");
        model.offset = ReadVector(element.attribute("offset"), glm::vec3(0));
        // glm's constructor takes w first, so (1, 0, 0, 0) is the identity rotation.
        model.rotation = ReadVector(element.attribute("rotation"), glm::quat(1, 0, 0, 0));
        // Scale defaults to one, not zero like the offset, because a scale of zero would shrink
        // the model to nothing.
        model.scale = ReadVector(element.attribute("scale"), glm::vec3(1));
        model.data = Utilities::GetValueText(element, std::string());
        if (!icon.models) icon.models.emplace();
        icon.models->push_back(std::move(model));
    }
    return icon;
}

std::optional<std::vector<TaskData::Model::Action>> QuestManagerLoader::ParseModelActions(
    const pugi::xml_node& model) const {
    std::optional<std::vector<TaskData::Model::Action>> actions;
    for (const pugi::xml_node element : model.children("action")) {
        TaskData::Model::Action action;
        action.type = ReadEnum<ActionType>(element.attribute("type"), ActionType::NONE, MODEL_ACTION_TYPES);
        action.id = Text(element, "id");
        action.value = Utilities::GetValueNode(element, std::string());
        if (!actions) actions.emplace();
        actions->push_back(std::move(action));
    }
    return actions;
}

std::optional<std::vector<Node>> QuestManagerLoader::ParseStory(const pugi::xml_node& effect) const {
    std::optional<std::vector<Node>> nodes;
    for (const pugi::xml_node element : effect.children("node")) {
        Node node;
        // A node without an id gets -1, the same number that stands in for a missing link in
        // choices and in choiceDelayed.
        node.id = Utilities::GetValue(element.attribute("id"), std::int32_t{-1});
        // The manager is asked only if the attribute exists, so a node without a speaker keeps the
        // person that Node starts with.
        if (const pugi::xml_attribute person = element.attribute("person")) {
            const std::string id = person.value();
            // GetPerson takes a pointer, so the id is held in a named local string for the length
            // of the call.
            node.person = manager.GetPerson(&id);
        }
        node.personAnimation = Text(element, "animation");
        for (const pugi::xml_node text : element.children("text")) {
            node.texts.push_back({.text = Utilities::GetValueNode(text, std::string()),
                                  .l10n = ReadL10n(text, std::string()),
                                  .delay = Utilities::GetValue(text.attribute("delay"), 0.0f)});
        }
        node.data = Utilities::GetValueText(element.child("data"), std::string());
        // The delayed choice is set only if its element is present. Its delay then defaults to 1,
        // while a text's delay defaults to 0.
        if (const pugi::xml_node delayed = element.child("choiceDelayed")) {
            node.choiceDelay = NodeChoiceDelayed{
                .linkNode = Utilities::GetValue(delayed.attribute("link"), std::int32_t{-1}),
                .delay = Utilities::GetValue(delayed.attribute("delay"), 1.0f),
            };
        }
        for (const pugi::xml_node choice : element.children("choice")) {
            if (!node.choices) node.choices.emplace();
            node.choices->push_back(ReadChoice(choice));
        }
        for (const pugi::xml_node action : element.children("action")) {
            // The list is made before the action is read. A node whose actions are all rejected by
            // ReadAction therefore has an empty list, while a node with no <action> elements has
            // none.
            if (!node.actions) node.actions.emplace();
            if (auto read = ReadAction(action)) node.actions->push_back(std::move(*read));
        }
        if (!nodes) nodes.emplace();
        nodes->push_back(std::move(node));
    }
    return nodes;
}

// Unlike an action, a choice is never dropped: an unknown type becomes DEFAULT.
NodeChoice QuestManagerLoader::ReadChoice(const pugi::xml_node& node) const {
    NodeChoice choice;
    choice.l10n = {Utilities::GetValue(node.attribute("numberId"), std::int32_t{0}),
                   Utilities::GetValueNode(node, std::string())};
    choice.linkNode = Utilities::GetValue(node.attribute("link"), std::int32_t{-1});
    choice.icon = ParseBookIcon(node.child("icon"));
    choice.type = ReadEnum<NodeChoice::Type>(node.attribute("type"), NodeChoice::Type::DEFAULT, CHOICE_TYPES);
    return choice;
}

std::optional<NodeAction> QuestManagerLoader::ReadAction(const pugi::xml_node& node) const {
    NodeAction action;
    action.type = ReadEnum<NodeAction::Type>(node.attribute("type"), NodeAction::Type::NONE, NODE_ACTION_TYPES);
    // Shared by REWARD and CONNECT_FACEBOOK, which both carry a resource and an amount. It writes
    // into action.reward, so the type must be read first to know whether it applies.
    const auto resource = [&] {
        action.reward.type =
            ReadEnum<ResourceType>(node.attribute("resource"), ResourceType::NONE, RESOURCE_TYPE_NAMES);
        action.reward.amount = Utilities::GetValue(node.attribute("amount"), std::int32_t{0});
    };
    switch (action.type) {
        case NodeAction::Type::REWARD:
            action.content = Text(node, "content");
            resource();
            return action;
        case NodeAction::Type::MISC: action.content = Text(node, "content"); return action;
        // An item's amount goes to inventory.amount and not to reward.amount, although both come
        // from the same "amount" attribute.
        case NodeAction::Type::INVENTORY:
            action.inventory.content = Text(node, "content");
            action.inventory.amount = Utilities::GetValue(node.attribute("amount"), std::int32_t{0});
            action.inventory.type = ReadEnum<ItemType>(node.attribute("inventory"), ItemType::UNKNOWN, ITEM_TYPES);
            return action;
        case NodeAction::Type::CONNECT_FACEBOOK: resource(); return action;
        // NONE ends here, and so does any misspelt type, since ReadEnum has already turned it into
        // NONE. The caller then adds nothing to the node.
        default: return std::nullopt;
    }
}

// The result points at a string literal, so it stays valid for the whole run and needs no copy.
std::string_view TypeName(EffectData::Type type) {
    for (const auto& [value, name] : EFFECT_TYPES)
        if (value == type) return name;
    return "?";
}

bool QuestManager::LoadXML() {
    // Emptied before any check, so a failed load leaves no quests of the previous world behind.
    people.clear();
    quests.clear();
    loadedWorld.clear();
    const auto world = model ? model->CurrentWorld() : nullptr;
    // A world that names no quest file is not an error: the result is false, but nothing is
    // logged. A file that is named but cannot be read is logged below.
    if (!world || world->quests.empty()) return false;
    // The world gives the path without its extension: "worlds/farm" becomes "worlds/farm.xml".
    const std::string path = world->quests + ".xml";
    const std::optional<std::string> text = engine::resources::ReadText(path, true);
    if (!text) {
        engine::LogError("$Tasks# The quests of world '{}' cannot be read from {}", world->id, path);
        return false;
    }
    return LoadXML(*text, path, world->id);
}

bool QuestManager::LoadXML(std::string_view text, std::string_view name, std::string_view world) {
    // Repeated here because this overload can also be called on its own with text from elsewhere.
    people.clear();
    quests.clear();
    loadedWorld.clear();
    pugi::xml_document document;
    // load_buffer works on its own copy of the text. The document and everything its nodes point
    // to end with this function, so whatever the quests keep has to be copied out, as Text does by
    // returning a string.
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    const pugi::xml_node root = document.child("main");
    // Both are tested because pugixml can leave a partial tree after an error, in which <main> is
    // already present.
    if (!parsed || !root) {
        engine::LogError("$Tasks# {} is not a quest file: {}", name,
                         parsed ? "no element <main>" : parsed.description());
        return false;
    }
    QuestManagerLoader(*this).Read(root);
    // Set last, so it stays empty on both failure paths.
    loadedWorld = world;
    return true;
}

} // namespace brindlemoor
