// Conversions between values: VALTYPE, EMPTY, CVALTOCHAR, UVALBLANK and DESCEND.
#pragma once

#include <string>

#include "xbase/value.h"

namespace xb {

class FunctionRegistry;

// VALTYPE: the type letter as a one-letter text (U C N D L M A B O).
std::string ValType(const Value& value);

// EMPTY: NIL; a text or memo of blanks, tabs, carriage returns and line feeds only; the number 0;
// the empty date; false; an array without elements. Blocks and objects are never empty.
bool Empty(const Value& value);

// CVALTOCHAR: the value as text. Texts as they are; numbers as Str with their width and decimals,
// without leading blanks; dates as DTOC under the date format; logicals ".T." / ".F."; NIL "NIL";
// arrays "Array", blocks "Block", objects "Object".
std::string CValToChar(const Value& value);

// UVALBLANK: the blank value of the same type: a text of as many blanks, an empty memo, 0 (keeping
// the number's width and decimals), the empty date, false, an empty array; NIL for the rest.
Value UValBlank(const Value& value);

// DESCEND: a value whose order is the reverse: texts byte by byte as (256 - byte) mod 256 (byte 0
// stays 0), numbers negated (width and decimals kept), dates as their negated day number (a
// number), logicals inverted; NIL for the rest.
Value Descend(const Value& value);

// Registers VALTYPE, EMPTY, CVALTOCHAR, UVALBLANK and DESCEND.
void RegisterConversionFunctions(FunctionRegistry& registry);

}  // namespace xb
