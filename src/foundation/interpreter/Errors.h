// The errors that parsing and evaluating an expression raise. Each carries its message; callers may catch
// `Error` to handle any of them, or a kind to tell a malformed filter from a failing one.
#pragma once

#include <stdexcept>

namespace Calcwright::Interpreter {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An argument out of its range, or a missing argument of a function.
class ArgumentError : public Error {
public:
    using Error::Error;
};

/// A required name, text or construct was not given.
class ArgumentNullError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

/// Malformed expression text, a value of the wrong kind, an unset variable.
class InvalidOperationError : public Error {
public:
    using Error::Error;
};

/// A result of another kind than the caller asked for.
class InvalidCastError : public Error {
public:
    using Error::Error;
};

/// A construction the interpreter has no meaning for.
class NotImplementedError : public Error {
public:
    using Error::Error;
};

/// A number or date text that does not convert.
class FormatError : public Error {
public:
    using Error::Error;
};

class ArithmeticError : public Error {
public:
    using Error::Error;
};

/// A result too large for a decimal.
class OverflowError : public ArithmeticError {
public:
    using ArithmeticError::ArithmeticError;
};

class DivideByZeroError : public ArithmeticError {
public:
    using ArithmeticError::ArithmeticError;
};

} // namespace Calcwright::Interpreter
