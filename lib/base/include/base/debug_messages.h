// The debug switch and its message helpers: nothing is shown while the switch is off (its first
// value). VERARRAY shows a list of rows as a temporary table in the quick browse window.
#pragma once

#include <optional>
#include <string>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace base {

// The name of the quick browse window's function (supplied by the browse module): called with
// the rows' table open and current.
inline constexpr std::string_view kQuickBrowse = "BROWSE";

// _LDEBUG: the switch as it was before the call; a given value replaces it.
bool _LDEBUG(std::optional<bool> value = {});

struct DebugMessage {
  std::string title = "Depuracion";
  std::string picture;      // "" = none
  std::optional<int> from;  // first list position shown (default 1)
  std::optional<int> to;    // last list position shown (default the last)
};
// _MSGDEBUG (and _MD): while the switch is on, a list of lists goes to VERARRAY, another list is
// shown one line per element ("array[ n ] = text" + LF + CR), any other value in its text form
// (formatted with the picture when one is given), in an information box with the title.
void _MSGDEBUG(const xb::Value& value, const DebugMessage& message = {});
// The box text _MSGDEBUG shows for a list that is not a list of lists.
std::string DebugListText(const xb::Array& list, std::optional<int> from, std::optional<int> to);

// _DBGYESNO: the answer of a yes/no box while the switch is on; true otherwise.
bool _DBGYESNO(const std::string& question);

// VERARRAY: the rows (lists) as the table CPATHTMP + "arra" + user code + ".dbf" with one
// 60-character field COLUMn per column of the first row, shown in the quick browse window with
// the alias "Trab", then closed and erased. Nothing for an empty list.
void VERARRAY(const xb::Value& rows);

void RegisterDebugMessageFunctions(xb::FunctionRegistry& registry);

}  // namespace base
