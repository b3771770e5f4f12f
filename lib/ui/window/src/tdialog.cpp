// TDialog: construction and colours, activation (modal and modeless), the end of a dialog and
// its controls' registration.
#include "window/tdialog.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "base/program_hooks.h"
#include "kit/kit_error.h"
#include "kit/message_boxes.h"
#include "kit/message_loop.h"
#include "kit/modeless_dialogs.h"
#include "users/user_look.h"
#include "window/tcontrol.h"
#include "window/themes.h"
#include "window/window_table.h"

namespace window {
namespace {

// Raised on entry to Activate and lowered on each of its returns; above 1 it means that a dialog
// is being activated from within another.
int g_depth = 0;  // TDialog::Activate calls in progress

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // accented letters have where char is signed.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string ResourceText(const kit::ResourceName& name) {
  if (const auto* text = std::get_if<std::string>(&name)) return *text;
  return std::to_string(std::get<int>(name));
}

// The products whose dialogs may be renamed by GETDLGNAMES.
bool RenamingProduct() {
  if (!base::HookSupplied(base::kHookProduct)) return false;
  const xb::Value product = base::CallHook(base::kHookProduct);
  if (!product.IsText()) return false;
  const std::string name = Upper(product.AsText());
  // rfind with position 0 tests for a prefix, so what follows it does not matter.
  return name == "JORVEL" || name == "WENDRIC" || name.rfind("VER_", 0) == 0;
}

// Replaces a textual resource name by its entry in GETDLGNAMES, ignoring case; the first match
// wins. Numeric and empty names stay as they are, and the product is asked for only when there are
// names to apply.
void RenameResource(kit::ResourceName& name) {
  const auto* text = std::get_if<std::string>(&name);
  if (!text || text->empty()) return;
  const DialogNames names = GETDLGNAMES();
  if (names.empty() || !RenamingProduct()) return;
  const std::string wanted = Upper(*text);
  for (const auto& [from, to] : names) {
    if (Upper(from) == wanted) {
      name = to;
      return;
    }
  }
}

// Text units to pixels: rows x 15.1, columns x 7.9, truncated.
int RowsToPixels(int n) { return static_cast<int>(n * 15.1); }
// For example, 10 columns give 79 pixels; 3 rows give 45, from 45.3.
int ColsToPixels(int n) { return static_cast<int>(n * 7.9); }

}  // namespace

int DialogActivationDepth() { return g_depth; }

TDialog::TDialog() = default;
TDialog::~TDialog() {
  // A modal dialog's handle is cleared by End before Windows destroys it, so Destroy does not
  // let go of the default window: the object does, when it goes.
  if (GETWNDDEFAULT() == this) SETWNDDEFAULT(nullptr);
}

std::shared_ptr<TDialog> TDialog::New(const DialogArgs& args) {
  auto oDlg = std::make_shared<TDialog>();
  oDlg->Init(args);
  return oDlg;
}

// Fills the object from the arguments without creating a window; Activate does that. A width or
// height that is not zero switches all the coordinates to pixels and takes the place of the bottom
// and right values.
void TDialog::Init(const DialogArgs& a) {
  bool lPixels = a.lPixels;
  int top = a.nTop, left = a.nLeft, bottom = a.nBottom, right = a.nRight;
  if (a.nWidth != 0 || a.nHeight != 0) {
    lPixels = true;
    bottom = a.nHeight;
    right = a.nWidth;
  }
  aControls.clear();
  cResName = a.cResName;
  cTitleText = a.cCaption;
  cCaption = a.cCaption.value_or("");
  hResources = a.hResources ? a.hResources : kit::GETRESOURCES();
  lModify = true;
  lVbx = a.lVbx;
  lVisible = false;
  nResult = 0;
  nStyle = a.nStyle;
  oWnd = a.oWnd;
  oIcon = a.oIcon;
  oFont = a.oFont;
  nLastKey = 0;
  nHelpId = a.nHelpId;
  cBmpFondo = a.cBmpFondo;
  lClassic = users::LCLASSIC();

  const bool styled = C5_ISAPPTHEMED() && C5_ISTHEMEACTIVE();
  const bool inFolder = IsKindOf(oWnd, "TFOLDER");
  if (a.nClrPane) {
    // Inside a folder without active themes, the button face colour overrides even a pane colour
    // the caller asked for.
    const COLORREF pane = !styled && inFolder ? GetSysColor(COLOR_BTNFACE) : *a.nClrPane;
    SetColor(a.nClrText, pane, a.oBrush);
  } else if (!lClassic) {
    // Themed folder pages get a white pane; elsewhere it is the system's button face.
    SetColor(a.nClrText, inFolder && styled ? 0xFFFFFF : GetSysColor(COLOR_BTNFACE), a.oBrush);
  } else {
    // The classic look paints with the given brush or the kit's default one; the pane colour
    // (the background of labels and buttons) is that brush's colour when it is a plain one, else
    // the kit's default colour.
    auto brush = a.oBrush ? a.oBrush : kit::TBrush::Default();
    const COLORREF pane =
        brush && brush->cStyle().empty() ? brush->nRGBColor() : GetSysColor(COLOR_BTNFACE);
    SetColor(a.nClrText, pane, brush);
  }

  if (lPixels) {
    nTop = top, nLeft = left, nBottom = bottom, nRight = right;
  } else {
    nTop = RowsToPixels(top), nLeft = ColsToPixels(left);
    nBottom = RowsToPixels(bottom), nRight = ColsToPixels(right);
  }
  if (lVbx && !VBXINIT(GetModuleHandleA(nullptr), "")) {
    kit::ShowBox(kit::BoxKind::Alert, "VBX support not available");
  }
  Register(CS_VREDRAW | CS_HREDRAW);
  lRegistered = true;
  // From here on, controls created without an owner attach to this dialog.
  SETWNDDEFAULT(this);
  lResize16 = true;
}

void TDialog::Define(int nNewTop, int nNewLeft, int nNewBottom, int nNewRight,
                     const std::string& cTitle, DWORD nNewStyle, bool lNewVbx, COLORREF nNewClrText,
                     COLORREF nNewClrPane, std::shared_ptr<kit::TBrush> oNewBrush,
                     const std::string& cNewBmpFondo) {
  nTop = nNewTop, nLeft = nNewLeft, nBottom = nNewBottom, nRight = nNewRight;
  cCaption = cTitle;
  cTitleText = cTitle;
  nStyle = nNewStyle;
  lVbx = lNewVbx;
  cBmpFondo = cNewBmpFondo;
  SetColor(nNewClrText, nNewClrPane, std::move(oNewBrush));
  lClassic = users::LCLASSIC();
  lResize16 = true;
}

// A numeric name counts as a resource whatever its value; a textual one must not be empty.
// Otherwise Activate builds the dialog from a template in memory.
bool TDialog::HasResource() const {
  if (std::holds_alternative<int>(cResName)) return true;
  return !std::get<std::string>(cResName).empty();
}

// Opens the dialog. A modal one stays in this call until it ends and leaves its outcome in
// nResult; a modeless one returns with its window shown. Each return has to lower g_depth again.
void TDialog::Activate(const DialogActivateArgs& a) {
  nLastKey = 0;
  ++g_depth;
  HWND hOwner = nullptr;
  // Its own owner comes first; failing that, the active window if another dialog or the loop is
  // running, else the application's window.
  if (oWnd) {
    hOwner = oWnd->hWnd;
  } else if (g_depth > 1 || kit::IsLoopRunning()) {
    hOwner = GetActiveWindow();
  } else {
    hOwner = GETWNDAPP();
  }
  lCentered = a.lCentered;
  lModal = a.lModal;
  // Blocks are replaced only when given, so those set on the object earlier survive.
  if (a.bLClicked) bLClicked = a.bLClicked;
  if (a.bRClicked) bRClicked = a.bRClicked;
  if (a.bWhen) bWhen = a.bWhen;
  if (a.bValid) bValid = a.bValid;
  if (a.bInit) bInit = a.bInit;
  if (a.bPainted) bPainted = a.bPainted;
  if (a.bMoved) bMoved = a.bMoved;
  nResult = 0;
  lValidating = false;
  lVisible = true;
  // Kept before RenameResource can change the name.
  cOResName = cResName;

  if (bWhen && !bWhen(*this)) {
    // Refused by bWhen: no window is created and the result reads as a cancel.
    nResult = static_cast<int>(IDCANCEL);
    lVisible = false;
    --g_depth;
    return;
  }
  AEvalWhen();
  RenameResource(cResName);

  // This reference keeps the object alive until Activate returns, even if the others are dropped
  // meanwhile.
  const std::shared_ptr<TDialog> self = std::static_pointer_cast<TDialog>(shared_from_this());
  if (lModal) {
    const INT_PTR result =
        HasResource()
            ? kit::DIALOGBOX(hResources, cResName, hOwner, self)
            : kit::DIALOGBOXINDIRECT(GetModuleHandleA(nullptr),
                                     cResData.empty() ? cToChar(hOwner) : cResData, hOwner, self);
    // A result of -1 is a creation failure, not a dialog result, so nResult stays 0.
    if (result == -1) {
      CREATEDLGERROR(*this);
    } else {
      nResult = static_cast<int>(result);
    }
  } else if (aControls.empty() || kit::CANREGDIALOG()) {
    const HWND created =
        HasResource()
            ? kit::CREATEDLG(hResources, cResName, hOwner, self)
            : kit::CREATEDLGINDIRECT(GetModuleHandleA(nullptr),
                                     cResData.empty() ? cToChar(hOwner) : cResData, hOwner, self);
    if (!created) {
      CREATEDLGERROR(*this);
    } else {
      hWnd = created;
      // Registration needs the window's handle and so follows creation; if it is refused, the new
      // window is closed again. A dialog without controls takes no registration.
      if (!aControls.empty() && !kit::REGDIALOG(hWnd)) {
        SendMessageA(hWnd, WM_CLOSE, 0, 0);
        kit::ShowBox(kit::BoxKind::Alert, "Not possible to create more non-modal Dialogs");
      } else {
        ShowWindow(hWnd, SW_SHOWNORMAL);
      }
    }
  } else {
    kit::ShowBox(kit::BoxKind::Alert, "Not possible to create more non-modal Dialogs");
  }
  --g_depth;
  // A modeless dialog is still open at this point; Close clears its flag.
  if (lModal) lVisible = false;
}

// A modeless dialog is merely asked to close: the posted message carries the result, and true does
// not yet mean that validation passed. A modal one is validated here, and false means it stays
// open.
bool TDialog::End(int nEndResult) {
  if (!lModal) {
    if (hWnd) PostMessageA(hWnd, WM_CLOSE, static_cast<WPARAM>(nEndResult), 0);
    return true;
  }
  if (!lValid()) return false;
  nResult = nEndResult;
  if (hWnd) {
    // The dialog lets go of its window here, before the window goes: its tooltip goes now.
    EndToolTipsOf(hWnd);
    // EndDialog marks the dialog as finished; Windows destroys the window after its procedure
    // returns, and the cleared handle keeps later calls away from it.
    EndDialog(hWnd, nEndResult);
  }
  hWnd = nullptr;
  return true;
}

Answer TDialog::Close() { return Close(IDCANCEL); }

// Modal dialogs pass the message on. A modeless one is validated first, and its result is set
// before DestroyWindow, which sends its messages before returning.
Answer TDialog::Close(int nCloseResult) {
  if (lModal) return Answer::Pass();
  if (!lValid()) return Answer::Logical(true);  // handled: the dialog stays
  nResult = nCloseResult;
  lVisible = false;
  if (hWnd) DestroyWindow(hWnd);
  return Answer::Logical(true);
}

void TDialog::Destroy() { TWindow::Destroy(); }

void TDialog::DefControl(const std::shared_ptr<TControl>& oCtrl) {
  if (!oCtrl) return;
  if (oCtrl->nId == 0) oCtrl->nId = TControl::GetNewId();
  // Two different controls may not share an id, because Initiate finds a child by its id. The
  // newcomer is then refused with error 2.
  for (const auto& held : aControls) {
    if (held && held != oCtrl && held->nId == oCtrl->nId) {
      char text[16];
      std::snprintf(text, sizeof text, "No: %6d", oCtrl->nId);
      kit::RaiseKitError(2, text);
      return;
    }
  }
  aControls.push_back(oCtrl);
  // The handle is unknown until the dialog's window exists.
  oCtrl->hWnd = nullptr;
}

// Names the failed dialog by its resource, or by its caption when it has none.
void CREATEDLGERROR(const TDialog& oDlg) {
  const bool fromResource =
      std::holds_alternative<int>(oDlg.cResName) || !std::get<std::string>(oDlg.cResName).empty();
  const std::string text =
      fromResource ? "\r\nResource: " + ResourceText(oDlg.cResName) : "\r\nTitle: " + oDlg.cCaption;
  kit::RaiseKitError(3, text);
}

}  // namespace window
