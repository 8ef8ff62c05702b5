/*
 * Reads XML content strictly, reporting faults as a ReadError that carries the document name and
 * line. A Document keeps the text and its parse, and an Element reads one node through typed
 * getters that note each name asked for. Finish then compares the node with those names, so it
 * must come after all the reads. LoadResource wraps the whole pass and turns a ReadError into a
 * log entry and a false result.
 */
#include "levels/definition/ContentXml.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/system/Resources.h"

namespace brindlemoor::xml {
namespace {

// The extra flag keeps text made only of white space when it is an element's sole content, so a
// field holding a single space is read as that space rather than as empty.
constexpr auto PARSE_OPTIONS = pugi::parse_default | pugi::parse_ws_pcdata_single;

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The whole text or nothing, never the locale's digits.
template <typename T>
std::optional<T> Number(std::string_view text) {
    // from_chars accepts neither leading white space nor a plus sign, so both are removed first.
    // The second sign check stops "+-5" from passing as -5.
    text = Trim(text);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    T value{};
    const char* end = text.data() + text.size();
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>)
        result = std::from_chars(text.data(), end, value, std::chars_format::general);
    else
        result = std::from_chars(text.data(), end, value);
    // Requiring the end pointer rejects trailing text such as "12abc". Empty text and values too
    // large for T fail through the error code.
    if (result.ec != std::errc{} || result.ptr != end) return std::nullopt;
    return value;
}

} // namespace

// Only ReadError is caught; any other exception from parse passes through to the caller. On a
// false result parse may already have done part of its work, so the caller should not rely on what
// it filled in.
bool LoadResource(std::string_view path, std::string_view what,
                  const std::function<void(std::string_view text)>& parse) {
    const std::optional<std::string> text = engine::resources::ReadText(path, true);
    if (!text) {
        engine::LogError("{} {} are missing", what, path);
        return false;
    }
    try {
        parse(*text);
        return true;
    } catch (const ReadError& error) {
        engine::LogError("{} cannot be read: {}", what, error.what());
        return false;
    }
}

// The text is copied because LineOf counts lines in it long after the caller's view may be gone.
// The body says this->name because the parameter of that name has been moved from.
Document::Document(std::string name, std::string_view text, Unknown unknown)
    : name(std::move(name)), text(text), unknown(unknown) {
    const pugi::xml_parse_result result =
        document.load_buffer(this->text.data(), this->text.size(), PARSE_OPTIONS, pugi::encoding_utf8);
    if (!result) {
        throw ReadError(fmt::format("{}: line {}: {}", this->name, LineOf(result.offset), result.description()));
    }
}

pugi::xml_node Document::Root(std::string_view expected) const {
    const pugi::xml_node root = document.document_element();
    if (root.name() != expected) Fail(root, fmt::format("the root element is <{}>, not <{}>", root.name(), expected));
    return root;
}

void Document::Fail(pugi::xml_node at, std::string_view message) const {
    throw ReadError(fmt::format("{}: line {}: {}", name, LineOf(at.offset_debug()), message));
}

int Document::LineOf(std::ptrdiff_t offset) const {
    if (offset < 0) return 1;
    const auto end = text.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

Element::Element(const Document& document, pugi::xml_node node) : document(document), node(node) {}

// The name is noted even if the attribute is absent, since asking for it is what makes it known to
// Finish. Only the pointer is stored, so the name must live until then, as a string literal does.
pugi::xml_attribute Element::Take(const char* name) {
    attributes.push_back(name);
    return node.attribute(name);
}

// The type of the fallback picks the overload: 0 reads an integer, 0.0f a float, false a flag and
// "" a text. The fallback stands in only for a missing attribute; one that is present but
// malformed throws.
int Element::Attribute(const char* name, int fallback) {
    const pugi::xml_attribute attribute = Take(name);
    return attribute ? ToInt(attribute.value(), name, node) : fallback;
}

float Element::Attribute(const char* name, float fallback) {
    const pugi::xml_attribute attribute = Take(name);
    return attribute ? ToFloat(attribute.value(), name, node) : fallback;
}

bool Element::Attribute(const char* name, bool fallback) {
    const pugi::xml_attribute attribute = Take(name);
    return attribute ? ToBool(attribute.value(), name, node) : fallback;
}

std::string Element::Attribute(const char* name, const char* fallback) {
    const pugi::xml_attribute attribute = Take(name);
    return attribute ? attribute.value() : fallback;
}

// Runs of white space count as one separator, so " a  b " gives "a" and "b". A missing attribute
// has an empty value and gives an empty list.
std::vector<std::string> Element::Words(const char* name) {
    std::vector<std::string> words;
    const std::string_view text = Take(name).value();
    std::size_t at = 0;
    while ((at = text.find_first_not_of(" \t\r\n", at)) != std::string_view::npos) {
        // The last word has no white space after it, and min turns npos into the end of the text.
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", at), text.size());
        words.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

glm::ivec2 Element::Pair(const char* name, glm::ivec2 fallback) {
    const pugi::xml_attribute attribute = Take(name);
    if (!attribute) return fallback;
    // Trimming first ensures that the first white space found lies between the two numbers.
    const std::string_view text = Trim(attribute.value());
    const std::size_t space = text.find_first_of(" \t\r\n");
    if (space == std::string_view::npos) Fail(name, text, "two whole numbers", node);
    const auto x = Number<int>(text.substr(0, space));
    // Number trims the gap and insists on using the rest, so "3 -4" gives (3, -4) while "3 4 5"
    // fails.
    const auto y = Number<int>(text.substr(space));
    if (!x || !y) Fail(name, text, "two whole numbers", node);
    return {*x, *y};
}

// An element that is present but empty is not missing: it fails as a number or flag, and gives an
// empty string in the text overload.
int Element::Field(const char* name, int fallback) {
    const pugi::xml_node child = Child(name);
    return child ? ToInt(TextOf(child), name, child) : fallback;
}

float Element::Field(const char* name, float fallback) {
    const pugi::xml_node child = Child(name);
    return child ? ToFloat(TextOf(child), name, child) : fallback;
}

bool Element::Field(const char* name, bool fallback) {
    const pugi::xml_node child = Child(name);
    return child ? ToBool(TextOf(child), name, child) : fallback;
}

std::string Element::Field(const char* name, const char* fallback) {
    const pugi::xml_node child = Child(name);
    return child ? TextOf(child) : fallback;
}

pugi::xml_node Element::Child(const char* name) {
    children.push_back(name);
    return node.child(name);
}

// Reads a wrapper element and returns its item elements in document order; a missing wrapper gives
// an empty list. Comments and loose text between items are skipped, and so are elements of other
// names unless unknown names are rejected.
std::vector<pugi::xml_node> Element::Items(const char* name, const char* item) {
    std::vector<pugi::xml_node> items;
    const pugi::xml_node list = Child(name);
    if (!list) return items;
    for (const pugi::xml_node child : list.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), item) == 0) {
            items.push_back(child);
        } else if (document.UnknownNames() == Unknown::REJECT) {
            document.Fail(child, fmt::format("<{}> holds <{}> items, not <{}>", name, item, child.name()));
        }
    }
    // Finish looks only at its own node's attributes, so those on the wrapper have to be checked
    // here.
    if (document.UnknownNames() == Unknown::REJECT && list.first_attribute()) {
        document.Fail(list, fmt::format("<{}> takes no attribute '{}'", name, list.first_attribute().name()));
    }
    return items;
}

// For elements repeated directly under the node, with no wrapper around them.
std::vector<pugi::xml_node> Element::Children(const char* name) {
    children.push_back(name);
    std::vector<pugi::xml_node> found;
    for (const pugi::xml_node child : node.children(name)) found.push_back(child);
    return found;
}

// Joins all direct text pieces, because a comment or CDATA section splits them: 12<!-- x -->3
// reads as "123". Text inside nested elements is left out.
std::string Element::TextOf(pugi::xml_node node) {
    std::string text;
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

// Any name not asked for by now counts as unknown, so even an optional field must be read before
// this call. Loose text is not checked.
void Element::Finish() const {
    if (document.UnknownNames() != Unknown::REJECT) return;
    for (const pugi::xml_attribute attribute : node.attributes()) {
        if (!Known(attribute.name(), attributes)) {
            document.Fail(node, fmt::format("<{}> has no attribute '{}'", node.name(), attribute.name()));
        }
    }
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element && !Known(child.name(), children)) {
            document.Fail(child, fmt::format("<{}> has no element <{}>", node.name(), child.name()));
        }
    }
}

bool Element::Known(const char* name, const std::vector<const char*>& names) const {
    return std::any_of(names.begin(), names.end(), [name](const char* known) { return std::strcmp(known, name) == 0; });
}

int Element::ToInt(std::string_view text, const char* what, pugi::xml_node at) const {
    if (auto value = Number<int>(text)) return *value;
    // Fail ends in a throw, which is why no return follows it here or in the other converters.
    Fail(what, text, "a whole number", at);
}

float Element::ToFloat(std::string_view text, const char* what, pugi::xml_node at) const {
    if (auto value = Number<float>(text)) return *value;
    Fail(what, text, "a number", at);
}

// Case matters: " true " passes after trimming, "True" does not.
bool Element::ToBool(std::string_view text, const char* what, pugi::xml_node at) const {
    text = Trim(text);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    Fail(what, text, "true or false", at);
}

// The message names this element's node, while the line comes from `at`, which for a field is the
// child itself.
void Element::Fail(const char* what, std::string_view text, std::string_view expected, pugi::xml_node at) const {
    document.Fail(at, fmt::format("'{}' of <{}> is \"{}\", which is not {}", what, node.name(), text, expected));
}

} // namespace brindlemoor::xml
