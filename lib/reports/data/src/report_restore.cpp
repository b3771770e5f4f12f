/*
 * Restores report definitions by replacing a report's rows in the live tables with those of the
 * delivered copies. DefinitionView opens the delivered tables, and the live ones too unless the
 * caller passes areas already open, and RECUPERAINF runs RestoreReport for each code on such a
 * view. RestoreReport first makes sure that the delivered copy knows the report, then deletes the
 * live detail rows, rewrites the Informes row and appends the delivered details. DeleteRows and
 * AppendCopies do the row work, with a predicate that tests the current record of the area being
 * walked.
 */
#include "reports/report_restore.h"

#include <algorithm>

#include "base/named_fields.h"
#include "base/support_hooks.h"
#include "base/views.h"
#include "reports/dictionary_codes.h"
#include "reports/dictionary_tables.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"
#include "xbase/file_path.h"

namespace reports {
namespace {

// The number of tables in one set. In `areas_` the delivered set takes the first kTables places
// and the live set those after it.
constexpr int kTables = kDeliveredCopies;

// The report's own rows of a table keyed by report + INFDOC.
bool ReportRow(xb::WorkArea& area, std::string_view code) {
  return SameCode(area, "INFORME", code) &&
         SameCode(area, "INFDOC", std::string_view(&definition_kind::kReport, 1));
}

// The record numbers of the rows of the area not marked deleted that `belongs` accepts, in
// natural order.
std::vector<uint32_t> RowsOf(xb::WorkArea& area, const std::function<bool()>& belongs) {
  std::vector<uint32_t> rows;
  const uint32_t count = area.RecCount();
  for (uint32_t recno = 1; recno <= count; ++recno) {
    area.GoTo(recno);
    if (!area.Deleted() && belongs()) rows.push_back(recno);
  }
  return rows;
}

// Creates the format's tags in the table's structural index, in order.
bool MakeTags(xb::WorkArea& area, const DictTable& format) {
  // Stops at the first tag that cannot be created and then gives false.
  return std::ranges::all_of(format.tags, [&area](const DictTag& tag) {
    return xb::OrderCreate(area, tag.name, tag.key);
  });
}

}  // namespace

// With `live` given, only the delivered copies are opened and the second half of `areas_` comes
// from the caller. Otherwise a second round adds the live tables by their format names. If a table
// cannot be reached or indexed, the view is given back and `view_` stays 0, which also tells the
// destructor that there is nothing left to restore.
DefinitionView::DefinitionView(std::string_view folder, const LiveDefinitionAreas* live,
                               bool silent) {
  const xb::AreaGuard keep;
  const std::string path = xb::WithTrailingSeparator(folder);
  base::VIEWBEGIN(silent);
  for (int copy = 0; copy < (live != nullptr ? 1 : 2); ++copy) {
    for (int n = 1; n <= kTables; ++n) {
      const DictTable& format = *DeliveredCopyFormat(n);
      std::string alias;
      base::VIEWADD(copy == 0 ? DeliveredCopyName(n) : std::string(format.name), alias,
                    {.indexes = {std::string(format.tags.front().name)},
                     .mode = "EXCLUSIVE",
                     .folder = path});
    }
  }
  xb::Array aliases;
  view_ = base::NOPENVIEW(&aliases);
  if (view_ == 0) return;
  if (live != nullptr) std::copy(live->begin(), live->end(), areas_.begin() + kTables);
  for (size_t i = 0; i < areas_.size(); ++i) {
    // The aliases come in the sequence of the VIEWADD calls, delivered set first, so position i
    // serves both arrays. Areas taken from the caller are not looked up again.
    if (i < static_cast<size_t>(kTables) || live == nullptr)
      areas_[i] = i < aliases.size() ? xb::Areas().AreaOfAlias(aliases[i].TextOr()) : 0;
    if (areas_[i] == 0) {
      base::RESTOREVIEW(view_);
      view_ = 0;
      return;
    }
    xb::WorkArea& area = xb::Areas().Area(areas_[i]);
    // A table that lost its index (a lost file) gets its tags back before it is sought in.
    const bool own = i < static_cast<size_t>(kTables) || live == nullptr;
    // Only tables opened here get their tags rebuilt; the caller's areas are left as they are. The
    // remainder brings both sets to the same format numbers: i = kTables gives format 1 again.
    if (own && xb::OrderList(area).empty() &&
        !MakeTags(area, *DeliveredCopyFormat(static_cast<int>(i) % kTables + 1))) {
      base::RESTOREVIEW(view_);
      view_ = 0;
      return;
    }
    // Order 1 is the one that RestoreReport seeks the report's code in.
    xb::OrderSetFocus(area, 1);
  }
}

DefinitionView::~DefinitionView() {
  if (view_ != 0) {
    const xb::AreaGuard keep;
    base::RESTOREVIEW(view_);
  }
}

// Table numbers start at 1, as in Delivered, while `areas_` starts at 0; hence the - 1.
xb::WorkArea& DefinitionView::Live(int table) {
  return xb::Areas().Area(areas_[kTables + table - 1]);
}
xb::WorkArea& DefinitionView::Delivered(int table) { return xb::Areas().Area(areas_[table - 1]); }

// Compares without regard to case or outer blanks. A table that lacks the field matches nothing.
bool SameCode(xb::WorkArea& area, std::string_view field, std::string_view code) {
  const int pos = area.FieldPos(field);
  if (pos == 0) return false;
  return xb::Upper(xb::AllTrim(area.FieldGet(pos).TextOr())) == xb::Upper(xb::AllTrim(code));
}

// Returns how many rows were deleted. A row that cannot be locked is passed over and not counted.
int DeleteRows(xb::WorkArea& area, const std::function<bool()>& belongs) {
  int deleted = 0;
  for (const uint32_t recno : RowsOf(area, belongs)) {
    // RowsOf leaves the area on the last record it visited, so each row must be made current again
    // before it is locked and deleted.
    area.GoTo(recno);
    if (!area.RLock()) continue;
    if (area.Delete()) ++deleted;
    area.Unlock(recno);
  }
  area.Flush();
  return deleted;
}

// Copies the accepted rows in record order and returns how many were added. The first failed
// append ends the run, so the count can be lower than the number of rows accepted.
int AppendCopies(xb::WorkArea& source, xb::WorkArea& target, const std::function<bool()>& belongs) {
  // Decided once for the whole run, because the two structures stay the same from row to row.
  const bool positional = base::IsStructurePrefix(source.Struct(), target.Struct());
  int appended = 0;
  for (const uint32_t recno : RowsOf(source, belongs)) {
    source.GoTo(recno);
    if (!target.AppendBlank()) break;
    base::CopyCurrentRecord(source, target, positional);
    target.Unlock();
    ++appended;
  }
  target.Flush();
  return appended;
}

// Returns false when the view is not open, the delivered copy lacks the code, or the live Informes
// row cannot be appended or locked.
bool RestoreReport(DefinitionAreas& view, std::string_view code, std::string_view category) {
  if (!view.open()) return false;
  xb::WorkArea& delivered = view.Delivered(kDInformes);
  xb::OrderSetFocus(delivered, 1);
  // This test comes before the deletions, so an unknown code leaves the live tables untouched. It
  // also puts the delivered area on the row that is copied into Informes further down.
  if (!delivered.Seek(xb::Value(CodeKey(code)))) return false;

  // Whatever the live tables hold of the report goes first, so that the delivered rows are not
  // added a second time (also when the report's Informes row was lost).
  const auto of_code = [code](xb::WorkArea& area) {
    return [&area, code] { return SameCode(area, "INFORME", code); };
  };
  // These tables are keyed by report and INFDOC, so matching the code alone could also take rows
  // of another kind of definition.
  const auto own_rows = [code](xb::WorkArea& area) {
    return [&area, code] { return ReportRow(area, code); };
  };
  DeleteRows(view.Live(kDColumnas), of_code(view.Live(kDColumnas)));
  DeleteRows(view.Live(kDCondicio), own_rows(view.Live(kDCondicio)));
  DeleteRows(view.Live(kDInicial), own_rows(view.Live(kDInicial)));
  DeleteRows(view.Live(kDCnfColum), of_code(view.Live(kDCnfColum)));
  DeleteRows(view.Live(kDRecol), own_rows(view.Live(kDRecol)));

  xb::WorkArea& informes = view.Live(kDInformes);
  xb::OrderSetFocus(informes, 1);
  // An existing row is overwritten in place, and a new one is appended only when the code is
  // missing, so the report does not get a second row.
  if (!informes.Seek(xb::Value(CodeKey(code)))) {
    if (!informes.AppendBlank()) return false;
  } else if (!informes.RLock()) {
    return false;
  }
  base::CopyCurrentRecord(delivered, informes);
  // This must follow the copy, which would otherwise overwrite the category with the delivered
  // one. The subcategory is emptied along with it.
  if (!category.empty()) {
    base::RequiredFieldPut(informes, "CATEGORIA", xb::Value(xb::Upper(xb::AllTrim(category))));
    base::RequiredFieldPut(informes, "SUBCAT", xb::Value(""));
  }
  informes.Unlock();
  informes.Flush();

  // The list names the same five tables as the deletions above, with the same choice of predicate.
  // A table added to one place must be added to the other, or its rows would be doubled or lost.
  const struct {
    int table;
    bool own_rows;
  } copies[] = {{kDColumnas, false},
                {kDCondicio, true},
                {kDInicial, true},
                {kDCnfColum, false},
                {kDRecol, true}};
  for (const auto& copy : copies) {
    xb::WorkArea& source = view.Delivered(copy.table);
    const std::function<bool()> belongs = copy.own_rows ? std::function<bool()>(own_rows(source))
                                                        : std::function<bool()>(of_code(source));
    AppendCopies(source, view.Live(copy.table), belongs);
  }
  return true;
}

// Opens a view for this one call; its destructor gives the view back on return. A view that does
// not open gives an empty list.
std::vector<std::string> RECUPERAINF(std::string_view folder, const std::vector<std::string>& codes,
                                     const std::function<void()>& pump) {
  DefinitionView view(folder);
  if (!view.open()) return {};
  return RECUPERAINF(view, codes, pump);
}

// Returns the restored codes in the sequence given. A code that fails is left out and does not
// stop the others, and `pump` runs only after a successful one.
std::vector<std::string> RECUPERAINF(DefinitionAreas& view, const std::vector<std::string>& codes,
                                     const std::function<void()>& pump) {
  std::vector<std::string> restored;
  for (const std::string& code : codes) {
    if (!RestoreReport(view, code)) continue;
    restored.push_back(code);
    if (pump) pump();
  }
  return restored;
}

}  // namespace reports
