// The small operations every part of the game shares: Unix time and countdown texts, XML attribute readers and
// text parsers, enumerations, random picks, collections, colours, text, geometry and display layers.
//
// Numbers are read by the engine's strict parser: the whole text (white space around it aside) or nothing, with a
// point as the decimal separator whatever the device's language. Lower-casing is that of ASCII.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <pugixml.hpp>

#include "engine/core/Color.h"
#include "engine/core/Description.h"
#include "engine/core/Parse.h"
#include "engine/system/Random.h"
#include "foundation/utils/DateTime.h"

namespace engine {
class Component;
class Node;
struct HttpResponse;
struct UiRect;
} // namespace engine

namespace Harrowfen::Utils {

/// Text that should be a number, vector or name and is not, where the reader has no default to fall back on.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Utilities {
public:
    Utilities() = delete;

    /// The only text that reads as true.
    static constexpr std::string_view TRUE = "true";

    // Time and countdown texts.

    /// Whole seconds since 1970-01-01 UTC, floored (0.9 s after a second gives that second; −0.5 s gives −1).
    /// A local time is first turned into UTC.
    static double ToUnixTimestamp(DateTime time);
    /// The same, held to the 32-bit range.
    static std::int32_t ToUnixTimestampInt(DateTime time);
    /// The epoch plus the seconds, to the nearest millisecond, marked UTC; held to years 1 to 9999.
    static DateTime FromUnixTimestamp(double seconds);
    static DateTime FromUnixTimestampInt(std::int32_t seconds);

    /// Countdown text of a span given in seconds, to the nearest millisecond.
    static std::string SpanToTime(float seconds);
    /// "2d 5h", "3h 12m", "11m", "4m 10s", "9s": the two largest units, minutes alone above ten.
    static std::string SpanToTime(TimeSpan span);
    /// The same without spaces, and without a zero second unit: "3h", "3h12m", "4m", "4m10s".
    static std::string SpanToTimeStatic(TimeSpan span);
    /// The largest non-zero unit among days, hours and minutes followed by ":", or the seconds alone.
    static std::string SpanToTimeShort(TimeSpan span);

    // XML readers. Each takes an attribute that may be absent and the value to give when it is.

    /// The default also for an empty value.
    static std::string GetValue(const pugi::xml_attribute& node, std::string defaultValue);
    static std::string GetValue(const pugi::xml_attribute& node, const char* defaultValue);
    /// The default also for an empty value or one that is not a number.
    static float GetValue(const pugi::xml_attribute& node, float defaultValue);
    static std::int32_t GetValue(const pugi::xml_attribute& node, std::int32_t defaultValue);
    /// True when the value, lower-cased, is "true"; any other value, empty too, is false.
    static bool GetValue(const pugi::xml_attribute& node, bool defaultValue);
    /// "x,y,z"; the default when absent or empty. Fewer parts, or a part that is not a number, throw FormatError.
    static glm::vec3 GetValue(const pugi::xml_attribute& node, glm::vec3 defaultValue);
    /// Euler angles in degrees, "x,y,z", read as the vector reader does.
    static glm::quat GetValue(const pugi::xml_attribute& node, glm::quat defaultValue);
    static glm::vec2 GetValue(const pugi::xml_attribute& node, glm::vec2 defaultValue);
    static glm::vec4 GetValue(const pugi::xml_attribute& node, glm::vec4 defaultValue);
    /// "#AARRGGBB", exactly 9 characters (the first is not looked at); any other length gives the default, and a
    /// pair that is not hexadecimal throws FormatError.
    static engine::Color GetValue(const pugi::xml_attribute& node, engine::Color defaultValue);

    /// The element's text, and that of every element inside it, without white space at either end.
    static std::string GetValueNode(const pugi::xml_node& node, std::string defaultValue);
    /// The element's first text child, or the default when it has none.
    static std::string GetValueText(const pugi::xml_node& node, std::string defaultValue);

    /// A value's name in any case, its number, or names and numbers joined by commas (their bits together); the
    /// default when absent, empty or not a value of `T`.
    template <typename T>
        requires engine::NamedEnum<T>
    static T GetEnum(const pugi::xml_attribute& node, T defaultValue);
    /// The same with names in their own case, and FormatError when the value is absent or is not one of `T`.
    template <typename T>
        requires engine::NamedEnum<T>
    static T GetValueEnum(const pugi::xml_attribute& node);

    /// Replaces the element's attribute `name` with `value`, or only removes it when `value` is nothing.
    static void SetAttribute(pugi::xml_node node, std::string_view name, std::optional<std::string_view> value);

    // Text parsers. An empty text gives the default.

    /// The default also for text that is not a number.
    static float ToFloat(std::string_view text, float defaultValue);
    static std::int32_t ToInt(std::string_view text, std::int32_t defaultValue);
    /// Whether the lower-cased text is "true": "yes" is false.
    static bool ToBool(std::string_view text, bool defaultValue);
    /// Parts split at commas; fewer parts than needed, or one that is not a number, throw FormatError, and parts
    /// beyond those needed are ignored.
    static glm::vec3 ToVector3(std::string_view text, glm::vec3 defaultValue);
    static glm::quat ToQuaternion(std::string_view text, glm::quat defaultValue);
    static glm::vec2 ToVector2(std::string_view text, glm::vec2 defaultValue);
    static glm::vec4 ToVector4(std::string_view text, glm::vec4 defaultValue);

    // Enumerations, random choice and collections. Chance comes from the engine's generator.

    /// An element drawn uniformly; the element type's default, without drawing, for an empty list.
    template <typename List>
    static std::ranges::range_value_t<List> GetRandom(const List& list);
    /// One of the declared values of `T`, drawn uniformly.
    template <typename T>
        requires engine::NamedEnum<T>
    static T GetRandomEnum();
    /// Shuffles in place: each position in turn swaps with one drawn from itself to the end.
    template <typename List>
    static void Shuffle(List& list);
    /// The first element, in the set's order, for which the predicate holds; the type's default when none does.
    template <typename Set, typename Predicate>
    static std::ranges::range_value_t<Set> Find(const Set& set, Predicate predicate);
    template <typename Set>
    static std::vector<std::ranges::range_value_t<Set>> ToArray(const Set& set);
    /// The matrix (rows of equal length) turned by `steps` quarter turns, taken modulo 4; one step makes the last
    /// column the first row, three undo it. No turn, or an empty matrix, gives it back unchanged; ragged rows
    /// throw std::invalid_argument.
    template <typename T>
    static std::vector<std::vector<T>> RotateMatrix(const std::vector<std::vector<T>>& matrix, int steps);
    /// The value wrapped into the closed range min..max; with max below min, a warning and the value unchanged.
    static std::int32_t Wrap(std::int32_t value, std::int32_t min, std::int32_t max);

    // Colours, text and names.

    /// Opaque, from 0xRRGGBB; the top byte is ignored.
    static engine::Color GetColor(std::uint32_t rgb);
    /// From 0xRRGGBBAA.
    static engine::Color GetColor32(std::uint32_t rgba);
    /// The object's text form, or the empty text for none.
    template <typename T>
    static std::string ToString(const T* object);
    /// 32 lower-case hexadecimal digits of the MD5 digest of the text's bytes.
    static std::string MD5(std::string_view text);
    /// Groups of three digits with spaces between them, the first group taking every digit beyond the last six:
    /// 1 234, 12 345 678, 1234 567 890.
    static std::string ToResourceValue(std::int32_t amount);
    /// The names from the root down to the node, joined by "/".
    static std::string GetHierarchyPath(const engine::Node& node);

    // Geometry and display layers.

    /// The cubic with end points p0 and p3 and control points p1 and p2, in nested form; t is not clamped.
    static glm::vec3 Bezier(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t);
    /// False when a component is NaN or infinite.
    static bool IsValid(glm::vec3 v);
    /// The display layer of the component's node, or (recursive) of the node and everything below it, inactive
    /// nodes too. Nothing for no component.
    static void SetLayer(const engine::Component* component, int layer, bool recursive);
    template <typename T>
    static void SetLayer(const std::vector<T*>& components, int layer, bool recursive);
    /// Where the ray from the rectangle's centre through the point leaves the rectangle; the centre itself for the
    /// centre, which gives no direction.
    static glm::vec2 IntersectionWithRayFromCenter(const engine::UiRect& rect, glm::vec2 point);
    /// The corner (right, top).
    static glm::vec2 Max(const engine::UiRect& rect);
    static glm::vec2 Abs(glm::vec2 v);
    static glm::vec2 DividedBy(glm::vec2 a, glm::vec2 b);
    /// The camera's yaw with the object's pitch, and no roll, so that a billboard faces the camera's plane.
    static glm::quat RotateBillboardToCameraPlane(const glm::quat& cameraRotation, const glm::quat& objectRotation);

    // Web responses and files.

    /// The status code of a finished request; 0, with an error line, when no answer came.
    static std::int32_t GetResponseCode(const engine::HttpResponse& response);
    /// The code of a status line "HTTP/1.1 404 Not Found"; 0 with an error line when it has fewer than three
    /// parts or its code is not a number.
    static std::int32_t ParseResponseCode(std::string_view statusLine);
    /// The text of the shipped resource "version"; empty when there is none.
    static std::string ReadVersion();
    /// Creates or replaces the file, whole or not at all, with the text and a line end. False (logged) on failure.
    static bool WriteTextFile(const std::filesystem::path& path, std::string_view text);

    // The system clipboard: the engine gives the game no access to it, so both throw std::runtime_error.
    static std::string clipBoard();
    static void SetClipBoard(std::string_view text);

private:
    template <typename T>
    static const std::vector<std::pair<std::string, T>>& EnumValues();
    template <typename T>
    static std::optional<T> ParseEnum(std::string_view text, bool ignoreCase);
};

// ---------------------------------------------------------------------------------------------------------------

namespace detail {

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

} // namespace detail

template <typename T>
const std::vector<std::pair<std::string, T>>& Utilities::EnumValues() {
    static const std::vector<std::pair<std::string, T>> values = [] {
        const auto& table = EngineEnumTable(static_cast<T*>(nullptr));
        const std::string names = table.Names();
        std::vector<std::pair<std::string, T>> found;
        for (const auto name : engine::parse::Split(names, ','))
            if (const auto value = table.Parse(name)) found.emplace_back(std::string(name), static_cast<T>(*value));
        return found;
    }();
    return values;
}

template <typename T>
std::optional<T> Utilities::ParseEnum(std::string_view text, bool ignoreCase) {
    using Underlying = std::underlying_type_t<T>;
    if (engine::parse::Trim(text).empty()) return std::nullopt;
    long long bits = 0;
    for (const auto part : engine::parse::Split(text, ',')) {
        const auto& values = EnumValues<T>();
        const auto named = std::find_if(values.begin(), values.end(), [&](const auto& entry) {
            return ignoreCase ? detail::EqualsIgnoringCase(entry.first, part) : entry.first == part;
        });
        if (named != values.end()) {
            bits |= static_cast<long long>(named->second);
            continue;
        }
        const auto number = engine::parse::Number<Underlying>(part);
        if (!number) return std::nullopt;
        bits |= static_cast<long long>(*number);
    }
    return static_cast<T>(static_cast<Underlying>(bits));
}

template <typename T>
    requires engine::NamedEnum<T>
T Utilities::GetEnum(const pugi::xml_attribute& node, T defaultValue) {
    if (!node) return defaultValue;
    return ParseEnum<T>(node.value(), true).value_or(defaultValue);
}

template <typename T>
    requires engine::NamedEnum<T>
T Utilities::GetValueEnum(const pugi::xml_attribute& node) {
    if (!node) throw FormatError("no value to read as an enumeration");
    if (const auto value = ParseEnum<T>(node.value(), false)) return *value;
    throw FormatError(
        fmt::format("'{}' is not one of {}", node.value(), EngineEnumTable(static_cast<T*>(nullptr)).Names()));
}

template <typename List>
std::ranges::range_value_t<List> Utilities::GetRandom(const List& list) {
    const auto count = std::ranges::size(list);
    if (count == 0) return {};
    const int index = engine::SharedRandom().Range(
        0, static_cast<int>(std::min<std::size_t>(count, std::numeric_limits<int>::max())));
    return *std::ranges::next(std::ranges::begin(list), index);
}

template <typename T>
    requires engine::NamedEnum<T>
T Utilities::GetRandomEnum() {
    const auto& values = EnumValues<T>();
    if (values.empty()) return T{};
    return values[static_cast<std::size_t>(engine::SharedRandom().Range(0, static_cast<int>(values.size())))].second;
}

template <typename List>
void Utilities::Shuffle(List& list) {
    const int count = static_cast<int>(std::ranges::size(list));
    for (int i = 0; i < count; ++i) {
        const int j = engine::SharedRandom().Range(i, count);
        using std::swap;
        swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

template <typename Set, typename Predicate>
std::ranges::range_value_t<Set> Utilities::Find(const Set& set, Predicate predicate) {
    for (const auto& element : set)
        if (predicate(element)) return element;
    return {};
}

template <typename Set>
std::vector<std::ranges::range_value_t<Set>> Utilities::ToArray(const Set& set) {
    return {std::ranges::begin(set), std::ranges::end(set)};
}

template <typename T>
std::vector<std::vector<T>> Utilities::RotateMatrix(const std::vector<std::vector<T>>& matrix, int steps) {
    steps = ((steps % 4) + 4) % 4;
    if (steps == 0 || matrix.empty()) return matrix;
    const std::size_t rows = matrix.size();
    const std::size_t columns = matrix.front().size();
    for (const auto& row : matrix)
        if (row.size() != columns) throw std::invalid_argument("RotateMatrix needs rows of equal length");
    const bool across = steps != 2;
    std::vector<std::vector<T>> turned(across ? columns : rows, std::vector<T>(across ? rows : columns));
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < columns; ++j) {
            if (steps == 1)
                turned[columns - 1 - j][i] = matrix[i][j];
            else if (steps == 2)
                turned[rows - 1 - i][columns - 1 - j] = matrix[i][j];
            else
                turned[j][rows - 1 - i] = matrix[i][j];
        }
    return turned;
}

template <typename T>
std::string Utilities::ToString(const T* object) {
    if (!object) return {};
    if constexpr (requires { object->ToString(); })
        return std::string(object->ToString());
    else
        return fmt::format("{}", *object);
}

template <typename T>
void Utilities::SetLayer(const std::vector<T*>& components, int layer, bool recursive) {
    for (const T* component : components) SetLayer(component, layer, recursive);
}

} // namespace Harrowfen::Utils
