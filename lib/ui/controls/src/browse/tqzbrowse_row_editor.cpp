// TQZBrowse's row editor: every cell of the current row edited at once on a popup dialog.
#include <algorithm>

#include "base/process_state.h"
#include "controls/cell_paint.h"
#include "controls/tbitmap.h"
#include "controls/tqzbrowse.h"
#include "stock/tbutton.h"

namespace controls {

// Opens a popup over the selected row with one editor for each column that the caller's block
// fills, and answers whether the user accepted. The column places are measured first; then the
// editors are built, restricted and given lookup buttons, and bInit lays them out once the dialog
// opens. Focus moves shift an editor aside to make room for its button. The accept button runs the
// editors' bValid blocks before it closes the dialog, and aEditors stays with the caller, who can
// read the editors afterwards.
bool TQZBrowse::lEditLine(Editors& aEditors, RowEditorBuild bBuild, RowEditorBuild bBuild2,
                          std::function<bool(window::TWindow&)> bValid) {
  nLen = bLogicLen ? bLogicLen() : 0;
  if (nLen < 1 || aColumns.empty()) return false;
  const int h = TCROWHEIGHT(hWnd, nullptr, CellFont(), 0);
  const auto row = ATCBRWPOSRECT(hWnd, nRowPos, 0, 0, CellFont(), 0);
  // Each column's left and width on the screen, in column order.
  std::vector<std::pair<int, int>> place(aColumns.size(), {-1, 0});
  int width = 0;
  for (const ShownColumn& at : ShownColumns()) {
    // A column that is not shown keeps the left of -1, by which bInit knows to leave its editor
    // alone.
    place[at.nIndex - 1] = {at.nLeft, aColSizes[at.nIndex - 1]};
    width = std::max(width, at.nLeft + aColSizes[at.nIndex - 1]);
  }
  window::DialogArgs d;
  d.lPixels = true;
  d.nTop = row[0];
  d.nLeft = row[1];
  d.nBottom = row[0] + h;
  // The extra row height makes room for the square accept button to the right of the last column.
  d.nRight = row[1] + width + h;
  d.cCaption = "";
  d.nStyle = WS_VISIBLE | WS_POPUP;
  d.oFont = kit::TFont::New({.cFaceName = base::CFONTNAME(),
                             .nWidth = base::NFONTVSIZE(),
                             .nHeight = base::NFONTHSIZE()});
  auto dlg = window::TDialog::New(d);
  // The blocks hold a plain pointer: a shared one inside the dialog's own block would keep the
  // dialog alive for good.
  window::TDialog* self = dlg.get();
  dlg->bKeyChar = [self](int nKey, LPARAM) {
    if (nKey == VK_ESCAPE) self->End(IDCANCEL);
  };
  // Sized before the block runs, so that it can place editors by column index. A place left null
  // is a column without an editor.
  aEditors.assign(aColumns.size(), nullptr);
  // bBuild2 is used just when bBuild is empty; the two never both run.
  const RowEditorBuild& build = bBuild ? bBuild : bBuild2;
  if (build) build(*dlg, aEditors, d.oFont);
  std::vector<std::shared_ptr<TBitmap>> buttons(aColumns.size());
  for (size_t i = 0; i < aColumns.size() && i < aEditors.size(); ++i) {
    const std::shared_ptr<window::TControl>& editor = aEditors[i];
    if (!editor) continue;
    stock::TCColumn& col = *aColumns[i];
    // A column that may not be edited still shows its editor, but this bWhen refuses it the focus.
    if (!col.lEdit) editor->bWhen = [](window::TWindow&) { return false; };
    if (!col.bChange) continue;
    auto lookup = col.bChange;
    window::TControl* target = editor.get();
    buttons[i] = TBitmap::New(
        {.nRow = 0,
         .nCol = 0,
         .nWidth = h / 2,
         .nHeight = h / 2,
         .cResName = std::string("Lupa"),
         .lNoBorder = true,
         .oWnd = dlg.get(),
         .bLClicked = [lookup, target](int, int, WPARAM) { lookup(43, xb::Value(), target); },
         .lPixel = true});
    const auto button = buttons[i];
    const auto [left, colWidth] = place[i];
    // With the focus the editor gives up a square at its left for the lookup button. For a column
    // at 40, 100 wide, with rows 20 high, the button goes to 41 and the editor to 61 with width
    // 78; without the focus the editor is back at 41 with width 98.
    editor->bGotFocus = [button, target, left, colWidth, h](HWND) {
      button->Move(0, left + 1, h, h);
      ShowWindow(button->hWnd, SW_SHOWNA);
      // A column narrower than the button would give a negative width, so at least 1 pixel is
      // kept.
      target->Move(0, left + 1 + h, std::max(colWidth - 2 - h, 1), h);
    };
    editor->bLostFocus = [button, target, left, colWidth, h](HWND) {
      ShowWindow(button->hWnd, SW_HIDE);
      target->Move(0, left + 1, colWidth - 2, h);
    };
  }
  // The button's block refers to this local, so the method relies on Activate returning after the
  // dialog has closed. Escape leaves it false.
  bool accepted = false;
  const Editors* editors = &aEditors;
  stock::TButton::New({.nRow = 0,
                       .nCol = (width) / 2,
                       .cCaption = "&A",
                       .oWnd = dlg.get(),
                       .bAction =
                           [&accepted, self, editors](stock::TButton&) {
                             for (const auto& editor : *editors) {
                               // The first editor whose bValid refuses stops the acceptance and
                               // the dialog stays open; editors without a bValid pass.
                               if (editor && editor->bValid && !editor->bValid(*editor)) return;
                             }
                             accepted = true;
                             self->End(IDOK);
                           },
                       .nWidth = h / 2,
                       .nHeight = h / 2,
                       .lPixel = true});
  window::DialogActivateArgs act;
  act.bValid = bValid;
  act.bInit = [&, self, h, width, row](window::TDialog&) {
    self->Move(row[0] + 1, row[1] + 1, width + h, h);
    for (size_t i = 0; i < aEditors.size(); ++i) {
      if (!aEditors[i] || place[i].first < 0) continue;
      aEditors[i]->Move(0, place[i].first + 1, place[i].second - 2, h);
      if (buttons[i]) {
        buttons[i]->Move(0, place[i].first + 1, h, h);
        // Each lookup button stays hidden until its editor gets the focus.
        ShowWindow(buttons[i]->hWnd, SW_HIDE);
      }
    }
    for (const auto& child : self->aControls) {
      // The accept button is found by its text, since no pointer to it was kept, and moved from
      // its first place to the strip right of the columns.
      if (child && child->GetText() == "&A") child->Move(0, width, h, h);
    }
    return true;
  };
  dlg->Activate(act);
  return accepted;
}

}  // namespace controls
