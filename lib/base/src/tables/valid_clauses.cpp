// Valid clauses.
#include "base/valid_clauses.h"

#include "base/kept_position.h"
#include "process/call_args.h"
#include "kit/message_boxes.h"
#include "xbase/cdx_orders.h"
#include "xbase/conversions.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace base {
namespace {

struct SeekResult {
  bool open = false;  // the alias's work area is in use
  bool found = false;
  xb::Value field;  // the asked field of the found record (NIL when none asked)
};

// Seeks the key in that order of the alias's area and reads the field of the found record; the
// area is left on the record and order it had.
SeekResult SeekIn(const xb::Value& key, std::string_view alias, int order, int field = 0) {
  const int number = alias.empty() ? xb::Areas().CurrentArea() : xb::Areas().AreaOfAlias(alias);
  if (number == 0 || !xb::Areas().Area(number).Used()) return {};
  xb::WorkArea& area = xb::Areas().Area(number);
  const KeptPosition kept(area);
  SeekResult result{.open = true};
  if (xb::OrderSetFocus(area, order)) result.found = area.Seek(key);
  if (result.found && field >= 1 && field <= area.FCount()) result.field = area.FieldGet(field);
  return result;
}

void Refuse(const std::string& message) {
  kit::ShowBox(kit::BoxKind::Stop, message, "Valor no aceptado");
}

// A control of a stored call: its methods called by name when it is an object.
void CallOn(const xb::Value& control, std::string_view method, std::span<const xb::Value> args) {
  if (control.IsObject()) control.AsObject()->CallMethod(method, args);
}

}  // namespace

bool LNOTEXIST(const xb::Value& key, std::string_view alias, int order,
               const std::string& message) {
  if (!SeekIn(key, alias, order).found) return true;
  Refuse(message);
  return false;
}

bool LEXIST(const xb::Value& key, std::string_view alias, int order, const std::string& message,
            const ExistTargets& targets) {
  const SeekResult result = SeekIn(key, alias, order, targets.field);
  if (!result.found) {
    Refuse(message);
    return false;
  }
  if (targets.display) targets.display(xb::AllTrim(xb::CValToChar(result.field)));
  if (targets.edit) targets.edit(result.field);
  return true;
}

bool LNOTEMPTY(const xb::Value& value, const std::string& message) {
  if (!xb::Empty(value)) return true;
  kit::ShowBox(kit::BoxKind::Stop, message, "Valor no Aceptado");
  return false;
}

void RegisterValidClauseFunctions(xb::FunctionRegistry& registry) {
  registry.Register("LNOTEXIST", [](std::span<const xb::Value> a) {
    const int order = Arg(a, 2).IsNumber() ? static_cast<int>(a[2].AsNumber()) : 1;
    const std::string message(TextArg(a, 3, "Este valor ya existe en ficheros"));
    return xb::Value(LNOTEXIST(Arg(a, 0), TextArg(a, 1, ""), order, message));
  });
  // LEXIST (key, alias, order, message, field, display control, edit control): the controls are
  // objects answering SetText / VarPut and Refresh.
  registry.Register("LEXIST", [](std::span<const xb::Value> a) {
    const int order = Arg(a, 2).IsNumber() ? static_cast<int>(a[2].AsNumber()) : 1;
    const std::string message(TextArg(a, 3, "Este valor no existe en ficheros"));
    ExistTargets targets{.field = Whole(Arg(a, 4)).value_or(0)};
    const xb::Value display = Arg(a, 5);
    const xb::Value edit = Arg(a, 6);
    if (display.IsObject()) {
      targets.display = [display](const std::string& text) {
        const xb::Value argument(text);
        CallOn(display, "SetText", std::span(&argument, 1));
        CallOn(display, "Refresh", {});
      };
    }
    if (edit.IsObject()) {
      targets.edit = [edit](const xb::Value& value) {
        CallOn(edit, "VarPut", std::span(&value, 1));
        CallOn(edit, "Refresh", {});
      };
    }
    return xb::Value(LEXIST(Arg(a, 0), TextArg(a, 1, ""), order, message, targets));
  });
  registry.Register("LNOTEMPTY", [](std::span<const xb::Value> a) {
    const std::string message(TextArg(a, 1, "Este valor no puede quedar vacío"));
    return xb::Value(LNOTEMPTY(Arg(a, 0), message));
  });
}

}  // namespace base
