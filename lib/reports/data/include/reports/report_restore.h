// RECUPERAINF: one report of a report folder restored from the delivered copies DInfo1..DInfo8
// (the revision update and the migration's report carry-over share it), and the view of the
// eight definition tables with their copies that the restore and the carry-over work on.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/work_area.h"

namespace reports {

// The eight live definition tables in the order of their delivered copies.
enum DefinitionTable : int {
  kDInformes = 1, kDCondicio, kDColumnas, kDRecol, kDCnfColum, kDInicial, kDCategor, kDSubCat
};

// DInfo1..DInfo8 and the eight live tables of the folder (ending in "\" or not), opened
// exclusively as one view, each on its first tag (the view is closed when the object ends). The
// caller's work area stays selected. When a table cannot be opened nothing stays open, the
// message of the failed opening has been shown, and open() is false.
class DefinitionView {
 public:
  explicit DefinitionView(std::string_view folder);
  ~DefinitionView();
  DefinitionView(const DefinitionView&) = delete;
  DefinitionView& operator=(const DefinitionView&) = delete;

  bool open() const { return view_ != 0; }
  xb::WorkArea& Live(int table);       // DefinitionTable
  xb::WorkArea& Delivered(int table);  // DInfo<table>

 private:
  int view_ = 0;
  std::array<int, 16> areas_{};  // the copies' areas, then the live tables'
};

// Whether the text of the field equals the code, both trimmed and in upper case.
bool SameCode(xb::WorkArea& area, std::string_view field, std::string_view code);

// Marks deleted, each under its record lock, the rows of the area that `belongs` accepts; the
// record numbers are collected first, so that no order is walked while its keys change. The
// number of rows marked.
int DeleteRows(xb::WorkArea& area, const std::function<bool()>& belongs);

// Appends to `target` a copy (CopyCurrentRecord) of every row of `source` that `belongs`
// accepts, in natural order; the rows marked deleted are not copied. The number appended.
int AppendCopies(xb::WorkArea& source, xb::WorkArea& target, const std::function<bool()>& belongs);

// Restores the report `code` in the open view: unless DInfo1 lacks the code (then false and
// nothing changes), its rows of Columnas, Condicio, Inicial, CnfColum and Recol (for Condicio,
// Inicial and Recol only the report's own rows, INFDOC "I": document designs stay) are removed,
// its Informes row is written from DInfo1 (appended when missing) and the delivered rows of the
// code are appended. Restoring twice leaves one copy of each row. True when restored.
bool RestoreReport(DefinitionView& view, std::string_view code);

// RECUPERAINF: opens the view of `folder` and restores each code (RestoreReport), running
// `pump` after each code found; codes DInfo1 lacks are skipped. When the view cannot be opened
// nothing is restored. The codes restored.
std::vector<std::string> RECUPERAINF(std::string_view folder, const std::vector<std::string>& codes,
                                     const std::function<void()>& pump = {});

}  // namespace reports
