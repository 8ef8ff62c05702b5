// An ordered list of values of an expression.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "foundation/interpreter/Decimal.h"
#include "foundation/interpreter/Literal.h"

namespace Calcwright::Interpreter {

// Keeps constructs rather than finished literals, so an element may be a node that still has to be
// evaluated.
class Array final : public Literal {
public:
    static constexpr LiteralKind KIND = LiteralKind::ARRAY;

    explicit Array(std::vector<ConstructPtr> elements) : Literal(KIND), elements(std::move(elements)) {}
    /// Each decimal becomes a `Number`.
    explicit Array(std::span<const Decimal> values);

    // A reference into this array, good only while the array lives; the elements themselves are
    // const.
    const std::vector<ConstructPtr>& Elements() const { return elements; }
    auto begin() const { return elements.begin(); }
    auto end() const { return elements.end(); }

    // A fixed word, whatever the elements are.
    std::string ToString() const override { return "Array"; }

private:
    std::vector<ConstructPtr> elements;
};

} // namespace Calcwright::Interpreter
