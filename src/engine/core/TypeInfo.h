// What a description records: fields, properties and operations, reachable by name, and the registry of
// described types. Loading, copying, animating and checking content read it; see Description.h.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/core/Object.h"

namespace pugi {
class xml_node;
}

namespace engine {

class Component;
class Node;

/// The argument of an operation called by name (a binding, a clip event, a message).
using Argument = std::variant<std::monostate, bool, int, float, std::string, Node*>;
enum class ArgumentKind { NONE, BOOL, INT, FLOAT, TEXT, NODE };

/// What a reference field may hold: a node, or components of one type.
struct RefTarget {
    bool node = false;
    /// The object can be held by the reference.
    bool (*fits)(Object& object) = nullptr;
    /// What "@Path" without ":Type" means on a node: the node itself, or its first fitting component.
    Object* (*pick)(Node& node) = nullptr;
};

/// Sees every reference inside a value (in vectors, optionals and described structs too), and may change it.
class RefVisitor {
public:
    virtual void Visit(ObjectId& id, const RefTarget& target) = 0;

protected:
    ~RefVisitor() = default;
};

/// The file being read. A problem is reported at the current line; a reference is written as a path, which
/// stands in for its target until the whole tree of the file exists.
class ContentContext {
public:
    virtual void Error(std::string_view message) = 0;
    /// The stand-in for "@path" or "@path:Type" (given without the '@').
    virtual ObjectId Reference(std::string_view path, const RefTarget& target) = 0;
    /// The node whose component is being read.
    virtual Node* CurrentNode() = 0;
    virtual int Line() const = 0;
    virtual void SetLine(int line) = 0;
    virtual int LineOf(const pugi::xml_node& element) const = 0;

protected:
    ~ContentContext() = default;
};

/// One described field or property. `void*` arguments point at an object of the described type.
struct FieldInfo {
    std::string name;
    std::type_index valueType = typeid(void);
    /// Content may write this field on the component's node element (`<Node anchor="0.5 0">`).
    bool nodeAttribute = false;
    bool hasReferences = false;
    std::function<bool(void* object, std::string_view text, ContentContext& context)> parseText;
    /// Structs and lists of structs are written as child elements; empty for fields written as text.
    std::function<bool(void* object, const pugi::xml_node& element, ContentContext& context)> parseElement;
    /// Copies the value and lets `remap` see the copy's references.
    std::function<void(void* to, const void* from, RefVisitor& remap)> copy;
    std::function<void(void* object, RefVisitor& visitor)> visitReferences;
    std::function<void(void* object, const void* value)> set;
    std::function<void(const void* object, void* value)> get;

    /// Typed access, for clips and tools: false (or nothing) when `V` is not the field's type.
    template <typename V>
    bool Set(void* object, const V& value) const {
        if (valueType != typeid(V)) return false;
        set(object, &value);
        return true;
    }
    template <typename V>
    std::optional<V> Get(const void* object) const {
        if (valueType != typeid(V)) return std::nullopt;
        V value{};
        get(object, &value);
        return value;
    }
};

struct OperationInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::NONE;
    /// Calls the operation; false when the argument cannot be turned into the one it takes.
    std::function<bool(void* object, const Argument& argument)> call;
};

class TypeInfo {
public:
    explicit TypeInfo(std::type_index type) : type(type) {}

    /// The registered name; empty for a type that is described but not registered.
    const std::string& Name() const { return name; }
    std::type_index Type() const { return type; }
    const std::vector<FieldInfo>& Fields() const { return fields; }
    const std::vector<OperationInfo>& Operations() const { return operations; }
    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationInfo* FindOperation(std::string_view operationName) const;
    /// This type or one of the bases it describes (`Description::Base`).
    bool IsA(const TypeInfo& base) const;
    bool IsComponent() const { return self != nullptr; }

    /// A new component of this type, or null for an abstract type or one that is not a component.
    std::unique_ptr<Component> Create() const;
    /// The component as the described type, for the `void*` of fields and operations.
    void* Self(Component& component) const { return self(&component); }

    /// A registered type by its name, or null.
    static const TypeInfo* Find(std::string_view registeredName);
    /// A described type by its C++ type, or null when it has never been described.
    static const TypeInfo* Find(std::type_index type);
    /// Every registered type, sorted by name.
    static std::vector<const TypeInfo*> Registered();
    /// The description of `T`, made on first use.
    template <typename T>
    static const TypeInfo& Of();

    // Filled by Description and registration.
    std::string name;
    std::type_index type;
    std::vector<std::type_index> lineage;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::unique_ptr<Component> (*create)() = nullptr;
    void* (*self)(Component*) = nullptr;

    static void Remember(TypeInfo& info);
    static bool Register(TypeInfo& info, std::string_view registeredName);
};

} // namespace engine
