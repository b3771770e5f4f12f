// The coded values of a field (CampoRes): the texts shown for the values a field stores.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace reports {

// {VALOR, RESULTA} of every CampoRes row of the table's field, in the order of tag TCampo, from
// the open table of that alias (trimmed; its order and record are put back).
std::vector<std::pair<std::string, std::string>> CodedValues(std::string_view alias,
                                                             std::string_view table,
                                                             std::string_view field);

// ARESULTA: the RESULTA texts (or, with texts false, the VALOR values) of the field.
xb::ArrayPtr ARESULTA(std::string_view alias, std::string_view table, std::string_view field,
                      bool texts = true);

void RegisterCodedValueFunctions(xb::FunctionRegistry& registry);

}  // namespace reports
