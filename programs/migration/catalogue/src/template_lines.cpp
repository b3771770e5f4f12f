// The lines of the sale templates and their customer prices: by name with a version table, else
// row by row with the unit rule on the quantities.
#include <string>

#include "migration/master_conditions.h"
#include "migration/master_files.h"
#include "migration/migration_state.h"
#include "migration/origin_keys.h"
#include "migration/table_fills.h"
#include "migration/table_lookups.h"

namespace migration {
namespace {

// The unit rule on NCANENT and NCANENT2 of each filled row; a table without the second quantity
// keeps its quantity (the rule would make it 0).
void TemplateUnits(const StepFolders& folders, const char* origin_alias) {
  const OriginUnits units = ReadOriginUnits(folders.origin);
  if (xb::Areas().Current().FieldPos("NCANENT2") == 0) return;
  ForEachFilledRecord(origin_alias, [&units](xb::WorkArea& line, xb::WorkArea& origin) {
    ApplyUnitRule(line, units, "NCANENT", "NCANENT2", OriginField(origin, "NCANENT").NumberOr(0),
                  OriginField(origin, "NCANENT2").NumberOr(0));
  });
}

TableStep TemplateLinesStep() {
  TableStep step{.table = "PlantLin",
                 .origin_alias = "PLAnt",
                 .tags = {{"cPlantL1", "cCodPlan"}, {"cPlantL2", "Upper( cRef )"}},
                 .pattern = Pattern::ZA,
                 .fill_if = LaterLevelHolding("PlantLin.dbf")};
  if (!State().profile.lConVersion) {
    step.pattern = Pattern::ZM;
    step.after.push_back([](const StepFolders& folders) {
      if (!LaterLevelHolding("PlantLin.dbf")(folders)) return;
      ForEachFilledRecord("PLAnt", [](xb::WorkArea& line, xb::WorkArea& origin) {
        FieldPut(line, "NCANENT", OriginField(origin, "NCANENT"));
      });
      TemplateUnits(folders, "PLAnt");
    });
  }
  return step;
}

TableStep TemplatePricesStep() {
  TableStep step{.table = "PlantAtp",
                 .tags = {{"cPlantAt", "cCodPlan + cCodCli + cRef"}},
                 .pattern = Pattern::ZA,
                 .fill_if = LaterLevelHolding("PlantAtp.dbf")};
  if (!State().profile.lConVersion) {
    step.pattern = Pattern::ZF;
    for (const char* field : {"CCODPLAN", "CCODCLI", "CREF", "NCANENT"}) {
      step.fields.push_back({.field = field, .from = field});
    }
    step.after.push_back([](const StepFolders& folders) {
      if (LaterLevelHolding("PlantAtp.dbf")(folders)) TemplateUnits(folders, "PlantAtpAnt");
    });
  }
  return step;
}

}  // namespace

bool ConvertTemplateLines(const StepFolders& folders) {
  return RunTableSteps({TemplateLinesStep(), TemplatePricesStep()}, folders);
}

}  // namespace migration
