// The error object's texts, the process-wide handler and raising an error through it.
#include "xbase/error.h"

namespace xb {
namespace {

// Carries an error from the code that detects it to one process-wide handler and, unless the
// handler substitutes a value, onward as a C++ exception. RaiseBaseError fills in an Error,
// RaiseError puts it to the handler through AskErrorHandler, and an answer other than Substitute
// ends in an ErrorException with a one-line text. The handler sits in a function-local static,
// built on first use and shared by all callers without a lock.
ErrorHandler& InstalledHandler() {
  static ErrorHandler handler;
  return handler;
}

// A file name takes the place of the operation. Subsystem "BASE", sub_code 1001, description
// "Undefined function" and operation "FOO" give "BASE/1001 Undefined function: FOO"; an os_code of
// 2 would add " (OS 2)".
std::string OneLine(const Error& error) {
  std::string line = error.subsystem.empty() ? "???" : error.subsystem;
  line += '/';
  line += error.sub_code != 0 ? std::to_string(error.sub_code) : "???";
  if (!error.description.empty()) line += ' ' + error.description;
  if (!error.file_name.empty()) {
    line += ": " + error.file_name;
  } else if (!error.operation.empty()) {
    line += ": " + error.operation;
  }
  if (error.os_code != 0) line += " (OS " + std::to_string(error.os_code) + ")";
  return line;
}

}  // namespace

std::string_view GenCodeDescription(GenCode code) {
  switch (code) {
    case GenCode::None:
      return "";
    case GenCode::Argument:
      return "Argument error";
    case GenCode::Bound:
      return "Bound error";
    case GenCode::StringOverflow:
      return "String overflow";
    case GenCode::NumericOverflow:
      return "Numeric overflow";
    case GenCode::ZeroDivide:
      return "Zero divisor";
    case GenCode::NumericError:
      return "Numeric error";
    case GenCode::Syntax:
      return "Syntax error";
    case GenCode::Complexity:
      return "Operation too complex";
    case GenCode::Memory:
      return "Memory low";
    case GenCode::NoFunction:
      return "Undefined function";
    case GenCode::NoMethod:
      return "No exported method";
    case GenCode::NoVariable:
      return "Variable does not exist";
    case GenCode::NoAlias:
      return "Alias does not exist";
    case GenCode::NoVarMethod:
      return "No exported variable";
    case GenCode::BadAlias:
      return "Illegal characters in alias";
    case GenCode::DuplicateAlias:
      return "Alias already in use";
    case GenCode::Create:
      return "Create error";
    case GenCode::Open:
      return "Open error";
    case GenCode::Close:
      return "Close error";
    case GenCode::Read:
      return "Read error";
    case GenCode::Write:
      return "Write error";
    case GenCode::Print:
      return "Print error";
    case GenCode::Unsupported:
      return "Operation not supported";
    case GenCode::Limit:
      return "Limit exceeded";
    case GenCode::Corruption:
      return "Corruption detected";
    case GenCode::DataType:
      return "Data type error";
    case GenCode::DataWidth:
      return "Data width error";
    case GenCode::NoTable:
      return "Workarea not in use";
    case GenCode::NoOrder:
      return "Workarea not indexed";
    case GenCode::Shared:
      return "Exclusive required";
    case GenCode::Unlocked:
      return "Lock required";
    case GenCode::ReadOnly:
      return "Write not allowed";
    case GenCode::AppendLock:
      return "Append lock failed";
    case GenCode::Lock:
      return "Lock failure";
  }
  return "";
}

ErrorHandler SetErrorHandler(ErrorHandler handler) {
  // The old handler is moved out before the slot is overwritten, so the caller can pass the result
  // back later to reinstate it.
  ErrorHandler previous = std::move(InstalledHandler());
  InstalledHandler() = std::move(handler);
  return previous;
}

// The reference is to the slot itself and shows whatever is installed later; copy it to keep the
// present handler.
const ErrorHandler& GetErrorHandler() { return InstalledHandler(); }

// what_ is built from the member error_ because the parameter has already been moved from. This
// needs error_ to be declared before what_ in the class.
ErrorException::ErrorException(Error error) : error_(std::move(error)), what_(OneLine(error_)) {}

ErrorAnswer AskErrorHandler(Error& error) {
  // Counted in the caller's object, even without a handler, so raising the same Error again shows
  // the handler a higher number.
  ++error.tries;
  // A copy: the handler may install another one while it runs.
  const ErrorHandler handler = InstalledHandler();
  if (!handler) return ErrorAnswer::Propagate();
  return handler(error);
}

Value RaiseError(Error& error) {
  ErrorAnswer answer = AskErrorHandler(error);
  if (answer.kind == ErrorAnswer::Kind::Substitute) return std::move(answer.value);
  throw ErrorException(error);
}

// A named rvalue reference is an lvalue, so this calls the overload above and not itself.
Value RaiseError(Error&& error) { return RaiseError(error); }

Value RaiseBaseError(GenCode code, int sub_code, std::string_view operation,
                     std::vector<Value> args) {
  return RaiseError(Error{.gen_code = code,
                          .subsystem = "BASE",
                          .sub_code = sub_code,
                          .description = std::string(GenCodeDescription(code)),
                          .operation = std::string(operation),
                          .args = std::move(args),
                          .can_substitute = true});
}

void Break(Value value) { throw BreakException(std::move(value)); }

}  // namespace xb
