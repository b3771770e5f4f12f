// The shortcut bar's options dialog: the user's shortcuts in a check list, moved up and down,
// back to the delivered order, and handed to the shortcut store on "Aceptar".
#include <algorithm>

#include "controls/tsay.h"
#include "menus/toutlookbar.h"
#include "stock/tbutton.h"
#include "window/tdialog.h"

namespace menus {

namespace {

// Points at the Options object on OpcionesPanel's stack, so it holds a value only while that
// function is running its dialog. ActiveOptions hands out this same pointer, and a caller must not
// keep it once the dialog has closed.
TOutlookBar::Options* activeOutlookOptions = nullptr;

// Keeps the order of the list but drops each shortcut's bitmap. That is why OpcionesPanel has to
// find the bitmaps again by caption once the user accepts.
std::vector<std::pair<std::string, bool>> OutlookChecks(const std::vector<Shortcut>& list) {
  std::vector<std::pair<std::string, bool>> checks;
  for (const Shortcut& s : list) checks.emplace_back(s.cCaption, s.lVisible);
  return checks;
}

}  // namespace

TOutlookBar::Options* TOutlookBar::ActiveOptions() { return activeOutlookOptions; }

bool TOutlookBar::OpcionesPanel() {
  ShortcutStore& store = kit::Seam<ShortcutStore>::Get();
  // A copy of its own, used twice: it fills the check list when the dialog opens, and it is
  // searched first for bitmaps afterwards.
  const std::vector<Shortcut> current = store.AGetMenuAccesos();
  Options o;
  o.oDlg = window::TDialog::New({.nTop = 317,
                                 .nLeft = 412,
                                 .nBottom = 505,
                                 .nRight = 732,
                                 .cCaption = "Opciones del panel de exploración",
                                 .oWnd = oWnd ? oWnd : this,
                                 .lPixels = true});
  window::TDialog* dlg = o.oDlg.get();
  auto label =
      controls::TSay::New({.nRow = 8,
                           .nCol = 10,
                           .bText = [] { return xb::Value("Mostrar los &botones en este orden"); },
                           .oWnd = dlg,
                           .lPixel = true,
                           .nWidth = 200,
                           .nHeight = 16});
  o.oList = controls::TLbxCheck::New(28, 10, 200, 118, dlg);
  controls::TLbxCheck* list = o.oList.get();
  // The three shared columns, size and owner live here. The default button is picked by comparing
  // the caption with "Aceptar", so changing that text at the call also takes away the default.
  const auto button = [&](int nRow, const char* cCaption, stock::ButtonAction bAction,
                          bool lCancel = false) {
    return stock::TButton::New({.nRow = nRow,
                                .nCol = 220,
                                .cCaption = cCaption,
                                .oWnd = dlg,
                                .bAction = std::move(bAction),
                                .nWidth = 85,
                                .nHeight = 24,
                                .lDefault = std::string(cCaption) == "Aceptar",
                                .lPixel = true,
                                .lCancel = lCancel});
  };
  o.oUp = button(28, "&Subir", [list](stock::TButton&) { list->SwapUp(); });
  o.oDown = button(56, "B&ajar", [list](stock::TButton&) { list->SwapDown(); });
  // Puts the delivered order in the check list only. The store is read here but not written, so
  // "Cancelar" after this still leaves the saved shortcuts as they were.
  o.oReset = button(84, "&Restablecer", [list, &store](stock::TButton&) {
    ADDITEMS(*list, OutlookChecks(store.GetOriginalOrden()));
  });
  bool accepted = false;
  std::vector<std::pair<std::string, bool>> chosen;
  // The rows are read before End is called, while the dialog and its list still exist. Closing in
  // any other way leaves accepted false, and nothing is stored.
  o.oOk = button(122, "Aceptar", [&](stock::TButton&) {
    chosen = list->aSaveInfo();
    accepted = true;
    dlg->End(IDOK);
  });
  o.oCancel = button(
      150, "Cancelar", [dlg](stock::TButton&) { dlg->End(IDCANCEL); }, true);
  // The former pointer is put back after Activate instead of null, so a dialog opened while
  // another is active gives the outer one back its place.
  Options* previous = activeOutlookOptions;
  activeOutlookOptions = &o;
  dlg->Activate({.bInit = [&](window::TDialog&) {
    ADDITEMS(*list, OutlookChecks(current));
    // WS_GROUP makes each of these buttons start a dialog group of its own, so the arrow keys
    // don't walk from one to the next. The bit is added to the present style, which keeps the
    // others.
    for (const auto* b : {o.oUp.get(), o.oDown.get(), o.oReset.get()}) {
      if (b && b->hWnd) {
        SetWindowLongA(b->hWnd, GWL_STYLE, GetWindowLongA(b->hWnd, GWL_STYLE) | WS_GROUP);
      }
    }
  }});
  activeOutlookOptions = previous;
  if (!accepted) return false;
  // The new order keeps each shortcut's bitmap, whichever list knew it.
  std::vector<Shortcut> known = current;
  // The delivered shortcuts go behind the current ones, and the search below takes the first
  // match: a caption found in both lists keeps its current bitmap.
  for (const Shortcut& s : store.GetOriginalOrden()) known.push_back(s);
  std::vector<Shortcut> order;
  for (const auto& [caption, visible] : chosen) {
    const auto it = std::find_if(known.begin(), known.end(),
                                 [&](const Shortcut& s) { return s.cCaption == caption; });
    // The caption is the only key. A row that matches no known shortcut is still stored, with an
    // empty bitmap name.
    order.push_back({caption, visible, it != known.end() ? it->cBitmap : ""});
  }
  store.LoadAccesos(order);
  (void)label;
  return true;
}

}  // namespace menus
