// The base of the functions that an expression calls by name.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "foundation/interpreter/Decimal.h"
#include "foundation/interpreter/Errors.h"
#include "foundation/interpreter/Literal.h"

namespace Calcwright::Interpreter {

/// A function receives its arguments unevaluated and evaluates only those it needs, in the order it chooses.
/// Its checks raise the interpreter's messages: the count first, then each argument as it is evaluated.
class Function {
public:
    explicit Function(std::string name) : name(std::move(name)) {}
    virtual ~Function() = default;

    const std::string& Name() const { return name; }
    virtual LiteralPtr Execute(std::span<const ConstructPtr> arguments) const = 0;

    /// The name followed by "()".
    std::string ToString() const { return name + "()"; }

protected:
    void EnsureArgumentCountIs(std::span<const ConstructPtr> arguments, std::size_t count) const;
    void EnsureArgumentCountIsAtLeast(std::span<const ConstructPtr> arguments, std::size_t count) const;
    void EnsureArgumentCountIsBetween(std::span<const ConstructPtr> arguments, std::size_t lowest,
                                      std::size_t highest) const;

    /// The argument at `index`, counted from 0; messages count from 1.
    const IConstruct& GetArgument(std::span<const ConstructPtr> arguments, std::size_t index) const;

    /// The argument evaluated, which must be of the kind `T`.
    template <typename T>
    std::shared_ptr<const T> GetTransformedArgument(std::span<const ConstructPtr> arguments, std::size_t index) const {
        const LiteralPtr value = GetArgument(arguments, index).Transform();
        if (auto typed = As<T>(value)) return typed;
        throw WrongKind(*value, index, T::KIND);
    }

    /// The argument evaluated, which must be an array, and its elements evaluated, which must be of the kind `T`.
    template <typename T>
    std::vector<std::shared_ptr<const T>> GetTransformedArgumentArray(std::span<const ConstructPtr> arguments,
                                                                      std::size_t index) const {
        std::vector<std::shared_ptr<const T>> values;
        for (const LiteralPtr& element : TransformedElements(arguments, index)) {
            auto typed = As<T>(element);
            if (!typed) throw NotOnlyOfKind(arguments, index, T::KIND);
            values.push_back(std::move(typed));
        }
        return values;
    }

    std::vector<Decimal> GetTransformedArgumentDecimalArray(std::span<const ConstructPtr> arguments,
                                                            std::size_t index) const;

private:
    std::vector<LiteralPtr> TransformedElements(std::span<const ConstructPtr> arguments, std::size_t index) const;
    InvalidOperationError WrongKind(const Literal& value, std::size_t index, LiteralKind kind) const;
    InvalidOperationError NotOnlyOfKind(std::span<const ConstructPtr> arguments, std::size_t index,
                                        LiteralKind kind) const;

    std::string name;
};

} // namespace Calcwright::Interpreter
