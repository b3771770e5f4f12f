// ERRORDIALOG's policy and the report (Error.log, the report window, end with level 1).
#include "base/error_policy.h"

#include <windows.h>

#include <exception>
#include <utility>

#include "base/call_frames.h"
#include "base/error_log.h"
#include "base/error_report_link.h"
#include "kit/kit_error.h"
#include "kit/procedure_guard.h"
#include "kit/processes.h"
#include "xbase/clock.h"
#include "xbase/date_functions.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/work_area.h"

namespace base {
namespace {

int g_open_error_code = 0;
bool g_first = true;
bool g_reporting = false;  // inside the fallback report: a second error ends at once

void EndProcess(int level) { ExitProcess(static_cast<UINT>(level)); }

ProgramEnd& End() {
  static ProgramEnd end = &EndProcess;
  return end;
}

// The table engine's own error numbers, read as operating-system codes.
int TranslatedOsCode(int code) {
  switch (code) {
    case 7004:
      return 4;
    case 7008:
      return 5;
    case 5004:
      return 2;
    case 7040:
      return 5;
    default:
      return code;
  }
}

bool IsOpenFailureCode(int code) {
  return code == 2 || code == 3 || code == 4 || code == 5 || code == 32;
}

// Marks the time the fallback report runs.
class ReportingScope {
 public:
  ReportingScope() { g_reporting = true; }
  ~ReportingScope() { g_reporting = false; }
  ReportingScope(const ReportingScope&) = delete;
  ReportingScope& operator=(const ReportingScope&) = delete;
};

// Ends the program with level 1; an end that returns (a test's) leaves through the error, so
// that nothing after the failing operation runs.
[[noreturn]] void EndProgram(const xb::Error& error) {
  End()(1);
  throw xb::ErrorException(error);
}

[[noreturn]] void EndAfterReport(const xb::Error& error) {
  {
    ReportingScope reporting;
    const std::vector<std::string> call_lines = CallLines();
    WriteErrorLog(error, call_lines);
    kit::Seam<ErrorReportLink>::Get().Show(error, call_lines);
  }
  EndProgram(error);
}

// A kit error as the handler sees it: subsystem "KIT", the kit's number as the sub-code.
xb::Error KitErrorAsError(int code, const std::string& description) {
  return xb::Error{.subsystem = "KIT", .sub_code = code, .description = description};
}

// The kit's errors (a control missing from its resource, a window Windows refuses ...) go to the
// handler like any other.
void KitErrorToHandler(int code, const std::string& description) {
  xb::Error error = KitErrorAsError(code, description);
  (void)ERRORDIALOG(error);
}

// What a window or dialog procedure caught, handed to the handler as an error.
void ProcedureErrorToHandler(std::exception_ptr caught) {
  xb::Error error;
  try {
    std::rethrow_exception(caught);
  } catch (const xb::ErrorException& e) {
    error = e.error();
  } catch (const kit::KitError& e) {
    error = KitErrorAsError(e.code(), e.what());
  } catch (const std::exception& e) {
    error = xb::Error{.subsystem = "BASE", .description = e.what()};
  } catch (...) {
    error = xb::Error{.subsystem = "BASE", .description = "Error desconocido"};
  }
  (void)ERRORDIALOG(error);
}

}  // namespace

ErrorReportLink& ErrorReportLink::Production() {
  static ErrorReportLink none;
  return none;
}

int NERRORCODE(std::optional<int> code) {
  if (code) {
    g_open_error_code = *code;
    if (*code == 0) g_first = true;
  }
  return g_open_error_code;
}

bool QZ_LPRIMERO(std::optional<bool> on) {
  if (on) g_first = *on;
  return g_first;
}

xb::ErrorAnswer ERRORDIALOG(xb::Error& error) {
  if (g_reporting) EndProgram(error);  // an error inside the error report: end at once
  if (error.gen_code == xb::GenCode::ZeroDivide) return xb::ErrorAnswer::Substitute(0);
  error.os_code = TranslatedOsCode(error.os_code);
  error.can_default = true;
  const bool open_failure = error.gen_code == xb::GenCode::Open && IsOpenFailureCode(error.os_code);
  // Create failures with a sharing violation are handled as access denied would be.
  const bool create_failure =
      error.gen_code == xb::GenCode::Create && IsOpenFailureCode(error.os_code);
  if (open_failure || create_failure) {
    xb::SetNetErr(true);
    NERRORCODE(error.os_code);
    return xb::ErrorAnswer::Substitute(false);
  }
  if (error.gen_code == xb::GenCode::AppendLock) {
    xb::SetNetErr(true);
    return xb::ErrorAnswer::Substitute(false);
  }
  EndAfterReport(error);
}

void ERRORSYS() {
  xb::SetErrorHandler(&ERRORDIALOG);
  kit::SetKitErrorHandler(&KitErrorToHandler);
  kit::SetProcedureErrorHandler(&ProcedureErrorToHandler);
}

std::string ERRORMESSAGE(const xb::Error& error) {
  std::string message;
  if (error.os_code != 0) {
    message = "(Error DOS " + std::to_string(error.os_code) + ") ";
  } else {
    message = error.severity > xb::Severity::Warning ? "Error " : "Atención";
  }
  message += error.subsystem.empty() ? "???" : error.subsystem;
  message += error.sub_code != 0 ? "/" + std::to_string(error.sub_code) : "/???";
  if (!error.description.empty()) message += " " + error.description;
  if (!error.file_name.empty()) {
    message += ": " + error.file_name;
  } else if (!error.operation.empty()) {
    message += ": " + error.operation;
  }
  return message;
}

ProgramEnd SetProgramEnd(ProgramEnd end) {
  return std::exchange(End(), end ? std::move(end) : ProgramEnd(&EndProcess));
}

void RegisterErrorPolicyFunctions(xb::FunctionRegistry& registry) {
  registry.Add("NERRORCODE", &NERRORCODE);
  registry.Add("QZ_LPRIMERO", &QZ_LPRIMERO);
  registry.Add("ERRORSYS", &ERRORSYS);
  registry.Register("ERRORLINK", [](std::span<const xb::Value>) { return xb::Value(); });
}

}  // namespace base
