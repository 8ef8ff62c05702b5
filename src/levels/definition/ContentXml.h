// Reading definitions from XML: a document is read whole or not at all, and a fault names its line.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <pugixml.hpp>

namespace brindlemoor::xml {

/// A document that cannot be read as a whole: "name: line 3: what is wrong".
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads the resource at `path` and hands its text to `parse`. A resource that is missing, or that `parse` finds a
/// `ReadError` in, is logged as an error that `what` begins ("The tile rules"), and gives false.
bool LoadResource(std::string_view path, std::string_view what,
                  const std::function<void(std::string_view text)>& parse);

/// The member names of an enumeration, as the XML writes them.
template <typename E>
using EnumNames = std::span<const std::pair<E, std::string_view>>;

template <typename E>
std::optional<E> FromName(std::type_identity_t<EnumNames<E>> names, std::string_view name) {
    for (const auto& [value, text] : names)
        if (text == name) return value;
    return std::nullopt;
}

/// The empty text for a number that names no member.
template <typename E>
std::string_view NameOf(std::type_identity_t<EnumNames<E>> names, E value) {
    for (const auto& [member, text] : names)
        if (member == value) return text;
    return {};
}

/// What a reader does with the attributes and elements it does not ask for. A format that other programs write
/// ignores them; an asset written by hand rejects them, so that a misspelt field is found at once.
enum class Unknown { IGNORE, REJECT };

class Document {
public:
    /// Parses the text; malformed XML is a `ReadError`. `name` starts every message.
    Document(std::string name, std::string_view text, Unknown unknown);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    /// The root element, which must have this name.
    pugi::xml_node Root(std::string_view name) const;

    Unknown UnknownNames() const { return unknown; }

    [[noreturn]] void Fail(pugi::xml_node at, std::string_view message) const;

private:
    int LineOf(std::ptrdiff_t offset) const;

    std::string name;
    std::string text;
    pugi::xml_document document;
    Unknown unknown;
};

/// One element, read field by field. An absent attribute or child element gives the fallback; a present one whose
/// text does not convert fails the document. Numbers take the whole text (white space around it aside) in the
/// invariant form; flags are "true" or "false" (or 1 and 0); strings are taken as they stand.
///
/// Every name asked for counts as known, present or not, so `Finish` can reject the others when the document
/// asks for that.
class Element {
public:
    Element(const Document& document, pugi::xml_node node);

    pugi::xml_node Node() const { return node; }

    int Attribute(const char* name, int fallback);
    float Attribute(const char* name, float fallback);
    bool Attribute(const char* name, bool fallback);
    std::string Attribute(const char* name, const char* fallback);
    std::string Attribute(const char* name, std::string fallback) { return Attribute(name, fallback.c_str()); }
    /// An attribute of words separated by white space; none when absent.
    std::vector<std::string> Words(const char* name);
    /// Two whole numbers separated by white space: "x y".
    glm::ivec2 Pair(const char* name, glm::ivec2 fallback);
    template <typename E>
    E Attribute(const char* name, E fallback, std::type_identity_t<EnumNames<E>> names) {
        const pugi::xml_attribute attribute = Take(name);
        return attribute ? ToEnum(attribute.value(), names, name, node) : fallback;
    }

    /// Child elements that hold one value as their text.
    int Field(const char* name, int fallback);
    float Field(const char* name, float fallback);
    bool Field(const char* name, bool fallback);
    std::string Field(const char* name, const char* fallback);
    template <typename E>
    E Field(const char* name, E fallback, std::type_identity_t<EnumNames<E>> names) {
        const pugi::xml_node child = Child(name);
        return child ? ToEnum(TextOf(child), names, name, child) : fallback;
    }

    /// The first child element of that name, or an empty node.
    pugi::xml_node Child(const char* name);
    /// The items named `item` of the list element `name`; none when the list element is absent.
    std::vector<pugi::xml_node> Items(const char* name, const char* item);
    /// This element's own children named `name`, in order.
    std::vector<pugi::xml_node> Children(const char* name);

    /// The text an element holds, as a string item of a list reads it.
    static std::string TextOf(pugi::xml_node node);
    /// An item of a list of enumeration values.
    template <typename E>
    E ItemEnum(pugi::xml_node item, std::type_identity_t<EnumNames<E>> names) const {
        return ToEnum(TextOf(item), names, item.name(), item);
    }

    /// Fails on an attribute or child element that nothing asked for, when the document rejects them.
    void Finish() const;

private:
    pugi::xml_attribute Take(const char* name);
    bool Known(const char* name, const std::vector<const char*>& names) const;

    // `at` is the node whose line a fault names.
    int ToInt(std::string_view text, const char* what, pugi::xml_node at) const;
    float ToFloat(std::string_view text, const char* what, pugi::xml_node at) const;
    bool ToBool(std::string_view text, const char* what, pugi::xml_node at) const;
    template <typename E>
    E ToEnum(std::string_view text, EnumNames<E> names, const char* what, pugi::xml_node at) const {
        if (auto value = FromName<E>(names, text)) return *value;
        Fail(what, text, "a known name", at);
    }
    [[noreturn]] void Fail(const char* what, std::string_view text, std::string_view expected, pugi::xml_node at) const;

    const Document& document;
    pugi::xml_node node;
    std::vector<const char*> attributes;
    std::vector<const char*> children;
};

} // namespace brindlemoor::xml
