// Valid clauses of edit fields: they answer a logical and leave the work area on the record and
// order it had; a refused value is reported with a stop box.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace base {

// LNOTEXIST: false (after the box, title "Valor no aceptado") when the key is found in that order
// of the alias's work area ("" = current), else true.
bool LNOTEXIST(const xb::Value& key, std::string_view alias = "", int order = 1,
               const std::string& message = "Este valor ya existe en ficheros");
// What LEXIST fills from the found record: a display control's text (set and refreshed) and an
// edit control's value (set and refreshed). Empty functions fill nothing.
struct ExistTargets {
  int field = 0;                                    // field number read from the record
  std::function<void(const std::string&)> display;  // gets the field's text form, trimmed
  std::function<void(const xb::Value&)> edit;       // gets the field's value
};
// LEXIST: false (after the box, title "Valor no aceptado") when the key is missing in that order
// of the alias's work area ("" = current); when found, fills the targets and answers true.
bool LEXIST(const xb::Value& key, std::string_view alias = "", int order = 1,
            const std::string& message = "Este valor no existe en ficheros",
            const ExistTargets& targets = {});
// LNOTEMPTY: false (after the box, title "Valor no Aceptado") when the value is empty.
bool LNOTEMPTY(const xb::Value& value,
               const std::string& message = "Este valor no puede quedar vacío");

void RegisterValidClauseFunctions(xb::FunctionRegistry& registry);

}  // namespace base
