// The production in-place editor of the column browses: a borderless popup TDialog over the
// cell, run modally until its hidden default button accepts it or Escape cancels it.
#include "controls/column_editor.h"

#include <algorithm>
#include <cstdlib>

#include "controls/tbitmap.h"
#include "controls/tcombobox.h"
#include "controls/tget2.h"
#include "stock/tbutton.h"
#include "window/tdialog.h"
#include "window/tmultiget.h"

namespace controls {
namespace {

// Holds no state between calls: each Edit builds its own dialog, so one shared object is enough.
class DialogColumnEditor final : public ColumnEditor {
 public:
  std::optional<xb::Value> Edit(const ColumnEditRequest& r) override;
};

// Esc closes the editor whatever window owns it (a dialog leaves Esc to a plain owner window).
void EscapeCancels(window::TDialog& dlg) {
  window::TDialog* self = &dlg;
  dlg.bKeyChar = [self](int nKey, LPARAM) {
    if (nKey == VK_ESCAPE) self->End(IDCANCEL);
  };
}

}  // namespace

// Makes a new font from the cell's, or answers null when there is none or it cannot be read.
// Heights under 14 in size become -14, so -11 is enlarged and -16 stays; a weight below bold
// becomes 500.
std::shared_ptr<kit::TFont> EditorFont(HFONT hFont) {
  LOGFONTA lf{};
  if (hFont == nullptr || GetObjectA(hFont, sizeof(lf), &lf) == 0) return nullptr;
  const bool bold = lf.lfWeight >= FW_BOLD;
  return kit::TFont::New({.cFaceName = lf.lfFaceName,
                          .nWidth = lf.lfWidth,
                          .nHeight = std::abs(lf.lfHeight) < 14 ? -14 : lf.lfHeight,
                          .lBold = bold,
                          .nWeight = bold ? static_cast<int>(lf.lfWeight) : 500});
}

std::optional<xb::Value> DialogColumnEditor::Edit(const ColumnEditRequest& r) {
  // The rectangle is ordered top, left, bottom, right. Width and height are kept at 8 or more, so
  // a very narrow cell still gets an editor.
  const int top = r.aRect[0], left = r.aRect[1];
  const int width = std::max(r.aRect[3] - r.aRect[1], 8);
  const int height = std::max(r.aRect[2] - r.aRect[0], 8);
  window::DialogArgs d;
  d.lPixels = true;
  d.nTop = top;
  d.nLeft = left;
  d.nBottom = top + height;
  d.nRight = left + width;
  d.cCaption = "";
  d.nStyle = WS_VISIBLE | WS_POPUP;
  d.oWnd = r.oOwner;
  d.oFont = r.oFont;
  auto dlg = window::TDialog::New(d);
  EscapeCancels(*dlg);
  // The value being edited is shared by the control's set/get block, the validator and the return
  // at the end. The caller's request is not changed.
  auto held = std::make_shared<xb::Value>(r.xValue);
  const bool drop = !r.aChoices.empty();
  // A list of choices stands for a logical value: true shows the first choice, anything else the
  // last. The return below turns the text back into a logical.
  if (drop) {
    *held = xb::Value(r.xValue.IsTrue() ? r.aChoices.front() : r.aChoices.back());
  }
  window::SetGetBlock setGet = [held](std::optional<xb::Value> v) {
    if (v) *held = *v;
    return *held;
  };
  std::function<bool(window::TWindow&)> valid;
  if (r.bValid) {
    // The validator sees the same kind of value the caller will receive: a logical for a list of
    // choices, otherwise the edited value itself.
    valid = [r, held](window::TWindow&) {
      return r.bValid(held->IsText() && !r.aChoices.empty()
                          ? xb::Value(held->AsText() == r.aChoices.front())
                          : *held);
    };
  }
  // Side of the square lookup button: 18 for a cell 20 high. It is 0 without a lookup, and the
  // editor then uses the full width.
  const int lupa = r.bLookup ? height - 2 : 0;
  std::shared_ptr<window::TControl> editor;
  std::shared_ptr<TBitmap> button;
  if (drop) {
    // The sizes given at creation are provisional, here and for the text editors; bInit moves the
    // control to its final place once the dialog exists.
    editor = TComboBox::New({.nRow = 0,
                             .nCol = 0,
                             .bSetGet = setGet,
                             .aItems = r.aChoices,
                             .nWidth = width / 2,
                             .nHeight = (r.lEditingBrowse ? 64 : 32) / 2,
                             .oWnd = dlg.get(),
                             .bValid = valid,
                             .nClrFore = r.nClrFore,
                             .nClrBack = r.nClrBack,
                             .lPixel = true,
                             .oFont = r.oFont,
                             .cMsg = r.cMsg});
  } else {
    window::GetArgs g;
    g.nRow = 0;
    g.nCol = lupa / 2;
    g.bSetGet = setGet;
    g.oWnd = dlg.get();
    g.nWidth = (width - lupa) / 2;
    g.nHeight = r.lEditingBrowse ? height - 1 : height / 2;
    g.cPicture = r.cPicture;
    g.bValid = valid;
    g.nClrFore = r.nClrFore;
    g.nClrBack = r.nClrBack;
    g.oFont = r.oFont;
    g.lPixel = true;
    g.cMsg = r.cMsg;
    g.bChange = r.bChange;
    // The casts give both branches one type, which the conditional expression needs.
    editor = r.lEditingBrowse ? std::static_pointer_cast<window::TControl>(TGet2::New(g))
                              : std::static_pointer_cast<window::TControl>(window::TGet::New(g));
  }
  if (r.bLookup) {
    // A plain pointer is enough, because editor lives in this function until the modal dialog has
    // closed.
    window::TControl* target = editor.get();
    auto lookup = r.bLookup;
    button = TBitmap::New({.nRow = 0,
                           .nCol = 0,
                           .nWidth = lupa / 2,
                           .nHeight = lupa / 2,
                           .cResName = std::string("Lupa"),
                           .lNoBorder = true,
                           .oWnd = dlg.get(),
                           .bLClicked = [lookup, target](int, int, WPARAM) { lookup(*target); },
                           .lPixel = true});
  }
  // Only the default button sets this, so Escape or any other way of closing counts as a cancel.
  // Capturing it by reference works because the dialog runs and ends inside this call.
  bool accepted = false;
  window::TDialog* self = dlg.get();
  // Hidden below the cell: Enter presses it.
  stock::TButton::New({.nRow = height + 40,
                       .nCol = 0,
                       .cCaption = "",
                       .oWnd = dlg.get(),
                       .bAction =
                           [&accepted, self](stock::TButton&) {
                             accepted = true;
                             self->End(IDOK);
                           },
                       .nWidth = 4,
                       .nHeight = 4,
                       .lDefault = true,
                       .lPixel = true});
  // Lets the caller adjust the finished control before the dialog opens.
  if (r.bPostGet) r.bPostGet(*editor);
  window::DialogActivateArgs act;
  act.bInit = [&, self](window::TDialog&) {
    if (r.lEditingBrowse) {
      self->Move(top + 1, left + 1, width, height);
      if (button) button->Move(0, 0, lupa, lupa);
      if (drop) {
        editor->Move(0, 0, width, 64);
      } else {
        // The text starts to the right of the lookup button, or at 0 when there is none.
        editor->Move(0, lupa, width - lupa, 2 * height - 2);
      }
    } else {
      self->Move(top, left + 1, width, height);
      if (drop) {
        editor->Move(-5, -2, width + 3, 22);
      } else {
        // The control is larger than the popup on every side, so its edges are clipped away: it
        // starts at -2 and ends at width + 1.
        editor->Move(-2, -1, width + 3, height + 6);
      }
    }
    return true;
  };
  dlg->Activate(act);
  // No value means cancelled, which the caller can tell apart from an accepted empty value.
  if (!accepted) return std::nullopt;
  if (drop) return xb::Value(held->IsText() && held->AsText() == r.aChoices.front());
  return *held;
}

std::optional<std::string> MEMOEDIT(const std::string& cText, const std::string& cTitle,
                                    window::TWindow* oOwner) {
  window::DialogArgs d;
  d.lPixels = true;
  d.nTop = 100;
  d.nLeft = 100;
  d.nBottom = 400;
  d.nRight = 520;
  d.cCaption = cTitle;
  d.oWnd = oOwner;
  auto dlg = window::TDialog::New(d);
  EscapeCancels(*dlg);
  // The dialog edits a copy, so cText stays as it was and a cancel has nothing to undo.
  auto text = std::make_shared<xb::Value>(xb::Value::Memo(cText));
  window::SetGetBlock setGet = [text](std::optional<xb::Value> v) {
    if (v) *text = *v;
    return *text;
  };
  window::TMultiGet::New({.nRow = 5,
                          .nCol = 5,
                          .bSetGet = setGet,
                          .oWnd = dlg.get(),
                          .nWidth = 200,
                          .nHeight = 110,
                          .lPixel = true});
  bool accepted = false;
  window::TDialog* self = dlg.get();
  stock::TButton::New({.nRow = 122,
                       .nCol = 110,
                       .cCaption = "&Aceptar",
                       .oWnd = dlg.get(),
                       .bAction =
                           [&accepted, self](stock::TButton&) {
                             accepted = true;
                             self->End(IDOK);
                           },
                       .nWidth = 45,
                       .nHeight = 12,
                       .lPixel = true});
  // Ends the dialog the way Escape does and leaves accepted false, so both answer no value.
  stock::TButton::New({.nRow = 122,
                       .nCol = 160,
                       .cCaption = "&Cancelar",
                       .oWnd = dlg.get(),
                       .bAction = [self](stock::TButton&) { self->End(IDCANCEL); },
                       .nWidth = 45,
                       .nHeight = 12,
                       .lPixel = true,
                       .lCancel = true});
  window::DialogActivateArgs act;
  act.lCentered = true;
  dlg->Activate(act);
  if (!accepted) return std::nullopt;
  return std::string(text->TextOr());
}

// The editor is created on the first call and lives until the program ends; callers get a
// reference and do not own it.
ColumnEditor& ColumnEditor::Production() {
  static DialogColumnEditor editor;
  return editor;
}

}  // namespace controls
