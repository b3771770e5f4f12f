// The event entry of a window object: HandleEvent takes the management panel's WM_COPYDATA and
// hands every other message to the dispatcher, which calls the event method of the message.
#include <windows.h>

#include <dde.h>

#include "kit/message_crackers.h"
#include "kit/messages.h"
#include "kit/paint_scope.h"
#include "window/links.h"
#include "window/twindow.h"

namespace window {
namespace {

using kit::HiWord;
using kit::LoWord;
using kit::PointCol;
using kit::PointRow;

constexpr int kPanelMail = 1001;
constexpr int kPanelCloseApp = 1012;

bool IsExecSpoolMessage(int id) { return id == 1003 || id == 1005 || id == 1006; }

}  // namespace

Answer TWindow::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  if (nMsg != WM_COPYDATA) return mHandleEvent(nMsg, nWParam, nLParam);
  PanelLink& panel = Linked<PanelLink>();
  const int id = panel.MessageId(nLParam);
  if (id == kPanelMail) {
    panel.ReadMailSpool(nLParam);
  } else if (IsExecSpoolMessage(id)) {
    panel.ReadExecSpool(id, nLParam);
  } else if (id == kPanelCloseApp && panel.IsPanelWindow(reinterpret_cast<HWND>(nWParam))) {
    panel.CloseApp();
  }
  return Answer::Number(0);
}

Answer TWindow::mHandleEvent(UINT nMsg, WPARAM w, LPARAM l) {
  switch (nMsg) {
    case WM_DESTROY:
      Destroy();
      return Answer::Pass();
    case WM_MOVE:
      return Moved(PointRow(l), PointCol(l));
    case WM_SIZE:
      return ReSize(static_cast<int>(w), LoWord(l), HiWord(l));
    case WM_SETFOCUS:
      return GotFocus(reinterpret_cast<HWND>(w));
    case WM_KILLFOCUS:
      return LostFocus(reinterpret_cast<HWND>(w));
    case WM_PAINT: {
      const HDC previous = hDC;  // a GetDC may be open around the paint
      {
        const kit::PaintScope paint(hWnd, &cPS);
        hDC = paint.hdc();
        ++nPaintCount;
        Paint();
        --nPaintCount;
      }
      hDC = previous;
      return Answer::Number(0);
    }
    case WM_CLOSE:
      return Close();
    case WM_QUERYENDSESSION:
      return QueryEndSession();
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND:
      return EraseBkGnd(reinterpret_cast<HDC>(w));
    case kit::KM_CTLCOLOR:
      return CtlColor(reinterpret_cast<HWND>(l), reinterpret_cast<HDC>(w));
    case WM_GETMINMAXINFO:
      return GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(l));
    case WM_DRAWITEM:
      return DrawItem(static_cast<int>(w), reinterpret_cast<DRAWITEMSTRUCT*>(l));
    case WM_MEASUREITEM:
      return MeasureItem(static_cast<int>(w), reinterpret_cast<MEASUREITEMSTRUCT*>(l));
    case WM_QUERYDRAGICON:
      return QueryDragIcon();
    case WM_NOTIFY:
      return Notify(static_cast<int>(w), reinterpret_cast<NMHDR*>(l));
    case WM_HELP:
      return Help(w, l);
    case WM_NCPAINT:
      return NcPaint();
    case WM_NCACTIVATE:
      return NcActivate(w);
    case WM_GETDLGCODE:
      return GetDlgCode(static_cast<int>(w));
    case WM_NCMOUSEMOVE:
      return NcMouseMove(static_cast<int>(w), PointCol(l), PointRow(l));
    case WM_KEYDOWN:
      return KeyDown(static_cast<int>(w), l);
    case WM_KEYUP:
      return KeyUp(static_cast<int>(w), l);
    case WM_CHAR:
      return KeyChar(static_cast<int>(w), l);
    case WM_COMMAND:
      return Command(w, l);
    case WM_SYSCOMMAND:
      return SysCommand(w, LoWord(l), HiWord(l));
    case WM_TIMER:
      return Timer(w, l);
    case WM_HSCROLL:
      return HScroll(w, l);
    case WM_VSCROLL:
      return VScroll(w, l);
    case WM_INITMENUPOPUP:
      return InitMenuPopup(reinterpret_cast<HMENU>(w), LoWord(l), HiWord(l) != 0);
    case WM_MENUSELECT: {
      const int flags = HiWord(w) == 0xFFFF ? -1 : HiWord(w);
      return MenuSelect(LoWord(w), flags, reinterpret_cast<HMENU>(l));
    }
    case WM_MENUCHAR:
      return MenuChar(LoWord(w), HiWord(w), reinterpret_cast<HMENU>(l));
    case WM_MOUSEMOVE:
      return MouseMove(PointRow(l), PointCol(l), w);
    case WM_LBUTTONDOWN:
      return LButtonDown(PointRow(l), PointCol(l), w);
    case WM_LBUTTONUP:
      return LButtonUp(PointRow(l), PointCol(l), w);
    case WM_LBUTTONDBLCLK:
      return LDblClick(PointRow(l), PointCol(l), w);
    case WM_RBUTTONDOWN:
      return RButtonDown(PointRow(l), PointCol(l), w);
    case WM_RBUTTONUP:
      return RButtonUp(PointRow(l), PointCol(l), w);
    case WM_MBUTTONDOWN:
      return MButtonDown(PointRow(l), PointCol(l), w);
    case WM_MBUTTONUP:
      return MButtonUp(PointRow(l), PointCol(l), w);
    case WM_MOUSEWHEEL:
      return MouseWheel(w, l);
    case WM_DROPFILES:
      return DropFiles(reinterpret_cast<HDROP>(w));
    case WM_MOUSELEAVE:
      return MouseLeave();
    case WM_QUERYNEWPALETTE:
      return QueryNewPalette();
    case WM_PALETTECHANGED:
      return PaletteChanged(reinterpret_cast<HWND>(w));
    case WM_DDE_INITIATE:
      return DdeInitiate(reinterpret_cast<HWND>(w), LoWord(l), HiWord(l));
    case WM_DDE_TERMINATE:
      return DdeTerminate(reinterpret_cast<HWND>(w));
    case WM_DDE_ACK:
      return DdeAck(w, l);
    case WM_DDE_EXECUTE:
      return DdeExecute(w, l);
    default:
      if (nMsg >= kit::KM_CLICK && nMsg <= kit::KM_CLOSEUP) return KitMessage(nMsg, w, l);
      return Answer::Pass();
  }
}

}  // namespace window
