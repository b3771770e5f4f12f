// Table-engine errors through the error handler.
#include "dbf_error.h"

namespace xb {

// Maps each generic error code to the table engine's own number and builds the complete error that
// goes to RaiseError. RaiseTableError asks TableSubCode for the number, so the two codes in one
// error cannot disagree. A code without a case of its own gets 1000, so a new GenCode still raises
// but cannot be told apart by its sub-code until it has a case.
int TableSubCode(GenCode code) {
  switch (code) {
    case GenCode::Open:
      return 1001;
    case GenCode::NoAlias:
      return 1002;
    case GenCode::DuplicateAlias:
      return 1003;
    case GenCode::Create:
      return 1004;
    case GenCode::Read:
      return 1010;
    case GenCode::Write:
      return 1011;
    case GenCode::Corruption:
      return 1012;
    case GenCode::DataType:
      return 1020;
    case GenCode::DataWidth:
      return 1021;
    case GenCode::Unlocked:
      return 1022;
    case GenCode::Shared:
      return 1023;
    case GenCode::AppendLock:
      return 1024;
    case GenCode::ReadOnly:
      return 1025;
    case GenCode::Argument:
      return 1026;
    case GenCode::Lock:
      return 1027;
    case GenCode::NoTable:
      return 1030;
    case GenCode::NoOrder:
      return 1031;
    case GenCode::Unsupported:
      return 1050;
    default:
      return 1000;
  }
}

Value RaiseTableError(GenCode code, std::string_view file, std::string_view detail, int os_code,
                      std::string_view operation) {
  std::string description(GenCodeDescription(code));
  if (!detail.empty()) {
    // The separator goes in only when there is text on both sides: a code without a standard
    // description yields the bare detail, with no leading colon.
    if (!description.empty()) description += ": ";
    description += detail;
  }
  // The answer of RaiseError is passed on as it is, so a caller must be ready for a substitute of
  // the handler's choosing.
  return RaiseError(Error{.gen_code = code,
                          .subsystem = std::string(kTableSubsystem),
                          .sub_code = TableSubCode(code),
                          .description = std::move(description),
                          .file_name = std::string(file),
                          .operation = std::string(operation),
                          .os_code = os_code,
                          .can_default = true,
                          .can_substitute = true});
}

}  // namespace xb
