// The per-user colours and fonts that every window, list and report reads: process-wide
// settings, filled from the user's record at login (LoadUserLook, by the login of the users
// subsystem) and cleared at logout. Each accessor called with a value stores it and answers the
// new value; without one it answers the stored value, or the value of a program in which nobody
// has logged in (the update programs never log in): the "unset" value named by each accessor.
// Colours are 0x00BBGGRR.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kit {
class TFont;
}

namespace users {

using Colour = uint32_t;

// The user's list font {face, width, height, bold, italic}.
struct UserFont {
  std::string cFaceName;
  int nWidth = 0;
  int nHeight = 0;
  bool lBold = false;
  bool lItalic = false;
  friend bool operator==(const UserFont&, const UserFont&) = default;
};

// Every setting of a user's record; an empty member keeps the accessor's unset value.
struct UserLook {
  std::optional<Colour> nClrDesktop, nClrEna1, nClrEna2, nClrDisa1, nClrDisa2, nClrSay;
  std::optional<int> nFontTitulo, nFontLinea, nFontSTotal, nFontTotal;
  std::optional<Colour> nClrTitulo, nClrLinea, nClrSTotal, nClrTotal;
  std::optional<UserFont> oUserFont;
  std::optional<int> nLineStyle;
  std::optional<bool> lColorBrw;
  std::optional<Colour> nXClrLine, nClrFHdr, nClrBHdr, nClrText, nClrPane;
  std::optional<Colour> nClrTRow1, nClrPRow1, nClrTRow2, nClrPRow2;
  std::optional<bool> lAlterClr;
  std::optional<int> nHLine;
  std::optional<Colour> nClrBackFocus, nClrForeFocus;
  std::optional<bool> lClassic;
};

// Replaces every setting with those of a user's record (login), or clears them all (logout).
void LoadUserLook(const UserLook& look);
void ClearUserLook();
// The settings as they stand.
const UserLook& CurrentUserLook();

// Unset without a logged-in user: these answer no value.
std::optional<Colour> NCLRDESKTOP(std::optional<Colour> n = {});
std::optional<Colour> NCLRENA1(std::optional<Colour> n = {});
std::optional<Colour> NCLRENA2(std::optional<Colour> n = {});
std::optional<Colour> NCLRDISA1(std::optional<Colour> n = {});
std::optional<Colour> NCLRDISA2(std::optional<Colour> n = {});
std::optional<Colour> NCLRSAY(std::optional<Colour> n = {});
std::optional<int> NFONTTITULO(std::optional<int> n = {});
std::optional<int> NFONTLINEA(std::optional<int> n = {});
std::optional<int> NFONTSTOTAL(std::optional<int> n = {});
std::optional<int> NFONTTOTAL(std::optional<int> n = {});
std::optional<UserFont> OUSERFONT(std::optional<UserFont> font = {});
// OUSERFONT's font-making form: stores the font when given; with `create` answers a new font made
// from the user's list font (width and height made positive when both are negative), nullptr
// without `create`, without a list font or when Windows cannot make it.
std::shared_ptr<kit::TFont> OUSERFONT(std::optional<UserFont> font, bool create);

Colour NCLRTITULO(std::optional<Colour> n = {});     // 0
Colour NCLRLINEA(std::optional<Colour> n = {});      // 0
Colour NCLRSTOTAL(std::optional<Colour> n = {});     // 0
Colour NCLRTOTAL(std::optional<Colour> n = {});      // 0
int NLINESTYLE(std::optional<int> n = {});           // 5
bool LCOLORBRW(std::optional<bool> l = {});          // stores the flag; answers LCLASSIC()
Colour NXCLRLINE(std::optional<Colour> n = {});      // 0
Colour NCLRFHDR(std::optional<Colour> n = {});       // 0
Colour NCLRBHDR(std::optional<Colour> n = {});       // 13292503
Colour NCLRTEXT(std::optional<Colour> n = {});       // 0
Colour NCLRPANE(std::optional<Colour> n = {});       // 12632256 classic, else 15396845
Colour NCLRTROW1(std::optional<Colour> n = {});      // 0
Colour NCLRPROW1(std::optional<Colour> n = {});      // 16777215
Colour NCLRTROW2(std::optional<Colour> n = {});      // 0
Colour NCLRPROW2(std::optional<Colour> n = {});      // 15396845
bool LALTERCLR(std::optional<bool> l = {});          // true
int NHLINE(std::optional<int> n = {});               // 5
Colour NCLRBACKFOCUS(std::optional<Colour> n = {});  // 8750724
Colour NCLRFOREFOCUS(std::optional<Colour> n = {});  // 16777215
bool LCLASSIC(std::optional<bool> l = {});           // false
// The stored LCOLORBRW flag itself (false when unset).
bool StoredColorBrw();

}  // namespace users
