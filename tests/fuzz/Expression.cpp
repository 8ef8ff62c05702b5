// Parses and evaluates arbitrary text. Every fault of a text must surface as an interpreter error: anything
// else that escapes, a crash, a hang or a leak is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/interpreter/Array.h"
#include "foundation/interpreter/Boolean.h"
#include "foundation/interpreter/DateTime.h"
#include "foundation/interpreter/Engine.h"
#include "foundation/interpreter/Number.h"
#include "foundation/interpreter/Text.h"

namespace {

using namespace Calcwright::Interpreter;

// Hands over an array the parser cannot make: an empty one.
class Nothing final : public Function {
public:
    Nothing() : Function("NOTHING") {}
    LiteralPtr Execute(std::span<const ConstructPtr> arguments) const override {
        EnsureArgumentCountIsBetween(arguments, 0, 1);
        return std::make_shared<Array>(std::vector<ConstructPtr>{});
    }
};

const Engine& TheEngine() {
    static const auto engine = [] {
        auto made = std::make_unique<Engine>([] { return *DateTime::TicksOf(2024, 3, 1, 18, 30); });
        made->Register(std::make_shared<Nothing>());
        return made;
    }();
    return *engine;
}

// Every kind of value, chosen by the name, so that variables meet every operator with every kind.
ConstructPtr ValueFor(const std::string& name) {
    switch (name.size() % 5) {
        case 0: return std::make_shared<Number>(static_cast<std::int32_t>(name.size()) - 3);
        case 1: return Boolean::Of(name.size() % 2 == 0);
        case 2: return std::make_shared<Text>(name);
        case 3: return std::make_shared<DateTime>(*DateTime::TicksOf(1, 1, 1));
        default: return std::make_shared<Array>(std::vector<ConstructPtr>{std::make_shared<Number>(2)});
    }
}

void Run(const Expression& expression) {
    for (const auto& [name, variable] : expression.Variables()) variable->SetValue(ValueFor(name));
    const LiteralPtr result = expression.Execute();
    const std::string text = result->ToString() + expression.ToString();
    if (text.empty()) __builtin_trap(); // the source is never empty
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        Run(*TheEngine().Parse(text));
    } catch (const Error&) {
    }
    try {
        if (!text.empty()) Run(*TheEngine().ParseOnDemand(text));
    } catch (const Error&) {
    }
    return 0;
}
