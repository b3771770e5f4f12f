// TQZBrowse: the system's editing column browse. In cell mode a cell is edited in place with
// Enter or a double click, with Spanish texts, a per-column "when" condition, a per-row picture,
// a lookup button inside the editor ("Lupa", running the column's lookup closure with the key
// 43) and an editor hook; the value is stored under a record lock and the browse then moves by
// the column's nEditMove.
#pragma once

#include <memory>

#include "controls/tcbrowse.h"
#include "window/tdialog.h"

namespace controls {

class TQZBrowse : public TCBrowse {
 public:
  using Editors = std::vector<std::shared_ptr<window::TControl>>;
  std::string ClassName() const override { return "TQZBROWSE"; }
  bool IsKindOf(std::string_view cClass) const override;
  static std::shared_ptr<TQZBrowse> New(const BrowseArgs& args = {}, bool lCellBrw = true);
  // Binds to the "TQZBROWSE" control nId of a dialog resource (as TCBrowse::ReDefine).
  static std::shared_ptr<TQZBrowse> ReDefine(int nId, window::TWindow* oDlg,
                                             const BrowseArgs& args = {}, bool lCellBrw = true);

  void GoLeft();
  void GoRight();
  bool lEditCol(int nCol, xb::Value& xValue, const std::string& cPicture,
                std::function<bool(const xb::Value&)> bValid, COLORREF nClrFore, COLORREF nClrBack,
                const std::string& cMsg) override;
  window::Answer KeyDown(int nKey, LPARAM nFlags) override;
  window::Answer KeyChar(int nKey, LPARAM nFlags) override;
  window::Answer LDblClick(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  void DrawSelect() override;

  // How an edit was started: the moves and hooks after it differ.
  enum class EditBy { Enter, DoubleClick };
  // Edits the current row's cell of column nCol when the column allows it now; false when it
  // does not (nothing was opened).
  bool EditCell(int nCol, EditBy by);

  // Whole-row editing: bBuild (else bBuild2) fills the editors, one per column, on a popup
  // dialog over the current row; an editor of a column with a lookup closure gets a "Lupa"
  // button that shows at its column while the editor has the focus; "&A" accepts the row when
  // every editor validates. True when accepted; the editors stay in aEditors.
  using RowEditorBuild = std::function<void(window::TDialog& dialog, Editors& aEditors,
                                            const std::shared_ptr<kit::TFont>& oFont)>;
  bool lEditLine(Editors& aEditors, RowEditorBuild bBuild, RowEditorBuild bBuild2 = {},
                 std::function<bool(window::TWindow&)> bValid = {});

  inline static bool lRegistered = false;

 protected:
  std::string CellPicture(const stock::TCColumn& col) override;
};

}  // namespace controls
