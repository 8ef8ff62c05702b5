/*
 * Turns level XML into TLevel objects and back. ReadLevelList and ReadLevel open a Document that
 * ignores unknown names and pass Level elements to ReadLevelElement, which leaves nested records
 * to the smaller readers; WriteLevel takes the mirror path through AddLevel and its helpers. The
 * two halves share element names, attribute names and enumeration tables, so a field renamed on
 * one side must be renamed on the other. A value that does not convert throws a ReadError out of
 * the whole read, so no partly read level is returned.
 */
#include "levels/definition/LevelXml.h"

#include <sstream>

#include <fmt/format.h>

namespace brindlemoor {
namespace {

using xml::Document;
using xml::Element;

// Reading

Tupple ReadTupple(const Document& document, pugi::xml_node node) {
    // An absent id reads as empty and an absent value as 0, but a value that is present and no
    // whole number, such as "3x", fails the document.
    Element element(document, node);
    Tupple tupple{element.Attribute("id", ""), element.Attribute("value", 0)};
    element.Finish();
    return tupple;
}

// The name is that of the list element inside the owner, which holds the Tupple items. An absent
// list and an empty one both give an empty vector, which is what lets AddTupples leave empty lists
// out.
std::vector<Tupple> ReadTupples(const Document& document, Element& owner, const char* name) {
    std::vector<Tupple> tupples;
    for (const pugi::xml_node item : owner.Items(name, "Tupple")) tupples.push_back(ReadTupple(document, item));
    return tupples;
}

std::vector<TileState> ReadTileStates(const Document& document, Element& owner, const char* name) {
    std::vector<TileState> states;
    for (const pugi::xml_node item : owner.Items(name, "TileState")) {
        Element element(document, item);
        // Filled in place through the reference, which holds only until the next emplace_back.
        TileState& state = states.emplace_back();
        state.id = element.Attribute("id", "");
        state.amount = element.Attribute("amount", 0);
        state.x = element.Attribute("x", 0);
        state.y = element.Attribute("y", 0);
        state.data = element.Attribute("data", "");
        element.Finish();
    }
    return states;
}

// For lists whose items are bare text, so no Element is made for an item and its attributes are
// not looked at. Each item gives one string, in the order of the document.
std::vector<std::string> ReadStrings(Element& owner, const char* name, const char* item) {
    std::vector<std::string> strings;
    for (const pugi::xml_node node : owner.Items(name, item)) strings.push_back(Element::TextOf(node));
    return strings;
}

Vermin ReadVermin(const Document& document, pugi::xml_node node) {
    Element element(document, node);
    Vermin vermin;
    vermin.warningMoves = element.Attribute("warningMoves", 0);
    vermin.delayMoves = element.Attribute("delayMoves", 0);
    vermin.chains = ReadStrings(element, "chains", "chain");
    element.Finish();
    return vermin;
}

AdditionMatrix ReadAdditionMatrix(const Document& document, pugi::xml_node node) {
    Element element(document, node);
    AdditionMatrix matrix;
    // These fallbacks are written out here and not taken from the struct: a matrix without the
    // attributes has randomRotation true and both start and end at -1.
    matrix.randomRotation = element.Attribute("randomRotation", true);
    matrix.start = element.Attribute("start", -1);
    matrix.end = element.Attribute("end", -1);
    matrix.filter = element.Field("filter", "");
    // The test tells an absent list from an empty one. Absent, the matrix keeps the additions it
    // was built with; present but empty, they are replaced by none. AddLevel relies on this and
    // writes the element even when it has no strings.
    if (element.Child("additions")) matrix.additions = ReadStrings(element, "additions", "string");
    element.Finish();
    return matrix;
}

std::vector<Int2> ReadInt2s(const Document& document, Element& owner) {
    std::vector<Int2> points;
    for (const pugi::xml_node item : owner.Items("pos", "Int2")) {
        Element element(document, item);
        points.push_back({element.Attribute("x", 0), element.Attribute("y", 0)});
        element.Finish();
    }
    return points;
}

// Short values are attributes of the node, while the longer texts "content" and "text" are child
// elements. AddContentNode has to keep to the same split, because Attribute does not find a child
// element nor Field an attribute.
ContentNode ReadContentNode(const Document& document, pugi::xml_node node) {
    Element element(document, node);
    ContentNode content;
    content.type = element.Attribute("type", content.type, CONTENT_TYPE_NAMES);
    content.delay = element.Attribute("delay", 0.0f);
    content.pos = ReadInt2s(document, element);
    content.value = element.Attribute("value", 0);
    content.textId = element.Attribute("textId", 0);
    content.modalType = element.Attribute("modalType", content.modalType, MODAL_TYPE_NAMES);
    content.content = element.Field("content", "");
    content.text = element.Field("text", "");
    // The button is set only when its element is there. An empty button element still counts as a
    // button, with textId 0 and no text, and AddContentNode writes it back as such.
    if (const pugi::xml_node button = element.Child("button")) {
        Element buttonElement(document, button);
        content.button = ContentText{buttonElement.Attribute("textId", 0), buttonElement.Field("text", "")};
        buttonElement.Finish();
    }
    content.canClose = element.Attribute("canClose", false);
    content.shadeHide = element.Attribute("shadeHide", false);
    element.Finish();
    return content;
}

// The items hold just a name as text, so the owner's ItemEnum converts them, and a name that is
// not in TRIGGER_NAMES fails with the line of that item.
std::vector<TutorialNode::Trigger> ReadTriggers(Element& owner, const char* name) {
    std::vector<TutorialNode::Trigger> triggers;
    for (const pugi::xml_node item : owner.Items(name, "Trigger")) {
        triggers.push_back(owner.ItemEnum<TutorialNode::Trigger>(item, TRIGGER_NAMES));
    }
    return triggers;
}

TutorialNode ReadTutorialNode(const Document& document, pugi::xml_node node) {
    Element element(document, node);
    TutorialNode tutorial;
    tutorial.filter = element.Field("filter", "");
    tutorial.triggerOpen = ReadTriggers(element, "triggerOpen");
    tutorial.triggerClose = ReadTriggers(element, "triggerClose");
    if (const pugi::xml_node content = element.Child("content")) {
        Element contentElement(document, content);
        // Creates the list before the items are read, so that a "contents" element without items
        // gives an empty list and an absent one gives no list at all. The push_back below depends
        // on it: the loop has items only when the element exists, and then the list exists too.
        if (contentElement.Child("contents")) tutorial.content.contents.emplace();
        for (const pugi::xml_node item : contentElement.Items("contents", "ContentNode")) {
            tutorial.content.contents->push_back(ReadContentNode(document, item));
        }
        contentElement.Finish();
    }
    element.Finish();
    return tutorial;
}

// Inside "data" the forms are mixed: "value" and "textId" are attributes, while "delay" and
// "content" are child elements. The points differ from those of a ContentNode as well: they are
// Vector2 items whose x and y are child elements holding fractions, not Int2 items with
// whole-number attributes.
TutorialGameComponent ReadTutorialGameComponent(const Document& document, pugi::xml_node node) {
    Element element(document, node);
    TutorialGameComponent item;
    item.type = element.Attribute("type", item.type, CONTENT_TYPE_NAMES);
    item.filter = element.Field("filter", "");
    if (const pugi::xml_node data = element.Child("data")) {
        Element dataElement(document, data);
        item.data.delay = dataElement.Field("delay", 0.0f);
        for (const pugi::xml_node point : dataElement.Items("pos", "Vector2")) {
            Element pointElement(document, point);
            item.data.pos.emplace_back(pointElement.Field("x", 0.0f), pointElement.Field("y", 0.0f));
            pointElement.Finish();
        }
        item.data.value = dataElement.Attribute("value", 0);
        item.data.content = dataElement.Field("content", "");
        item.data.textId = dataElement.Attribute("textId", 0);
        dataElement.Finish();
    }
    element.Finish();
    return item;
}

// Fields that pass their own current value as the fallback keep the default of TLevel when they
// are absent. The first fault ends the read, so in a list one bad level fails the whole list.
TLevel ReadLevelElement(const Document& document, pugi::xml_node node) {
    Element element(document, node);
    TLevel level;
    level.uid = element.Attribute("uid", level.uid);
    level.id = element.Attribute("id", level.id);
    level.variant = element.Attribute("variant", level.variant);
    level.variantUid = element.Attribute("variant_uid", level.variantUid);
    level.world = element.Attribute("world", "");
    level.revision = element.Attribute("revision", level.revision);
    level.difficulty = element.Attribute("difficulty", level.difficulty, DIFFICULTY_NAMES);
    level.title = element.Field("title", "");
    level.description = element.Field("description", "");
    // Without the element boardSize keeps its default; with it, a missing side is 0, so a
    // boardSize that gives only x="7" reads as 7 by 0.
    if (const pugi::xml_node size = element.Child("boardSize")) {
        Element sizeElement(document, size);
        level.boardSize = {sizeElement.Attribute("x", 0), sizeElement.Attribute("y", 0)};
        sizeElement.Finish();
    }
    level.additions = ReadTupples(document, element, "additions");
    level.tiles = ReadTupples(document, element, "tiles");
    level.limit = element.Field("limit", level.limit);
    level.limitType = element.Field("limitType", level.limitType, LIMIT_NAMES);
    level.usePippete = element.Field("usePippete", level.usePippete);
    level.useCombos = element.Field("useCombos", level.useCombos);
    level.useBoosters = element.Field("useBoosters", level.useBoosters);
    level.pieceSpawn = element.Field("pieceSpawn", level.pieceSpawn, SPAWN_STRATEGY_NAMES);
    level.storageCount = element.Field("storageCount", level.storageCount);
    level.reward = element.Field("reward", level.reward);
    level.developmentOnly = element.Field("developmentOnly", level.developmentOnly);
    // Names are looked up in RESOURCE_TYPE_NAMES, and an unknown one fails the document although
    // unknown elements are ignored: leniency covers the names of fields, not their values.
    for (const pugi::xml_node item : element.Items("disabledBoosters", "ResourceType")) {
        level.disabledBoosters.push_back(element.ItemEnum<ResourceType>(item, RESOURCE_TYPE_NAMES));
    }
    level.states = ReadTileStates(document, element, "states");
    level.treasures = ReadTileStates(document, element, "treasures");
    // Assigned without a test, unlike the additions of a matrix, so an absent list leaves no
    // disabled states.
    level.disabledStates = ReadStrings(element, "disabledStates", "string");
    level.randomStates = ReadTupples(document, element, "randomStates");
    level.randomTreasures = ReadTupples(document, element, "randomTreasures");
    for (const pugi::xml_node item : element.Items("pieces", "AdditionMatrix")) {
        level.pieces.push_back(ReadAdditionMatrix(document, item));
    }
    level.goals = ReadTupples(document, element, "goals");
    for (const pugi::xml_node item : element.Items("vermins", "vermin")) {
        level.vermins.push_back(ReadVermin(document, item));
    }
    for (const pugi::xml_node item : element.Items("tutorial", "TutorialGameComponent")) {
        level.tutorial.push_back(ReadTutorialGameComponent(document, item));
    }
    for (const pugi::xml_node item : element.Items("tutorialNodes", "TutorialNode")) {
        level.tutorialNodes.push_back(ReadTutorialNode(document, item));
    }
    element.Finish();
    return level;
}

// Writing. The document is saved without escapes of its own: every value is escaped here, line ends too, which a
// reader would otherwise turn into plain line feeds, so that a text read back is the text written.

std::string Escaped(std::string_view text, bool attribute) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            // Each source character is handled once and the output is not scanned again, so an
            // ampersand that this switch adds is not escaped a second time.
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            // Escaped in element text as well as in attributes: a reader turns a bare carriage
            // return into a line feed, and one followed by a line feed into a single line feed.
            case '\r': escaped += "&#13;"; break;
            // The quote, the line feed and the tab need an escape only in attributes. There a
            // quote would end the value, and a reader would turn the other two into spaces; in
            // element text they stand as they are.
            case '"': escaped += attribute ? "&quot;" : "\""; break;
            case '\n': escaped += attribute ? "&#10;" : "\n"; break;
            case '\t': escaped += attribute ? "&#9;" : "\t"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// Gives the shortest text that reads back as the same float, whatever the locale: 0.1f becomes
// "0.1", where widening it to double first could give "0.10000000149011612".
std::string FloatText(float value) {
    return fmt::format("{}", value);
}

void AddAttribute(pugi::xml_node node, const char* name, int value) {
    node.append_attribute(name) = value;
}
void AddAttribute(pugi::xml_node node, const char* name, bool value) {
    node.append_attribute(name) = value ? "true" : "false";
}
void AddAttribute(pugi::xml_node node, const char* name, float value) {
    node.append_attribute(name) = FloatText(value).c_str();
}
void AddAttribute(pugi::xml_node node, const char* name, std::string_view value) {
    // The escaped string is a temporary that lives to the end of the statement, which is enough
    // because pugixml copies the characters. The document is saved with format_no_escapes, so a
    // text put into a node without passing through Escaped would reach the output raw.
    node.append_attribute(name) = Escaped(value, true).c_str();
}
void AddAttribute(pugi::xml_node node, const char* name, const std::string& value) {
    // The explicit view picks the overload above. Passing the string itself would call this same
    // function without end.
    AddAttribute(node, name, std::string_view(value));
}
// Absent and empty read alike, so an empty text is left out.
void AddOptionalAttribute(pugi::xml_node node, const char* name, const std::string& value) {
    if (!value.empty()) AddAttribute(node, name, value);
}

void AddField(pugi::xml_node node, const char* name, std::string_view text) {
    // Escaped for element text, so quotes, line feeds and tabs stay readable in the saved
    // document.
    node.append_child(name).text() = Escaped(text, false).c_str();
}
void AddField(pugi::xml_node node, const char* name, int value) {
    node.append_child(name).text() = value;
}
void AddField(pugi::xml_node node, const char* name, bool value) {
    // The cast to string_view is needed: a plain pointer to characters converts to bool more
    // readily than to string_view, so without it this overload would call itself endlessly.
    AddField(node, name, std::string_view(value ? "true" : "false"));
}
void AddField(pugi::xml_node node, const char* name, float value) {
    AddField(node, name, FloatText(value));
}
void AddOptionalField(pugi::xml_node node, const char* name, const std::string& value) {
    // Left out when empty because the text fields written through here are read with an empty
    // fallback.
    if (!value.empty()) AddField(node, name, std::string_view(value));
}

void AddTupples(pugi::xml_node node, const char* name, const std::vector<Tupple>& tupples) {
    // An empty list leaves no element behind, since Items gives none for an absent list and the
    // reader ends up with the same empty vector.
    if (tupples.empty()) return;
    pugi::xml_node list = node.append_child(name);
    for (const Tupple& tupple : tupples) {
        pugi::xml_node item = list.append_child("Tupple");
        AddAttribute(item, "id", tupple.id);
        AddAttribute(item, "value", tupple.value);
    }
}

void AddTileStates(pugi::xml_node node, const char* name, const std::vector<TileState>& states) {
    if (states.empty()) return;
    pugi::xml_node list = node.append_child(name);
    for (const TileState& state : states) {
        pugi::xml_node item = list.append_child("TileState");
        AddAttribute(item, "id", state.id);
        AddAttribute(item, "amount", state.amount);
        AddAttribute(item, "x", state.x);
        AddAttribute(item, "y", state.y);
        AddOptionalAttribute(item, "data", state.data);
    }
}

// Writes the list element even when there are no strings, unlike the other list helpers. A caller
// that wants an empty list left out has to test for it first.
void AddStrings(pugi::xml_node node, const char* name, const char* item, const std::vector<std::string>& strings) {
    pugi::xml_node list = node.append_child(name);
    for (const std::string& text : strings) AddField(list, item, std::string_view(text));
}

void AddTriggers(pugi::xml_node node, const char* name, const std::vector<TutorialNode::Trigger>& triggers) {
    if (triggers.empty()) return;
    pugi::xml_node list = node.append_child(name);
    for (const TutorialNode::Trigger trigger : triggers) {
        // NameOf gives an empty text for a member that TRIGGER_NAMES lacks, and reading a level
        // back looks the text up in the same table. A new member therefore needs its entry there
        // as well; the same holds for the other enumerations written through NameOf.
        AddField(list, "Trigger", xml::NameOf<TutorialNode::Trigger>(TRIGGER_NAMES, trigger));
    }
}

// Numbers, flags and enumerations are written even at their usual values; only empty texts, an
// empty point list and an absent button are left out. The order of the calls sets the order in the
// output, but the reader finds fields by name and does not depend on it.
void AddContentNode(pugi::xml_node list, const ContentNode& content) {
    pugi::xml_node node = list.append_child("ContentNode");
    AddAttribute(node, "type", xml::NameOf<ContentNode::Type>(CONTENT_TYPE_NAMES, content.type));
    AddAttribute(node, "delay", content.delay);
    if (!content.pos.empty()) {
        pugi::xml_node points = node.append_child("pos");
        for (const Int2 point : content.pos) {
            pugi::xml_node item = points.append_child("Int2");
            AddAttribute(item, "x", point.x);
            AddAttribute(item, "y", point.y);
        }
    }
    AddAttribute(node, "value", content.value);
    AddAttribute(node, "textId", content.textId);
    AddAttribute(node, "modalType", xml::NameOf<ContentNode::ModalType>(MODAL_TYPE_NAMES, content.modalType));
    AddOptionalField(node, "content", content.content);
    AddOptionalField(node, "text", content.text);
    if (content.button) {
        pugi::xml_node button = node.append_child("button");
        AddAttribute(button, "textId", content.button->textId);
        AddOptionalField(button, "text", content.button->text);
    }
    AddAttribute(node, "canClose", content.canClose);
    AddAttribute(node, "shadeHide", content.shadeHide);
}

void AddTutorialNode(pugi::xml_node list, const TutorialNode& tutorial) {
    pugi::xml_node node = list.append_child("TutorialNode");
    AddOptionalField(node, "filter", tutorial.filter);
    AddTriggers(node, "triggerOpen", tutorial.triggerOpen);
    AddTriggers(node, "triggerClose", tutorial.triggerClose);
    pugi::xml_node content = node.append_child("content");
    // Mirrors the test in ReadTutorialNode: a list that exists but is empty is written as an empty
    // "contents" element, and a missing list as no element, so the difference lives through a
    // round trip. The "content" element around it is written in both cases.
    if (tutorial.content.contents) {
        pugi::xml_node contents = content.append_child("contents");
        for (const ContentNode& item : *tutorial.content.contents) AddContentNode(contents, item);
    }
}

void AddTutorialGameComponent(pugi::xml_node list, const TutorialGameComponent& item) {
    pugi::xml_node node = list.append_child("TutorialGameComponent");
    AddAttribute(node, "type", xml::NameOf<ContentNode::Type>(CONTENT_TYPE_NAMES, item.type));
    AddOptionalField(node, "filter", item.filter);
    pugi::xml_node data = node.append_child("data");
    AddAttribute(data, "value", item.data.value);
    AddAttribute(data, "textId", item.data.textId);
    // A child element here, although ContentNode has its delay as an attribute;
    // ReadTutorialGameComponent asks for it with Field.
    AddField(data, "delay", item.data.delay);
    if (!item.data.pos.empty()) {
        pugi::xml_node points = data.append_child("pos");
        for (const glm::vec2 point : item.data.pos) {
            pugi::xml_node vector = points.append_child("Vector2");
            AddField(vector, "x", point.x);
            AddField(vector, "y", point.y);
        }
    }
    AddOptionalField(data, "content", item.data.content);
}

// A field may be left out only where its absence reads back as the same value, as with empty texts
// and lists. The others are written each time: a revision equal to 0, if skipped, would come back
// as whatever default TLevel has.
void AddLevel(pugi::xml_node parent, const TLevel& level) {
    pugi::xml_node node = parent.append_child("Level");
    AddAttribute(node, "uid", level.uid);
    AddAttribute(node, "id", level.id);
    AddAttribute(node, "variant", level.variant);
    AddAttribute(node, "variant_uid", level.variantUid);
    AddOptionalAttribute(node, "world", level.world);
    AddAttribute(node, "revision", level.revision);
    AddAttribute(node, "difficulty", xml::NameOf<Difficulty>(DIFFICULTY_NAMES, level.difficulty));
    AddOptionalField(node, "title", level.title);
    AddOptionalField(node, "description", level.description);
    pugi::xml_node size = node.append_child("boardSize");
    AddAttribute(size, "x", level.boardSize.x);
    AddAttribute(size, "y", level.boardSize.y);
    AddTupples(node, "additions", level.additions);
    AddTupples(node, "tiles", level.tiles);
    AddField(node, "limit", level.limit);
    AddField(node, "limitType", xml::NameOf<Limit>(LIMIT_NAMES, level.limitType));
    AddField(node, "usePippete", level.usePippete);
    AddField(node, "useCombos", level.useCombos);
    AddField(node, "useBoosters", level.useBoosters);
    AddField(node, "pieceSpawn", xml::NameOf<SpawnStrategy>(SPAWN_STRATEGY_NAMES, level.pieceSpawn));
    AddField(node, "storageCount", level.storageCount);
    AddField(node, "reward", level.reward);
    AddField(node, "developmentOnly", level.developmentOnly);
    if (!level.disabledBoosters.empty()) {
        pugi::xml_node list = node.append_child("disabledBoosters");
        // ReadLevelElement looks this text up in RESOURCE_TYPE_NAMES, so ToString has to give the
        // names of that table.
        for (const ResourceType booster : level.disabledBoosters) AddField(list, "ResourceType", ToString(booster));
    }
    AddTileStates(node, "states", level.states);
    AddTileStates(node, "treasures", level.treasures);
    // Tested here because AddStrings itself would write an empty element.
    if (!level.disabledStates.empty()) AddStrings(node, "disabledStates", "string", level.disabledStates);
    AddTupples(node, "randomStates", level.randomStates);
    AddTupples(node, "randomTreasures", level.randomTreasures);
    if (!level.pieces.empty()) {
        pugi::xml_node list = node.append_child("pieces");
        for (const AdditionMatrix& matrix : level.pieces) {
            pugi::xml_node item = list.append_child("AdditionMatrix");
            AddAttribute(item, "randomRotation", matrix.randomRotation);
            AddAttribute(item, "start", matrix.start);
            AddAttribute(item, "end", matrix.end);
            AddOptionalField(item, "filter", matrix.filter);
            // Not tested for empty, on purpose of the reader: an absent "additions" would leave a
            // new matrix with its built-in additions, while an empty element clears them.
            AddStrings(item, "additions", "string", matrix.additions);
        }
    }
    AddTupples(node, "goals", level.goals);
    if (!level.vermins.empty()) {
        pugi::xml_node list = node.append_child("vermins");
        for (const Vermin& vermin : level.vermins) {
            pugi::xml_node item = list.append_child("vermin");
            AddAttribute(item, "warningMoves", vermin.warningMoves);
            AddAttribute(item, "delayMoves", vermin.delayMoves);
            // Here an empty list may go, since ReadVermin assigns the chains whether or not the
            // element is there.
            if (!vermin.chains.empty()) AddStrings(item, "chains", "chain", vermin.chains);
        }
    }
    if (!level.tutorial.empty()) {
        pugi::xml_node list = node.append_child("tutorial");
        for (const TutorialGameComponent& item : level.tutorial) AddTutorialGameComponent(list, item);
    }
    if (!level.tutorialNodes.empty()) {
        pugi::xml_node list = node.append_child("tutorialNodes");
        for (const TutorialNode& tutorial : level.tutorialNodes) AddTutorialNode(list, tutorial);
    }
}

} // namespace

std::vector<std::shared_ptr<TLevel>> ReadLevelList(std::string_view text, std::string_view name) {
    // Fields that no reader asks for are passed over, so a response may carry more than the
    // readers know. The other side of this is that a misspelt field is not reported and reads as
    // its fallback.
    const Document document(std::string(name), text, xml::Unknown::IGNORE);
    Element response(document, document.Root("Response"));
    const pugi::xml_node list = response.Child("Levels");
    // Items would give an empty list for a missing Levels element just as for an empty one. The
    // test keeps the two apart: a Levels element without items is a valid answer of no levels, and
    // a response without the element is a fault.
    if (!list) document.Fail(response.Node(), "<Response> holds no <Levels>");
    std::vector<std::shared_ptr<TLevel>> levels;
    for (const pugi::xml_node item : response.Items("Levels", "Level")) {
        levels.push_back(std::make_shared<TLevel>(ReadLevelElement(document, item)));
    }
    return levels;
}

// Expects a bare Level element as the root, the form WriteLevel produces, and not the Response
// wrapper that ReadLevelList takes.
TLevel ReadLevel(std::string_view text, std::string_view name) {
    const Document document(std::string(name), text, xml::Unknown::IGNORE);
    return ReadLevelElement(document, document.Root("Level"));
}

// Builds the tree in memory and saves it as UTF-8, indented by two spaces and without an XML
// declaration. The output has Level as its root, so ReadLevel can take it as it is.
std::string WriteLevel(const TLevel& level) {
    pugi::xml_document document;
    AddLevel(document, level);
    std::ostringstream text;
    // The flag format_no_escapes belongs together with Escaped: without it pugixml would escape
    // the ampersands of the finished escapes again, and a title "A & B" would read back as "A
    // &amp; B".
    document.save(text, "  ", pugi::format_indent | pugi::format_no_declaration | pugi::format_no_escapes,
                  pugi::encoding_utf8);
    // Calling str on the moved stream lets the text be taken out of its buffer instead of copied;
    // the stream is not used afterwards.
    return std::move(text).str();
}

} // namespace brindlemoor
