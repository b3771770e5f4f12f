// The master tables converted by the plain rule Z+A when the origin (level 7 or later) holds
// them, and the tables of the group-purchase profile: one catalogue row each.
#include <string>
#include <vector>

#include "migration/master_conditions.h"
#include "migration/master_files.h"
#include "migration/table_lookups.h"

namespace migration {
namespace {

// Z+A of the table when the origin of level 7 or later holds it; its file in the origin is the
// table's name with ".dbf".
TableStep HeldRow(std::string table, std::vector<TagSpec> tags) {
  StepCondition held = LaterLevelHolding(table + ".dbf");
  return {
      .table = std::move(table), .tags = std::move(tags), .pattern = Pattern::ZA, .fill_if = held};
}

// Z+A when the origin holds the table and has the group-purchase profile.
TableStep GroupRow(std::string table, std::vector<TagSpec> tags) {
  StepCondition held = OriginHas(table + ".dbf");
  StepCondition fill = [held](const StepContext& context) {
    return context.run.profile.lConGrpComp && held(context);
  };
  return {
      .table = std::move(table), .tags = std::move(tags), .pattern = Pattern::ZA, .fill_if = fill};
}

// Level 9 and the origin holds the table: Z+A.
TableStep NewestRow(std::string table, std::vector<TagSpec> tags) {
  StepCondition held = OriginHas(table + ".dbf");
  StepCondition fill = [held](const StepContext& context) {
    return context.run.origin_level == 9 && held(context);
  };
  return {
      .table = std::move(table), .tags = std::move(tags), .pattern = Pattern::ZA, .fill_if = fill};
}

// Every row's field takes the value, unless the origin's profile has the flag.
PostStep SetEveryRow(std::string field, xb::Value value, bool OriginProfile::*unless) {
  return [field = std::move(field), value = std::move(value), unless](const StepContext& context) {
    if (context.run.profile.*unless) return;
    xb::WorkArea& area = *context.destination;
    for (area.GoTop(); !area.Eof(); area.Skip()) FieldPut(area, field, value);
  };
}

std::vector<TableStep> PlainMasterSteps(const RunFacts& run) {
  TableStep subclien = HeldRow(
      "SubClien", {{"cCod", "cClave + cCodCli + cCodDiv"}, {"cSubCta", "cClave + cSubCta"}});
  subclien.after.push_back(SetEveryRow("CCLAVE", "C", &OriginProfile::lConConfig));
  TableStep plantcab =
      HeldRow("PlantCab", {{"cPlantC1", "cCodPlan"}, {"cPlantC2", "Upper( cDesPlan )"}});
  plantcab.after.push_back(SetEveryRow("CCODDIV", "PTS", &OriginProfile::lConVersion));
  // Warehouses: every origin of level 7 or later fills them, by name with a version table,
  // else by position.
  TableStep almacen{.table = "Almacen",
                    .tags = {{"cCodAlm", "cCodAlm"}, {"cNomAlm", "Upper( cNombre )"}},
                    .pattern = Pattern::ZA,
                    .fill_if = [](const StepContext& c) { return c.run.LaterLevel(); }};
  if (!run.profile.lConVersion) almacen.pattern = Pattern::ZM;
  return {
      HeldRow("AgentesC", {{"cCodAge", "cCodAge"}}),
      HeldRow("ClienteC", {{"cCodCli", "cCodCli"}}),
      subclien,
      HeldRow("Graph", {{"cCod", "Clave1 + cCod + Clave2 + Clave3"}}),
      HeldRow("ProveedC", {{"cCodPro", "cCodPro"}}),
      almacen,
      HeldRow("ArticulC", {{"cRef", "Upper( cRef )"}}),
      HeldRow("ArtCom", {{"cArticCm", "cRef"}}),
      NewestRow("CodBarC", {{"cCodigo", "cCodigo"}}),
      NewestRow("EtiqProp", {{"cEtiqPp1", "cRef + cProp1 + cProp2"}}),
      HeldRow("Personal", {{"cCodEmp", "cCodEmp"}, {"cSecEmp", "cCodSec  + cCodEmp"}}),
      plantcab,
      HeldRow("PlantCli", {{"cPlantCl", "cCodPlan"}}),
      HeldRow("PlantCom", {{"cPlantCm", "cCodPlan"}}),
      HeldRow("Atipicas",
              {{"cAtipica", "cClaveC + cCodCli + cClaveA + cRef + cProp1 + cProp2 + cCodDiv"},
               {"cAtipic2", "cClaveA + cRef + cClaveC + cCodCli + cProp1 + cProp2 + cCodDiv"}}),
      HeldRow("Transpor", {{"cCodTran", "cCodTran"}, {"cNomTran", "Upper( cNomTran )"}}),
      GroupRow("Llamadas",
               {{"cLlamada1", "DToS( dFeCha ) + cHoraIni"},
                {"cLlamada2", "Upper( cTipLlam ) + DToS( dFeCha ) + cHoraIni"},
                {"cLlamada3", "Str( nCliPro, 1 ) + Upper( cCodCP ) + DToS( dFeCha ) + cHoraIni"}}),
      GroupRow("TipLlama", {{"cTipLlam", "cTipLlam"}, {"cDescrip", "Upper( cDescrip )"}}),
      GroupRow("Rutas", {{"CodRuta", "CodRuta"}}),
      GroupRow("ExpCli", {{"ExpCli1", "CodRuta + Codigo"}}),
      GroupRow("ExpArt", {{"ExpArt1", "CodRuta + Codigo"}}),
      GroupRow("ExpPed",
               {{"ExpPed1", "CodRuta + Str( nNumPed, 7 )"}, {"ExpPed2", "CodRuta + cCodCli"}}),
      GroupRow("Inven", {{"cInven1", "cCodInven"}, {"cInven2", "Upper( cNomInven )"}}),
      GroupRow("ExpFam", {{"ExpFam1", "CodRuta + Codigo"},
                          {"ExpFam2", "CodRuta + Upper( cNomFam )"},
                          {"ExpFam3", "Codigo"}}),
  };
}

}  // namespace

bool ConvertPlainMasters(const StepContext& context) {
  return RunTableSteps(PlainMasterSteps(context.run), context);
}

}  // namespace migration
