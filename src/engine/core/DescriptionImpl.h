// How described values are read from content and copied: one codec for each kind of field. Included by
// Description.h, at its end.
#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <pugixml.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Binding.h"
#include "engine/core/Color.h"
#include "engine/core/Euler.h"
#include "engine/core/Parse.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {

/// The names of an enumeration's values, made by ENGINE_ENUM.
class EnumTable {
public:
    // Names and values are paired by position. ENGINE_ENUM passes one list twice, once as text and
    // once as constants, so the two stay in step without a second list to maintain.
    template <typename E>
    EnumTable(std::string_view names, std::span<const E> values) {
        const auto parts = parse::Split(names, ',');
        // Stops at the shorter of the two lists, so a mismatch drops the tail instead of reading
        // past an end.
        for (std::size_t i = 0; i < values.size() && i < parts.size(); ++i)
            entries.emplace_back(std::string(parts[i]), static_cast<long long>(values[i]));
    }

    /// A value's name or its number.
    std::optional<long long> Parse(std::string_view text) const;
    /// The name of a value, or empty.
    std::string_view NameOf(long long value) const;
    std::string Names() const;

private:
    // Values are widened to long long so that one plain class serves enumerations of differing
    // underlying types; the enum codec casts back.
    std::vector<std::pair<std::string, long long>> entries;
};

// EngineEnumTable is found by argument-dependent lookup on the pointer's type, which is why
// ENGINE_ENUM has to stand in the enumeration's own namespace and be visible before the
// enumeration is used as a field. Without it the field falls through to the static_assert in the
// general FieldCodec.
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires { EngineEnumTable(static_cast<E*>(nullptr)); };

// Tests for a Describe that takes exactly Description<T>. A class that merely inherits its base's
// Describe does not satisfy it, because Description<T>& cannot bind to Description<B>&; such a
// class needs a Describe of its own that calls Base<B>().
template <typename T>
concept Described = requires(Description<T>& type) { T::Describe(type); };

namespace detail {

// Turns the static type of a Ref into a record of function pointers, so that code which is not a
// template can find and check the target of a reference.
template <typename T>
struct TargetOf {
    // Derived types fit as well: a Ref<DialogBase> accepts a DialogLives.
    static bool Fits(Object& object) { return dynamic_cast<T*>(&object) != nullptr; }
    // The defaulted parameter makes the body depend on N, so GetComponent is looked up only when
    // Pick is instantiated and this header does not need the full definition of Node.
    template <typename N = Node>
    static Object* Pick(N& node) {
        if constexpr (std::is_same_v<T, Node>)
            return &node;
        else
            return node.template GetComponent<T>();
    }
    static const RefTarget& Get() {
        // One record for each T, living until the program ends, so it can be handed out by
        // reference.
        static const RefTarget target{std::is_same_v<T, Node>, &Fits, &Pick<>};
        return target;
    }
};

/// Parses the attributes and child elements of an element into the fields of a described object.
bool ParseFields(const TypeInfo& type, void* object, const pugi::xml_node& element, ContentContext& context,
                 std::span<const std::string_view> skipAttributes = {});
// The struct codec goes through here to reach references held inside a nested struct.
void VisitFields(const TypeInfo& type, void* object, RefVisitor& visitor);
void CopyFields(const TypeInfo& type, void* to, const void* from, RefVisitor& remap);

} // namespace detail

/// The codec of one kind of field: reading from text (and, for structs and lists, from elements), and which of
/// them hold references.
template <typename V>
struct FieldCodec {
    // The condition depends on V, so it fails only when a field of an unsupported type is actually
    // described, not when this header is read.
    static_assert(sizeof(V) == 0,
                  "not a field type: use bool, numbers, strings, glm vectors, Color, ENGINE_ENUM enums, Ref, "
                  "shared_ptr assets, Binding, optional, vector, or a struct with a static Describe");
};

template <>
struct FieldCodec<bool> {
    // These two constants are the contract of every codec: ELEMENT promises a ParseElement and
    // REFS promises a Visit. Field and Property test them at compile time, so a constant set to
    // true without its function does not compile, and a function left at false is never called.
    static constexpr bool ELEMENT = false;
    static constexpr bool REFS = false;
    // On failure the error goes to the context and the field keeps the value it had; the number,
    // enum, vector and colour codecs behave the same way.
    static bool Parse(std::string_view text, bool& value, ContentContext& context) {
        if (auto parsed = parse::Bool(text)) return value = *parsed, true;
        context.Error(fmt::format("'{}' is not true or false", text));
        return false;
    }
};

template <typename V>
    requires(std::is_arithmetic_v<V> && !std::is_same_v<V, bool>)
struct FieldCodec<V> {
    static constexpr bool ELEMENT = false;
    static constexpr bool REFS = false;
    static bool Parse(std::string_view text, V& value, ContentContext& context) {
        if (auto parsed = parse::Number<V>(text)) return value = *parsed, true;
        context.Error(fmt::format("'{}' is not a number of this field's kind", text));
        return false;
    }
};

template <>
struct FieldCodec<std::string> {
    static constexpr bool ELEMENT = false;
    static constexpr bool REFS = false;
    // Takes the text whole, without trimming, and cannot fail; empty text is a valid empty string.
    static bool Parse(std::string_view text, std::string& value, ContentContext&) {
        value = std::string(text);
        return true;
    }
};

template <typename V>
    requires NamedEnum<V>
struct FieldCodec<V> {
    static constexpr bool ELEMENT = false;
    static constexpr bool REFS = false;
    static bool Parse(std::string_view text, V& value, ContentContext& context) {
        // The null pointer only selects the overload by its type; it is never dereferenced.
        const auto& table = EngineEnumTable(static_cast<V*>(nullptr));
        if (auto parsed = table.Parse(text)) return value = static_cast<V>(*parsed), true;
        context.Error(fmt::format("'{}' is not one of {}", text, table.Names()));
        return false;
    }
};

template <glm::length_t N, typename S, glm::qualifier Q>
struct FieldCodec<glm::vec<N, S, Q>> {
    static constexpr bool ELEMENT = false;
    static constexpr bool REFS = false;
    static bool Parse(std::string_view text, glm::vec<N, S, Q>& value, ContentContext& context) {
        const auto words = parse::Words(text);
        // Numbers gather in a local, so a failure half way leaves the field untouched: for a vec3,
        // "1 2 x" fails at the third word and neither 1 nor 2 is stored. "1 2" fails on the word
        // count before any number is read.
        glm::vec<N, S, Q> parsed{};
        bool good = words.size() == static_cast<std::size_t>(N);
        for (glm::length_t i = 0; good && i < N; ++i) {
            const auto number = parse::Number<S>(words[i]);
            good = number.has_value();
            if (good) parsed[i] = *number;
        }
        if (good) return value = parsed, true;
        context.Error(fmt::format("'{}' is not {} numbers", text, N));
        return false;
    }
};

template <>
struct FieldCodec<glm::quat> {
    static constexpr bool ELEMENT = false;
    static constexpr bool REFS = false;
    static bool Parse(std::string_view text, glm::quat& value, ContentContext& context) {
        // A rotation is authored as three Euler angles in degrees, not as four quaternion
        // components, so "0 90 0" is accepted and "0 0 0 1" is refused by the vec3 codec, which
        // also reports the error.
        glm::vec3 degrees;
        if (!FieldCodec<glm::vec3>::Parse(text, degrees, context)) return false;
        value = QuatFromEuler(degrees);
        return true;
    }
};

template <>
struct FieldCodec<Color> {
    static constexpr bool ELEMENT = false;
    static constexpr bool REFS = false;
    static bool Parse(std::string_view text, Color& value, ContentContext& context) {
        if (auto parsed = Color::Parse(text)) return value = *parsed, true;
        context.Error(fmt::format("'{}' is not a colour (#RRGGBB, #RRGGBBAA or \"r g b a\")", text));
        return false;
    }
};

template <typename T>
struct FieldCodec<Ref<T>> {
    static constexpr bool ELEMENT = false;
    static constexpr bool REFS = true;
    static bool Parse(std::string_view text, Ref<T>& value, ContentContext& context) {
        text = parse::Trim(text);
        // Cleared before anything is checked, so a malformed reference leaves the field null
        // rather than pointing at its former target. Empty text is the accepted way to write no
        // reference.
        value.Reset();
        if (text.empty()) return true;
        if (text.front() != '@') {
            context.Error(fmt::format("'{}' is not a reference (write @Path or @Path:Type)", text));
            return false;
        }
        // Only the part after '@' is passed on: "@Panel/Buy:Button" is looked up as
        // "Panel/Buy:Button". The result is not inspected here, so returning true means that the
        // text had the form of a reference, not that a target was found.
        detail::RefAccess::Id(value) = context.Reference(text.substr(1), detail::TargetOf<T>::Get());
        return true;
    }
    // Hands over the stored id together with the kind of object it must name. Copying depends on
    // this to point the new field at the copied target.
    static void Visit(Ref<T>& value, RefVisitor& visitor) {
        visitor.Visit(detail::RefAccess::Id(value), detail::TargetOf<T>::Get());
    }
};

template <typename T>
struct FieldCodec<std::shared_ptr<T>> {
    static constexpr bool ELEMENT = false;
    // An asset is not a scene reference: copying the field copies the shared_ptr, so both nodes
    // share one asset and nothing is remapped.
    static constexpr bool REFS = false;
    static bool Parse(std::string_view text, std::shared_ptr<T>& value, ContentContext& context) {
        text = parse::Trim(text);
        // Cleared first, so a failed load leaves null and not the previous asset. Empty text means
        // no asset and is not an error.
        value.reset();
        if (text.empty()) return true;
        // Asked before loading so that an asset type without a loader is reported differently from
        // a path that yields nothing.
        if (!Assets::HasLoader<T>()) {
            context.Error(fmt::format("no loader for the asset '{}'", text));
            return false;
        }
        value = Assets::Load<T>(text);
        if (value) return true;
        context.Error(fmt::format("missing asset '{}'", text));
        return false;
    }
};

template <>
struct FieldCodec<Binding> {
    static constexpr bool ELEMENT = false;
    // The calls in a binding can refer to scene objects, so a copied binding has to be remapped
    // like a Ref.
    static constexpr bool REFS = true;
    static bool Parse(std::string_view text, Binding& value, ContentContext& context) {
        return Binding::Parse(text, value, context);
    }
    static void Visit(Binding& value, RefVisitor& visitor) { value.VisitReferences(visitor); }
};

template <typename E>
struct FieldCodec<std::optional<E>> {
    using Inner = FieldCodec<E>;
    static constexpr bool ELEMENT = Inner::ELEMENT;
    static constexpr bool REFS = Inner::REFS;
    static bool Parse(std::string_view text, std::optional<E>& value, ContentContext& context) {
        value.reset();
        // Blank text means no value, except for strings, where it is itself a value: an
        // optional<int> written as "" becomes empty, while an optional<std::string> holds an empty
        // string.
        if (parse::Trim(text).empty() && !std::is_same_v<E, std::string>) return true;
        // The inner codec writes into a freshly made element, so on failure it is removed again;
        // otherwise the optional would appear set with a default or half-read value.
        if (!Inner::Parse(text, value.emplace(), context)) return value.reset(), false;
        return true;
    }
    // Exists only when the inner codec reads elements, matching the ELEMENT constant above.
    static bool ParseElement(const pugi::xml_node& element, std::optional<E>& value, ContentContext& context)
        requires Inner::ELEMENT
    {
        if (!Inner::ParseElement(element, value.emplace(), context)) return value.reset(), false;
        return true;
    }
    static void Visit(std::optional<E>& value, RefVisitor& visitor)
        requires Inner::REFS
    {
        if (value) Inner::Visit(*value, visitor);
    }
};

/// A list is written as text with ',' between the elements, or as an element with one child for each element
/// (a struct's attributes, or the child's text).
template <typename E>
struct FieldCodec<std::vector<E>> {
    using Inner = FieldCodec<E>;
    // True whatever the element type, since a list of plain values may also be written as children
    // holding text.
    static constexpr bool ELEMENT = true;
    static constexpr bool REFS = Inner::REFS;
    static bool Parse(std::string_view text, std::vector<E>& value, ContentContext& context) {
        const auto parts = parse::Split(text, ',');
        // Sized first: elements are parsed in place and never move afterwards.
        value.assign(parts.size(), E{});
        bool good = true;
        // The codec is called before `good` is consulted, so one bad element does not hide errors
        // in the later ones. With ints, "1,x,3" reports 'x', returns false and leaves 1, 0, 3: the
        // bad element keeps its default and the others keep their positions.
        for (std::size_t i = 0; i < parts.size(); ++i) good = Inner::Parse(parts[i], value[i], context) && good;
        return good;
    }
    static bool ParseElement(const pugi::xml_node& element, std::vector<E>& value, ContentContext& context) {
        // Comments and text between the children are nodes too. Both loops apply the same
        // node_element test, so `i` cannot run past the counted size.
        std::size_t count = 0;
        for (auto child = element.first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element) ++count;
        value.assign(count, E{});
        bool good = true;
        std::size_t i = 0;
        // Errors are reported at the context's current line. Each child sets its own, and the
        // parent's is put back afterwards so that later errors in the parent do not point at the
        // last child.
        const int line = context.Line();
        for (auto child = element.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            context.SetLine(context.LineOf(child));
            // The child's element name is not looked at; only its position counts. An element type
            // that reads elements gets the whole child, any other gets just its text.
            if constexpr (Inner::ELEMENT)
                good = Inner::ParseElement(child, value[i], context) && good;
            else
                good = Inner::Parse(child.text().get(), value[i], context) && good;
            ++i;
        }
        context.SetLine(line);
        return good;
    }
    // Iterates by reference so that a visitor can rewrite ids inside the list itself.
    static void Visit(std::vector<E>& value, RefVisitor& visitor)
        requires Inner::REFS
    {
        for (auto& element : value) Inner::Visit(element, visitor);
    }
};

/// A plain struct with a static Describe, written as a child element whose attributes are its fields.
template <typename V>
    requires(Described<V> && !std::is_base_of_v<Component, V>)
struct FieldCodec<V> {
    static constexpr bool ELEMENT = true;
    // Set for every struct, because its fields become known only when Describe runs, too late for
    // a compile-time constant. A struct without references is simply visited too.
    static constexpr bool REFS = true;
    // Text is refused outright, which also applies to a list of structs: the text "a,b" gives this
    // error once for each of its two parts.
    static bool Parse(std::string_view, V&, ContentContext& context) {
        context.Error("this field is a struct: write it as a child element with attributes");
        return false;
    }
    static bool ParseElement(const pugi::xml_node& element, V& value, ContentContext& context) {
        // The description is fetched while parsing, not while the enclosing type is being
        // described, so a struct may hold a list of its own type without needing its description
        // before it is finished. It is built on first use; plain structs need no ENGINE_REGISTER.
        return detail::ParseFields(TypeInfo::Of<V>(), &value, element, context);
    }
    static void Visit(V& value, RefVisitor& visitor) { detail::VisitFields(TypeInfo::Of<V>(), &value, visitor); }
};

namespace detail {

// Used both to record an operation's argument kind and to choose its conversion, so the two cannot
// disagree.
template <typename A>
constexpr ArgumentKind KindOf() {
    // Has to come before the integral test: bool is an integral type and would otherwise be
    // classed as INT.
    if constexpr (std::is_same_v<A, bool>)
        return ArgumentKind::BOOL;
    else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>)
        return ArgumentKind::INT;
    else if constexpr (std::is_floating_point_v<A>)
        return ArgumentKind::FLOAT;
    else if constexpr (std::is_same_v<A, std::string>)
        return ArgumentKind::TEXT;
    else if constexpr (std::is_same_v<A, Node*>)
        return ArgumentKind::NODE;
    else
        static_assert(sizeof(A) == 0, "an operation takes bool, int, float, std::string or Node*");
}

std::optional<bool> ArgumentAsBool(const Argument& argument);
std::optional<long long> ArgumentAsInt(const Argument& argument);
std::optional<float> ArgumentAsFloat(const Argument& argument);
std::optional<std::string> ArgumentAsText(const Argument& argument);
// An empty optional and a null Node* are different results: the first refuses the call, the second
// is passed on to the operation.
std::optional<Node*> ArgumentAsNode(const Argument& argument);

// The integer and float helpers return one wide type each, so their results are cast to A, which
// may be a short, an enumeration or a double. The other helpers already return the optional that
// is needed.
template <typename A>
std::optional<A> ConvertArgument(const Argument& argument) {
    constexpr ArgumentKind kind = KindOf<A>();
    if constexpr (kind == ArgumentKind::BOOL)
        return ArgumentAsBool(argument);
    else if constexpr (kind == ArgumentKind::INT) {
        if (auto value = ArgumentAsInt(argument)) return static_cast<A>(*value);
        return std::nullopt;
    } else if constexpr (kind == ArgumentKind::FLOAT) {
        if (auto value = ArgumentAsFloat(argument)) return static_cast<A>(*value);
        return std::nullopt;
    } else if constexpr (kind == ArgumentKind::TEXT)
        return ArgumentAsText(argument);
    else
        return ArgumentAsNode(argument);
}

/// Lets a base's entries work on the derived object.
template <typename T, typename B>
FieldInfo Rebase(FieldInfo field) {
    // The object arrives as a void* that is really a T*. It must become a T* before it becomes a
    // B*, because with several bases B may start at an offset: if B lies 16 bytes into T, an
    // object at 0x1000 has its B at 0x1010. For deeper bases the wrappers nest, each making one
    // step.
    auto base = [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); };
    auto constBase = [](const void* object) -> const void* {
        return static_cast<const B*>(static_cast<const T*>(object));
    };
    // Each function is wrapped only if it is present. Field leaves parseElement and
    // visitReferences empty for kinds that lack them, and wrapping an empty function would make it
    // look available and then throw std::bad_function_call when called.
    if (field.parseText)
        field.parseText = [inner = std::move(field.parseText), base](void* o, std::string_view t, ContentContext& c) {
            return inner(base(o), t, c);
        };
    if (field.parseElement)
        field.parseElement = [inner = std::move(field.parseElement), base](
                                 void* o, const pugi::xml_node& e, ContentContext& c) { return inner(base(o), e, c); };
    // The only entry that takes two objects, so both source and destination are shifted to their B
    // parts.
    if (field.copy)
        field.copy = [inner = std::move(field.copy), base, constBase](void* to, const void* from, RefVisitor& r) {
            inner(base(to), constBase(from), r);
        };
    if (field.visitReferences)
        field.visitReferences = [inner = std::move(field.visitReferences), base](void* o, RefVisitor& v) {
            inner(base(o), v);
        };
    if (field.set) field.set = [inner = std::move(field.set), base](void* o, const void* v) { inner(base(o), v); };
    if (field.get)
        field.get = [inner = std::move(field.get), constBase](const void* o, void* v) { inner(constBase(o), v); };
    return field;
}

template <typename T, typename B>
OperationInfo Rebase(OperationInfo operation) {
    // Needs no test for emptiness, since Operation always fills in `call`. The inner result is
    // passed through, so a refused argument is still seen by the caller.
    operation.call = [inner = std::move(operation.call)](void* o, const Argument& a) {
        return inner(static_cast<B*>(static_cast<T*>(o)), a);
    };
    return operation;
}

FieldInfo& AddField(TypeInfo& info, FieldInfo field);
void AddOperation(TypeInfo& info, OperationInfo operation);

template <typename T>
TypeInfo MakeTypeInfo() {
    TypeInfo made(typeid(T));
    // The type itself goes in before Describe runs, because Base appends the base classes after
    // it.
    made.lineage.push_back(typeid(T));
    if constexpr (Described<T>) {
        Description<T> description(made);
        T::Describe(description);
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        // Gives the exact void* that the field and operation functions cast back to T*. Passing a
        // Component* as void* directly would be wrong whenever the Component part does not start
        // at the same address as T.
        made.self = [](Component* component) -> void* { return static_cast<T*>(component); };
        // An abstract component, or one without a default constructor, can still be described and
        // serve as a base; it just gets no `create`.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            made.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
    return made;
}

template <typename T>
TypeInfo& DescribedType() {
    // Built once, on first use, and kept until the program ends, so references to it stay valid.
    // Registration, Of and the struct codec all share this one description.
    static TypeInfo info = MakeTypeInfo<T>();
    // A second static makes Remember run once, however often this function is called, and only
    // after `info` is complete; the comma expression supplies the value to initialise it.
    static const bool remembered = (TypeInfo::Remember(info), true);
    (void)remembered;
    return info;
}

template <typename T>
bool RegisterType(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered by name");
    return TypeInfo::Register(DescribedType<T>(), name);
}

/// "brindlemoor::DialogLives" is registered as "DialogLives".
constexpr std::string_view LastName(std::string_view written) {
    // Searching from the end finds the second colon of the last "::". In
    // "brindlemoor::DialogLives" that is index 12, so the name starts at 13; a name without a
    // colon is returned whole.
    const auto colon = written.rfind(':');
    return colon == std::string_view::npos ? written : written.substr(colon + 1);
}

} // namespace detail

template <typename T>
const TypeInfo& TypeInfo::Of() {
    // const and volatile are stripped so that Of<const T> and Of<T> give the same description.
    return detail::DescribedType<std::remove_cv_t<T>>();
}

template <typename T>
template <typename B>
void Description<T>::Base() {
    // Naming the type itself would make its Describe call itself without end, so that is refused
    // at compile time along with unrelated types.
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B> takes a base class of the type");
    // The base is described afresh into a local whose entries are then moved out, so the base
    // needs no registration and its own shared description is left untouched.
    TypeInfo base(typeid(B));
    base.lineage.push_back(typeid(B));
    if constexpr (Described<B>) {
        Description<B> description(base);
        B::Describe(description);
    }
    // Entries are added at the moment of the call, so Base has to come first in Describe for the
    // base's fields to precede the type's own.
    for (auto& field : base.fields) detail::AddField(info, detail::Rebase<T, B>(std::move(field)));
    for (auto& operation : base.operations) detail::AddOperation(info, detail::Rebase<T, B>(std::move(operation)));
    // The base's lineage already holds its own bases, so for T deriving from B deriving from C the
    // result is T, B, C.
    info.lineage.insert(info.lineage.end(), base.lineage.begin(), base.lineage.end());
}

template <typename T>
template <typename M>
FieldInfo& Description<T>::Field(std::string_view name, M T::* member) {
    using Codec = FieldCodec<M>;
    // The functions stored below capture only the member pointer and receive the object as void*,
    // which must be the address of a T; Rebase sees to that for derived types.
    FieldInfo field;
    field.name = std::string(name);
    field.valueType = typeid(M);
    field.hasReferences = Codec::REFS;
    field.parseText = [member](void* object, std::string_view text, ContentContext& context) {
        return Codec::Parse(text, static_cast<T*>(object)->*member, context);
    };
    if constexpr (Codec::ELEMENT)
        field.parseElement = [member](void* object, const pugi::xml_node& element, ContentContext& context) {
            return Codec::ParseElement(element, static_cast<T*>(object)->*member, context);
        };
    field.copy = [member](void* to, const void* from, [[maybe_unused]] RefVisitor& remap) {
        auto& value = static_cast<T*>(to)->*member;
        // Assign first, then remap in place: the visitor changes the copy and the source stays as
        // it was.
        value = static_cast<const T*>(from)->*member;
        if constexpr (Codec::REFS) Codec::Visit(value, remap);
    };
    if constexpr (Codec::REFS)
        field.visitReferences = [member](void* object, RefVisitor& visitor) {
            Codec::Visit(static_cast<T*>(object)->*member, visitor);
        };
    // Neither `set` nor `get` checks the type behind the void*. The caller must pass a pointer to
    // exactly the type recorded in valueType.
    field.set = [member](void* object, const void* value) {
        static_cast<T*>(object)->*member = *static_cast<const M*>(value);
    };
    field.get = [member](const void* object, void* value) {
        *static_cast<M*>(value) = static_cast<const T*>(object)->*member;
    };
    return detail::AddField(info, std::move(field));
}

template <typename T>
template <typename M>
void Description<T>::NodeAttribute(std::string_view name, M T::* member) {
    // The entry remains an ordinary field; the flag is added through the reference that Field
    // returns.
    Field(name, member).nodeAttribute = true;
}

template <typename T>
template <typename G, typename S>
FieldInfo& Description<T>::Property(std::string_view name, G (T::*getter)() const, void (T::*setter)(S)) {
    using Value = std::remove_cvref_t<G>;
    // Compared without const and references, so a getter returning const std::string& goes with a
    // setter taking std::string.
    static_assert(std::is_same_v<Value, std::remove_cvref_t<S>>, "getter and setter of a property take one type");
    using Codec = FieldCodec<Value>;
    FieldInfo field;
    field.name = std::string(name);
    field.valueType = typeid(Value);
    field.hasReferences = Codec::REFS;
    field.parseText = [getter, setter](void* object, std::string_view text, ContentContext& context) {
        auto* self = static_cast<T*>(object);
        // Starts from the current value, so whatever the codec does not write is kept, and Value
        // needs no default constructor here. The setter runs only after a successful parse.
        Value value = (self->*getter)();
        if (!Codec::Parse(text, value, context)) return false;
        (self->*setter)(std::move(value));
        return true;
    };
    if constexpr (Codec::ELEMENT)
        field.parseElement = [getter, setter](void* object, const pugi::xml_node& element, ContentContext& context) {
            auto* self = static_cast<T*>(object);
            Value value = (self->*getter)();
            if (!Codec::ParseElement(element, value, context)) return false;
            (self->*setter)(std::move(value));
            return true;
        };
    field.copy = [getter, setter](void* to, const void* from, [[maybe_unused]] RefVisitor& remap) {
        Value value = (static_cast<const T*>(from)->*getter)();
        // Remapped before the setter is called, so the new object never receives a reference to
        // the original's target. Done afterwards, it would change only this local.
        if constexpr (Codec::REFS) Codec::Visit(value, remap);
        (static_cast<T*>(to)->*setter)(std::move(value));
    };
    if constexpr (Codec::REFS)
        field.visitReferences = [getter, setter](void* object, RefVisitor& visitor) {
            // The visitor works on a local value, so it has to be written back. The setter
            // therefore runs on every visit, even when no id changed, and any side effects it has
            // occur then too.
            auto* self = static_cast<T*>(object);
            Value value = (self->*getter)();
            Codec::Visit(value, visitor);
            (self->*setter)(std::move(value));
        };
    field.set = [setter](void* object, const void* value) {
        (static_cast<T*>(object)->*setter)(*static_cast<const Value*>(value));
    };
    field.get = [getter](const void* object, void* value) {
        *static_cast<Value*>(value) = (static_cast<const T*>(object)->*getter)();
    };
    return detail::AddField(info, std::move(field));
}

template <typename T>
template <typename... A>
void Description<T>::Operation(std::string_view name, void (T::*method)(A...)) {
    static_assert(sizeof...(A) <= 1, "an operation takes at most one argument");
    OperationInfo operation;
    operation.name = std::string(name);
    // Without a parameter, any argument supplied by data is ignored and the call always succeeds.
    if constexpr (sizeof...(A) == 0) {
        operation.call = [method](void* object, const Argument&) {
            (static_cast<T*>(object)->*method)();
            return true;
        };
    } else {
        using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
        // The kind is taken after removing const and references, so a method taking const
        // std::string& counts as TEXT.
        operation.argument = detail::KindOf<Arg>();
        operation.call = [method](void* object, const Argument& argument) {
            auto value = detail::ConvertArgument<Arg>(argument);
            // An argument that cannot be converted means the method is not called. The returned
            // bool says whether the argument fitted, not how the operation went.
            if (!value) return false;
            (static_cast<T*>(object)->*method)(*value);
            return true;
        };
    }
    detail::AddOperation(info, std::move(operation));
}

} // namespace engine

// Two steps are needed because ## joins its operands unexpanded: used directly it would produce
// engineRegistered__COUNTER__. The outer macro expands the counter first, giving names such as
// engineRegistered0, so several registrations can share one .cpp.
#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)

/// Registers a component under a name of its own, in its .cpp.
#define ENGINE_REGISTER_AS(Type, Name)                                                                   \
    namespace {                                                                                          \
    [[maybe_unused]] const bool ENGINE_CONCAT(engineRegistered,                                          \
                                              __COUNTER__) = ::engine::detail::RegisterType<Type>(Name); \
    }

/// Registers a component under its class name (without namespaces), in its .cpp.
#define ENGINE_REGISTER(Type) ENGINE_REGISTER_AS(Type, ::engine::detail::LastName(#Type))

/// Names the values of an enumeration, in the enumeration's namespace (after its class, for a nested one), so
/// that content may write a value by name or by number: ENGINE_ENUM(DialogState, OPEN, OPENING, CLOSED, CLOSING).
#define ENGINE_ENUM(Type, ...)                                                               \
    [[maybe_unused]] inline const ::engine::EnumTable& EngineEnumTable(Type*) {              \
        using enum Type;                                                                     \
        static constexpr Type values[] = {__VA_ARGS__};                                      \
        static const ::engine::EnumTable table(#__VA_ARGS__, std::span<const Type>(values)); \
        return table;                                                                        \
    }
