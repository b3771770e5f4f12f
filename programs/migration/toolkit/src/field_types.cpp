/*
 * Turns field type and width errors into a FieldOfOtherType exception and words its cause for the
 * user. While a FieldTypeStop lives, its error layer throws for those errors and passes others to
 * the layer below. OtherTypeCause then looks for the field at fault, and ReportOtherType hands the
 * text to SkipTable. A count of live stops tells FieldTypesChecked whether checking is on.
 */
#include "migration/field_types.h"

#include "migration/origin_tables.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

// An Argument error counts only when it comes from BASE; a DataType error counts from any
// subsystem.
bool OfOtherType(const xb::Error& error) {
  return (error.subsystem == "BASE" && error.gen_code == xb::GenCode::Argument) ||
         error.gen_code == xb::GenCode::DataType;
}

// Types that hold the same kind of value (texts and memos, the two number types).
char KindOf(char type) {
  switch (type) {
    case 'M':
      return 'C';
    case 'F':
      return 'N';
    default:
      return type;
  }
}

std::string TypeWord(char type) {
  if (type == 'M') return "memo";
  switch (KindOf(type)) {
    case 'C':
      return "texto";
    case 'D':
      return "fecha";
    case 'N':
      return "número";
    case 'L':
      return "lógico";
    default:
      return std::string("tipo ") + type;
  }
}

int live_stops = 0;

}  // namespace

std::map<std::string, std::string>& StepAnswers() {
  static std::map<std::string, std::string> answers;
  return answers;
}

FieldTypeStop::FieldTypeStop()
    : layer_([this](xb::Error& error) -> xb::ErrorAnswer {
        if (OfOtherType(error)) throw FieldOfOtherType{.operation = error.operation};
        if (error.gen_code == xb::GenCode::DataWidth) {
          // A cause set here is final: OtherTypeCause returns it without comparing fields.
          throw FieldOfOtherType{.operation = error.operation,
                                 .cause = "un valor no cabe en su campo del destino"};
        }
        return layer_.Below(error);
      }) {
  // Only the outermost stop empties the answers; a nested one keeps what has been gathered.
  if (live_stops++ == 0) StepAnswers().clear();
}

FieldTypeStop::~FieldTypeStop() { --live_stops; }

bool FieldTypesChecked() { return live_stops > 0; }

std::string OtherTypeText(const std::string& name, char held, char expected) {
  return "el campo " + name + " tiene otro tipo en el origen (" + TypeWord(held) +
         ", se esperaba " + TypeWord(expected) + ")";
}

std::string OtherTypeCause(xb::WorkArea* origin, xb::WorkArea& destination,
                           const FieldOfOtherType& fault) {
  if (!fault.cause.empty()) return fault.cause;
  if (origin != nullptr && origin->Used() && destination.Used()) {
    // Fields are paired by name and the first pair of different kinds is blamed; a memo against a
    // text passes, since KindOf makes both C.
    for (int pos = 1; pos <= origin->FCount(); ++pos) {
      const int to = destination.FieldPos(origin->FieldName(pos));
      if (to == 0) continue;
      const char held = origin->FieldType(pos);
      const char expected = destination.FieldType(to);
      if (KindOf(held) == KindOf(expected)) continue;
      return OtherTypeText(origin->FieldName(pos), held, expected);
    }
  }
  return "un campo que lee " + fault.operation + " tiene otro tipo en el origen";
}

void ReportOtherType(std::string_view table_file, const std::string& cause) {
  SkipTable(table_file, "no se ha podido actualizar: " + cause, cause);
}

}  // namespace migration
