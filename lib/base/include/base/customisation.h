// The customisation object CPersonalizacion of the current company: portal, sending and signing
// settings read from a Claves record, and the UBL contact object made by the product's main
// program (the outside class CCONTACTOUBL and function LTERMINAL, called by name).
#pragma once

#include <string_view>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace base {

// A new object read from the alias's current record (New).
xb::ObjectPtr NewCustomisation(std::string_view alias);
// LCLAVES's: replaces the process's object with one read from the alias.
void ReplaceCustomisation(std::string_view alias);
// OPERSONALIZACION: the process's object; on first use read from the company's Claves (opened
// shared under the alias "Claves" and closed again); NIL when that table cannot be opened.
xb::Value OPERSONALIZACION();
// Forgets the process's object (tests).
void ForgetCustomisation();

void RegisterCustomisationFunctions(xb::FunctionRegistry& registry);

}  // namespace base
