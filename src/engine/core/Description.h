// A component describes itself once: its authored fields and the operations that data may call by name.
// Loading, copying, animating and checking content all read that description.
//
//     void DialogLives::Describe(engine::Description<DialogLives>& type) {
//         type.Base<DialogBase>();                         // the base's fields and operations come first
//         type.Field("countdown", &DialogLives::countdown);
//         type.Operation("OnBuyClick", &DialogLives::OnBuyClick);
//     }
//     ENGINE_REGISTER(DialogLives);                        // in the .cpp; the registered name is "DialogLives"
//     ENGINE_REGISTER_AS(Trace, "Harrowfen.Utils.Trace");  // a name of its own
//
// Field types: bool, integers, float, double, std::string, glm vectors and quaternion (XML "x y z"), Color,
// enums registered with ENGINE_ENUM, Ref<Node> and Ref<T> of any component (XML "@Path/From/Template/Root",
// "@." for the root, "@Path:Type" to pick a component), std::shared_ptr assets (sprites, clips, fonts... by
// resource path), engine::Binding (a list of calls "Type.Operation" or "Type.Operation(argument)"),
// std::optional and std::vector of any of these, and plain structs that have a static Describe of their own.
// Copying a subtree copies exactly the described fields; references into the copied subtree are remapped to the
// copies, references outside it are kept.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/TypeInfo.h"

namespace engine {

class Component;

template <typename T>
class Description {
public:
    explicit Description(TypeInfo& info) : info(info) {}

    /// Includes a base class's description (its own `Describe`) ahead of this type's entries.
    template <typename B>
    void Base();

    /// An authored field, read from content, copied with its node, checked by the content test.
    template <typename M>
    FieldInfo& Field(std::string_view name, M T::* member);

    /// A field that content may also write on the component's node element, as interface nodes do with
    /// `<Node name="Buy" anchor="0.5 0">`; the node's own attributes (name, position...) keep their meaning.
    template <typename M>
    void NodeAttribute(std::string_view name, M T::* member);

    /// A value reached through a getter and a setter, so a clip can animate it and content can set it.
    template <typename G, typename S>
    FieldInfo& Property(std::string_view name, G (T::*getter)() const, void (T::*setter)(S));

    /// An operation that data may call by name: a control binding, a clip event, a message.
    /// Allowed signatures: void(), void(bool), void(int), void(float), void(std::string), void(Node*)
    /// (integers and enums count as int, float and double as float).
    template <typename... A>
    void Operation(std::string_view name, void (T::*method)(A...));

private:
    TypeInfo& info;
};

} // namespace engine

#include "engine/core/DescriptionImpl.h"
