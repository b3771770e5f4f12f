#include "migration/field_types.h"

#include "migration/origin_tables.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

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

}  // namespace

FieldTypeStop::FieldTypeStop()
    : layer_([this](xb::Error& error) -> xb::ErrorAnswer {
        if (OfOtherType(error)) throw FieldOfOtherType{error.operation};
        return layer_.Below(error);
      }) {}

std::string OtherTypeCause(xb::WorkArea* origin, xb::WorkArea& destination,
                           const FieldOfOtherType& fault) {
  if (origin != nullptr && origin->Used() && destination.Used()) {
    for (int pos = 1; pos <= origin->FCount(); ++pos) {
      const int to = destination.FieldPos(origin->FieldName(pos));
      if (to == 0) continue;
      const char held = origin->FieldType(pos);
      const char expected = destination.FieldType(to);
      if (KindOf(held) == KindOf(expected)) continue;
      return "el campo " + origin->FieldName(pos) + " tiene otro tipo en el origen (" +
             TypeWord(held) + ", se esperaba " + TypeWord(expected) + ")";
    }
  }
  return "un campo que lee " + fault.operation + " tiene otro tipo en el origen";
}

void ReportOtherType(std::string_view table_file, const std::string& cause) {
  SkipTable(table_file, "no se ha podido actualizar: " + cause, cause);
}

}  // namespace migration
