// The base of the values that evaluation ends in.
#pragma once

#include <memory>
#include <string_view>

#include "foundation/interpreter/Construct.h"

namespace Calcwright::Interpreter {

enum class LiteralKind { NUMBER, BOOLEAN, TEXT, DATE_TIME, ARRAY };

/// The name that error messages give a kind: "Number", "Boolean", "Text", "DateTime" or "Array".
std::string_view KindName(LiteralKind kind);

/// A value. Literals never change once made, and always live in a shared pointer: evaluating one hands out
/// the literal itself.
class Literal : public IConstruct, public std::enable_shared_from_this<Literal> {
public:
    LiteralKind Kind() const { return kind; }
    LiteralPtr Transform() const final { return shared_from_this(); }

protected:
    explicit Literal(LiteralKind kind) : kind(kind) {}

private:
    LiteralKind kind;
};

/// The literal as the kind `T` (a class with a `KIND`), or null when it is of another kind.
template <typename T>
std::shared_ptr<const T> As(const LiteralPtr& literal) {
    if (!literal || literal->Kind() != T::KIND) return nullptr;
    return std::static_pointer_cast<const T>(literal);
}

} // namespace Calcwright::Interpreter
