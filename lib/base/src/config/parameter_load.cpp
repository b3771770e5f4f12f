// LCLAVES: the company parameters loaded from the company's Claves table.
#include <string>

#include "base/company_currencies.h"
#include "base/company_parameters.h"
#include "base/customisation.h"
#include "base/data_paths.h"
#include "base/parameter_accessors.h"
#include "base/pictures.h"
#include "base/program_hooks.h"
#include "base/record_arrays.h"
#include "company_claves.h"
#include "xbase/work_area.h"

namespace base {
namespace {

// The Claves work area while loading: fields read by name; a missing field reads as absent.
class ClavesReader {
 public:
  explicit ClavesReader(xb::WorkArea& area) : area_(area) {}
  bool Has(std::string_view field) const { return area_.FieldPos(field) != 0; }
  xb::Value Get(std::string_view field) {
    const int pos = area_.FieldPos(field);
    return pos == 0 ? xb::Value() : area_.FieldGet(pos);
  }
  // Calls the accessor with the field's value when the table has the field.
  void Load(std::string_view accessor, std::string_view field) {
    if (Has(field)) Parameter(accessor, {Get(field)});
  }

 private:
  xb::WorkArea& area_;
};

void LoadPictures(ClavesReader& claves) {
  claves.Load("CTITLIS", "CTITLIS");
  claves.Load("CLOCALIDAD", "CLOCALIDAD");
  CMASCANT(claves.Get("NENTCANT"), claves.Get("NDECCANT"));
  CMASCOMP(claves.Get("NENTCOMP"), claves.Get("NDECCOMP"));
  CMASPREC({}, claves.Get("NENTPRECIO"), claves.Get("NDECPRECIO"));
  CMASRES({}, claves.Get("NENTRES"), claves.Get("NDECRES"));
  CMASPORC(false, claves.Get("NDECPORC"));
  CMASCANTT(claves.Get("NENCANTTIC"), claves.Get("NDECANTTIC"));
  CMASPRECT({}, claves.Get("NENPRECTIC"), claves.Get("NDEPRECTIC"), claves.Get("NDEPRECTEU"));
  CMASREST({}, claves.Get("NENRESTIC"), claves.Get("NDERESTIC"));
  claves.Load("NDECCANTT", "NDECANTTIC");
}

// The accessors loaded from a differently named field or by a rule.
void LoadByRule(ClavesReader& claves) {
  claves.Load("LCTRLBAJMIN", "LCTRLBAMIN");
  claves.Load("LCOMALBP", "LCOMFACPRO");
  if (claves.Has("NIRPFA")) Parameter("NTIPOIRPF", {"A", claves.Get("NIRPFA")});
  if (claves.Has("NIRPFB")) Parameter("NTIPOIRPF", {"B", claves.Get("NIRPFB")});
  claves.Load("NCOSTESTRUCT", "NCOSTE");
  if (claves.Has("CPATHZOLTE")) {
    Parameter("CRUTAZOLTE", {claves.Get("CPATHZOLTE")});
    if (HookSupplied(kHookFileVerCont)) CallHook(kHookFileVerCont, {Parameter("CRUTAZOLTE")});
  }
  const xb::Value breakdown = claves.Get("NDESGLOSE");
  const bool link_open = breakdown.IsNumber() && breakdown.AsNumber() != 0;
  Parameter("LOPENZOLTE", {link_open});
  Parameter("LDATOSZOLTE", {true});
  const xb::Value link_kind = claves.Get("NTIPENLACE");
  const bool tickets_digits = !link_open || (link_kind.IsNumber() && link_kind.AsNumber() == 2);
  claves.Load("NDESGLOSE", tickets_digits ? "NDESGLOTIC" : "NDESGLOSE");
  claves.Load("CDRIVERZELMAR", "CDRIVERC");
  claves.Load("CINDEXZELMAR", "CINDEXC");
  const xb::Value property = claves.Get("NPROPERTY");
  if (property.IsNumber()) Parameter("NPROPERTY", {property.AsNumber() - 1});
}

}  // namespace

bool LCLAVES() {
  CompanyClaves table;
  if (!table.open()) return false;
  ClavesReader claves(table.area());
  LoadPictures(claves);
  for (std::string_view name : LoadedParameterNames()) {
    if (name != "SEGINGGAS") claves.Load(name, name);
  }
  LoadByRule(claves);
  ReplaceCustomisation("Claves");
  // The customisation may call the program's functions: the record is taken from Claves again.
  xb::Areas().Select(table.area().number());
  claves.Load("SEGINGGAS", "SEGINGGAS");
  ASTCLAVES(xb::Value(ACAMPOSLEE()));
  return true;
}

void COPIAFT() {
  LCLAVES();
  CARGADIVEMP();
}

}  // namespace base
