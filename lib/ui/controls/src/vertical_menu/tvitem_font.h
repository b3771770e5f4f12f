// The font a vertical-menu item measures and paints with: the menu's (or the default GUI font),
// with the underline and weight asked for; a derived font is deleted with the object.
#pragma once

#include <windows.h>

#include "kit/gdi_object.h"

namespace controls {

class VItemFont {
 public:
  VItemFont(HFONT hBase, bool lUnderline, bool lBold) {
    hFont_ = hBase ? hBase : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    if (!lUnderline && !lBold) return;
    LOGFONTA lf{};
    if (GetObjectA(hFont_, sizeof lf, &lf) != sizeof lf) return;
    if (lUnderline) lf.lfUnderline = TRUE;
    if (lBold) lf.lfWeight = FW_BOLD;
    owned_.reset(CreateFontIndirectA(&lf));
    if (owned_) hFont_ = owned_;
  }
  HFONT get() const { return hFont_; }

 private:
  HFONT hFont_ = nullptr;
  kit::OwnedFont owned_;
};

}  // namespace controls
