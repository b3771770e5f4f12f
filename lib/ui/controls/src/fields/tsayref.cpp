/*
 * Makes a text label act as a link: it answers the mouse itself, shows a hand cursor and opens its
 * target when the left button is released. The factories store the target first, then run the
 * creation steps inherited from TSay. Each mouse handler tries dragging first, then a block set by
 * the program, and falls back to the link behaviour only when neither applies.
 */
#include "controls/tsayref.h"

#include "kit/gdi_objects.h"
#include "kit/message_crackers.h"
#include "kit/processes.h"

namespace controls {
namespace {

// The cursor is created on first use and then shared by all the links.
void HandCursor() {
  static const std::shared_ptr<kit::TCursor> hand = kit::TCursor::New("HAND");
  if (hand) hand->Set();
}

}  // namespace

bool TSayRef::IsKindOf(std::string_view cClass) const {
  return cClass == "TSAYREF" || TSay::IsKindOf(cClass);
}

std::shared_ptr<TSayRef> TSayRef::New(const SayNewArgs& args, const SayRefArgs& ref) {
  auto label = std::make_shared<TSayRef>();
  label->cHRef = ref.cHRef;
  label->lMailTo = ref.lMailTo;
  label->InitSay(args);
  return label;
}

std::shared_ptr<TSayRef> TSayRef::ReDefine(int nId, window::TWindow* oWnd,
                                           const SayRedefineArgs& args, const SayRefArgs& ref) {
  auto label = std::make_shared<TSayRef>();
  label->cHRef = ref.cHRef;
  label->lMailTo = ref.lMailTo;
  label->RedefineSay(nId, oWnd, args);
  return label;
}

Answer TSayRef::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  switch (nMsg) {
    case WM_NCHITTEST:  // the label takes the mouse itself
      return Answer::Number(DefWindowProcA(hWnd, nMsg, nWParam, nLParam));
    case WM_LBUTTONUP:
      return LButtonUp(kit::PointRow(nLParam), kit::PointCol(nLParam), nWParam);
    case WM_MOUSEMOVE:
      // With lDrag or lWantClick set, the move takes the inherited route instead of the link's own
      // handler.
      if (!lDrag && !lWantClick) {
        return MouseMove(kit::PointRow(nLParam), kit::PointCol(nLParam), nWParam);
      }
      break;
    default:
      break;
  }
  return TSay::HandleEvent(nMsg, nWParam, nLParam);
}

Answer TSayRef::LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) {
  if (lDrag) return TSay::LButtonDown(nRow, nCol, nKeyFlags);
  if (bLClicked) return bLClicked(nRow, nCol, nKeyFlags);
  HandCursor();
  return Answer::Number(0);
}

Answer TSayRef::LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) {
  if (lDrag) return TSay::LButtonUp(nRow, nCol, nKeyFlags);
  // A program block replaces the default action entirely, so the target is not opened after it
  // runs.
  if (bLButtonUp) return bLButtonUp(nRow, nCol, nKeyFlags);
  HandCursor();
  if (!cHRef.empty()) kit::SHELLEXECUTE(hWnd, "open", Reference(), "", "", SW_SHOWNORMAL);
  return Answer::Number(0);
}

Answer TSayRef::MouseMove(int nRow, int nCol, WPARAM nKeyFlags) {
  if (lDrag) return TSay::MouseMove(nRow, nCol, nKeyFlags);
  if (bMMoved) return bMMoved(nRow, nCol, nKeyFlags);
  HandCursor();
  return Answer::Number(0);
}

// With lMailTo a target "name" becomes "mailto:name"; otherwise it is passed on unchanged.
std::string TSayRef::Reference() const { return lMailTo ? "mailto:" + cHRef : cHRef; }

}  // namespace controls
