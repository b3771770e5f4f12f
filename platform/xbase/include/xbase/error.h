// xb::Error: the run-time error object, the process-wide error handler and the break out of a
// guarded sequence.
//
// A failing operation fills an Error and calls RaiseError. The installed handler looks at it and
// answers: substitute a value (the operation returns it: false with the failure flag for a failed
// open, 0 for a division by zero), retry (only operations that can retry offer it), or propagate:
// the error then leaves as an ErrorException carrying the Error. With no handler installed every
// error propagates.
//
// Break (BREAK in a stored expression) leaves the innermost guarded sequence (RunSequence) with a
// value. Its exception type derives from nothing, so that only the guard catches it.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "xbase/value.h"

namespace xb {

// Generic error codes; the numbers are the ones the error handler tests (5, 20, 21, 40 ...).
enum class GenCode : int {
  None = 0,
  Argument = 1,         // wrong type or value of an argument (type mismatch included)
  Bound = 2,            // array index out of range
  StringOverflow = 3,   // text too long
  NumericOverflow = 4,  // number too large
  ZeroDivide = 5,       // division by zero
  NumericError = 6,
  Syntax = 7,  // an expression that does not compile
  Complexity = 8,
  Memory = 11,
  NoFunction = 12,   // call by name of a function that is not registered
  NoMethod = 13,     // object method that does not exist
  NoVariable = 14,   // variable or field that does not exist
  NoAlias = 15,      // work area alias that does not exist
  NoVarMethod = 16,  // object member (exported variable) that does not exist
  BadAlias = 17,
  DuplicateAlias = 18,
  Create = 20,  // a file could not be created
  Open = 21,    // a file could not be opened
  Close = 22,
  Read = 23,
  Write = 24,
  Print = 25,
  Unsupported = 30,
  Limit = 31,
  Corruption = 32,  // a table, memo or index file is damaged
  DataType = 33,    // a value of the wrong type for a field
  DataWidth = 34,   // a value too wide for a field
  NoTable = 35,     // no table open in the work area
  NoOrder = 36,     // no index order in the work area
  Shared = 37,      // exclusive use required
  Unlocked = 38,    // lock required
  ReadOnly = 39,    // write not allowed
  AppendLock = 40,  // append lock failed
  Lock = 41,        // lock failed
};

// The standard English description of a generic code ("Zero divisor", "Open error" ...);
// "" for None and unknown codes.
std::string_view GenCodeDescription(GenCode code);

enum class Severity : int { WhoCares = 0, Warning = 1, Error = 2, Catastrophic = 3 };

// The error object. A plain aggregate: fill it with designated initialisers, e.g.
//   xb::Error{.gen_code = xb::GenCode::Open, .subsystem = "DBFCDX", .sub_code = 1001,
//             .description = "Open error", .file_name = path, .os_code = 2, .can_default = true}
struct Error {
  GenCode gen_code = GenCode::None;
  std::string subsystem;  // "BASE", "TERM", "DBFCDX" ...
  int sub_code = 0;
  Severity severity = Severity::Error;
  std::string description;
  std::string file_name;
  std::string operation;    // the operator or function that failed
  std::vector<Value> args;  // its arguments; empty when it has none
  int os_code = 0;          // operating-system code (2, 3, 4, 5, 32 ...); the handler may change it
  bool can_default = false;     // the operation can go on with a default result
  bool can_retry = false;       // the operation can try again
  bool can_substitute = false;  // the handler's value becomes the operation's result
  int tries = 0;                // how many times this error has been handed to the handler
};

// The handler's decision about one error.
struct ErrorAnswer {
  enum class Kind { Substitute, Retry, Propagate };
  Kind kind = Kind::Propagate;
  Value value;  // the substitute (Kind::Substitute)

  static ErrorAnswer Substitute(Value value) { return {Kind::Substitute, std::move(value)}; }
  static ErrorAnswer Retry() { return {Kind::Retry, {}}; }
  static ErrorAnswer Propagate() { return {Kind::Propagate, {}}; }
};

// The process-wide error handler. It may change the error (os_code, can_default ...) and may
// itself throw (for instance to end the program after its report).
using ErrorHandler = std::function<ErrorAnswer(Error&)>;

// Installs the handler (an empty function removes it) and answers the previous one.
ErrorHandler SetErrorHandler(ErrorHandler handler);
// The installed handler (empty when none).
const ErrorHandler& GetErrorHandler();

// The exception that carries an error the handler let propagate.
class ErrorException : public std::exception {
 public:
  explicit ErrorException(Error error);
  const Error& error() const { return error_; }
  Error& error() { return error_; }
  // The error as one line: "BASE/1001 Undefined function: FOO".
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  Error error_;
  std::string what_;
};

// Hands the error to the installed handler (counting the try) and answers its decision; with no
// handler installed the decision is to propagate. For operations that can retry.
ErrorAnswer AskErrorHandler(Error& error);

// Hands the error to the handler and answers the substitute value; a Propagate answer (or a Retry,
// which this caller cannot honour) throws ErrorException with the error.
Value RaiseError(Error& error);
Value RaiseError(Error&& error);

// Shorthand for the common run-time errors of subsystem "BASE": fills gen_code, subsystem,
// sub_code, the standard description, operation and arguments, can_substitute, then raises.
Value RaiseBaseError(GenCode code, int sub_code, std::string_view operation,
                     std::vector<Value> args = {});

// The exception of BREAK: leaves the innermost guarded sequence carrying a value.
// It derives from nothing on purpose: `catch (const std::exception&)` does not stop it.
class BreakException {
 public:
  explicit BreakException(Value value) : value_(std::move(value)) {}
  const Value& value() const { return value_; }

 private:
  Value value_;
};

// BREAK: leaves the innermost guarded sequence with the value.
[[noreturn]] void Break(Value value = {});

// A guarded sequence (BEGIN SEQUENCE ... RECOVER USING x ... END): runs `body`; when a Break
// leaves it, answers the break value; when the body runs to its end, answers std::nullopt.
// Errors (ErrorException) and other exceptions pass through untouched.
template <class Body>
std::optional<Value> RunSequence(Body&& body) {
  try {
    std::forward<Body>(body)();
  } catch (BreakException& brk) {
    return brk.value();
  }
  return std::nullopt;
}

}  // namespace xb
