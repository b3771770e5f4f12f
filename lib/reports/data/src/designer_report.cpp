// Saving, deleting and copying report definitions.
#include "reports/designer_report.h"

#include <vector>

#include <algorithm>
#include "area_fields.h"
#include "dict_rows.h"
#include "kit/message_boxes.h"
#include "reports/designer_rows.h"
#include "reports/dictionary_tables.h"
#include "reports/report_restore.h"

namespace reports {
namespace {

// Where AddCreatorAccess splits the joined access text between ACCESO1 and ACCESO2.
constexpr size_t kAccessFieldWidth = 200;

bool Blank(const ReportFields& record, std::string_view field) {
  return ReportText(record, field).empty();
}

// Whether the subcategory belongs to the category in the SubCat alias.
bool SubcategoryOf(std::string_view subcat_alias, std::string_view subcat,
                   std::string_view category) {
  xb::WorkArea* area = AreaOf(subcat_alias);
  if (area == nullptr) return false;
  const base::KeptPosition place(*area);
  bool found = false;
  // Both codes must match on the same row, so a subcategory listed only under another category is
  // not found.
  ForEachDictRow(*area, [&](xb::WorkArea& row) {
    found = SameCode(row, "SUBCAT", subcat) && SameCode(row, "CATEGORIA", category);
    return !found;
  });
  return found;
}

// Finds the report's Informes row on the first tag; the area stays on it.
bool SeekReport(xb::WorkArea& informes, std::string_view code) {
  // Changes the area's order and position, so a caller that needs the old place must keep it. The
  // INFORME of the row found is compared again before the hit counts.
  xb::OrderSetFocus(informes, 1);
  return informes.Seek(xb::Value(CodeKey(code))) && SameCode(informes, "INFORME", code);
}

// The caller must hold the row, either just appended or locked with RLock, and flushes and unlocks
// it afterwards.
void PutRecord(xb::WorkArea& area, const ReportFields& record) {
  for (const auto& [name, value] : record) FieldPut(area, name, value);
}

// The tables a report's rows live in besides Informes, and whether only its own kind of rows
// (INFDOC "I") are the report's.
struct ReportRowTable {
  // A pointer to member, so that one constant list works with whichever DesignTables the caller
  // passes.
  std::string DesignTables::*alias;
  bool own_rows;
};
constexpr ReportRowTable kReportRowTables[] = {{&DesignTables::columnas, false},
                                               {&DesignTables::condicio, true},
                                               {&DesignTables::recol, true},
                                               {&DesignTables::cnfcolum, false},
                                               {&DesignTables::inicial, true}};

// With own_rows set, a row with the right INFORME but another INFDOC is left out, which keeps it
// from being deleted or copied with the report.
bool ReportRowOf(xb::WorkArea& area, std::string_view code, bool own_rows) {
  return SameCode(area, "INFORME", code) && (!own_rows || SameCode(area, "INFDOC", "I"));
}

}  // namespace

std::pair<std::string, std::string> AddCreatorAccess(std::string_view acceso1,
                                                     std::string_view acceso2,
                                                     std::string_view user) {
  // Both fields are treated as one text, closed up by removing spaces, and the creator's entry is
  // the user followed by level 2, the level TI_RECUPERAINF asks for. "A1 " and "" with user " B "
  // give "A1B2".
  std::string joined;
  for (const char c : std::string(acceso1) + std::string(acceso2))
    if (c != ' ') joined += c;
  joined += xb::AllTrim(user) + "2";
  // A joined text of 203 characters gives 200 for the first field and 3 for the second; up to 200
  // the second is empty.
  return {joined.substr(0, std::min(joined.size(), kAccessFieldWidth)),
          joined.size() > kAccessFieldWidth ? joined.substr(kAccessFieldWidth, kAccessFieldWidth)
                                            : std::string()};
}

// Writes the Informes row first and the changed conditions and initials after it, so false can
// also mean that only those later tables failed. The record is the caller's own and comes back
// with the values set here, such as a cleared SUBCAT.
bool GuardaInforme(const DesignTables& tables, ReportFields& record, const ReportSave& save) {
  // The contains test comes first because operator[] would add an empty DIRECTO entry, which
  // PutRecord would then write.
  const bool direct = record.contains("DIRECTO") && record["DIRECTO"].IsTrue();
  // A direct report may leave TABLAMAST blank; the other three fields are needed by every report.
  if (Blank(record, "INFORME") || Blank(record, "CATEGORIA") || Blank(record, "DESCRIPC") ||
      (!direct && Blank(record, "TABLAMAST"))) {
    kit::ShowBox(kit::BoxKind::Alert, std::string(kFillFirstPageText), "Atención");
    return false;
  }
  const std::string code = ReportText(record, "INFORME");
  if (!Blank(record, "SUBCAT") && !SubcategoryOf(tables.subcat, ReportText(record, "SUBCAT"),
                                                 ReportText(record, "CATEGORIA"))) {
    kit::ShowBox(kit::BoxKind::Alert, std::string(kSubcategoryClearedText));
    // A subcategory that does not fit is cleared with a notice, and the save goes on without it.
    record["SUBCAT"] = xb::Value("");
  }
  xb::WorkArea* informes = AreaOf(tables.informes);
  if (informes == nullptr) return false;
  const xb::AreaGuard selected;
  // Only a new report gets the default fonts, a family and its creator's access; an edit writes
  // these fields just as the record brings them.
  if (!save.edit) {
    for (const std::string_view font : kFontFields)
      record[std::string(font)] = xb::Value(save.default_font);
    // A new report starts as its own family, the same state SaveFamily gives to a report taken out
    // of one.
    record["INFMASTER"] = xb::Value(code);
    const auto [acceso1, acceso2] =
        AddCreatorAccess(ReportText(record, "ACCESO1"), ReportText(record, "ACCESO2"), save.user);
    record["ACCESO1"] = xb::Value(acceso1);
    record["ACCESO2"] = xb::Value(acceso2);
    if (!informes->AppendBlank()) return false;
    PutRecord(*informes, record);
    // The result is held until after the unlock, so a failed write does not leave the row locked.
    const bool written = informes->Flush();
    informes->Unlock(informes->RecNo());
    if (!written) return false;
  } else {
    // SeekReport must run first, since it places the area on the row whose number is then locked.
    if (!SeekReport(*informes, code) || !informes->RLock(informes->RecNo())) return false;
    PutRecord(*informes, record);
    const bool written = informes->Flush();
    informes->Unlock(informes->RecNo());
    if (!written) return false;
  }
  bool ok = true;
  // Each kind replaces only the condition rows with that TIPO. TI_ACTDBF is called before ok is
  // tested, so the remaining kinds are still written after a failure.
  for (const char kind : save.changed_kinds)
    ok = TI_ACTDBF(tables.condicio, save.condicio_work, code, "I", std::string(1, kind)) && ok;
  // The empty kind takes in all of the report's initial rows, whatever their type.
  if (save.initials_changed) ok = TI_ACTDBF(tables.inicial, save.inicial_work, code, "I", "") && ok;
  return ok;
}

// Clears the report's rows from the tables in kReportRowTables; the Informes row is not touched
// here. A table that is not open is passed over.
void DeleteReportRows(const DesignTables& tables, std::string_view code) {
  const xb::AreaGuard selected;
  for (const ReportRowTable& table : kReportRowTables) {
    xb::WorkArea* area = AreaOf(tables.*table.alias);
    if (area == nullptr) continue;
    const base::KeptPosition place(*area);
    // The test takes no row and reads the area itself, so it depends on DeleteRows moving that
    // same area.
    DeleteRows(*area, [&] { return ReportRowOf(*area, code, table.own_rows); });
  }
}

// Copies the Informes row under the new code and then the rows of each table in kReportRowTables.
// Nothing is written until the source is found and the new code is known to be free.
CopyResult CopyReport(const DesignTables& tables, const ReportCopy& copy) {
  xb::WorkArea* informes = AreaOf(tables.informes);
  if (informes == nullptr) return CopyResult::kFailed;
  const xb::AreaGuard selected;
  const base::KeptPosition place(*informes);
  if (!SeekReport(*informes, copy.source)) return CopyResult::kNoSource;
  // The values are read now because the next seek moves the area off the source row.
  ReportFields record = ReadReportFields(tables.informes);
  if (SeekReport(*informes, copy.code)) return CopyResult::kCodeUsed;
  // Compared before CATEGORIA is overwritten below. A subcategory belongs to one category, so it
  // is kept only when the category stays the same, ignoring case.
  const bool category_changed =
      xb::Upper(ReportText(record, "CATEGORIA")) != xb::Upper(xb::AllTrim(copy.category));
  record["INFORME"] = xb::Value(xb::Upper(xb::AllTrim(copy.code)));
  record["CATEGORIA"] = xb::Value(xb::Upper(xb::AllTrim(copy.category)));
  record["DESCRIPC"] = xb::Value(copy.description);
  record["TITULO"] = xb::Value(copy.title);
  record["MAESTRO"] = xb::Value(copy.full_access);
  if (category_changed) record["SUBCAT"] = xb::Value("");
  if (!informes->AppendBlank()) return CopyResult::kFailed;
  PutRecord(*informes, record);
  informes->Flush();
  informes->Unlock(informes->RecNo());

  for (const ReportRowTable& table : kReportRowTables) {
    xb::WorkArea* area = AreaOf(tables.*table.alias);
    if (area == nullptr) continue;
    const base::KeptPosition rows_place(*area);
    // The source rows' values first: the copies go into the same table.
    std::vector<std::vector<xb::Value>> rows;
    ForEachDictRow(*area, [&](xb::WorkArea& row) {
      if (!ReportRowOf(row, copy.source, table.own_rows)) return true;
      std::vector<xb::Value> values;
      // Field positions count from 1 while the vector counts from 0, hence the "+ 1" when the
      // values are put back.
      for (int pos = 1; pos <= row.FCount(); ++pos) values.push_back(row.FieldGet(pos));
      rows.push_back(std::move(values));
      return true;
    });
    for (const auto& values : rows) {
      if (!area->AppendBlank()) return CopyResult::kFailed;
      for (size_t pos = 0; pos < values.size(); ++pos)
        area->FieldPut(static_cast<int>(pos) + 1, values[pos]);
      // Must follow the field loop, which has just written the source's code into INFORME.
      FieldPut(*area, "INFORME", xb::Value(xb::Upper(xb::AllTrim(copy.code))));
      area->Flush();
      area->Unlock(area->RecNo());
    }
  }
  return CopyResult::kCopied;
}

// Removes the font rows of all the report's columns and returns the count from DeleteRows, or 0
// when the table is not open.
int TI_CNFCOLUMN(std::string_view cnfcolum_alias, std::string_view code) {
  xb::WorkArea* area = AreaOf(cnfcolum_alias);
  if (area == nullptr) return 0;
  const xb::AreaGuard selected;
  const base::KeptPosition place(*area);
  return DeleteRows(*area, [&] { return SameCode(*area, "INFORME", code); });
}

bool SaveColumnFonts(std::string_view cnfcolum_alias, std::string_view code, int idcol,
                     const ReportFontSet& fonts, const ReportFontSet& report_fonts) {
  xb::WorkArea* area = AreaOf(cnfcolum_alias);
  if (area == nullptr) return false;
  const xb::AreaGuard selected;
  const base::KeptPosition place(*area);
  const auto of_column = [&] {
    return SameCode(*area, "INFORME", code) && FieldInt(*area, "IDCOL") == idcol;
  };
  // A column has a row only while its fonts differ from the report's; without one, ColumnFonts
  // falls back to the report's. Going back to the report's fonts therefore deletes the row, and
  // the result is false because nothing is stored.
  if (fonts == report_fonts) {
    DeleteRows(*area, of_column);
    return false;
  }
  bool found = false;
  // Stops on the matching row and leaves the area there, which the RewriteDictRow call below
  // relies on.
  ForEachDictRow(*area, [&](xb::WorkArea&) {
    found = of_column();
    return !found;
  });
  DictFieldValues values = {{"INFORME", xb::Value(xb::Upper(xb::AllTrim(code)))},
                            {"IDCOL", xb::Value(idcol)}};
  // Fonts and kFontFields are paired by index, and ColumnFonts reads them back the same way, so
  // the order of both must agree.
  for (size_t i = 0; i < fonts.size(); ++i)
    values.emplace_back(kFontFields[i], xb::Value(fonts[i]));
  return found ? RewriteDictRow(*area, values) : AppendDictRow(*area, values);
}

ReportFontSet ColumnFonts(std::string_view cnfcolum_alias, std::string_view code, int idcol,
                          const ReportFontSet& report_fonts) {
  // The report's fonts are the starting value and stay when the table is not open or the column
  // has no row.
  ReportFontSet fonts = report_fonts;
  xb::WorkArea* area = AreaOf(cnfcolum_alias);
  if (area == nullptr) return fonts;
  const base::KeptPosition place(*area);
  ForEachDictRow(*area, [&](xb::WorkArea& row) {
    // The first row with both the code and the column number decides.
    if (!SameCode(row, "INFORME", code) || FieldInt(row, "IDCOL") != idcol) return true;
    for (size_t i = 0; i < fonts.size(); ++i) fonts[i] = FieldInt(row, kFontFields[i]);
    return false;
  });
  return fonts;
}

}  // namespace reports
