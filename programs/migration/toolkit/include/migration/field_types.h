// A field whose type is not the one a conversion step reads it as (a date kept as text in the
// origin, say): the expression or the write that meets it fails with an argument or data-type
// error. While a FieldTypeStop lives, that error leaves the step as FieldOfOtherType, which the
// step catches: the table is said once (company, table, field, what it holds), listed as skipped,
// and the run goes on with the other tables and writes no marker.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "xbase/error_layer.h"

namespace xb {
class WorkArea;
}

namespace migration {

// Thrown by FieldTypeStop's layer at the failing operation, or by a fill that reads an origin
// value it cannot carry exactly (origin_values.h), with its cause.
struct FieldOfOtherType {
  std::string operation;  // the function or operator that met the value ("DTOS", "+", ...)
  std::string cause;      // what the origin holds, when the thrower knows it
};

// For its lifetime, an error-handler layer over the installed one: an argument error of an
// expression (a value of the wrong type for a function or operator), a value of the wrong type
// for a field, or one too wide for it, leaves as FieldOfOtherType; every other error goes to the
// layer below. The fills read the origin's values exactly while one lives (FieldTypesChecked).
class FieldTypeStop {
 public:
  FieldTypeStop();
  ~FieldTypeStop();
  FieldTypeStop(const FieldTypeStop&) = delete;
  FieldTypeStop& operator=(const FieldTypeStop&) = delete;

 private:
  xb::ErrorLayer layer_;
};

// Whether a FieldTypeStop lives (a thrown FieldOfOtherType is caught and said).
bool FieldTypesChecked();

// Answers the checks of a step find once and reuse for every record, by key; forgotten when the
// next outermost FieldTypeStop begins.
std::map<std::string, std::string>& StepAnswers();

// "el campo X tiene otro tipo en el origen (texto, se esperaba fecha)": the origin's field `name`
// holds a value of type `held` where a value of type `expected` is read.
std::string OtherTypeText(const std::string& name, char held, char expected);

// What the origin holds that the step did not expect: "el campo X tiene otro tipo en el origen
// (texto, se esperaba fecha)" for the first field of the origin whose type differs from the
// destination's field of that name; without one, the failing operation is named. The fault's own
// cause when it has one.
std::string OtherTypeCause(xb::WorkArea* origin, xb::WorkArea& destination,
                           const FieldOfOtherType& fault);

// Tells the user once that the table (the destination file of the step) was not converted for
// the cause, and lists it as skipped.
void ReportOtherType(std::string_view table_file, const std::string& cause);

}  // namespace migration
