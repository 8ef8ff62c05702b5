// Calls that data makes by name: `onClick="DialogLives.OnBuyClick"`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {

/// A list of calls, separated by ';': "Type.Operation", "Type.Operation(argument)" or "@Path:Type.Operation".
/// A call finds the nearest component of its type (subclasses match) on the binding's own node or its parents,
/// at the moment it is invoked; a call with a path goes to that node's component instead. Type, operation and
/// argument are checked when the binding is read, so a content check finds every misspelling.
class Binding {
public:
    struct Call {
        const TypeInfo* type = nullptr;
        const OperationInfo* operation = nullptr;
        Argument argument;
        bool targeted = false; // written with a path
        Ref<Node> target;
    };

    Binding() = default;

    /// Reads a binding in code: paths are relative to the root of `owner`. A bad text is logged and leaves the
    /// binding empty.
    bool Set(std::string_view text, Node& owner);
    /// Reads a binding from content.
    static bool Parse(std::string_view text, Binding& binding, ContentContext& context);

    /// Makes every call in order; a call whose component is not found (or whose operation throws) is logged and
    /// the rest still run. False when any call failed.
    bool Invoke() const;

    bool Empty() const { return calls.empty(); }
    const std::vector<Call>& Calls() const { return calls; }
    /// The node from which calls search upwards.
    Node* Owner() const;

    /// The references of the binding, for loading and copying.
    void VisitReferences(RefVisitor& visitor);

private:
    std::vector<Call> calls;
    Ref<Node> owner;
};

} // namespace engine
