// Parses and evaluates texts on an engine whose clock stands still, giving results and errors as text.
#pragma once

#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "foundation/interpreter/DateTime.h"
#include "foundation/interpreter/Engine.h"
#include "foundation/interpreter/Errors.h"

namespace Calcwright::Interpreter {

/// 2024-03-01 18:30.
inline std::int64_t StillClock() {
    return *DateTime::TicksOf(2024, 3, 1, 18, 30);
}

struct Outcome {
    std::string text;      // the result's text, or the error's message
    std::string errorKind; // empty for a result

    friend bool operator==(const Outcome&, const Outcome&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
        return out << (outcome.errorKind.empty() ? "" : outcome.errorKind + ": ") << outcome.text;
    }
};

inline Outcome Evaluate(const Engine& engine, const std::string& text) {
    try {
        return {engine.Parse(text)->Execute()->ToString(), ""};
    } catch (const DivideByZeroError& error) {
        return {error.what(), "DivideByZero"};
    } catch (const OverflowError& error) {
        return {error.what(), "Overflow"};
    } catch (const ArgumentError& error) {
        return {error.what(), "Argument"};
    } catch (const InvalidOperationError& error) {
        return {error.what(), "InvalidOperation"};
    } catch (const InvalidCastError& error) {
        return {error.what(), "InvalidCast"};
    } catch (const NotImplementedError& error) {
        return {error.what(), "NotImplemented"};
    } catch (const FormatError& error) {
        return {error.what(), "Format"};
    }
}

struct EvaluationCase {
    const char* text;
    Outcome expected;
};

/// Each text gives its result, or raises its error of the kind and message given.
inline void ExpectOutcomes(const Engine& engine, std::initializer_list<EvaluationCase> cases) {
    for (const EvaluationCase& row : cases) EXPECT_EQ(Evaluate(engine, row.text), row.expected) << row.text;
}

inline Outcome Result(std::string text) {
    return {std::move(text), ""};
}
inline Outcome Fails(std::string kind, std::string message) {
    return {std::move(message), std::move(kind)};
}

} // namespace Calcwright::Interpreter
