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
  kDInformes = 1,
  kDCondicio,
  kDColumnas,
  kDRecol,
  kDCnfColum,
  kDInicial,
  kDCategor,
  kDSubCat
};

// The areas a restore works on: the eight live definition tables and their delivered copies.
class DefinitionAreas {
 public:
  virtual ~DefinitionAreas() = default;
  virtual bool open() const = 0;
  virtual xb::WorkArea& Live(int table) = 0;       // DefinitionTable
  virtual xb::WorkArea& Delivered(int table) = 0;  // DInfo<table>
};

// The area numbers of the eight live tables, in DefinitionTable order.
using LiveDefinitionAreas = std::array<int, 8>;

// DInfo1..DInfo8 and the eight live tables of the folder (ending in "\" or not), opened
// exclusively as one view, each on its first tag (the view is closed when the object ends). The
// caller's work area stays selected. When a table cannot be opened nothing stays open, the
// message of the failed opening has been shown (unless `silent`), and open() is false. With
// `live` given only the delivered copies are opened, and the live tables are those areas (the
// dictionary's own, opened by its owner).
class DefinitionView : public DefinitionAreas {
 public:
  explicit DefinitionView(std::string_view folder, const LiveDefinitionAreas* live = nullptr,
                          bool silent = false);
  ~DefinitionView() override;
  DefinitionView(const DefinitionView&) = delete;
  DefinitionView& operator=(const DefinitionView&) = delete;

  bool open() const override { return view_ != 0; }
  xb::WorkArea& Live(int table) override;
  xb::WorkArea& Delivered(int table) override;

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
// code are appended. Restoring twice leaves one copy of each row. True when restored. A
// `category` given replaces the delivered one (the delivered subcategory, of the other
// category, is then left empty).
bool RestoreReport(DefinitionAreas& view, std::string_view code, std::string_view category = {});

// RECUPERAINF: opens the view of `folder` and restores each code (RestoreReport), running
// `pump` after each code found; codes DInfo1 lacks are skipped. When the view cannot be opened
// nothing is restored. The codes restored.
std::vector<std::string> RECUPERAINF(std::string_view folder, const std::vector<std::string>& codes,
                                     const std::function<void()>& pump = {});
// The same in a view the caller has opened (and may have found closed: then the caller says so).
std::vector<std::string> RECUPERAINF(DefinitionAreas& view, const std::vector<std::string>& codes,
                                     const std::function<void()>& pump = {});

}  // namespace reports
