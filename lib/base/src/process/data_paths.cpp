// The data paths of the current company.
#include "base/data_paths.h"

#include <utility>

#include "get_set.h"
#include "xbase/registry.h"

namespace base {
namespace {

struct DataPaths {
  std::string dbf, tmp, company, company2, zolte, zolte2;
  bool zelmar = false;
  bool new_zolte = false;
};

// One record serves the whole process; it is built at the first call, whichever accessor makes it.
DataPaths& Paths() {
  static DataPaths paths;
  return paths;
}

}  // namespace

// Called without a value, the accessors only read; with one they store it and answer the new
// value. An empty string counts as a value, so it clears the slot, while nullopt leaves it alone.
std::string CPATHDBF(std::optional<std::string> v) { return GetSet(Paths().dbf, std::move(v)); }
std::string CPATHTMP(std::optional<std::string> v) { return GetSet(Paths().tmp, std::move(v)); }
std::string CCODEMP(std::optional<std::string> v) { return GetSet(Paths().company, std::move(v)); }
std::string CCODEMP2(std::optional<std::string> v) {
  return GetSet(Paths().company2, std::move(v));
}
bool LZELMAR(std::optional<bool> v) { return GetSet(Paths().zelmar, v); }
std::string CDBFZOLTE(std::optional<std::string> v) { return GetSet(Paths().zolte, std::move(v)); }
std::string CDBFZOLTE2(std::optional<std::string> v) {
  return GetSet(Paths().zolte2, std::move(v));
}
bool LNEWZOLTE(std::optional<bool> v) { return GetSet(Paths().new_zolte, v); }

// Assigns a fresh record, so texts become empty and both flags false; a field added to DataPaths
// is covered without a change here.
void ResetDataPaths() { Paths() = DataPaths{}; }

void RegisterDataPathFunctions(xb::FunctionRegistry& registry) {
  registry.Add("CPATHDBF", &CPATHDBF);
  registry.Add("CPATHTMP", &CPATHTMP);
  registry.Add("CCODEMP", &CCODEMP);
  registry.Add("CCODEMP2", &CCODEMP2);
  registry.Add("LZELMAR", &LZELMAR);
  registry.Add("CDBFZOLTE", &CDBFZOLTE);
  registry.Add("CDBFZOLTE2", &CDBFZOLTE2);
  registry.Add("LNEWZOLTE", &LNEWZOLTE);
}

}  // namespace base
