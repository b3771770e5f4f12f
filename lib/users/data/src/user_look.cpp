/*
 * Keeps the look of the current user, its colours, fonts and line styles, in a single static
 * record shared by all callers. LoadUserLook replaces the record as a whole and ClearUserLook
 * empties it. The upper-case functions read or change one setting at a time through Access or
 * AccessOr: a call with a value stores it first, and a call without one just reads. Nothing is
 * written to a table here, so a change lasts until the next load, clear or program end.
 */
#include "users/user_look.h"

#include "kit/font.h"

namespace users {
namespace {

UserLook& Look() {
  static UserLook look;
  return look;
}

// Stores the value when given and answers the setting as it then stands.
template <typename T>
std::optional<T> Access(std::optional<T> UserLook::*member, std::optional<T> value) {
  // An absent value means "just read", so an accessor cannot unset a setting again; that takes
  // ClearUserLook or LoadUserLook.
  if (value) Look().*member = value;
  return Look().*member;
}

// The same, with the unset value answered in place of nothing.
template <typename T>
T AccessOr(std::optional<T> UserLook::*member, std::optional<T> value, T unset) {
  // The default is answered but not stored: NHLINE() gives 5 while the member stays unset.
  return Access(member, value).value_or(unset);
}

}  // namespace

void LoadUserLook(const UserLook& look) { Look() = look; }
void ClearUserLook() { Look() = UserLook{}; }
// The reference is to the live record, so what it shows changes with later loads, clears and
// single settings.
const UserLook& CurrentUserLook() { return Look(); }

// This and the other accessors with an optional result answer nullopt while unset, which leaves
// the choice of a default to the caller.
std::optional<Colour> NCLRDESKTOP(std::optional<Colour> n) {
  return Access(&UserLook::nClrDesktop, n);
}
std::optional<Colour> NCLRENA1(std::optional<Colour> n) { return Access(&UserLook::nClrEna1, n); }
std::optional<Colour> NCLRENA2(std::optional<Colour> n) { return Access(&UserLook::nClrEna2, n); }
std::optional<Colour> NCLRDISA1(std::optional<Colour> n) { return Access(&UserLook::nClrDisa1, n); }
std::optional<Colour> NCLRDISA2(std::optional<Colour> n) { return Access(&UserLook::nClrDisa2, n); }
std::optional<Colour> NCLRSAY(std::optional<Colour> n) { return Access(&UserLook::nClrSay, n); }
std::optional<int> NFONTTITULO(std::optional<int> n) { return Access(&UserLook::nFontTitulo, n); }
std::optional<int> NFONTLINEA(std::optional<int> n) { return Access(&UserLook::nFontLinea, n); }
std::optional<int> NFONTSTOTAL(std::optional<int> n) { return Access(&UserLook::nFontSTotal, n); }
std::optional<int> NFONTTOTAL(std::optional<int> n) { return Access(&UserLook::nFontTotal, n); }
std::optional<UserFont> OUSERFONT(std::optional<UserFont> font) {
  return Access(&UserLook::oUserFont, std::move(font));
}

// A given font is stored even when create is false; the answer is then null. With create, each
// call builds a font from the stored description, or answers null if there is none.
std::shared_ptr<kit::TFont> OUSERFONT(std::optional<UserFont> font, bool create) {
  const std::optional<UserFont> current = OUSERFONT(std::move(font));
  if (!create || !current) return nullptr;
  kit::FontSpec spec{.cFaceName = current->cFaceName,
                     .nWidth = current->nWidth,
                     .nHeight = current->nHeight,
                     .lBold = current->lBold,
                     .lItalic = current->lItalic};
  // The signs are turned only when both sizes are negative: -6 by -15 becomes 6 by 15, while 0 by
  // -15 goes on as it is.
  if (spec.nWidth < 0 && spec.nHeight < 0) {
    spec.nWidth = -spec.nWidth;
    spec.nHeight = -spec.nHeight;
  }
  return kit::TFont::New(spec);
}

Colour NCLRTITULO(std::optional<Colour> n) { return AccessOr(&UserLook::nClrTitulo, n, 0u); }
Colour NCLRLINEA(std::optional<Colour> n) { return AccessOr(&UserLook::nClrLinea, n, 0u); }
Colour NCLRSTOTAL(std::optional<Colour> n) { return AccessOr(&UserLook::nClrSTotal, n, 0u); }
Colour NCLRTOTAL(std::optional<Colour> n) { return AccessOr(&UserLook::nClrTotal, n, 0u); }
int NLINESTYLE(std::optional<int> n) { return AccessOr(&UserLook::nLineStyle, n, 5); }
// Stores its own setting but answers LCLASSIC. The stored value is read through StoredColorBrw.
bool LCOLORBRW(std::optional<bool> l) {
  Access(&UserLook::lColorBrw, l);
  return LCLASSIC();
}
bool StoredColorBrw() { return Look().lColorBrw.value_or(false); }
Colour NXCLRLINE(std::optional<Colour> n) { return AccessOr(&UserLook::nXClrLine, n, 0u); }
Colour NCLRFHDR(std::optional<Colour> n) { return AccessOr(&UserLook::nClrFHdr, n, 0u); }
Colour NCLRBHDR(std::optional<Colour> n) { return AccessOr(&UserLook::nClrBHdr, n, 13292503u); }
Colour NCLRTEXT(std::optional<Colour> n) { return AccessOr(&UserLook::nClrText, n, 0u); }
Colour NCLRPANE(std::optional<Colour> n) {
  // The default follows LCLASSIC at the moment of the call, so switching the classic look also
  // changes the pane of a user without a colour of their own.
  return AccessOr(&UserLook::nClrPane, n, LCLASSIC() ? 12632256u : 15396845u);
}
Colour NCLRTROW1(std::optional<Colour> n) { return AccessOr(&UserLook::nClrTRow1, n, 0u); }
Colour NCLRPROW1(std::optional<Colour> n) { return AccessOr(&UserLook::nClrPRow1, n, 16777215u); }
Colour NCLRTROW2(std::optional<Colour> n) { return AccessOr(&UserLook::nClrTRow2, n, 0u); }
Colour NCLRPROW2(std::optional<Colour> n) { return AccessOr(&UserLook::nClrPRow2, n, 15396845u); }
bool LALTERCLR(std::optional<bool> l) { return AccessOr(&UserLook::lAlterClr, l, true); }
int NHLINE(std::optional<int> n) { return AccessOr(&UserLook::nHLine, n, 5); }
Colour NCLRBACKFOCUS(std::optional<Colour> n) {
  return AccessOr(&UserLook::nClrBackFocus, n, 8750724u);
}
Colour NCLRFOREFOCUS(std::optional<Colour> n) {
  return AccessOr(&UserLook::nClrForeFocus, n, 16777215u);
}
bool LCLASSIC(std::optional<bool> l) { return AccessOr(&UserLook::lClassic, l, false); }

}  // namespace users
