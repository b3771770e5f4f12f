// Agents' settlements, work parts and production orders: by name, with the settlement lines'
// kind and agent, the closing date of closed orders and the raw-material quantities of origins
// without a version table.
#include <string>
#include <vector>

#include "document_rules.h"
#include "migration/documents.h"
#include "migration/master_conditions.h"
#include "migration/table_lookups.h"
#include "tablas_support.h"
#include "xbase/number_functions.h"

namespace migration {
namespace {

using xb::Value;

// Without a configuration table: every settlement line is of kind 1 and names its invoice's agent.
void SettlementLineAgents(const StepContext& context) {
  if (context.run.profile.lConConfig) return;
  CompanyTable invoices(context.folders.destination, "FacCliT", "FACLIQ");
  ForEachRow(*context.destination, [&](xb::WorkArea& line) {
    FieldPut(line, "NTIPO", Value(1));
    if (invoices.Seek(DocumentKey(line, {"CSERIE", "NNUMFAC"}, Side::kCustomer))) {
      FieldPut(line, "CANTAGEN", FieldValue(invoices.area(), "CCODAGE"));
    }
  });
}

// Without a version table a closed order was closed on its own date.
void ClosingDates(const StepContext& context) {
  if (context.run.profile.lConVersion) return;
  ForEachRow(*context.destination, [](xb::WorkArea& order) {
    if (FieldFlag(order, "LCERRADA")) FieldPut(order, "DFECCIERRE", FieldValue(order, "DFECORDEN"));
  });
}

TableStep RawMaterialsStep(const RunFacts& run) {
  TableStep step{.table = "LinProd",
                 .tags = {{"nLinPr1", "nNumOrden"}, {"cLinPr1", "Upper( cRefPrima )"}},
                 .pattern = Pattern::ZA,
                 .fill_if = LaterLevelHolding("LinProd.dbf")};
  if (!run.profile.lConVersion) {
    step.pattern = Pattern::ZF;
    for (const char* field : {"NNUMORDEN", "CREFPRIMA", "NPRECIO", "NMATPRIMA"})
      step.fields.push_back({.field = field, .from = field});
    step.after.push_back(QuantitiesWithUnits("LinProdAnt", {"NMATPRIMA"}));
  }
  return step;
}

}  // namespace

bool ConvertWorkDocuments(const StepContext& context) {
  TableStep settlement_lines = AppendStep("LiquidL", {{"nLiqAgL1", "nNumLiqu"}}, LaterOrigin);
  settlement_lines.after.push_back(SettlementLineAgents);
  TableStep orders = AppendStep(
      "CabProd",
      {{"nCabPr1", "nNumOrden"},
       {"nCabPr2", "cRef"},
       {"dCabPr3", "dFecCierre"},
       {"dCabPr4", "cRef + IIf( lCerrada, \"T\", \"F\" ) + DToS( dFecCierre )"},
       {"dCabPr5", "cRef + IIf( lCerrada, \"T\", \"F\" ) + Descend(DToS( dFecCierre ) )"}},
      LaterLevelHolding("CabProd.dbf"));
  orders.after.push_back(ClosingDates);
  return RunTableSteps(
      {AppendStep("LiquidT",
                  {{"nLiqAgT1", "nNumLiqu"}, {"nLiqAgT2", "cCodAge + Str( nNumLiqu, 7 )"}},
                  LaterOrigin),
       settlement_lines, AppendStep("LiquidC", {{"nLiqAgC1", "nNumLiqu"}}, LaterOrigin),
       AppendStep("ObraT", {{"nObraT1", "nNumParte"}, {"cObraT2", "DToS( dFecha ) + cCodEmp"}},
                  LaterLevelHolding("ObraT.dbf")),
       AppendStep("ObraL", {{"nObraL1", "nNumParte"}, {"nObraL2", "nNumOrden"}},
                  LaterLevelHolding("ObraL.dbf")),
       orders,
       AppendStep("DetProd", {{"nDetPr1", "nNumOrden"}, {"cDetPr2", "cRef"}},
                  LaterLevelHolding("DetProd.dbf")),
       RawMaterialsStep(context.run),
       AppendStep("ComProd", {{"nComPr1", "nNumOrden"}}, LaterLevelHolding("ComProd.dbf"))},
      context);
}

}  // namespace migration
