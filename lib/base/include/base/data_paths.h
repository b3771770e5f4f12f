// The data paths of the current company: data folder, temporary folder, company codes and the
// linked accounting product's folders. Get/set accessors: with an argument they store it and
// answer the NEW value.
#pragma once

#include <optional>
#include <string>

#include "xbase/registry_fwd.h"

namespace base {

std::string CPATHDBF(std::optional<std::string> folder = {});    // company data, trailing "\"
std::string CPATHTMP(std::optional<std::string> folder = {});    // temporary tables; "" = current
std::string CCODEMP(std::optional<std::string> code = {});       // company code (2 characters)
std::string CCODEMP2(std::optional<std::string> code = {});      // second company
bool LZELMAR(std::optional<bool> on = {});                       // runs as the accounting product
std::string CDBFZOLTE(std::optional<std::string> folder = {});   // accounting product's data
std::string CDBFZOLTE2(std::optional<std::string> folder = {});  // the same, second company
bool LNEWZOLTE(std::optional<bool> on = {});  // accounting names without the company code

void RegisterDataPathFunctions(xb::FunctionRegistry& registry);
void ResetDataPaths();

}  // namespace base
