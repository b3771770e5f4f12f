// Agents: the origin's agents (by name, by position of level 7, or from the previous generation's
// Vendedor), a point-of-sale origin's employees as agents, the touch-screen description and the
// first till's employee.
#include <string>
#include <vector>

#include "migration/agent_codes.h"
#include "migration/master_conditions.h"
#include "migration/master_files.h"
#include "migration/migration_state.h"
#include "migration/opened_table.h"
#include "migration/progress.h"
#include "migration/provinces.h"
#include "migration/table_lookups.h"
#include "xbase/area_guard.h"
#include "xbase/file_path.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

FieldMapEntry Copied(std::string field) { return {.field = field, .from = field}; }

FieldMapEntry Same(std::string field, std::string from) {
  return {.field = std::move(field), .from = std::move(from)};
}

// Level 7: the listed fields copied, the province number as a 4-character code.
std::vector<FieldMapEntry> LevelSevenAgentFields() {
  std::vector<FieldMapEntry> fields;
  for (const char* name :
       {"CCODAGE", "CAPEAGE", "CNBRAGE", "CDNINIF", "CDIRAGE", "CPOBAGE", "CPTLAGE", "CTFOAGE",
        "CFAXAGE", "NIRPFAGE", "NCOM1", "NCOM2", "NCOM3", "NCOM4", "NCOM5", "NCOM6"}) {
    fields.push_back(Copied(name));
  }
  fields.push_back({.field = "CCODPROV", .value = [](xb::WorkArea& origin) {
                      return xb::Value(ZeroPadded(OriginField(origin, "NCODPROV").NumberOr(0), 4));
                    }});
  return fields;
}

// Levels 4 to 6: the positional fields of Vendedor.
std::vector<FieldMapEntry> VendedorFields() {
  std::vector<FieldMapEntry> fields = {
      {.field = "CCODAGE",
       .value =
           [](xb::WorkArea& origin) {
             return xb::Value(ZeroPadded(OriginField(origin, "VE2").NumberOr(0), 3));
           }},
      Same("CAPEAGE", "VE3"),
      Same("CNBRAGE", "VE4"),
      Same("CDNINIF", "VE5"),
      Same("CDIRAGE", "VE6"),
      Same("CPOBAGE", "VE7"),
      {.field = "CCODPROV",
       .value =
           [](xb::WorkArea& origin) {
             return xb::Value(CGETPROV(OriginField(origin, "VE8").TextOr()));
           }},
      Same("CPTLAGE", "VE1"),
      Same("CTFOAGE", "VE9"),
      Same("CFAXAGE", "VE19"),
      Same("NIRPFAGE", "VE17")};
  for (int i = 1; i <= 6; ++i) {
    fields.push_back(Same("NCOM" + std::to_string(i), "VE" + std::to_string(9 + i)));
  }
  return fields;
}

// The first till of the installation gets the employee code (the "Cajas" alias open).
void SetFirstTillEmployee(const std::string& code) {
  xb::WorkArea* tills = AreaOf("Cajas");
  if (!tills || code.empty()) return;
  tills->GoTop();
  if (!tills->Eof()) FieldPut(*tills, "CCODEMP", xb::Value(code));
}

// A point-of-sale origin's employees: one agent each, with the next free code from "E01"; the
// employee and agent codes are kept in the migration state as two parallel lists.
void AddEmployeeAgents(const StepContext& context) {
  if (!context.run.lOrigenTpv) return;
  xb::WorkArea& agents = *context.destination;
  const std::string file = xb::PathJoin(context.folders.origin, "Empleado.dbf");
  OpenedTable opened;
  {
    xb::AreaGuard keep;
    opened = OriginTable(file, "EmpleadoAnt");
  }
  if (!opened) {
    RecordSkipped(file, "no se ha podido abrir la tabla de origen");
    return;
  }
  xb::WorkArea& employees = *opened;
  for (employees.GoTop(); !employees.Eof(); employees.Skip()) {
    const std::string code = CCODAGE('E', 1);  // sought in "Agentes", the step's table
    if (code.empty() || !agents.AppendBlank()) break;
    FieldPut(agents, "CCODAGE", xb::Value(code));
    FieldPut(agents, "CAPEAGE", OriginField(employees, "CNBREMP"));
    FieldPut(agents, "CCODDEP", OriginField(employees, "CCODSEC"));
    FieldPut(agents, "NCOMCLICON", OriginField(employees, "NCOMISION"));
    FieldPut(agents, "CCODPROV", xb::Value("0028"));
    State().employee_codes.push_back(xb::RTrim(OriginField(employees, "CCODEMP").TextOr()));
    State().employee_agent_codes.push_back(code);
  }
  opened.Close();
  if (State().options.copy_record && !State().employee_agent_codes.empty()) {
    SetFirstTillEmployee(State().employee_agent_codes.front());
  }
}

// Without a touch-screen configuration every agent's touch description is its surname; with the
// copy flag the first till takes the first agent's code.
void FinishAgents(const StepContext& context) {
  xb::WorkArea& agents = *context.destination;
  if (!context.run.profile.lConConfTac) {
    for (agents.GoTop(); !agents.Eof(); agents.Skip()) {
      FieldPut(agents, "CDES_TAC", FieldValue(agents, "CAPEAGE"));
    }
  }
  if (State().options.copy_record) {
    agents.GoTop();
    if (!agents.Eof()) SetFirstTillEmployee(std::string(FieldValue(agents, "CCODAGE").TextOr()));
  }
}

TableStep AgentsStep(const RunFacts& run) {
  TableStep step{.table = "Agentes",
                 .tags = {{"cCodAge", "cCodAge"}, {"cApeAge", "Upper( cApeAge )"}},
                 .pattern = Pattern::Z,
                 .fill_if = [](const StepContext& c) { return c.run.origin_level != 0; }};
  if (VersionedLevel(run)) {
    step.pattern = Pattern::ZA;
  } else if (run.origin_level == 7) {
    step.pattern = Pattern::ZF;
    step.fields = LevelSevenAgentFields();
    step.after.push_back(AddEmployeeAgents);
  } else if (run.PreviousGeneration()) {
    step.pattern = Pattern::ZF;
    step.origin = "Vendedor";
    step.fields = VendedorFields();
  } else {
    step.fill_if = [](const StepContext&) { return false; };
  }
  step.after.push_back(FinishAgents);
  return step;
}

}  // namespace

bool ConvertAgents(const StepContext& context) {
  const bool provinces = !context.run.PreviousGeneration() || OpenProvinces(context);
  const bool tills = OpenUnder(xb::PathJoin(context.folders.templates, "Cajas.dbf"), "Cajas", true);
  const bool done = RunTableStep(AgentsStep(context.run), context);
  CloseAlias("Provincias");
  CloseAlias("Cajas");
  return done && provinces && tills;
}

}  // namespace migration
