// Valid clauses of edit fields: they answer a logical and leave the work area on the record and
// order it had; a refused value is reported with a stop box.
#pragma once

#include <string>
#include <string_view>

#include "xbase/registry.h"
#include "xbase/value.h"

namespace base {

// LNOTEXIST: false (after the box, title "Valor no aceptado") when the key is found in that order
// of the alias's work area ("" = current), else true.
bool LNOTEXIST(const xb::Value& key, std::string_view alias = "", int order = 1,
               const std::string& message = "Este valor ya existe en ficheros");
// LNOTEMPTY: false (after the box, title "Valor no Aceptado") when the value is empty.
bool LNOTEMPTY(const xb::Value& value,
               const std::string& message = "Este valor no puede quedar vacío");

void RegisterValidClauseFunctions(xb::FunctionRegistry& registry);

}  // namespace base
