/*
 * Turns binding text into calls whose type, operation and argument are settled at once, then runs
 * them later by searching the scene. Parse takes its errors and paths through a ContentContext;
 * Set supplies one that logs and resolves paths from the owner's root. Invoke looks for the
 * component anew each time, starting at the owner or at the call's target, so a parsed call holds
 * a node reference but no component pointer.
 */
#include "engine/core/Binding.h"

#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// An empty result means that the text does not fit the kind. Missing text gives a value kind its
// zero, so an INT operation written without brackets gets 0; NONE and NODE accept nothing but
// missing text.
std::optional<Argument> ParseArgument(ArgumentKind kind, std::string_view text) {
    text = parse::Trim(text);
    switch (kind) {
        case ArgumentKind::NONE: return text.empty() ? std::optional<Argument>(std::monostate{}) : std::nullopt;
        case ArgumentKind::BOOL:
            if (text.empty()) return Argument(false);
            if (auto value = parse::Bool(text)) return Argument(*value);
            return std::nullopt;
        case ArgumentKind::INT:
            if (text.empty()) return Argument(0);
            if (auto value = parse::Number<int>(text)) return Argument(*value);
            return std::nullopt;
        case ArgumentKind::FLOAT:
            if (text.empty()) return Argument(0.0f);
            if (auto value = parse::Number<float>(text)) return Argument(*value);
            return std::nullopt;
        case ArgumentKind::TEXT:
            // The length check keeps a lone quote from counting as both ends. Trimming came first,
            // so spaces inside the quotes survive.
            if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') && text.back() == text.front())
                text = text.substr(1, text.size() - 2);
            return Argument(std::string(text));
        case ArgumentKind::NODE: return text.empty() ? std::optional<Argument>(std::monostate{}) : std::nullopt;
    }
    return std::nullopt;
}

// Indexed by the value of ArgumentKind, so the order here must follow that enum.
constexpr std::string_view KIND_NAMES[] = {"no argument", "true or false", "an integer",
                                           "a number",    "a text",        "a node (from code only)"};

// Reads a binding in code, where paths are resolved at once from the owner's root.
class CodeContext final : public ContentContext {
public:
    CodeContext(std::string_view text, Node& owner) : text(text), owner(owner) {}
    void Error(std::string_view message) override { LogError("Binding '{}': {}", text, message); }
    ObjectId Reference(std::string_view path, const RefTarget&) override {
        Node* root = owner.Root();
        Node* node = path == "." ? root : root->FindChild(path);
        if (!node) Error(fmt::format("no node '{}'", path));
        return node ? node->Id() : ObjectId{};
    }
    Node* CurrentNode() override { return &owner; }
    int Line() const override { return 0; }
    void SetLine(int) override {}
    int LineOf(const pugi::xml_node&) const override { return 0; }

private:
    std::string_view text;
    Node& owner;
};

} // namespace

// A bad part is reported and skipped, so one pass finds the faults of later parts too. Good calls
// stay in the binding even when the result is false.
bool Binding::Parse(std::string_view text, Binding& binding, ContentContext& context) {
    binding.calls.clear();
    binding.owner = context.CurrentNode();
    bool good = true;
    for (auto part : parse::Split(text, ';')) {
        if (part.empty()) continue;
        Call call;
        std::string_view path;
        // The first colon ends the path, so a path cannot contain one but an argument can:
        // '@Menu:Label.Show(a:b)' gives the path 'Menu' and leaves 'Label.Show(a:b)'.
        if (part.front() == '@') {
            const auto colon = part.find(':');
            if (colon == std::string_view::npos) {
                context.Error(fmt::format("'{}' needs a type after the path: @Path:Type.Operation", part));
                good = false;
                continue;
            }
            path = part.substr(1, colon - 1);
            part = part.substr(colon + 1);
        }
        std::string_view argument;
        bool hasArgument = false;
        // For 'Door.Open(3)' open is 9 and the size 12, so the argument is the 1 character at 10.
        // Cutting it off here also keeps the dot of an argument such as 0.5 out of the search
        // below.
        if (const auto open = part.find('('); open != std::string_view::npos) {
            if (part.back() != ')') {
                context.Error(fmt::format("'{}' does not close its argument", part));
                good = false;
                continue;
            }
            argument = part.substr(open + 1, part.size() - open - 2);
            hasArgument = true;
            part = parse::Trim(part.substr(0, open));
        }
        const auto dot = part.rfind('.');
        if (dot == std::string_view::npos) {
            context.Error(fmt::format("'{}' is not Type.Operation", part));
            good = false;
            continue;
        }
        const auto typeName = part.substr(0, dot);
        const auto operationName = part.substr(dot + 1);
        call.type = TypeInfo::Find(typeName);
        if (!call.type) {
            context.Error(fmt::format("unknown component '{}'", typeName));
            good = false;
            continue;
        }
        call.operation = call.type->FindOperation(operationName);
        if (!call.operation) {
            context.Error(fmt::format("{} has no operation '{}'", typeName, operationName));
            good = false;
            continue;
        }
        auto parsed = ParseArgument(call.operation->argument, argument);
        // A NODE operation refuses even empty brackets, which ParseArgument alone would let
        // through.
        if (!parsed || (hasArgument && call.operation->argument == ArgumentKind::NODE)) {
            context.Error(fmt::format("{}.{} takes {}, not '{}'", typeName, operationName,
                                      KIND_NAMES[static_cast<int>(call.operation->argument)], argument));
            good = false;
            continue;
        }
        call.argument = std::move(*parsed);
        if (!path.empty()) {
            call.targeted = true;
            detail::RefAccess::Id(call.target) = context.Reference(path, detail::TargetOf<Node>::Get());
        }
        binding.calls.push_back(std::move(call));
    }
    return good;
}

bool Binding::Set(std::string_view text, Node& node) {
    CodeContext context(text, node);
    if (Parse(text, *this, context)) return true;
    // Drops the good calls that Parse kept, so that a half-read binding does not run; the owner
    // stays set.
    calls.clear();
    return false;
}

bool Binding::Invoke() const {
    bool good = true;
    for (const auto& call : calls) {
        // A targeted call looks at one node; the others climb from the owner through the parents
        // until a match. A start that is gone is null, which skips the loop and ends in the log
        // line below.
        Node* start = call.targeted ? call.target.Get() : owner.Get();
        Component* found = nullptr;
        for (Node* node = start; node && !found; node = call.targeted ? nullptr : node->Parent())
            for (const auto& component : node->Components())
                if (!component->IsDestroyed() && component->Type() && component->Type()->IsA(*call.type)) {
                    found = component.get();
                    break;
                }
        if (!found) {
            LogError("{}.{}: no such component {} '{}'", call.type->Name(), call.operation->name,
                     call.targeted ? "on" : "on or above", start ? start->Name() : std::string("(gone)"));
            good = false;
            continue;
        }
        try {
            // Self is asked of the type named in the binding, not of the found subclass, because
            // that is where the operation was looked up.
            call.operation->call(call.type->Self(*found), call.argument);
        } catch (const std::exception& error) {
            LogError("{}.{} failed: {}", call.type->Name(), call.operation->name, error.what());
            good = false;
        }
    }
    return good;
}

Node* Binding::Owner() const {
    return owner.Get();
}

// The owner counts as a reference too, since untargeted searches start there. Calls without a path
// have no target to visit.
void Binding::VisitReferences(RefVisitor& visitor) {
    const auto& node = detail::TargetOf<Node>::Get();
    visitor.Visit(detail::RefAccess::Id(owner), node);
    for (auto& call : calls)
        if (call.targeted) visitor.Visit(detail::RefAccess::Id(call.target), node);
}

} // namespace engine
