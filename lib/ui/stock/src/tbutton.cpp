/*
 * Implements the push button, either created from arguments or linked to a control of a dialog
 * resource. A mouse click and the Enter key both end in Click, which runs bAction under the
 * lProcessing flag and then the base class's click handling. The hot letter is worked out from the
 * button's current text.
 */
#include "stock/tbutton.h"

#include "kit/flag_scope.h"
#include "stock/child_placement.h"
#include "xbase/collation.h"

namespace stock {

bool TButton::IsKindOf(std::string_view cClass) const {
  return cClass == "TBUTTON" || TControl::IsKindOf(cClass);
}

std::shared_ptr<TButton> TButton::New(const ButtonArgs& a) {
  auto o = std::make_shared<TButton>();
  o->cCaption = a.cCaption;
  o->bAction = a.bAction;
  o->nHelpId = a.nHelpId;
  o->cMsg = a.cMsg;
  o->lUpdate = a.lUpdate;
  o->bWhen = a.bWhen;
  o->bValid = a.bValid;
  o->lCancel = a.lCancel;
  o->lDefault = a.lDefault;
  o->lDesign = a.lDesign;
  // Given before the control exists: set on its window now, or when its dialog links it.
  o->oFont = a.oFont;
  DWORD style = WS_VISIBLE | WS_TABSTOP | (a.lDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  if (a.lDesign) style |= WS_CLIPSIBLINGS;
  CreateChild(*o, a.oWnd, "BUTTON", style,
              {.nRow = a.nRow,
               .nCol = a.nCol,
               .nWidth = a.nWidth,
               .nHeight = a.nHeight,
               .lPixel = a.lPixel,
               .nCellHeight = kStockCellHeight,
               .nCellWidth = kStockCellWidth});
  return o;
}

// Caption, position and style are not arguments here: they come from the dialog resource.
std::shared_ptr<TButton> TButton::ReDefine(int nId, window::TWindow* oWnd,
                                           const ButtonRedefineArgs& a) {
  auto o = std::make_shared<TButton>();
  o->bAction = a.bAction;
  o->nHelpId = a.nHelpId;
  o->cMsg = a.cMsg;
  o->lUpdate = a.lUpdate;
  o->bWhen = a.bWhen;
  o->bValid = a.bValid;
  o->lCancel = a.lCancel;
  window::RedefineChild(*o, nId, oWnd);
  return o;
}

Answer TButton::Click() {
  // An action that pumps messages, say by opening a dialog, can let a second click in; it is
  // dropped here so that actions do not nest.
  if (lProcessing) return Answer::Number(0);
  if (bAction) {
    // Hold the object: the action may end the button's window.
    auto self = std::static_pointer_cast<TButton>(shared_from_this());
    // Cleared however the action ends, so that an action that fails leaves the button usable.
    kit::FlagScope running(lProcessing);
    // Assigning bAction while it runs would destroy the closure being executed, hence the copy.
    const ButtonAction action = bAction;  // the action may replace itself
    action(*this);
  }
  TControl::Click();
  return Answer::Number(0);
}

Answer TButton::KeyDown(int nKey, LPARAM nFlags) {
  if (nKey == VK_RETURN && !lProcessing) {
    // BM_CLICK makes Windows press the button and notify its parent, so Enter takes the same path
    // as the mouse.
    SendMessageA(hWnd, BM_CLICK, 0, 0);
    return Answer::Number(0);
  }
  return TControl::KeyDown(nKey, nFlags);
}

char HotLetterOf(std::string_view cCaption) {
  const size_t at = cCaption.find('&');
  // No ampersand, or one at the very end, gives 0. "Sa&ve" has it at index 2, so the letter at 3
  // is returned as 'V'.
  if (at == std::string_view::npos || at + 1 >= cCaption.size()) return 0;
  return xb::Upper(cCaption.substr(at + 1, 1))[0];
}

char TButton::HotLetter() const { return HotLetterOf(GetText()); }

void TButton::SetDefault(bool lOn) {
  lDefault = lOn;
  SendMessageA(hWnd, BM_SETSTYLE, lOn ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

}  // namespace stock
