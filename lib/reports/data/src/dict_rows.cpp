// Row helpers of the dictionary maintainers.
#include "dict_rows.h"

#include "base/table_access.h"
#include "reports/dictionary_tables.h"
#include "xbase/error_layer.h"
#include "xbase/area_guard.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"
#include "xbase/file_path.h"

namespace reports {

// Walks, finds, appends, rewrites and deletes dictionary rows, and opens tables from outside the
// dictionary. The searches and bulk deletion all run on ForEachDictRow, which leaves the area on
// the row where the visit stopped. RewriteDictRow and DeleteDictRow work on the current row, so a
// caller first positions the area with FindDictRow and goes on only when it answers true. Names
// are compared through DictName, so " cli" and "CLI" are the same name.
void ForEachDictRow(xb::WorkArea& area, const std::function<bool(xb::WorkArea&)>& visit) {
  // By record number, not by the active order: a visit that rewrites a key or deletes the row
  // moves it in the order, and the walk must neither skip nor repeat rows.
  xb::AreaGuard selected(area.number());
  const uint32_t last = area.RecCount();
  for (uint32_t recno = 1; recno <= last; ++recno) {
    area.GoTo(recno);
    if (area.Eof() || area.Deleted()) continue;
    if (!visit(area)) return;
  }
}

bool FindDictRow(xb::WorkArea& area, const std::function<bool(xb::WorkArea&)>& match) {
  bool found = false;
  ForEachDictRow(area, [&](xb::WorkArea& row) {
    found = match(row);
    return !found;
  });
  return found;
}

bool AnyDictRow(xb::WorkArea& area, const std::function<bool(xb::WorkArea&)>& match) {
  return FindDictRow(area, match);
}

bool DeleteDictRows(xb::WorkArea& area, const std::function<bool(xb::WorkArea&)>& match) {
  bool ok = true;
  ForEachDictRow(area, [&](xb::WorkArea& row) {
    // The deletion stands on the left of the && so that it still runs after an earlier row has
    // failed; the other way round, one failure would keep the remaining rows.
    if (match(row)) ok = DeleteDictRow(row) && ok;
    return true;
  });
  return ok;
}

namespace {

void PutDictValues(xb::WorkArea& area, const DictFieldValues& values) {
  for (const auto& [field, value] : values) FieldPut(area, field, value);
}

}  // namespace

bool AppendDictRow(xb::WorkArea& area, const DictFieldValues& values) {
  if (!area.AppendBlank()) return false;
  PutDictValues(area, values);
  const bool ok = area.Flush();
  // An appended record comes locked in xBase, and the lock is released whether or not the flush
  // succeeded.
  area.Unlock(area.RecNo());
  return ok;
}

bool RewriteDictRow(xb::WorkArea& area, const DictFieldValues& values) {
  const uint32_t recno = area.RecNo();
  // A lock the caller already holds is used and left in place; only one taken here is released, so
  // a caller can keep a row locked over several steps.
  const bool held = area.IsLocked(recno);
  if (!held && !area.RLock(recno)) return false;
  PutDictValues(area, values);
  const bool ok = area.Flush();
  if (!held) area.Unlock(recno);
  return ok;
}

bool DeleteDictRow(xb::WorkArea& area) {
  const uint32_t recno = area.RecNo();
  const bool held = area.IsLocked(recno);
  if (!held && !area.RLock(recno)) return false;
  const bool ok = area.Delete() && area.Flush();
  if (!held) area.Unlock(recno);
  return ok;
}

bool OpenOutsideTable(std::string_view file, std::string_view alias) {
  bool open = false;
  {
    // Open and corruption errors become a plain false with the network error flag set. Other
    // errors go on to the handler below this one.
    const xb::ErrorLayer quiet([&quiet](xb::Error& error) {
      switch (error.gen_code) {
        case xb::GenCode::Open:
        case xb::GenCode::Corruption:
          xb::SetNetErr(true);
          return xb::ErrorAnswer::Substitute(false);
        default:
          return quiet.Below(error);
      }
    });
    try {
      open = base::_DBUSEAREA(true, file, alias, true, true);
    } catch (const xb::ErrorException&) {
      open = false;
    }
  }
  // A failed opening can leave the new area in use. The alias is compared first so that the area
  // that was current before the call is not closed instead.
  if (!open && xb::Areas().Current().Used() && xb::Areas().Current().alias() == alias)
    xb::Areas().Current().Close();
  return open;
}

std::string DictName(std::string_view text) { return xb::Upper(xb::AllTrim(text)); }

std::string DictName(xb::WorkArea& area, std::string_view field) {
  return DictName(FieldText(area, field));
}

std::string DescribedTableFile(xb::WorkArea& tablas, std::string_view company_folder) {
  const std::string route = xb::AllTrim(FieldText(tablas, "RUTA"));
  std::string file = xb::AllTrim(FieldText(tablas, "FICHERO"));
  if (file.empty()) file = xb::AllTrim(FieldText(tablas, "TABLA"));
  // RUTA counts only together with EXACTA. With EXACTA on, RUTA C:\DATOS, FICHERO blank and TABLA
  // CLI, the result is C:\DATOS\CLI; with EXACTA off, the same row gives CLI in the company
  // folder.
  const std::string folder =
      FieldFlag(tablas, "EXACTA") && !route.empty() ? route : std::string(company_folder);
  return xb::WithTrailingSeparator(folder) + file;
}

}  // namespace reports
