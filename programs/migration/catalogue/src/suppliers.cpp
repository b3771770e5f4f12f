// Suppliers: by name with a version table, by position from level 7, from the previous
// generation's Proveedo; then the defaults every converted supplier needs.
#include <string>
#include <vector>

#include "base/index_tags.h"
#include "migration/master_conditions.h"
#include "migration/master_files.h"
#include "migration/origin_keys.h"
#include "migration/origin_tables.h"
#include "migration/progress.h"
#include "migration/provinces.h"
#include "migration/table_lookups.h"
#include "migration/tax_codes.h"
#include "xbase/area_guard.h"
#include "xbase/file_path.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

// The previous generation's supplier code: "00" + PR5 as 4 digits.
std::string OldSupplierCode(xb::WorkArea& origin) {
  // Gives only the four digits; ProveedoFields adds the prefixes. For PR5 = 42 this is "0042", the
  // supplier code becomes "000042" and the sub-account "4000042".
  return ZeroPadded(OriginField(origin, "PR5").NumberOr(0), 4);
}

std::vector<FieldMapEntry> ProveedoFields() {
  // Makes a value function for one origin field. It keeps only the pointer to the field name,
  // which is fine for the literals passed below. The provinces table must be open when it runs,
  // which ConvertSuppliers sees to.
  auto province = [](const char* field) {
    return [field](xb::WorkArea& origin) {
      return xb::Value(CGETPROV(OriginField(origin, field).TextOr()));
    };
  };
  return {{.field = "CCODPRO",
           .value = [](xb::WorkArea& o) { return xb::Value("00" + OldSupplierCode(o)); }},
          From("CNOMPRO", "PR6"),
          From("CDIRPRO", "PR7"),
          From("CPOBPRO", "PR8"),
          {.field = "CCODPROV", .value = province("PR9")},
          From("CTFO1PRO", "PR10"),
          From("CTFO2PRO", "PR11"),
          From("CFAX", "PR12"),
          From("CNIFDNI", "PR14"),
          From("NDTO", "PR17"),
          From("CCODPAGO", "PR15"),
          From("NDIAPAGO", "PR16"),
          From("CNBRBCO", "PR18"),
          From("CDIRBCO", "PR19"),
          From("CPOBBCO", "PR20"),
          {.field = "CPROVBCO", .value = province("PR21")},
          {.field = "CSUBCTA",
           .value = [](xb::WorkArea& o) { return xb::Value("400" + OldSupplierCode(o)); }},
          {.field = "LSELECT", .value = Fixed(false)},
          {.field = "NETIQUETAS", .value = Fixed(1)}};
}

// Level 7 by position: the sub-account by name, not selected, one label.
void AfterPositionalCopy(const StepContext& context) {
  // Overwrites these three fields after the copy by position, taking the sub-account from the
  // origin field of the same name.
  ForEachFilledRecord(context, [](xb::WorkArea& suppliers, xb::WorkArea& origin) {
    FieldPut(suppliers, "CSUBCTA", OriginField(origin, "CSUBCTA"));
    FieldPut(suppliers, "LSELECT", xb::Value(false));
    FieldPut(suppliers, "NETIQUETAS", xb::Value(1));
  });
}

// The defaults of every converted supplier.
void SupplierDefaults(const StepContext& context) {
  const OriginProfile& profile = context.run.profile;
  // Only the first three characters are used as the purchases account: "6000000" gives "600".
  const std::string purchases = xb::Left(OriginPurchasesAccount(context.folders.origin), 3);
  xb::WorkArea& suppliers = *context.destination;
  for (suppliers.GoTop(); !suppliers.Eof(); suppliers.Skip()) {
    if (!profile.lConConfig) {
      FieldPut(suppliers, "CCODDIV", xb::Value("PTS"));
      FieldPut(suppliers, "NIVA", xb::Value(1));
      FieldPut(suppliers, "CSERIEFACT", xb::Value("A"));
      FieldPut(suppliers, "NRECFINANC", xb::Value(1));
    }
    if (!profile.lConGrpComp) {
      FieldPut(suppliers, "CCTACPRAS", xb::Value(purchases));
      FieldPut(suppliers, "CCTACPRASS", xb::Value(purchases));
    }
    // Applies to all suppliers, including those copied from an origin that has a configuration
    // table: a zero in either field becomes 1, while other values are kept.
    if (FieldNumber(suppliers, "NIVA") == 0) FieldPut(suppliers, "NIVA", xb::Value(1));
    if (FieldNumber(suppliers, "NRECFINANC") == 0) FieldPut(suppliers, "NRECFINANC", xb::Value(1));
    // Where the origin lacks this feature, the identification key is worked out from the
    // supplier's tax number, so CNIFDNI must already be filled.
    if (!profile.lNacIso2009) {
      FieldPut(suppliers, "NCLAVEIDEN",
               xb::Value(NCLAVEIDEN(FieldValue(suppliers, "CNIFDNI").TextOr())));
    }
  }
}

// The versioned case is tested first, so a level 7 origin that meets it is copied by name and not
// by position.
TableStep SuppliersStep(const RunFacts& run) {
  TableStep step{.table = "Proveedo",
                 .alias = "Proveedor",
                 .origin_alias = "ProveedoAnt",
                 .tags = base::SharedCompanyTags("Proveedo"),
                 .pattern = Pattern::Z};
  if (VersionedLevel(run)) {
    step.pattern = Pattern::ZA;
  } else if (run.origin_level == 7) {
    step.pattern = Pattern::ZM;
    step.shifted = false;
    step.after.push_back(AfterPositionalCopy);
  } else if (run.PreviousGeneration()) {
    step.pattern = Pattern::ZF;
    step.fields = ProveedoFields();
  } else {
    // For the remaining origins nothing is filled, but the step itself is still run.
    step.fill_if = [](const StepContext&) { return false; };
  }
  // Added after the positional copy step, so the defaults see its values. Origin level 0 gets no
  // defaults.
  if (run.origin_level != 0) step.after.push_back(SupplierDefaults);
  return step;
}

}  // namespace

bool ConvertSuppliers(const StepContext& context) {
  // Only the previous generation needs the provinces. If they cannot be opened, the suppliers are
  // still converted, but the result is false.
  const bool opened = !context.run.PreviousGeneration() || OpenProvinces(context);
  const bool done = RunTableStep(SuppliersStep(context.run), context);
  CloseAlias("Provincias");
  return done && opened;
}

}  // namespace migration
