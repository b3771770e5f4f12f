// A field whose type is not the one a conversion step reads it as (a date kept as text in the
// origin, say): the expression or the write that meets it fails with an argument or data-type
// error. While a FieldTypeStop lives, that error leaves the step as FieldOfOtherType, which the
// step catches: the table is said once (company, table, field, what it holds), listed as skipped,
// and the run goes on with the other tables and writes no marker.
#pragma once

#include <string>
#include <string_view>

#include "xbase/error_layer.h"

namespace xb {
class WorkArea;
}

namespace migration {

// Thrown by FieldTypeStop's layer at the failing operation.
struct FieldOfOtherType {
  std::string operation;  // the function or operator that met the value ("DTOS", "+", ...)
};

// For its lifetime, an error-handler layer over the installed one: an argument error of an
// expression (a value of the wrong type for a function or operator) or a value of the wrong type
// for a field leaves as FieldOfOtherType; every other error goes to the layer below.
class FieldTypeStop {
 public:
  FieldTypeStop();

 private:
  xb::ErrorLayer layer_;
};

// What the origin holds that the step did not expect: "el campo X tiene otro tipo en el origen
// (texto, se esperaba fecha)" for the first field of the origin whose type differs from the
// destination's field of that name; without one, the failing operation is named.
std::string OtherTypeCause(xb::WorkArea* origin, xb::WorkArea& destination,
                           const FieldOfOtherType& fault);

// Tells the user once that the table (the destination file of the step) was not converted for
// the cause, and lists it as skipped.
void ReportOtherType(std::string_view table_file, const std::string& cause);

}  // namespace migration
