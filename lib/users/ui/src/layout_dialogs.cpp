// The "Entorno" dialog and the in-place line editor.
#include "users_ui/layout_dialogs.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "base/process_state.h"
#include "base/windows_wrappers.h"
#include "controls/browse_row_rect.h"
#include "controls/tsay.h"
#include "controls/twbrowse.h"
#include "kit/font.h"
#include "outside_calls.h"
#include "stock/tbutton.h"
#include "users/colour_record.h"
#include "users/window_layouts.h"
#include "window/tdialog.h"
#include "window/window_table.h"

namespace users_ui {
namespace {

// Holds a question that resets the user's saved layouts and fonts, and a one-line editor laid over
// the current row of a list. For the editor, LEDITLINE measures the row and creates the dialog and
// its controls, SETRSIZES moves them to the rectangles that LineEditorLayout works out, and
// LCHKVALID runs the fields' checks before it closes the dialog. The controls must be created
// before Activate, because its init handler places them.
constexpr int kEntornoDialog = 20015;
constexpr int kEntornoHelpId = 999000006;
constexpr int kEntornoLogo = 600;
constexpr int kEntornoText = 90;
constexpr int kEntornoYes = 552;
constexpr int kEntornoNo = 553;
constexpr int kEntornoHelp = 540;
// 8388608 is 0x800000; a COLORREF keeps red in the lowest byte, so this is blue 128 with no red or
// green.
constexpr COLORREF kNavy = 8388608;
constexpr const char* kLineEditorFace = "Ms Sans Serif";

std::shared_ptr<kit::TFont> DefaultDialogFont() {
  return kit::TFont::New({.cFaceName = base::CFONTNAME(),
                          .nWidth = base::NFONTVSIZE(),
                          .nHeight = base::NFONTHSIZE()});
}

// Turns a size into edges: left 10, top 5, width 20, height 8 gives right 30 and bottom 13.
RECT RectAt(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}

// Move takes the top before the left, then a width and a height, so the edges are turned back into
// sizes here.
void MoveTo(window::TWindow& wnd, const RECT& rect) {
  wnd.Move(rect.top, rect.left, rect.right - rect.left, rect.bottom - rect.top, true);
}

}  // namespace

// True only when the yes button was pressed; a refused right gives false before any dialog is
// shown.
bool ENTORNO() {
  if (!YesUnlessRefused("LFREEMENU")) return false;
  const std::shared_ptr<window::TWindow> main = window::WNDMAIN();
  auto dialog = window::TDialog::New({.cCaption = " Entorno",
                                      .cResName = kEntornoDialog,
                                      .oWnd = main.get(),
                                      .oFont = DefaultDialogFont(),
                                      .nHelpId = kEntornoHelpId});
  window::TDialog* raw = dialog.get();
  // The yes handler writes to this local by reference, so Activate may not return while the dialog
  // is still open.
  bool erased = false;
  auto yes =
      stock::TButton::ReDefine(kEntornoYes, raw, {.bAction = [raw, &erased](stock::TButton&) {
                                 const std::string user = base::CCODUSER();
                                 users::DELCONFBRW(user);
                                 users::RESTAURAFONTS(user);
                                 erased = true;
                                 raw->End(IDOK);
                               }});
  auto no = stock::TButton::ReDefine(
      kEntornoNo, raw,
      {.bAction = [raw](stock::TButton&) { raw->End(IDCANCEL); }, .lCancel = true});
  auto help = stock::TButton::ReDefine(kEntornoHelp, raw, {.bAction = [raw](stock::TButton&) {
                                         // Sends the dialog the F1 key message, so the button
                                         // takes the same path as the key.
                                         SendMessageA(raw->hWnd, WM_KEYDOWN, VK_F1, 0);
                                       }});
  dialog->Activate({.lCentered = true, .bInit = [](window::TDialog& d) -> window::Answer {
                      SetDlgItemTextA(d.hWnd, kEntornoText,
                                      " ¿ Desea recuperar los valores originales de fuentes y "
                                      "tamaños de ventana ?");
                      ShowProductLogo(d.hWnd, kEntornoLogo);
                      return window::Answer::Pass();
                    }});
  return erased;
}

// Works out the dialog in its owner's units and the controls relative to the dialog. With row and
// label height 16 and a caption of 19, fields start at 21 and the height is 16 + 19 + 21 + 18 =
// 74.
LineEditorPlace LineEditorLayout(const LineEditorSizes& sizes) {
  LineEditorPlace place;
  const int field_top = sizes.lLabels ? sizes.nLabelHeight + 5 : 1;
  int height = sizes.nRowHeight + 19 + field_top;
  if (sizes.lCaption) height += sizes.nCaptionHeight - 1;
  int top = sizes.nTop;
  // An editor above the row ends exactly at nTop: with nTop 100 and height 74, top becomes 30, the
  // dialog starts at 26 and its bottom is 100.
  if (sizes.lAbove) top -= height - 4;
  place.dialog = RectAt(sizes.nLeft, top - 4, sizes.nWidth + 43, height);
  // Columns stand 2 pixels apart: widths 50 and 80 start at 0 and 52. nWidth is the plain sum,
  // 130, so the button starts at 143 and the dialog is 173 wide.
  int x = 0;
  for (int column : sizes.aColumns) {
    place.labels.push_back(RectAt(x, 1, column, sizes.nLabelHeight));
    place.fields.push_back(RectAt(x, field_top, column, sizes.nRowHeight + 8));
    x += column + 2;
  }
  place.button = RectAt(sizes.nWidth + 13, field_top, 20, sizes.nRowHeight + 8);
  return place;
}

// Pairs controls and rectangles by position. A null control is passed over but keeps its column,
// and controls beyond the last rectangle stay where they are.
void SETRSIZES(window::TDialog& dialog, const LineEditorSizes& sizes, const LineControls& fields,
               const LineControls& labels, window::TWindow* button) {
  const LineEditorPlace place = LineEditorLayout(sizes);
  MoveTo(dialog, place.dialog);
  for (size_t n = 0; n < labels.size() && n < place.labels.size(); ++n) {
    if (labels[n]) MoveTo(*labels[n], place.labels[n]);
  }
  for (size_t n = 0; n < fields.size() && n < place.fields.size(); ++n) {
    if (fields[n]) MoveTo(*fields[n], place.fields[n]);
  }
  if (button != nullptr) MoveTo(*button, place.button);
}

// The first control that refuses stops the run: later ones are not asked and the dialog stays
// open. Controls without a check pass, so an empty list closes the dialog at once.
bool LCHKVALID(const LineControls& controls, window::TDialog& dialog) {
  for (const std::shared_ptr<window::TWindow>& control : controls) {
    if (control && control->bValid && !control->bValid(*control)) return false;
  }
  dialog.End(IDOK);
  return true;
}

// True only when the editor was closed by its button with the checks passed. A refusal by bWhen, a
// row that cannot be located and any other way of closing give false.
bool LEDITLINE(controls::TWBrowse& list, const LineEditArgs& args) {
  if (args.bWhen && !args.bWhen()) return false;
  const std::vector<int>& sizes = list.GetColSizes();
  // Column positions count from 1, so a list with no current column is measured at its first.
  const int first = std::max(list.nColPos, 1);
  const auto row = controls::ABRWPOSRECT(
      list.hWnd, list.nRowPos, sizes, first, first,
      list.oFont ? list.oFont->hFont() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)),
      list.nHLine);
  if (!row) return false;
  const int row_top = (*row)[0], row_left = (*row)[1], row_bottom = (*row)[2];
  // Caps the columns at the shorter of the two lists, which keeps the copy below inside sizes:
  // five values over three columns place three fields.
  const size_t columns = std::min(args.aValues.size(), sizes.size());
  LineEditorSizes place;
  place.nTop = args.nTop.value_or(row_top);
  place.nLeft = row_left;
  place.nRowHeight = row_bottom - row_top;
  place.aColumns.assign(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(columns));
  place.nWidth = std::accumulate(place.aColumns.begin(), place.aColumns.end(), 0);
  place.lLabels = !args.aHeaders.empty();
  place.nLabelHeight = place.nRowHeight;
  place.lCaption = !args.cCaption.empty();
  place.nCaptionHeight = base::NSYSSIZE(SM_CYCAPTION);
  place.lAbove = args.lAbove;

  const DWORD style = place.lCaption
                          ? DS_MODALFRAME | WS_VISIBLE | WS_POPUP | WS_CAPTION | WS_SYSMENU
                          : DS_MODALFRAME | WS_VISIBLE | WS_POPUP | WS_DLGFRAME;
  // This place and size are provisional; SETRSIZES sets the final ones once the windows exist.
  auto dialog = window::TDialog::New({.nTop = place.nTop,
                                      .nLeft = place.nLeft,
                                      .nBottom = place.nTop + place.nRowHeight,
                                      .nRight = place.nLeft + place.nWidth,
                                      .cCaption = args.cCaption,
                                      .nStyle = style,
                                      .oWnd = &list,
                                      .lPixels = true});
  window::TDialog& raw = *dialog;
  auto button_font = kit::TFont::New(
      {.cFaceName = kLineEditorFace, .nWidth = base::NFONTVSIZE(), .nHeight = base::NFONTHSIZE()});
  kit::FontSpec field_spec{.cFaceName = kLineEditorFace};
  // Fields and labels follow the list's size and boldness but keep the editor's own face, so they
  // match the height of the row they cover.
  if (list.oFont) {
    field_spec.nWidth = list.oFont->nWidth();
    field_spec.nHeight = list.oFont->nHeight();
    field_spec.lBold = list.oFont->lBold();
  }
  auto field_font = kit::TFont::New(field_spec);

  LineControls labels;
  for (size_t n = 0; n < args.aHeaders.size(); ++n) {
    const std::string text = args.aHeaders[n];
    // The getter owns a copy of the header, so it stays valid whenever the label asks for its
    // text.
    labels.push_back(controls::TSay::New({.bText = [text] { return xb::Value(text); },
                                          .oWnd = &raw,
                                          .oFont = field_font,
                                          .lPixel = true,
                                          .nClrText = kNavy}));
  }
  LineControls fields;
  // bBuild wins when both are given. With neither, fields stays empty and the button accepts
  // straight away.
  if (const LineBuild& build = args.bBuild ? args.bBuild : args.bBuildOther)
    build(raw, fields, field_font);
  bool answer = false;
  auto button =
      stock::TButton::New({.cCaption = "&A",
                           .oWnd = &raw,
                           .bAction = [&](stock::TButton&) { answer = LCHKVALID(fields, raw); },
                           .oFont = button_font,
                           .lPixel = true});
  // Centring is off because the dialog has to stay over the row it edits.
  raw.Activate({.lCentered = false, .bValid = args.bValid, .bInit = [&](window::TDialog& d) {
                  SETRSIZES(d, place, fields, labels, button.get());
                  return window::Answer::Pass();
                }});
  if (button_font) button_font->End();
  return answer;
}

}  // namespace users_ui
