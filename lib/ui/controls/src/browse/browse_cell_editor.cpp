// The production in-cell editor: a TGet over the cell for texts, a drop-down list for choices,
// each run in a local message loop until Enter, Escape or the loss of the focus.
#include "controls/browse_cell_editor.h"

#include <algorithm>
#include <memory>

#include "window/tget.h"
#include "window/window_table.h"

namespace controls {
namespace {

struct EditState {
  HWND hField = nullptr;
  bool lDone = false;
  bool lConfirmed = false;
  WNDPROC pOldProc = nullptr;
};

EditState* StateOf(HWND hField) {
  return reinterpret_cast<EditState*>(GetWindowLongPtrA(hField, GWLP_USERDATA));
}

LRESULT CALLBACK FieldProc(HWND hField, UINT nMsg, WPARAM w, LPARAM l) {
  EditState* state = StateOf(hField);
  switch (nMsg) {
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      if (w == VK_RETURN || w == VK_ESCAPE) {
        state->lDone = true;
        state->lConfirmed = w == VK_RETURN;
        return 0;
      }
      break;
    case WM_CHAR:
      if (w == VK_RETURN || w == VK_ESCAPE) return 0;
      break;
    case WM_KILLFOCUS:
      if (!state->lDone) state->lDone = true;  // leaving the field cancels
      break;
    default:
      break;
  }
  return CallWindowProcA(state->pOldProc, hField, nMsg, w, l);
}

// The editor loop's next message; false when the program is ending (WM_QUIT, which is posted
// again for the program's own loop, so that the editor cancels and the program still ends) or
// the queue failed.
bool NextMessage(MSG& msg) {
  const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
  if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
  return got > 0;
}

// A choice among items: a drop-down list over the cell; Enter confirms, Escape or leaving it
// cancels.
std::optional<std::string> EditWithCombo(const CellEditRequest& r) {
  POINT origin{r.rcCell.left, r.rcCell.top};
  ClientToScreen(r.hBrowse, &origin);
  const int width = std::max<int>(r.rcCell.right - r.rcCell.left, 50);
  const int height = std::max<int>(r.rcCell.bottom - r.rcCell.top, 16);
  HWND hField = CreateWindowExA(0, "COMBOBOX", "", WS_POPUP | WS_VISIBLE | CBS_DROPDOWNLIST,
                                origin.x, origin.y, width, height * 6, r.hBrowse, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  if (hField == nullptr) return std::nullopt;
  SendMessageA(hField, WM_SETFONT, SendMessageA(r.hBrowse, WM_GETFONT, 0, 0), TRUE);
  for (const std::string& item : r.aItems) {
    SendMessageA(hField, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  const auto it = std::find(r.aItems.begin(), r.aItems.end(), r.cText);
  SendMessageA(hField, CB_SETCURSEL, it == r.aItems.end() ? 0 : it - r.aItems.begin(), 0);
  EditState state;
  state.hField = hField;
  SetWindowLongPtrA(hField, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
  state.pOldProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hField, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FieldProc)));
  SetFocus(hField);
  MSG msg;
  while (!state.lDone && IsWindow(hField) && NextMessage(msg)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  std::optional<std::string> result;
  const LRESULT index = SendMessageA(hField, CB_GETCURSEL, 0, 0);
  if (state.lConfirmed && index >= 0) {
    result = r.aItems[static_cast<size_t>(index)];
    if (r.bValid && !r.bValid(*result)) result.reset();
  }
  SetWindowLongPtrA(hField, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(state.pOldProc));
  DestroyWindow(hField);
  SetFocus(r.hBrowse);
  return result;
}

// A text: a TGet with the picture placed over the cell on the browse; Enter confirms, Escape or
// leaving the field cancels.
std::optional<std::string> EditWithGet(const CellEditRequest& r) {
  const auto owner = window::OWNDFROMHWND(r.hBrowse);
  if (!owner) return std::nullopt;
  auto value = std::make_shared<xb::Value>(r.cText);
  window::GetArgs args;
  args.nRow = r.rcCell.top;
  args.nCol = r.rcCell.left;
  args.lPixel = true;
  args.nWidth = std::max<int>(r.rcCell.right - r.rcCell.left, 20);
  args.nHeight = std::max<int>(r.rcCell.bottom - r.rcCell.top, 14);
  args.oWnd = owner.get();
  args.cPicture = r.cPicture;
  args.nClrFore = r.nClrFore;
  args.nClrBack = r.nClrBack;
  args.oFont = owner->oFont;
  args.bSetGet = [value](std::optional<xb::Value> uNew) {
    if (uNew) *value = *uNew;
    return *value;
  };
  const auto get = window::TGet::New(args);
  if (!get || get->hWnd == nullptr) return std::nullopt;
  const HWND hGet = get->hWnd;
  ::SetFocus(hGet);
  bool done = false, confirmed = false;
  MSG msg;
  while (!done && IsWindow(hGet) && NextMessage(msg)) {
    const bool ours = msg.hwnd == hGet;
    if (ours && msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) {
      confirmed = msg.wParam == VK_RETURN;
      if (confirmed && r.bValid) {
        get->Assign();
        confirmed = r.bValid(std::string(value->TextOr()));
        if (!confirmed) continue;  // the field stays open
      }
      done = true;
      continue;
    }
    if (ours && msg.message == WM_CHAR && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) {
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    if (GetFocus() != hGet) done = true;  // leaving the field cancels
  }
  std::optional<std::string> result;
  if (confirmed && IsWindow(hGet)) {
    get->Assign();
    result = std::string(value->TextOr());
  }
  if (IsWindow(hGet)) get->End();
  if (IsWindow(r.hBrowse)) ::SetFocus(r.hBrowse);
  return result;
}

class PlainCellEditor : public CellEditor {
 public:
  std::optional<std::string> Edit(const CellEditRequest& r) override {
    return r.aItems.empty() ? EditWithGet(r) : EditWithCombo(r);
  }
};

}  // namespace

CellEditor& CellEditor::Production() {
  static PlainCellEditor editor;
  return editor;
}

}  // namespace controls
