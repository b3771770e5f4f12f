// The report generator's fixed vocabularies: each call answers a new list, and a position in a
// list is the code the dictionary tables store (the operator list's second row holds the symbols
// the conditions compare with).
#pragma once

#include <string_view>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace reports {

xb::ArrayPtr TI_ATIPOS();      // the type names shown
xb::ArrayPtr TI_ACTIPOS();     // the type codes stored
xb::ArrayPtr TI_AAJUSTES();    // the alignment names shown
xb::ArrayPtr TI_ACAJUSTES();   // the alignment codes stored
xb::ArrayPtr TI_ALOGICO();     // {texts, symbols} of the links 1..3
xb::ArrayPtr TI_AOPERA();      // {texts, symbols} of the operators 1..10
xb::ArrayPtr TI_ADATOSCABH();  // the page-header element kinds 1..10
// The description of column kind n; "" outside 1..9.
std::string_view TI_TIPOCOL(int kind);
// The functions the expression builder offers: {name, description, parameters, type code}.
xb::ArrayPtr TI_AFUNCIONES();

// The symbol of an operator code ("" outside 1..10).
std::string_view OperatorSymbol(int code);

void RegisterGeneratorVocabularyFunctions(xb::FunctionRegistry& registry);

}  // namespace reports
