// Moving a report's rows between the definition tables and the designer's work tables.
#include "reports/designer_rows.h"

#include <cctype>
#include <vector>

#include "area_fields.h"
#include "base/support_hooks.h"
#include "dict_rows.h"
#include "reports/dictionary_tables.h"
#include "reports/report_restore.h"

namespace reports {
namespace {

// Whether the row's field holds the value (no field asked: true).
bool RowHolds(xb::WorkArea& area, std::string_view field, std::string_view value) {
  // An empty field name switches the test off, so a caller giving two empty names selects all
  // rows.
  return field.empty() || SameCode(area, field, value);
}

// The records of the area's live rows that `belongs` accepts, in its current order.
template <class Belongs>
std::vector<uint32_t> RowsInOrder(xb::WorkArea& area, Belongs belongs) {
  // Record numbers are collected first, so the caller can write to the rows later without
  // disturbing a walk in progress. The test reads the area's current row.
  std::vector<uint32_t> rows;
  for (area.GoTop(); !area.Eof(); area.Skip())
    if (!area.Deleted() && belongs()) rows.push_back(area.RecNo());
  return rows;
}

// Copies the current work row over the current live row (locked by the caller) and stamps its
// report code and definition kind.
void CopyDesignRow(xb::WorkArea& work, xb::WorkArea& live, bool positional,
                   std::string_view key_field, std::string_view key_value,
                   std::string_view second_field, std::string_view second_value) {
  // The copy comes first because it may bring its own code and kind from the work row; the stamps
  // then replace them. A field with an empty name is not stamped.
  base::CopyCurrentRecord(work, live, positional);
  if (!key_field.empty()) FieldPut(live, key_field, xb::Value(std::string(key_value)));
  if (!second_field.empty()) FieldPut(live, second_field, xb::Value(std::string(second_value)));
}

}  // namespace

// Tells whether a formula uses a column, ignoring case. A hit followed by a digit belongs to a
// longer number and is passed over: for COL1 in "COL10+COL1" the hit at 0 is skipped and the one
// at 6 counts.
bool TI_LDELETE(std::string_view formula, std::string_view column) {
  const std::string text = xb::Upper(formula);
  const std::string name = xb::Upper(xb::AllTrim(column));
  // An empty name would be found at position 0 of any text, so it is refused first.
  if (name.empty()) return false;
  for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    const size_t after = at + name.size();
    // The cast is needed because isdigit is undefined for negative char values, such as accented
    // letters can have.
    if (after >= text.size() || !std::isdigit(static_cast<unsigned char>(text[after]))) return true;
  }
  return false;
}

bool LVALIDCATEGORIA(std::string_view categor_alias, std::string_view category) {
  const std::string code = xb::Upper(xb::AllTrim(category));
  if (code.empty()) return false;
  xb::WorkArea* categor = AreaOf(categor_alias);
  if (categor == nullptr) return false;
  const base::KeptPosition place(*categor);
  bool valid = false;
  ForEachDictRow(*categor, [&](xb::WorkArea& a) {
    // The category must be on a row with INFDOC "I"; the same code under another INFDOC does not
    // make it valid.
    valid = SameCode(a, "INFDOC", "I") && SameCode(a, "CATEGORIA", code);
    return !valid;
  });
  return valid;
}

// Adds the matching live rows to the work table and does not empty it first. Returns 0 when either
// table is not open.
int TI_MASTERTOTEMP(std::string_view live_alias, std::string_view work_alias,
                    std::string_view key_field, std::string_view key_value,
                    std::string_view second_field, std::string_view second_value) {
  xb::WorkArea* live = AreaOf(live_alias);
  xb::WorkArea* work = AreaOf(work_alias);
  if (live == nullptr || work == nullptr) return 0;
  const xb::AreaGuard selected;
  const base::KeptPosition place(*live);
  return AppendCopies(*live, *work, [&] {
    return RowHolds(*live, key_field, key_value) && RowHolds(*live, second_field, second_value);
  });
}

// Replaces the matching live rows outright: all are deleted, then the work rows are appended. -1
// means that a table was not open and nothing changed, while 0 means that no row was appended.
int TI_TEMPTOMASTER(std::string_view live_alias, std::string_view work_alias,
                    std::string_view key_field, std::string_view key_value,
                    std::string_view second_field, std::string_view second_value) {
  xb::WorkArea* live = AreaOf(live_alias);
  xb::WorkArea* work = AreaOf(work_alias);
  if (live == nullptr || work == nullptr) return -1;
  const xb::AreaGuard selected;
  const base::KeptPosition place(*live);
  DeleteRows(*live, [&] {
    return RowHolds(*live, key_field, key_value) && RowHolds(*live, second_field, second_value);
  });
  const bool positional = base::IsStructurePrefix(work->Struct(), live->Struct());
  int appended = 0;
  const uint32_t count = work->RecCount();
  // Goes by record number, so the rows are appended in the order they were entered, whatever order
  // the work table has selected.
  for (uint32_t recno = 1; recno <= count; ++recno) {
    work->GoTo(recno);
    if (work->Deleted()) continue;
    // A failed append ends the loop, so the count returned can be lower than the number of work
    // rows.
    if (!live->AppendBlank()) break;
    CopyDesignRow(*work, *live, positional, key_field, key_value, second_field, second_value);
    live->Unlock();
    ++appended;
  }
  live->Flush();
  return appended;
}

// Unlike TI_TEMPTOMASTER, reuses the live rows in place and deletes only the surplus. With 3 work
// rows against 5 live ones, 3 are overwritten and 2 deleted; with 5 against 3, 3 are overwritten
// and 2 appended.
bool TI_ACTDBF(std::string_view live_alias, std::string_view work_alias, std::string_view code,
               std::string_view infdoc, std::string_view kind) {
  xb::WorkArea* live = AreaOf(live_alias);
  xb::WorkArea* work = AreaOf(work_alias);
  if (live == nullptr || work == nullptr) return false;
  const xb::AreaGuard selected;
  const base::KeptPosition live_place(*live);
  const base::KeptPosition work_place(*work);
  const auto of_kind = [&](xb::WorkArea& area) {
    return kind.empty() || SameCode(area, "TIPO", kind);
  };

  // The links: every row joins the next with "and", the last one with nothing.
  const std::vector<uint32_t> rows = RowsInOrder(*work, [&] { return of_kind(*work); });
  // FieldPos gives 0 for a table without ENLACE, and the links are then left alone.
  if (const int link = work->FieldPos("ENLACE")) {
    // The last row gets 1, and the others are raised to 2 only if below it, so a higher link is
    // kept. Links 1, 3, 0, 2 become 2, 3, 2, 1.
    for (size_t i = 0; i < rows.size(); ++i) {
      work->GoTo(rows[i]);
      if (i + 1 == rows.size())
        work->FieldPut(link, xb::Value(1));
      else if (work->FieldGet(link).NumberOr(0) < 2)
        work->FieldPut(link, xb::Value(2));
    }
    work->Flush();
  }

  xb::OrderSetFocus(*live, 1);
  std::vector<uint32_t> current;
  // The soft seek stops at the next key when there is no exact one, so the loop checks each row
  // itself. It ends at the first row of another report or INFDOC, which relies on the first tag
  // keeping such rows together.
  live->Seek(xb::Value(CodeKey(code) + xb::Upper(infdoc) + xb::Upper(kind)), true);
  for (; !live->Eof(); live->Skip()) {
    if (!SameCode(*live, "INFORME", code) || !SameCode(*live, "INFDOC", infdoc)) break;
    // The numbers are gathered before any write, because changed keys could move rows in the order
    // being walked.
    if (of_kind(*live)) current.push_back(live->RecNo());
  }

  const bool positional = base::IsStructurePrefix(work->Struct(), live->Struct());
  bool ok = true;
  for (size_t i = 0; i < rows.size(); ++i) {
    work->GoTo(rows[i]);
    if (i < current.size()) {
      live->GoTo(current[i]);
      // A row locked elsewhere is left as it is and the rest go on; the result is then false.
      if (!live->RLock(current[i])) {
        ok = false;
        continue;
      }
    } else if (!live->AppendBlank()) {
      ok = false;
      break;
    }
    CopyDesignRow(*work, *live, positional, "INFORME", code, "INFDOC", infdoc);
    ok = live->Flush() && ok;
    live->Unlock(live->RecNo());
  }
  // Live rows beyond the number of work rows no longer have a counterpart and are deleted. When
  // there are no work rows, this removes all the rows of the kind.
  for (size_t i = rows.size(); i < current.size(); ++i) {
    live->GoTo(current[i]);
    if (!live->RLock(current[i])) {
      ok = false;
      continue;
    }
    ok = live->Delete() && live->Flush() && ok;
    live->Unlock(current[i]);
  }
  return ok;
}

}  // namespace reports
