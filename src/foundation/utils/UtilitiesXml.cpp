/*
 * Reads values out of pugixml attributes and elements, and parses text into numbers, booleans,
 * vectors, rotations and colours. Most attribute readers only deal with an absent attribute and
 * pass the value on to the text parser of the same type, which deals with empty text. A malformed
 * single number falls back to the default, whereas a malformed vector or colour pair throws
 * FormatError. Only SetAttribute changes the document.
 */
#include <charconv>

#include <fmt/format.h>

#include "engine/core/Euler.h"
#include "foundation/utils/Utilities.h"

namespace Harrowfen::Utils {
namespace {

constexpr std::size_t COLOR_TEXT_LENGTH = 9; // "#AARRGGBB"

// Bytes outside A to Z, those of UTF-8 sequences included, pass unchanged, so comparisons do not
// depend on the locale.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Nothing is trimmed, so "TRUE" is true but " true" is not.
bool IsTrue(std::string_view text) {
    return detail::EqualsIgnoringCase(text, Utilities::TRUE);
}

// The count is checked before any part is indexed. Parts after the first N are never parsed, so
// "1,2,3,x" is a valid three-part vector.
template <glm::length_t N>
glm::vec<N, float> ParseVector(std::string_view text) {
    const auto parts = engine::parse::Split(text, ',');
    if (parts.size() < static_cast<std::size_t>(N))
        throw FormatError(fmt::format("'{}' does not hold {} numbers", text, N));
    glm::vec<N, float> vector{};
    for (glm::length_t i = 0; i < N; ++i) {
        const auto number = engine::parse::Number<float>(parts[static_cast<std::size_t>(i)]);
        if (!number) throw FormatError(fmt::format("'{}' is not a number", parts[static_cast<std::size_t>(i)]));
        vector[i] = *number;
    }
    return vector;
}

// Reads two hexadecimal digits as a fraction of 255: "80" is 128 / 255, about 0.502. There is no
// bounds check, so the caller must ensure that two characters exist from `at`.
float HexPair(std::string_view text, std::size_t at) {
    unsigned value = 0;
    const char* first = text.data() + at;
    const auto result = std::from_chars(first, first + 2, value, 16);
    // The end pointer matters as well as the error code: "4G" parses without error but stops after
    // one digit.
    if (result.ec != std::errc{} || result.ptr != first + 2)
        throw FormatError(fmt::format("'{}' is not a colour #AARRGGBB", text));
    return static_cast<float>(value) / 255.0f;
}

// Walks depth first in document order, so "a<b>c</b>d" gives "acd". Comments and processing
// instructions add nothing.
void AppendText(const pugi::xml_node& node, std::string& text) {
    for (const auto& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
        else if (child.type() == pugi::node_element)
            AppendText(child, text);
    }
}

} // namespace

namespace detail {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes must be compared first, because this form of std::equal takes no end for b and
    // would read past it if b were shorter.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

} // namespace detail

std::string Utilities::GetValue(const pugi::xml_attribute& node, std::string defaultValue) {
    if (!node || *node.value() == '\0') return defaultValue;
    return node.value();
}

// Without this overload a string literal as default would select the bool reader, since pointer to
// bool is a built-in conversion and ranks above the one to std::string. A null default becomes the
// empty text.
std::string Utilities::GetValue(const pugi::xml_attribute& node, const char* defaultValue) {
    return GetValue(node, std::string(defaultValue ? defaultValue : ""));
}

float Utilities::GetValue(const pugi::xml_attribute& node, float defaultValue) {
    return node ? ToFloat(node.value(), defaultValue) : defaultValue;
}

std::int32_t Utilities::GetValue(const pugi::xml_attribute& node, std::int32_t defaultValue) {
    return node ? ToInt(node.value(), defaultValue) : defaultValue;
}

bool Utilities::GetValue(const pugi::xml_attribute& node, bool defaultValue) {
    // ToBool is not used here because it would give the default for an empty value, where this
    // reader gives false.
    return node ? IsTrue(node.value()) : defaultValue;
}

glm::vec3 Utilities::GetValue(const pugi::xml_attribute& node, glm::vec3 defaultValue) {
    return node ? ToVector3(node.value(), defaultValue) : defaultValue;
}

glm::quat Utilities::GetValue(const pugi::xml_attribute& node, glm::quat defaultValue) {
    return node ? ToQuaternion(node.value(), defaultValue) : defaultValue;
}

glm::vec2 Utilities::GetValue(const pugi::xml_attribute& node, glm::vec2 defaultValue) {
    return node ? ToVector2(node.value(), defaultValue) : defaultValue;
}

glm::vec4 Utilities::GetValue(const pugi::xml_attribute& node, glm::vec4 defaultValue) {
    return node ? ToVector4(node.value(), defaultValue) : defaultValue;
}

engine::Color Utilities::GetValue(const pugi::xml_attribute& node, engine::Color defaultValue) {
    if (!node) return defaultValue;
    const std::string_view text = node.value();
    // This test also keeps the reads below in bounds, as the last pair occupies positions 7 and 8.
    if (text.size() != COLOR_TEXT_LENGTH) return defaultValue;
    // Alpha comes first in the text but last in the colour: "#80FF0000" is full red with alpha
    // about 0.502.
    const float alpha = HexPair(text, 1);
    return {HexPair(text, 3), HexPair(text, 5), HexPair(text, 7), alpha};
}

// The default is only for a null node; an element that exists without text gives the empty text. A
// node that is not an element gives its own value.
std::string Utilities::GetValueNode(const pugi::xml_node& node, std::string defaultValue) {
    if (!node) return defaultValue;
    std::string text;
    if (node.type() == pugi::node_element)
        AppendText(node, text);
    else
        text = node.value();
    return std::string(engine::parse::Trim(text));
}

std::string Utilities::GetValueText(const pugi::xml_node& node, std::string defaultValue) {
    if (!node) return defaultValue;
    // The XPath text() matches direct text and CDATA children only, not text in nested elements.
    // The result is not trimmed, unlike that of GetValueNode.
    const pugi::xpath_node text = node.select_node("text()");
    if (!text) return defaultValue;
    return text.node().value();
}

void Utilities::SetAttribute(pugi::xml_node node, std::string_view name, std::optional<std::string_view> value) {
    if (!node) return;
    // pugixml takes null-terminated strings, which a string_view does not promise, so the name and
    // value are copied.
    const std::string key(name);
    // Removing and then appending moves a replaced attribute to the end of the element's list.
    // Removing one that is not there does nothing.
    node.remove_attribute(key.c_str());
    if (value) node.append_attribute(key.c_str()).set_value(std::string(*value).c_str());
}

float Utilities::ToFloat(std::string_view text, float defaultValue) {
    if (text.empty()) return defaultValue;
    return engine::parse::Number<float>(text).value_or(defaultValue);
}

std::int32_t Utilities::ToInt(std::string_view text, std::int32_t defaultValue) {
    if (text.empty()) return defaultValue;
    return engine::parse::Number<std::int32_t>(text).value_or(defaultValue);
}

bool Utilities::ToBool(std::string_view text, bool defaultValue) {
    return text.empty() ? defaultValue : IsTrue(text);
}

// Only zero-length text gives the default; a single space reaches ParseVector and throws for
// having too few parts.
glm::vec3 Utilities::ToVector3(std::string_view text, glm::vec3 defaultValue) {
    return text.empty() ? defaultValue : ParseVector<3>(text);
}

// The text holds three Euler angles, not four quaternion components; the default is returned as it
// stands, without conversion.
glm::quat Utilities::ToQuaternion(std::string_view text, glm::quat defaultValue) {
    return text.empty() ? defaultValue : engine::QuatFromEuler(ParseVector<3>(text));
}

glm::vec2 Utilities::ToVector2(std::string_view text, glm::vec2 defaultValue) {
    return text.empty() ? defaultValue : ParseVector<2>(text);
}

glm::vec4 Utilities::ToVector4(std::string_view text, glm::vec4 defaultValue) {
    return text.empty() ? defaultValue : ParseVector<4>(text);
}

} // namespace Harrowfen::Utils
