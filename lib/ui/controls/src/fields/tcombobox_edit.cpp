// TComboBox: the drop-down edit attached as a TGet, the tooltip placed under the closed field,
// the mouse in design mode and the combo's own child controls.
#include "controls/tcombobox.h"

#include "kit/messages.h"
#include "xbase/text_functions.h"

namespace controls {

void TComboBox::DefControl(const std::shared_ptr<window::TControl>& oCtrl) { AddControl(oCtrl); }

void TComboBox::AttachEdit() {
  if (!hWnd || oGet) return;
  const HWND hEdit = FindWindowExA(hWnd, nullptr, "Edit", nullptr);
  if (!hEdit) return;
  window::GetRedefineArgs a;
  a.bSetGet = bSetGet;
  a.oWnd = this;
  a.nHelpId = nHelpId;
  a.cPicture = cEditPicture_;
  a.nClrFore = nEditFore_;
  a.nClrBack = nEditBack_;
  a.oFont = oFont;
  a.bChange = bEditChange_;
  // ReDefine hands the edit to its owner (a combo box is not a dialog, so it joins aControls)
  // and, the combo box's window being there, links it at once.
  oGet = window::TGet::ReDefine(GetDlgCtrlID(hEdit), a);
  oGet->bLostFocus = [self = weak_from_this()](HWND hNext) {
    const auto combo = std::static_pointer_cast<TComboBox>(self.lock());
    return combo ? combo->EditLostFocus(hNext) : Answer::Pass();
  };
}

Answer TComboBox::EditLostFocus(HWND hNext) {
  const std::string text = oGet->GetText();
  if (bSetGet) bSetGet(xb::Value(text));
  // Selecting an item rewrites the edit with the item's text: the typed text is written back.
  Select(FindString(xb::AllTrim(text)));
  SetWindowTextA(oGet->hWnd, text.c_str());
  const HWND hParent = GetParent(hWnd);
  if (bValid && hNext && hParent && GetParent(hNext) == hParent && !lValid()) {
    // Posted: the focus is still on its way out of the edit.
    PostMessageA(oGet->hWnd, kit::KM_CHANGEFOCUS, 0, 0);
  }
  return Answer::Pass();
}

void TComboBox::ShowToolTip(std::optional<int> nRow, std::optional<int> nCol,
                            std::optional<std::string> cText) {
  TControl::ShowToolTip(nRow ? nRow : std::optional<int>(nGetChrHeight() + 8), nCol, cText);
}

Answer TComboBox::MouseMove(int nRow, int nCol, WPARAM nKeyFlags) {
  if (lDrag) return TControl::MouseMove(nRow, nCol, nKeyFlags);
  return Answer::Pass();
}

}  // namespace controls
