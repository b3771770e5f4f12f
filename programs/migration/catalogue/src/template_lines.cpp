// The lines of the sale templates and their customer prices: by name with a version table, else
// row by row with the unit rule on the quantities.
#include <string>

#include "migration/master_conditions.h"
#include "migration/master_files.h"
#include "migration/origin_keys.h"
#include "migration/table_fills.h"
#include "migration/table_lookups.h"

namespace migration {
namespace {

// The unit rule on NCANENT and NCANENT2 of each filled row; a table without the second quantity
// keeps its quantity (the rule would make it 0).
void TemplateUnits(const StepContext& context) {
  const OriginUnits units = ReadOriginUnits(context.folders.origin);
  if (context.destination->FieldPos("NCANENT2") == 0) return;
  ForEachFilledRecord(context, [&units](xb::WorkArea& line, xb::WorkArea& origin) {
    ApplyUnitRule(line, units, "NCANENT", "NCANENT2", OriginField(origin, "NCANENT").NumberOr(0),
                  OriginField(origin, "NCANENT2").NumberOr(0));
  });
}

TableStep TemplateLinesStep(const RunFacts& run) {
  TableStep step{.table = "PlantLin",
                 .origin_alias = "PLAnt",
                 .tags = {{"cPlantL1", "cCodPlan"}, {"cPlantL2", "Upper( cRef )"}},
                 .pattern = Pattern::ZA,
                 .fill_if = LaterLevelHolding("PlantLin.dbf")};
  if (!run.profile.lConVersion) {
    step.pattern = Pattern::ZM;
    step.after.push_back([](const StepContext& context) {
      if (!LaterLevelHolding("PlantLin.dbf")(context)) return;
      ForEachFilledRecord(context, [](xb::WorkArea& line, xb::WorkArea& origin) {
        FieldPut(line, "NCANENT", OriginField(origin, "NCANENT"));
      });
      TemplateUnits(context);
    });
  }
  return step;
}

TableStep TemplatePricesStep(const RunFacts& run) {
  TableStep step{.table = "PlantAtp",
                 .tags = {{"cPlantAt", "cCodPlan + cCodCli + cRef"}},
                 .pattern = Pattern::ZA,
                 .fill_if = LaterLevelHolding("PlantAtp.dbf")};
  if (!run.profile.lConVersion) {
    step.pattern = Pattern::ZF;
    for (const char* field : {"CCODPLAN", "CCODCLI", "CREF", "NCANENT"}) {
      step.fields.push_back({.field = field, .from = field});
    }
    step.after.push_back([](const StepContext& context) {
      if (LaterLevelHolding("PlantAtp.dbf")(context)) TemplateUnits(context);
    });
  }
  return step;
}

}  // namespace

bool ConvertTemplateLines(const StepContext& context) {
  return RunTableSteps({TemplateLinesStep(context.run), TemplatePricesStep(context.run)}, context);
}

}  // namespace migration
