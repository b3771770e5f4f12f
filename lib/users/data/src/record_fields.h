// Reading a field of a work area's current record by name (NIL, "", false or 0 when the table
// has no such field): how the users' tables are read; the required write raises for a missing one.
#pragma once

#include "base/named_fields.h"

namespace users {

using base::FieldFlag;
using base::FieldInt;
using base::FieldNumber;
using base::FieldPut;
using base::FieldText;
using base::FieldTrimmed;
using base::FieldValue;
using base::RequiredFieldPut;

}  // namespace users
