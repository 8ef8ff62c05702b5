/*
 * Keeps the process-wide tables of component types and applies their field descriptions to untyped
 * objects. Remember enters a type by its C++ type and Register by its name; Find leads from either
 * to a TypeInfo, whose fields then parse, visit or copy an object. The Argument functions convert
 * a call's stored argument to the type an operation wants.
 */
#include "engine/core/Description.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace engine {
namespace {

// Holds plain pointers and owns no TypeInfo, so each one entered must live as long as lookups go
// on.
struct Registry {
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

// Built on first use, so types can register from static initialisers whichever source file runs
// first.
Registry& Types() {
    static Registry registry;
    return registry;
}

} // namespace

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const auto& field : fields)
        if (field.name == fieldName) return &field;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
    for (const auto& operation : operations)
        if (operation.name == operationName) return &operation;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& base) const {
    return std::find(lineage.begin(), lineage.end(), base.type) != lineage.end();
}

std::unique_ptr<Component> TypeInfo::Create() const {
    return create ? create() : nullptr;
}

const TypeInfo* TypeInfo::Find(std::string_view registeredName) {
    const auto& names = Types().byName;
    const auto found = names.find(registeredName);
    return found == names.end() ? nullptr : found->second;
}

const TypeInfo* TypeInfo::Find(std::type_index type) {
    const auto& types = Types().byType;
    const auto found = types.find(type);
    return found == types.end() ? nullptr : found->second;
}

// Sorted by name, as byName is an ordered map. Types that were remembered but not registered are
// absent.
std::vector<const TypeInfo*> TypeInfo::Registered() {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, info] : Types().byName) all.push_back(info);
    return all;
}

void TypeInfo::Remember(TypeInfo& info) {
    Types().byType.emplace(info.type, &info);
}

bool TypeInfo::Register(TypeInfo& info, std::string_view registeredName) {
    auto& names = Types().byName;
    // Registering the same TypeInfo again under its name succeeds; another one under that name is
    // refused before its own name is touched.
    if (const auto found = names.find(registeredName); found != names.end() && found->second != &info) {
        LogError("Two component types are registered as '{}'", registeredName);
        return false;
    }
    info.name = std::string(registeredName);
    names.emplace(info.name, &info);
    return true;
}

// Names are tried before numbers, and a number counts if the table has it. With Left = 0 and Right
// = 2, 'Right' and '2' give 2 while '1' gives nothing.
std::optional<long long> EnumTable::Parse(std::string_view text) const {
    text = parse::Trim(text);
    for (const auto& [name, value] : entries)
        if (name == text) return value;
    if (const auto number = parse::Number<long long>(text))
        for (const auto& [name, value] : entries)
            if (value == *number) return value;
    return std::nullopt;
}

// Where two names share a value, the earlier entry is given; an unknown value gives an empty name.
std::string_view EnumTable::NameOf(long long value) const {
    for (const auto& [name, entry] : entries)
        if (entry == value) return name;
    return {};
}

std::string EnumTable::Names() const {
    std::string names;
    for (const auto& [name, value] : entries) names += (names.empty() ? "" : ", ") + name;
    return names;
}

namespace detail {

FieldInfo& AddField(TypeInfo& info, FieldInfo field) {
    // A type may describe again a field its base described; the later entry wins, in the earlier place.
    for (auto& existing : info.fields)
        if (existing.name == field.name) return existing = std::move(field);
    return info.fields.emplace_back(std::move(field));
}

// Follows the rule of AddField: an operation described again replaces the earlier one in its
// place, so a subclass can override what its base described.
void AddOperation(TypeInfo& info, OperationInfo operation) {
    for (auto& existing : info.operations)
        if (existing.name == operation.name) {
            existing = std::move(operation);
            return;
        }
    info.operations.push_back(std::move(operation));
}

// No argument counts as false, and an int is true unless zero. An empty result, as for a float,
// means that there is no conversion.
std::optional<bool> ArgumentAsBool(const Argument& argument) {
    if (std::holds_alternative<std::monostate>(argument)) return false;
    if (const auto* value = std::get_if<bool>(&argument)) return *value;
    if (const auto* value = std::get_if<int>(&argument)) return *value != 0;
    if (const auto* value = std::get_if<std::string>(&argument)) return parse::Bool(*value);
    return std::nullopt;
}

// A float gives nothing rather than being cut to a whole number; true gives 1.
std::optional<long long> ArgumentAsInt(const Argument& argument) {
    if (std::holds_alternative<std::monostate>(argument)) return 0;
    if (const auto* value = std::get_if<int>(&argument)) return *value;
    if (const auto* value = std::get_if<bool>(&argument)) return *value ? 1 : 0;
    if (const auto* value = std::get_if<std::string>(&argument)) return parse::Number<long long>(*value);
    return std::nullopt;
}

// An int beyond 16777216 may be rounded, as 16777217 becomes 16777216. A bool gives nothing.
std::optional<float> ArgumentAsFloat(const Argument& argument) {
    if (std::holds_alternative<std::monostate>(argument)) return 0.0f;
    if (const auto* value = std::get_if<float>(&argument)) return *value;
    if (const auto* value = std::get_if<int>(&argument)) return static_cast<float>(*value);
    if (const auto* value = std::get_if<std::string>(&argument)) return parse::Number<float>(*value);
    return std::nullopt;
}

std::optional<std::string> ArgumentAsText(const Argument& argument) {
    if (std::holds_alternative<std::monostate>(argument)) return std::string();
    if (const auto* value = std::get_if<std::string>(&argument)) return *value;
    if (const auto* value = std::get_if<int>(&argument)) return std::to_string(*value);
    if (const auto* value = std::get_if<float>(&argument)) return fmt::format("{}", *value);
    if (const auto* value = std::get_if<bool>(&argument)) return std::string(*value ? "true" : "false");
    return std::nullopt;
}

// There are two kinds of nothing: a missing argument gives an optional holding a null node,
// another kind of argument an empty optional.
std::optional<Node*> ArgumentAsNode(const Argument& argument) {
    if (std::holds_alternative<std::monostate>(argument)) return static_cast<Node*>(nullptr);
    if (const auto* value = std::get_if<Node*>(&argument)) return *value;
    return std::nullopt;
}

// Attributes are read before child elements, so where both name one field the child is applied
// last. An error does not stop the pass, so fields after a bad one are still set.
bool ParseFields(const TypeInfo& type, void* object, const pugi::xml_node& element, ContentContext& context,
                 std::span<const std::string_view> skipAttributes) {
    bool good = true;
    // Saved so that the caller's line is back in place after the lines of this element and its
    // children have been set for error messages.
    const int line = context.Line();
    context.SetLine(context.LineOf(element));
    for (const auto& attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        if (std::find(skipAttributes.begin(), skipAttributes.end(), name) != skipAttributes.end()) continue;
        const FieldInfo* field = type.FindField(name);
        if (!field) {
            context.Error(fmt::format("{} has no field '{}'", element.name(), name));
            good = false;
            continue;
        }
        if (!field->parseText(object, attribute.value(), context)) good = false;
    }
    for (auto child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        context.SetLine(context.LineOf(child));
        // A field without parseElement takes the element's text, so a child named speed with the
        // text 3 reads like the attribute speed with the value 3.
        const FieldInfo* field = type.FindField(child.name());
        if (!field) {
            context.Error(fmt::format("{} has no field '{}'", element.name(), child.name()));
            good = false;
        } else if (field->parseElement) {
            if (!field->parseElement(object, child, context)) good = false;
        } else if (!field->parseText(object, child.text().get(), context)) {
            good = false;
        }
    }
    context.SetLine(line);
    return good;
}

void VisitFields(const TypeInfo& type, void* object, RefVisitor& visitor) {
    for (const auto& field : type.fields)
        if (field.visitReferences) field.visitReferences(object, visitor);
}

// The copy function is called without a test, so each field needs one, whereas visitReferences may
// be empty. Both pointers must lead to objects of this type, which void pointers cannot check.
void CopyFields(const TypeInfo& type, void* to, const void* from, RefVisitor& remap) {
    for (const auto& field : type.fields) field.copy(to, from, remap);
}

} // namespace detail

} // namespace engine
