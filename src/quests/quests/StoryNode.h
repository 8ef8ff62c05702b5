// The dialogue of a story effect: who speaks, and the small graph of nodes the logbook walks through.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/resources/ResourceValue.h"
#include "presentation/localization/L10n.h"
#include "quests/book/InventoryItem.h"
#include "quests/quests/BookIcon.h"

namespace brindlemoor {

/// Someone who speaks in a dialogue, declared once per world.
class PersonData {
public:
    /// Which side of the logbook the person speaks from; NONE shows no lines.
    enum class Type : std::int32_t { NONE = 0, LEFT = 1, RIGHT = 2 };

    std::string id;
    L10n name;
    Type type = Type::NONE;
    /// A picture of the quest manager's list, by name; empty when the person is shown by a template.
    std::string image;
    /// The chat character that shows the person instead of a picture.
    std::string template_;
};

/// One line of a node.
struct NodeText {
    /// The element's whole text, trimmed.
    std::string text;
    L10n l10n;
    float delay = 0;
};

/// An answer the player may pick.
class NodeChoice {
public:
    enum class Type : std::int32_t { DEFAULT = 0, FACEBOOK = 1 };

    Type type = Type::DEFAULT;
    L10n l10n;
    /// The node that follows; -1 ends the dialogue.
    int linkNode = -1;
    std::optional<BookIcon> icon;
};

/// A link followed without an answer once the node's lines are shown.
class NodeChoiceDelayed {
public:
    int linkNode = -1;
    float delay = 1.0f;
};

/// What a node does when it is shown.
struct NodeAction {
    enum class Type : std::int32_t { NONE = 0, REWARD = 1, MISC = 2, INVENTORY = 3, CONNECT_FACEBOOK = 4 };

    Type type = Type::NONE;
    std::string target;
    /// REWARD: kept only; MISC: "key/value"; INVENTORY: the item id.
    std::string content;
    ResourceValue reward;
    InventoryValue inventory;
};

/// One step of a dialogue. Links name a node's id within the same effect; the first node with that id is shown.
class Node {
public:
    int id = -1;
    /// Shared with every node that names the person; null when the file names none or an unknown one.
    std::shared_ptr<const PersonData> person;
    std::string personAnimation;
    std::vector<NodeText> texts;
    std::optional<std::vector<NodeChoice>> choices;
    std::optional<std::vector<NodeAction>> actions;
    std::optional<NodeChoiceDelayed> choiceDelay;
    /// Handed to the quest manager when the node is shown (a look for a later CHARACTER_LOOK "#DATA").
    std::string data;
};

} // namespace brindlemoor
