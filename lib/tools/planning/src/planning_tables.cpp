/*
 * Creates, fills and indexes the planning tables in the start folder, and rebuilds the agenda
 * tables' indexes. CREAPLANNWIN creates what is missing through CreatedAfresh and then lets
 * IndexPlannings or IndexConcepts open the table, add its tags and close it again. The tags are
 * made on the current area, so the table has to be opened first. The field lists, default concepts
 * and year calendar here also fix the layout that the edit dialog reads and writes.
 */
#include "tools/planning_tables.h"

#include <utility>

#include "base/index_creation.h"
#include "base/process_state.h"
#include "base/table_access.h"
#include "xbase/date_functions.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace tools {
namespace {

struct PlanningTag {
  const char* tag;
  const char* key;
};

std::string StartFile(const std::string& name) { return base::CPATHSTART() + name; }

// Opens the table of the start folder alone and exclusively; its area, or nullptr after the
// open's message.
xb::WorkArea* OpenPlanningTable(const std::string& name) {
  if (!base::LNETUSE(StartFile(name), {.exclusive = true, .seconds = 0})) return nullptr;
  // Relies on the open leaving its table in the current area.
  return &xb::Areas().Current();
}

bool CreateTags(const std::vector<PlanningTag>& tags, bool into_bag = false) {
  bool made = true;
  for (const PlanningTag& tag : tags) {
    // The call stands before "&& made" so that the remaining tags are still tried after one has
    // failed.
    made = base::CREAINDICE2("", tag.key, tag.tag, {.into_bag = into_bag}) && made;
  }
  return made;
}

const std::vector<PlanningTag>& PlanningTags() {
  // The dialogs search with upper-cased titles, so this key expression and their Seek calls have
  // to change together.
  static const std::vector<PlanningTag> tags = {{"PlanWTit", "Upper( cTitulo )"},
                                                {"PlanWAni", "cAnio"}};
  return tags;
}

const PlanningTag kConceptTag = {"PlanWCon", "cClave"};

bool IndexPlannings() {
  xb::WorkArea* area = OpenPlanningTable("PlannWin");
  if (!area) return false;
  const bool made = CreateTags(PlanningTags());
  area->Close();
  return made;
}

bool IndexConcepts(bool with_defaults) {
  xb::WorkArea* area = OpenPlanningTable("ConcPlan");
  if (!area) return false;
  bool made = true;
  // Only for a table just created; on an existing one this would add the 16 default concepts a
  // second time. The rows go in before the tag is made, so the index is built over all of them.
  if (with_defaults) {
    for (const PlanningConcept& entry : DefaultPlanningConcepts()) {
      made = area->AppendBlank() && made;
      area->FieldPut(area->FieldPos("cConcep"), xb::Value(entry.cConcep));
      area->FieldPut(area->FieldPos("nColor"), xb::Value(static_cast<double>(entry.nColor)));
      area->FieldPut(area->FieldPos("cClave"), xb::Value(entry.cClave));
    }
  }
  // The index is looked for as PlanWCon.cdx, after the tag and not the table, which is why this
  // tag is made with into_bag.
  made = CreateTags({kConceptTag}, true) && made;
  area->Close();
  return made;
}

// Creates the table when missing (its index file erased first); true when it was created.
bool CreatedAfresh(const std::string& name, const std::string& index,
                   const std::vector<xb::DbfFieldSpec>& fields, bool& failed) {
  // False means either that the table was already there, and is left untouched, or that creation
  // failed; only the failed flag tells them apart. An old index is erased because it would
  // describe records the new table doesn't have.
  if (xb::FileExists(StartFile(name + ".dbf"))) return false;
  (void)xb::EraseFile(StartFile(index + ".cdx"));
  if (!xb::DbfTable::Create(StartFile(name + ".dbf"), fields)) failed = true;
  return !failed;
}

struct AgendaTable {
  const char* name;
  std::vector<PlanningTag> tags;
};

const std::vector<AgendaTable>& AgendaTables() {
  static const std::vector<AgendaTable> tables = {
      {"Agenda",
       {{"Agenda", "Upper( cApellidos )"}, {"AgeCla", "cClave"}, {"AgePos", "cCodPostal"}}},
      {"FmtAge1", {{"FmtAge1", "nCodFmt"}}},
      {"FmtAge2", {{"FmtAge3", "nCodFmt"}}},  // named so, as the product's own tables have it
      {"FmtAge3", {{"FmtAge3", "nCodFmt"}}},
  };
  return tables;
}

}  // namespace

const std::vector<xb::DbfFieldSpec>& PlanningFields() {
  static const std::vector<xb::DbfFieldSpec> fields = [] {
    // The order matters: Save in the edit dialog lists its values as title, year and months. Each
    // month field has 31 characters, one per day.
    std::vector<xb::DbfFieldSpec> specs = {{"cTitulo", 'C', 35, 0}, {"cAnio", 'C', 4, 0}};
    for (int month = 1; month <= 12; ++month) {
      specs.push_back({"Mes" + std::to_string(month), 'C', 31, 0});
    }
    return specs;
  }();
  return fields;
}

const std::vector<xb::DbfFieldSpec>& ConceptFields() {
  static const std::vector<xb::DbfFieldSpec> fields = {
      {"cConcep", 'C', 20, 0}, {"nColor", 'N', 12, 0}, {"cClave", 'C', 1, 0}};
  return fields;
}

const std::vector<PlanningConcept>& DefaultPlanningConcepts() {
  // The colours are COLORREF values with red in the lowest byte: 255 is red, 65280 green and
  // 16711680 blue. From H on the names are empty, for the user to fill in.
  static const std::vector<PlanningConcept> concepts = {{"A", "Festivo nacional", 128},
                                                        {"B", "Festivo local", 65535},
                                                        {"C", "Laborales", 8421504},
                                                        {"D", "Sábado", 16711680},
                                                        {"E", "Domingo", 8388608},
                                                        {"H", "", 0},
                                                        {"I", "", 8388736},
                                                        {"J", "", 16711935},
                                                        {"K", "", 8421376},
                                                        {"L", "", 16776960},
                                                        {"M", "", 255},
                                                        {"N", "", 32768},
                                                        {"O", "", 65280},
                                                        {"P", "", 16777215},
                                                        {"Q", "", 12632256},
                                                        {"R", "", 32896}};
  return concepts;
}

std::optional<std::array<std::string, 12>> PlanningYearCalendar(int year) {
  // Beyond 9999 the year would not fit the four characters of cAnio.
  if (year < 1 || year > 9999) return std::nullopt;
  std::array<std::string, 12> months;
  for (int month = 1; month <= 12; ++month) {
    std::string& days = months[month - 1];
    // Positions past the month's end stay blank: February 2025 has marks in 1 to 28 and spaces in
    // 29 to 31.
    days.assign(31, ' ');
    for (int day = 1; day <= xb::DaysInMonth(year, month); ++day) {
      const int weekday = xb::Dow(xb::MakeDate(year, month, day));  // 1 Sunday ... 7 Saturday
      // 1 February 2025 is a Saturday, so Dow gives 7 and the day gets kSaturdayKey; the Monday
      // after gives 2 and kWorkingDayKey.
      days[day - 1] = weekday == 1 ? kSundayKey : weekday == 7 ? kSaturdayKey : kWorkingDayKey;
    }
  }
  return months;
}

bool CREAPLANNWIN() {
  bool failed = false;
  if (CreatedAfresh("PlannWin", "PlannWin", PlanningFields(), failed)) {
    failed = !IndexPlannings() || failed;
  }
  if (CreatedAfresh("ConcPlan", "PlanWCon", ConceptFields(), failed)) {
    failed = !IndexConcepts(true) || failed;
  }
  if (failed) return false;
  bool made = true;
  // Covers a table that is there without its index. The concepts are then indexed without
  // defaults, so the names given by the user stay as they are.
  if (!xb::FileExists(StartFile("PlannWin.cdx"))) made = IndexPlannings() && made;
  if (!xb::FileExists(StartFile("PlanWCon.cdx"))) made = IndexConcepts(false) && made;
  return made;
}

bool NTXAGENDA() {
  bool rebuilt = true;
  for (const AgendaTable& table : AgendaTables()) {
    const std::string name = table.name;
    // A missing agenda table is passed over and doesn't count as a failure.
    if (!xb::FileExists(StartFile(name + ".dbf"))) continue;
    (void)xb::EraseFile(StartFile(name + ".cdx"));
    // The old index is already gone by now, so the table opens without stale tags.
    xb::WorkArea* area = OpenPlanningTable(name);
    if (!area) {
      rebuilt = false;
      continue;
    }
    // Pack removes the deleted records for good, and the tags are made only if it succeeds. With
    // rebuilt last, an earlier table's failure doesn't stop this one from being processed.
    rebuilt = area->Pack() && CreateTags(table.tags) && rebuilt;
    area->Close();
  }
  return rebuilt;
}

bool PlanningFilesMissing() {
  // One missing file is enough for true, an index as much as a table.
  for (const char* file : {"PlannWin.dbf", "PlannWin.cdx", "ConcPlan.dbf", "PlanWCon.cdx"}) {
    if (!xb::FileExists(StartFile(file))) return true;
  }
  return false;
}

}  // namespace tools
