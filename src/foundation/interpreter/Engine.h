// Parses expression texts into expressions, with the functions they may call.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/interpreter/Expression.h"
#include "foundation/interpreter/Function.h"
#include "foundation/interpreter/Functions.h"

namespace Calcwright::Interpreter {

/// The game makes one engine per level and registers its own functions on it. Operators bind as usual: `*` `/`
/// `%` before `+` `-`, before the comparisons, before `=` `<>`, before `AND`, before `OR`; equal ranks group to
/// the left; parentheses group first. "true" and "false" are reserved in any case; "AND" and "OR" only in
/// capitals. Other names are functions when a parenthesis follows, and variables otherwise.
///
/// Every fault of a text is an error with a message, raised by the parse or, for values of the wrong kind, by
/// the evaluation. Nothing is logged.
class Engine {
public:
    /// Calls and parentheses nest at most this deep, and the tree grows no deeper, so that neither parsing nor
    /// evaluating can run out of stack.
    static constexpr int MAX_NESTING = 256;

    /// An engine with the built-in functions; `TODAY` reads the clock given, by default the local time on the
    /// engine's clock.
    explicit Engine(Today::Clock clock = LocalClock);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Adds a function after those already known. Names are matched ignoring case; a text that calls a name
    /// two functions share fails to parse.
    void Register(std::shared_ptr<const Function> function);

    /// Parses at once.
    std::shared_ptr<ExpressionParsed> Parse(std::string_view text) const;

    /// Parses at first use, with the functions known then.
    std::shared_ptr<ExpressionParseOnDemand> ParseOnDemand(std::string text) const;

    /// The parse itself: the root of the tree, with the variables met added to `variables`.
    ConstructPtr ParseToConstruct(std::string_view text, VariableList& variables) const;

    /// The engine's clock now, in the device's time zone, in ticks from year 1.
    static std::int64_t LocalClock();

private:
    using FunctionList = std::vector<std::shared_ptr<const Function>>;

    // Shared with the expressions parsed on demand, which may outlive the engine.
    std::shared_ptr<FunctionList> functions;
};

} // namespace Calcwright::Interpreter
