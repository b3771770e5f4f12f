// The debug switch, its boxes and the rows browser.
#include "base/debug_messages.h"

#include <algorithm>
#include <vector>

#include "base/data_paths.h"
#include "base/program_hooks.h"
#include "base/table_access.h"
#include "process/call_args.h"
#include "kit/message_boxes.h"
#include "xbase/area_guard.h"
#include "xbase/conversions.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/picture.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace base {
namespace {

// Off until a program part turns it on: no start-up setting of this system switches it.
bool& DebugSwitch() {
  static bool on = false;
  return on;
}

std::string TextForm(const xb::Value& value) {
  return value.IsNil() ? "( NIL )" : xb::CValToChar(value);
}

// The user code of the rows table: the logged-in user's when the users module is linked.
std::string UserCode() {
  // The hook is tested before it is called, so a program without the users module gets an empty
  // code.
  if (!HookSupplied("CCODUSUARIO")) return "";
  return xb::AllTrim(CallHook("CCODUSUARIO").TextOr());
}

std::optional<int> WholeArg(std::span<const xb::Value> args, size_t i) {
  return Whole(Arg(args, i));
}

// Argument 0 is the value to show, so the options start at 1: title, picture, then the first and
// last element of a list.
DebugMessage MessageArgs(std::span<const xb::Value> args) {
  DebugMessage message;
  message.title = std::string(TextArg(args, 1, "Depuracion"));
  message.picture = std::string(TextArg(args, 2, ""));
  message.from = WholeArg(args, 3);
  message.to = WholeArg(args, 4);
  return message;
}

}  // namespace

// Returns the state before the call, which lets a caller switch debugging on and later put the old
// state back. Without a value it only reads.
bool _LDEBUG(std::optional<bool> value) {
  const bool before = DebugSwitch();
  if (value) DebugSwitch() = *value;
  return before;
}

// Bounds count from 1 and are forced into the list: with 5 elements, from 4 and to 9 show elements
// 4 and 5, while from 4 and to 2 show element 4 alone.
std::string DebugListText(const xb::Array& list, std::optional<int> from, std::optional<int> to) {
  const int count = static_cast<int>(list.size());
  const int first = std::max(1, std::min(from.value_or(1), count));
  const int last = std::max(first, std::min(to.value_or(count), count));
  std::string text;
  // For an empty list first and last both come out as 1, so the test against count is what keeps
  // the loop from reading element 0.
  for (int i = first; i <= last && i <= count; ++i) {
    text += "array[ " + std::to_string(i) + " ] = " + TextForm(list[static_cast<size_t>(i - 1)]) +
            "\n\r";
  }
  return text;
}

// Chooses the display by the value's shape: an array whose first element is an array goes to the
// browser, another array is listed in a box, and the rest is shown as one text. The picture
// applies only to that last case, and the browser takes neither title nor bounds.
void _MSGDEBUG(const xb::Value& value, const DebugMessage& message) {
  if (!DebugSwitch()) return;
  if (value.IsArray()) {
    const xb::Array& list = *value.AsArray();
    if (!list.empty() && list.front().IsArray()) {
      VERARRAY(value);
      return;
    }
    kit::ShowBox(kit::BoxKind::Info, DebugListText(list, message.from, message.to), message.title);
    return;
  }
  const std::string text =
      message.picture.empty() ? TextForm(value) : xb::TransformValue(value, message.picture);
  kit::ShowBox(kit::BoxKind::Info, text, message.title);
}

bool _DBGYESNO(const std::string& question) {
  // With debugging off no box appears and the answer is yes, so the code that depends on the
  // question goes on.
  if (!DebugSwitch()) return true;
  return kit::AskBox(kit::BoxKind::YesNo, question);
}

// Shows rows by writing them to a temporary table, opening the quick browse hook on it and erasing
// the file afterwards, also when the table could not be opened. The first row fixes the number of
// columns; a plain value there makes it one.
void VERARRAY(const xb::Value& rows) {
  if (!rows.IsArray() || rows.AsArray()->empty()) return;
  const xb::Array& list = *rows.AsArray();
  const xb::Value& first = list.front();
  const size_t columns = first.IsArray() ? first.AsArray()->size() : 1;
  if (columns == 0) return;
  std::vector<xb::DbfFieldSpec> fields;
  for (size_t c = 1; c <= columns; ++c) fields.push_back({"COLUM" + std::to_string(c), 'C', 60, 0});
  // The user code is part of the name, so users with different codes get different files in the
  // same folder.
  const std::string path = CPATHTMP() + "arra" + UserCode() + ".dbf";
  if (!xb::DbfTable::Create(path, fields)) return;

  xb::AreaGuard selected;
  if (LNETUSE(path, {.alias = "Trab"})) {
    xb::WorkArea& area = xb::Areas().Current();
    for (const xb::Value& row : list) {
      // A failed append ends the copying, but the rows written so far are still browsed.
      if (!area.AppendBlank()) break;
      // A row shorter than the first leaves its last columns blank.
      const xb::Array single = {row};
      const xb::Array& elements = row.IsArray() ? *row.AsArray() : single;
      // Elements beyond the first row's width have no column and are dropped.
      for (size_t c = 0; c < columns && c < elements.size(); ++c) {
        area.FieldPut(static_cast<int>(c + 1), xb::CValToChar(elements[c]));
      }
      area.Unlock();
    }
    area.GoTop();
    if (HookSupplied(kQuickBrowse)) CallHook(kQuickBrowse);
    area.Close();
  } else {
    selected.Dismiss();
  }
  (void)xb::EraseFile(path);
}

void RegisterDebugMessageFunctions(xb::FunctionRegistry& registry) {
  registry.Register("_LDEBUG", [](std::span<const xb::Value> args) {
    const xb::Value value = Arg(args, 0);
    // An argument that is not logical becomes nullopt, so the call reads the switch without
    // changing it.
    return xb::Value(
        _LDEBUG(value.IsLogical() ? std::optional<bool>(value.AsLogical()) : std::nullopt));
  });
  // One handler serves both _MSGDEBUG and its short name _MD.
  const auto message = [](std::span<const xb::Value> args) {
    _MSGDEBUG(Arg(args, 0), MessageArgs(args));
    return xb::Value();
  };
  registry.Register("_MSGDEBUG", message);
  registry.Register("_MD", message);
  registry.Register("_DBGYESNO", [](std::span<const xb::Value> args) {
    return xb::Value(_DBGYESNO(std::string(TextArg(args, 0, ""))));
  });
  registry.Register("VERARRAY", [](std::span<const xb::Value> args) {
    VERARRAY(Arg(args, 0));
    return xb::Value();
  });
}

}  // namespace base
