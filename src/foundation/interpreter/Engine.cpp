/*
 * Turns expression text into a tree of constructs and keeps the functions that an expression may
 * call. Tokens become values, operators and parentheses; these form a chain of operations in
 * reading order, each operation gets a precedence that includes its parentheses, and the chain is
 * folded into a tree from the highest precedence down. Arguments of a call go through the same
 * steps recursively. Depth is tracked throughout, so that too deep a nesting ends in an error.
 * Expressions parsed on demand share the engine's function list.
 */
#include "foundation/interpreter/Engine.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/system/Device.h"
#include "foundation/interpreter/Boolean.h"
#include "foundation/interpreter/DateTime.h"
#include "foundation/interpreter/FunctionOperation.h"
#include "foundation/interpreter/Number.h"
#include "foundation/interpreter/Operation.h"
#include "foundation/interpreter/Operators.h"
#include "foundation/interpreter/PeekableEnumerator.h"
#include "foundation/interpreter/Text.h"
#include "foundation/interpreter/Tokenizer.h"

namespace Calcwright::Interpreter {

namespace {

using FunctionList = std::vector<std::shared_ptr<const Function>>;

InvalidOperationError TooDeep() {
    return InvalidOperationError(fmt::format("Expression nests deeper than {} levels", Engine::MAX_NESTING));
}

// The parser's view of a token: a value, an operator or a parenthesis.
struct ParseToken {
    enum class Kind { CONSTRUCT, OPERATOR, LEFT_PARENTHESIS, RIGHT_PARENTHESIS };

    Kind kind;
    // Set for a CONSTRUCT, as `ranked` is for an OPERATOR; `Text` follows the pointer that belongs
    // to the kind without checking it.
    ConstructPtr construct;
    int depth = 0; // how deep the construct's tree is
    const RankedOperator* ranked = nullptr;

    std::string Text() const {
        switch (kind) {
            case Kind::CONSTRUCT: return construct->ToString();
            case Kind::OPERATOR: return ranked->operator_->Token();
            case Kind::LEFT_PARENTHESIS: return "(";
            case Kind::RIGHT_PARENTHESIS: return ")";
        }
        return {};
    }
};

// One operation of the chain, with its neighbours while it is still in the chain.
struct Link {
    std::shared_ptr<Operation> operation;
    // Depths of the trees on either side; they grow as neighbouring operations are folded in.
    int leftDepth;
    int rightDepth;
    // Positions in the chain's vector, not pointers; -1 marks either end.
    int previous;
    int next;
};

class Parser {
public:
    // Keeps references, so both lists must outlive the parser. Arguments use the same variable
    // list, which makes a name inside a call the same variable as outside it.
    Parser(const FunctionList& functions, VariableList& variables) : functions(functions), variables(variables) {}

    // The root of the tokens' tree and its depth.
    std::pair<ConstructPtr, int> Parse(std::span<const Token> tokens, int nesting) {
        // Checked on entry, before the tokens are read, so nested argument lists cannot recurse
        // without bound.
        if (nesting > Engine::MAX_NESTING) throw TooDeep();
        std::vector<ParseToken> parsed;
        PeekableEnumerator<Token> reader(tokens);
        while (reader.MoveNext()) parsed.push_back(Convert(tokens, reader, nesting));

        if (parsed.empty()) throw InvalidOperationError("Expression is empty");
        if (parsed.size() == 1 && parsed.front().kind == ParseToken::Kind::CONSTRUCT)
            return {parsed.front().construct, parsed.front().depth};

        // The order matters: the precedences are written into links that the chain must already
        // hold.
        std::vector<Link> chain;
        const ParseToken* lone = BuildChain(parsed, chain);
        SetPrecedences(parsed, chain);
        // `lone` is set here: text without any value, such as "()", has been refused by now.
        if (chain.empty()) return {lone->construct, lone->depth}; // a value in parentheses
        return BuildTree(chain);
    }

private:
    ParseToken Convert(std::span<const Token> tokens, PeekableEnumerator<Token>& reader, int nesting) {
        const Token& token = reader.Current();
        switch (token.Type()) {
            case TokenType::NUMBER: return Value(Number::Parse(token.Value()));
            case TokenType::IDENTIFIER:
                // Operators spelled as words are found first, so such a word cannot name a
                // variable or a function.
                if (const auto* ranked = FindOperator(token.Value()))
                    return {ParseToken::Kind::OPERATOR, {}, 0, ranked};
                return Identifier(tokens, reader, nesting);
            case TokenType::LEFT_PARENTHESIS: return {ParseToken::Kind::LEFT_PARENTHESIS};
            case TokenType::RIGHT_PARENTHESIS: return {ParseToken::Kind::RIGHT_PARENTHESIS};
            case TokenType::TEXT: return Value(std::make_shared<Text>(token.Value()));
            case TokenType::DATE_TIME: return Value(DateTime::Parse(token.Value()));
            case TokenType::OTHER:
                if (const auto* ranked = FindOperator(token.Value()))
                    return {ParseToken::Kind::OPERATOR, {}, 0, ranked};
                throw InvalidOperationError(token.Value() + " in an unknown operation");
            case TokenType::COMMA: throw NotImplementedError("A comma stands outside an argument list");
            // Leaves the switch and ends in the error below.
            case TokenType::WHITESPACE: break;
        }
        throw NotImplementedError("A token of an unknown type");
    }

    static ParseToken Value(ConstructPtr construct, int depth = 0) {
        return {ParseToken::Kind::CONSTRUCT, std::move(construct), depth};
    }

    // Operators are named exactly, case included.
    static const RankedOperator* FindOperator(std::string_view text) {
        for (const RankedOperator& ranked : OperatorTable())
            if (ranked.operator_->Token() == text) return &ranked;
        return nullptr;
    }

    // Reserved words win over calls, and calls over variables.
    ParseToken Identifier(std::span<const Token> tokens, PeekableEnumerator<Token>& reader, int nesting) {
        const std::string& name = reader.Current().Value();
        if (NamesEqual(name, "true")) return Value(Boolean::Of(true));
        if (NamesEqual(name, "false")) return Value(Boolean::Of(false));
        if (reader.CanPeek() && reader.Peek().Type() == TokenType::LEFT_PARENTHESIS)
            return Call(name, tokens, reader, nesting);

        // One variable stands for all uses of a name and keeps the spelling met first. The
        // caller's list may already hold it, and then that one is used.
        for (const auto& variable : variables)
            if (NamesEqual(variable->Name(), name)) return Value(variable);
        variables.push_back(std::make_shared<Variable>(name));
        return Value(variables.back());
    }

    // The argument tokens are parsed where they stand, as complete expressions of their own.
    ParseToken Call(const std::string& name, std::span<const Token> tokens, PeekableEnumerator<Token>& reader,
                    int nesting) {
        std::shared_ptr<const Function> function;
        // Searches on after a match, because registering does not refuse a name already taken; the
        // clash shows when an expression calls it.
        for (const auto& candidate : functions) {
            if (!NamesEqual(candidate->Name(), name)) continue;
            if (function) throw InvalidOperationError(fmt::format("Function '{}' is defined more than once", name));
            function = candidate;
        }
        if (!function) throw InvalidOperationError(fmt::format("Function '{}' is undefined", name));

        reader.MoveNext(); // the parenthesis that made the name a call
        std::vector<ConstructPtr> arguments;
        int depth = 0;
        if (reader.CanPeek() && reader.Peek().Type() == TokenType::RIGHT_PARENTHESIS) {
            reader.MoveNext();
            return Value(std::make_shared<FunctionOperation>(function, std::move(arguments)), 1);
        }
        for (;;) {
            // The index of the first token of the argument, since the name and parenthesis or the
            // last terminator have been read.
            const std::size_t start = reader.Position();
            std::size_t length = 0;
            std::optional<TokenType> terminator;
            // Counts parentheses opened inside the argument, so their commas do not end it: in
            // Max(Min(1,2),3) the first argument is the whole of Min(1,2).
            int level = 0;
            while (reader.MoveNext()) {
                const Token& token = reader.Current();
                const TokenType type = token.Type();
                if (level == 0 && (type == TokenType::COMMA || type == TokenType::RIGHT_PARENTHESIS)) {
                    terminator = type;
                    break;
                }
                if (type == TokenType::LEFT_PARENTHESIS) ++level;
                if (type == TokenType::RIGHT_PARENTHESIS) --level;
                ++length;
            }
            // Comes before the check for a terminator, so both "Sum(1,)" and an unfinished
            // "Sum(1," report an empty argument.
            if (length == 0) throw InvalidOperationError(fmt::format("{} has an empty argument", name));
            if (!terminator)
                throw InvalidOperationError(
                    fmt::format("{} is missing a terminating argument character; ',' or ')'", name));
            auto [construct, argumentDepth] = Parse(tokens.subspan(start, length), nesting + 1);
            arguments.push_back(std::move(construct));
            depth = std::max(depth, argumentDepth);
            if (*terminator == TokenType::RIGHT_PARENTHESIS) break;
        }
        // The call is one level above its deepest argument.
        if (depth + 1 > Engine::MAX_NESTING) throw TooDeep();
        return Value(std::make_shared<FunctionOperation>(function, std::move(arguments)), depth + 1);
    }

    // Values and operators must alternate. Neighbouring operations share the value between them. Gives the
    // first value, which stands alone when there is no operation.
    static const ParseToken* BuildChain(const std::vector<ParseToken>& parsed, std::vector<Link>& chain) {
        bool lastWasValue = false;
        const ParseToken* first = nullptr;
        // The operation being filled. A value closes it as the right side and at once opens the
        // next as the left: 1+2*3 gives the links 1+2 and 2*3, which share the 2. Parentheses are
        // passed over here.
        auto filling = std::make_shared<Operation>();
        // -1 until the first value has been read, which has no operation to its left to close.
        int leftDepth = -1;
        for (const ParseToken& token : parsed) {
            if (token.kind == ParseToken::Kind::CONSTRUCT) {
                if (lastWasValue) throw InvalidOperationError("Expecting operation not a value; " + token.Text());
                lastWasValue = true;
                if (!first) first = &token;
                if (leftDepth >= 0) {
                    filling->SetRightValue(token.construct);
                    const int index = static_cast<int>(chain.size());
                    // Assumes that another link follows; the last one is corrected after the loop.
                    chain.push_back({std::move(filling), leftDepth, token.depth, index - 1, index + 1});
                    filling = std::make_shared<Operation>();
                }
                filling->SetLeftValue(token.construct);
                leftDepth = token.depth;
            } else if (token.kind == ParseToken::Kind::OPERATOR) {
                if (!lastWasValue) throw InvalidOperationError("Expecting value not an operation; " + token.Text());
                lastWasValue = false;
                // An operator at the end of the text stays in `filling` and gets no link, which is
                // how `SetPrecedences` notices it.
                filling->SetOperator(token.ranked->operator_);
            }
        }
        if (!chain.empty()) chain.back().next = -1;
        return first;
    }

    // Each operator ranks its operation by its own precedence plus a step for each parenthesis around it.
    // Parentheses must pair up and enclose values, and an operator must be followed by a value.
    static void SetPrecedences(const std::vector<ParseToken>& parsed, std::vector<Link>& chain) {
        using Kind = ParseToken::Kind;
        int depth = 0;
        std::size_t next = 0;
        std::optional<Kind> previous;
        // False at the start, where `previous` is empty, so an expression may open with a
        // parenthesis but not close one.
        const auto afterValue = [&] { return previous == Kind::CONSTRUCT || previous == Kind::RIGHT_PARENTHESIS; };
        for (const ParseToken& token : parsed) {
            switch (token.kind) {
                case Kind::LEFT_PARENTHESIS:
                    // The chain ignores parentheses, so "1(+2)" looks like 1+2 to it and is
                    // refused only here.
                    if (afterValue()) throw InvalidOperationError("Expecting operation not a parenthesis; (");
                    if (++depth > Engine::MAX_NESTING) throw TooDeep();
                    break;
                case Kind::RIGHT_PARENTHESIS:
                    if (depth == 0) throw InvalidOperationError("Missing starting left parenthesis token");
                    // Likewise catches "(1+)2", whose values and operators alternate correctly.
                    if (!afterValue()) throw InvalidOperationError("Expecting value not a parenthesis; )");
                    --depth;
                    break;
                case Kind::OPERATOR:
                    // There is one link for each operator that has a value after it; running out
                    // of links means that the last operator, as in "1+", has none.
                    if (next == chain.size())
                        throw InvalidOperationError("Expecting value after an operation; " + token.Text());
                    // In (1+2)*3 the plus gets one step on top of its own precedence, which puts
                    // it above the multiplication as long as the step exceeds the gap between the
                    // two.
                    chain[next++].operation->SetPrecedence(depth * PARENTHESIS_STEP + token.ranked->precedence);
                    break;
                case Kind::CONSTRUCT: break;
            }
            previous = token.kind;
        }
        if (depth > 0) throw InvalidOperationError("Missing ending right parenthesis token");
    }

    // Operations leave the chain from the highest precedence down, the leftmost first among equals, each
    // becoming an operand of its neighbours; the last one left is the root.
    static std::pair<ConstructPtr, int> BuildTree(std::vector<Link>& chain) {
        std::vector<int> order(chain.size());
        std::iota(order.begin(), order.end(), 0);
        // Comparing positions among equals is necessary, as this sort is not stable; it makes
        // 8-3-2 mean (8-3)-2.
        std::ranges::sort(order, [&](int a, int b) {
            const int left = chain[a].operation->Precedence();
            const int right = chain[b].operation->Precedence();
            return left != right ? left > right : a < b;
        });
        // Stops one short, since the last operation has no neighbours left to join.
        for (std::size_t taken = 0; taken + 1 < order.size(); ++taken) {
            const Link& link = chain[order[taken]];
            const int depth = 1 + std::max(link.leftDepth, link.rightDepth);
            if (depth > Engine::MAX_NESTING) throw TooDeep();
            // Replaces the shared value on both sides and unlinks the operation. In 1+2*3 the
            // multiplication goes first and takes the place of the 2 in 1+2, whose right depth
            // becomes 1; the root then has depth 2.
            if (link.previous >= 0) {
                Link& left = chain[link.previous];
                left.operation->SetRightValue(link.operation);
                left.rightDepth = depth;
                left.next = link.next;
            }
            if (link.next >= 0) {
                Link& right = chain[link.next];
                right.operation->SetLeftValue(link.operation);
                right.leftDepth = depth;
                right.previous = link.previous;
            }
        }
        const Link& root = chain[order.back()];
        const int depth = 1 + std::max(root.leftDepth, root.rightDepth);
        if (depth > Engine::MAX_NESTING) throw TooDeep();
        return {root.operation, depth};
    }

    const FunctionList& functions;
    VariableList& variables;
};

ConstructPtr ParseWith(const FunctionList& functions, std::string_view text, VariableList& variables) {
    const std::vector<Token> tokens = Tokenizer::Parse(text);
    return Parser(functions, variables).Parse(tokens, 0).first;
}

} // namespace

Engine::Engine(Today::Clock clock) : functions(std::make_shared<FunctionList>()) {
    Register(std::make_shared<Sum>());
    Register(std::make_shared<Average>());
    Register(std::make_shared<If>());
    Register(std::make_shared<Format>());
    Register(std::make_shared<Max>());
    Register(std::make_shared<Min>());
    Register(std::make_shared<ArrayFunction>());
    Register(std::make_shared<Today>(std::move(clock)));
    Register(std::make_shared<Len>());
}

// Adds without looking for an equal name, so a second function does not replace the first.
void Engine::Register(std::shared_ptr<const Function> function) {
    if (!function) throw ArgumentNullError("function");
    functions->push_back(std::move(function));
}

std::shared_ptr<ExpressionParsed> Engine::Parse(std::string_view text) const {
    VariableList variables;
    ConstructPtr construct = ParseToConstruct(text, variables);
    return std::make_shared<ExpressionParsed>(std::string(text), std::move(construct), variables);
}

// Nothing is parsed here, so faulty text raises no syntax error yet. The lambda holds its own
// pointer to the function list: it stays valid after the engine is gone, and functions registered
// before the parse are found.
std::shared_ptr<ExpressionParseOnDemand> Engine::ParseOnDemand(std::string text) const {
    return std::make_shared<ExpressionParseOnDemand>(
        std::move(text), [functions = functions](std::string_view source, VariableList& variables) {
            return ParseWith(*functions, source, variables);
        });
}

// New variables are appended to the caller's list, and those already in it are reused by name.
ConstructPtr Engine::ParseToConstruct(std::string_view text, VariableList& variables) const {
    return ParseWith(*functions, text, variables);
}

std::int64_t Engine::LocalClock() {
    // The engine's clock, which a test or a replay may be running, moved into the device's time zone.
    const std::int64_t utc = engine::Time::NowTicks();
    const std::int64_t unixSeconds = (utc - engine::Time::UNIX_EPOCH_TICKS) / engine::Time::TICKS_PER_SECOND;
    const std::int64_t local = utc + engine::UtcOffsetSeconds(unixSeconds) * engine::Time::TICKS_PER_SECOND;
    // The offset can push a time near either end out of range, and DateTime's constructor would
    // throw on it.
    return std::clamp<std::int64_t>(local, 0, DateTime::MAX_TICKS);
}

} // namespace Calcwright::Interpreter
