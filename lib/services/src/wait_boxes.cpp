/*
 * Builds a font and a bordered popup dialog with one text label, and hands all three back without
 * showing anything. The label refers to the dialog by raw pointer, so the caller should keep the
 * returned struct whole for as long as the box is in use.
 */
#include "wait_boxes.h"

#include "base/process_state.h"
#include "controls/tsay.h"
#include "kit/font.h"
#include "window/tdialog.h"

namespace services {

std::shared_ptr<kit::TFont> ProgramDefaultFont() {
  return kit::TFont::New({.cFaceName = base::CFONTNAME(),
                          .nWidth = base::NFONTVSIZE(),
                          .nHeight = base::NFONTHSIZE()});
}

BorderlessBox MakeBorderlessBox(const std::string& text, int width) {
  BorderlessBox box;
  box.font = ProgramDefaultFont();
  box.dialog = window::TDialog::New({.nTop = 0,
                                     .nLeft = 0,
                                     .nBottom = 3,
                                     .nRight = 30,
                                     .cCaption = "",
                                     .nStyle = WS_POPUP | WS_BORDER,
                                     .oFont = box.font});
  // The text is captured by value because the block can run after this function has returned and
  // `text` is gone.
  box.label = controls::TSay::New({.nRow = 14,
                                   .nCol = 10,
                                   .bText = [text] { return xb::Value(text); },
                                   .oWnd = box.dialog.get(),
                                   .oFont = box.font,
                                   .lPixel = true,
                                   .nWidth = width,
                                   .nHeight = 16});
  return box;
}

}  // namespace services
