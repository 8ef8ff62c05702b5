// A named value that the caller sets before evaluating.
#pragma once

#include <string>

#include "foundation/interpreter/Construct.h"

namespace Calcwright::Interpreter {

class Variable final : public IConstruct {
public:
    /// An empty name is an `ArgumentNullError`.
    explicit Variable(std::string name);

    /// The value's result; evaluating an unset variable is an `InvalidOperationError`.
    LiteralPtr Transform() const override;
    /// "name: value", with nothing after the colon while unset.
    std::string ToString() const override;

    const std::string& Name() const { return name; }
    const ConstructPtr& Value() const { return value; }
    /// A null value is an `ArgumentNullError`.
    void SetValue(ConstructPtr newValue);

private:
    std::string name;
    ConstructPtr value;
};

} // namespace Calcwright::Interpreter
