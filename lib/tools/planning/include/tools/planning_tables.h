// The planning calendar's tables in the start folder: PlannWin (a planning a row: cTitulo C35,
// cAnio C4, Mes1 ... Mes12 C31 with one concept key per day; tags PlanWTit Upper( cTitulo ) and
// PlanWAni cAnio) and ConcPlan (cConcep C20, nColor N12, cClave C1; tag PlanWCon cClave in its
// own bag PlanWCon.cdx) with the sixteen default concepts; and the agenda tables' indexes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "xbase/dbf_structure.h"

namespace tools {

struct PlanningConcept {
  const char* cClave;
  const char* cConcep;
  uint32_t nColor;  // 0x00BBGGRR
};

const std::vector<xb::DbfFieldSpec>& PlanningFields();
const std::vector<xb::DbfFieldSpec>& ConceptFields();
// The default concepts in the order they are appended.
const std::vector<PlanningConcept>& DefaultPlanningConcepts();

// The concept keys of working days, Saturdays and Sundays of a new planning.
inline constexpr char kWorkingDayKey = 'C';
inline constexpr char kSaturdayKey = 'D';
inline constexpr char kSundayKey = 'E';

// The calendar of a new planning: one 31-character text a month, each existing day "C", "D" on a
// Saturday and "E" on a Sunday, blanks past the month's end. Unset for a year outside 1-9999.
std::optional<std::array<std::string, 12>> PlanningYearCalendar(int year);

// Creates PlannWin when missing (a stale compound index erased) with its tags, and ConcPlan when
// missing with its tag and the default concepts; then re-creates any missing index of both.
// True when everything is in place.
bool CREAPLANNWIN();

// For each agenda table present (Agenda, FmtAge1, FmtAge2, FmtAge3): erases its compound index,
// opens it exclusively, packs it and creates its tags again. A missing table is skipped; true
// when every present table was rebuilt.
bool NTXAGENDA();

// Whether PLANNWIN must create the tables first: one of PlannWin.dbf, PlannWin.cdx,
// ConcPlan.dbf or PlanWCon.cdx is missing.
bool PlanningFilesMissing();

}  // namespace tools
