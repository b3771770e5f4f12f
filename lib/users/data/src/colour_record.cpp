// A user's colours record and the listing fonts.
#include "users/colour_record.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "base/process_state.h"
#include "base/table_access.h"
#include "default_colours.h"
#include "kit/screen_metrics.h"
#include "record_fields.h"
#include "users/start_folder_view.h"
#include "table_making.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users {
namespace {

// Moves a user's look between a colours record and the program's memory, and keeps the table of
// numbered listing fonts that those records point to. ReadColours builds the look from the current
// colours record, taking the four listing colours from the fonts it names, and LOADCOLORS loads
// it. SAVECOLORS goes the other way, finding or appending a font for each listing colour, and then
// loads the record again. RESTAURAFONTS opens both tables and finds or creates the user's record
// first. The rest turns font sizes into text and compares or converts loose values for callers by
// name.
constexpr const char* kFontsTable = "Fonts";
constexpr size_t kFaceWidth = 25;

Colour ColourOf(xb::WorkArea& area, const char* field) {
  return static_cast<Colour>(FieldNumber(area, field));
}
std::string Upper(std::string_view text) { return xb::Upper(xb::AllTrim(text)); }

// The values are given by position, so their order has to follow the members of ListingFont.
ListingFont CurrentFont(xb::WorkArea& fonts) {
  return {FieldInt(fonts, "NFONT"),     FieldTrimmed(fonts, "CFACENAME"),
          FieldFlag(fonts, "LBOLD"),    FieldFlag(fonts, "LITALIC"),
          FieldNumber(fonts, "NWIDTH"), FieldNumber(fonts, "NHEIGHT"),
          ColourOf(fonts, "NCOLOR")};
}

// Every live font in natural order, stopping when `stop` answers true; the font it stopped at.
template <class Stop>
std::optional<ListingFont> Walk(xb::WorkArea& fonts, Stop stop) {
  if (!fonts.Used()) return std::nullopt;
  const uint32_t count = fonts.RecCount();
  // Goes by record number, so the active order has no effect and the lowest matching record wins.
  // The table is left on the last record visited, so callers cannot count on its earlier position.
  for (uint32_t recno = 1; recno <= count; ++recno) {
    fonts.GoTo(recno);
    if (fonts.Deleted()) continue;
    ListingFont font = CurrentFont(fonts);
    if (stop(font)) return font;
  }
  return std::nullopt;
}

// The lock of the current record of the area, tried until it is obtained.
void LockWaiting(xb::WorkArea& area) {
  // The record number is taken once, so every retry asks for the same record.
  const uint32_t recno = area.RecNo();
  base::RetryEveryHalfSecond(0, [&] { return area.RLock(recno); });
}

}  // namespace

std::optional<ListingFont> FindFont(xb::WorkArea& fonts, int number) {
  return Walk(fonts, [&](const ListingFont& font) { return font.nFont == number; });
}

// A number without a font gives 0, which is also a valid colour, so the answer does not tell the
// two cases apart.
Colour NGETCOLORFONT(xb::WorkArea& fonts, int number) {
  const std::optional<ListingFont> font = FindFont(fonts, number);
  return font ? font->nColor : 0;
}

// The test answers false throughout, which makes Walk pass over all the live fonts. Numbers 1, 4
// and 2 give 5, gaps are not filled, and an empty table gives 1. A deleted font's number does not
// count and can come back.
int NextFontNumber(xb::WorkArea& fonts) {
  int highest = 0;
  Walk(fonts, [&](const ListingFont& font) {
    highest = std::max(highest, font.nFont);
    return false;
  });
  return highest + 1;
}

// Sizes are compared without their sign, so a height of -12 equals 12, and the face without regard
// to case or outer blanks. The wanted font's own number plays no part.
std::optional<int> FindSameFont(xb::WorkArea& fonts, const ListingFont& wanted) {
  const std::string face = Upper(wanted.cFaceName);
  const std::optional<ListingFont> found = Walk(fonts, [&](const ListingFont& font) {
    return Upper(font.cFaceName) == face && font.nColor == wanted.nColor &&
           font.lBold == wanted.lBold && font.lItalic == wanted.lItalic &&
           std::fabs(font.nWidth) == std::fabs(wanted.nWidth) &&
           std::fabs(font.nHeight) == std::fabs(wanted.nHeight);
  });
  if (!found) return std::nullopt;
  return found->nFont;
}

std::optional<int> AppendFont(xb::WorkArea& fonts, ListingFont font) {
  // Whatever number the caller set is replaced. This has to come before the append, because the
  // walk moves the current record and the puts below write to the current one.
  font.nFont = NextFontNumber(fonts);
  if (!fonts.Used() || !fonts.AppendBlank()) return std::nullopt;
  // The chain stops at the first field that is refused; the record is unlocked in either case
  // before the result is judged.
  const bool written =
      FieldPut(fonts, "NFONT", xb::Value(font.nFont)) &&
      FieldPut(fonts, "CFACENAME", xb::Value(font.cFaceName.substr(0, kFaceWidth))) &&
      FieldPut(fonts, "LBOLD", xb::Value(font.lBold)) &&
      FieldPut(fonts, "LITALIC", xb::Value(font.lItalic)) &&
      FieldPut(fonts, "NWIDTH", xb::Value(font.nWidth)) &&
      FieldPut(fonts, "NHEIGHT", xb::Value(font.nHeight)) &&
      FieldPut(fonts, "NCOLOR", xb::Value(static_cast<double>(font.nColor)));
  fonts.Unlock();
  if (!written) return std::nullopt;
  return font.nFont;
}

// Answers the number of a font with the same face in the wanted colour, leaving the given font as
// it is. If font 1 is Arial in colour 0 and colour 255 is wanted, an Arial font 4 in 255 gives 4;
// without one, a font is appended under the next free number. An unknown number, or an append that
// fails, gives back the number passed in.
int USETCOLORFONT(xb::WorkArea& fonts, int number, Colour colour) {
  const std::optional<ListingFont> font = FindFont(fonts, number);
  if (!font) return number;
  const std::string face = Upper(font->cFaceName);
  const std::optional<ListingFont> same = Walk(fonts, [&](const ListingFont& other) {
    return Upper(other.cFaceName) == face && other.nColor == colour;
  });
  if (same) return same->nFont;
  ListingFont added;
  added.cFaceName = font->cFaceName;
  added.nColor = colour;
  return AppendFont(fonts, added).value_or(number);
}

UserFont MAKEARRAY(xb::WorkArea& colours) {
  return {FieldTrimmed(colours, "CFACENAME"),
          -static_cast<int>(std::fabs(FieldNumber(colours, "NWIDTH"))),
          -static_cast<int>(std::fabs(FieldNumber(colours, "NHEIGHT"))),
          FieldFlag(colours, "LBOLD"), FieldFlag(colours, "LITALIC")};
}

// The colours table must already stand on the user's record. The fonts table is moved by the
// lookups.
UserLook ReadColours(xb::WorkArea& colours, xb::WorkArea& fonts) {
  UserLook look;
  look.nClrDesktop = ColourOf(colours, "DESKTOP");
  look.nClrEna1 = ColourOf(colours, "ENABLE1");
  look.nClrEna2 = ColourOf(colours, "ENABLE2");
  look.nClrDisa1 = ColourOf(colours, "DISABLE1");
  look.nClrDisa2 = ColourOf(colours, "DISABLE2");
  look.nClrSay = ColourOf(colours, "SAY");
  look.nFontTitulo = FieldInt(colours, "TITULO");
  look.nFontLinea = FieldInt(colours, "LINEA");
  look.nFontSTotal = FieldInt(colours, "STOTAL");
  look.nFontTotal = FieldInt(colours, "TOTAL");
  // These four lookups need the font numbers read just above, which is also what makes the
  // dereferences valid.
  look.nClrTitulo = NGETCOLORFONT(fonts, *look.nFontTitulo);
  look.nClrLinea = NGETCOLORFONT(fonts, *look.nFontLinea);
  look.nClrSTotal = NGETCOLORFONT(fonts, *look.nFontSTotal);
  look.nClrTotal = NGETCOLORFONT(fonts, *look.nFontTotal);
  look.oUserFont = MAKEARRAY(colours);
  look.nLineStyle = FieldInt(colours, "LINESTYLE");
  look.lColorBrw = FieldFlag(colours, "COLORBRW");
  look.nXClrLine = ColourOf(colours, "NCLRLINE");
  look.nClrFHdr = ColourOf(colours, "NCLRFOREHD");
  look.nClrBHdr = ColourOf(colours, "NCLRBACKHD");
  look.nClrText = ColourOf(colours, "NCLRTEXT");
  look.nClrPane = ColourOf(colours, "NCLRPANE");
  look.nClrTRow1 = ColourOf(colours, "NCLRTROW1");
  look.nClrPRow1 = ColourOf(colours, "NCLRPROW1");
  look.nClrTRow2 = ColourOf(colours, "NCLRTROW2");
  look.nClrPRow2 = ColourOf(colours, "NCLRPROW2");
  look.lAlterClr = FieldFlag(colours, "LALTERCLR");
  look.nHLine = FieldInt(colours, "NHLINE");
  // The P field holds the background and the T field the text of the focused row; SAVECOLORS pairs
  // them in the same way.
  look.nClrBackFocus = ColourOf(colours, "NCLRPFOCUS");
  look.nClrForeFocus = ColourOf(colours, "NCLRTFOCUS");
  look.lClassic = FieldFlag(colours, "LCLASSLOOK");
  return look;
}

void LOADCOLORS(xb::WorkArea& colours, xb::WorkArea& fonts) {
  LoadUserLook(ReadColours(colours, fonts));
}

bool SAVECOLORS(xb::WorkArea& colours, xb::WorkArea& fonts, const UserLook& look, bool defaults,
                std::optional<std::string> user) {
  // Only a missing user falls back to the current one; an empty text that was passed in is used as
  // it stands.
  const std::string code = user.value_or(base::CCODUSER());
  // This path ignores the look and appends without seeking an existing record, so RESTAURAFONTS
  // takes it only after its own seek has failed. The new record is then the current one, which
  // LOADCOLORS needs.
  if (defaults) {
    if (!AppendDefaultColours(colours, code)) return false;
    LOADCOLORS(colours, fonts);
    return true;
  }
  xb::OrderSetFocus(colours, 1);
  if (!colours.Seek(xb::Value(code))) return false;
  // Waits for as long as another user holds the record, so the call can block here.
  LockWaiting(colours);
  auto colour = [](const std::optional<Colour>& c) {
    return xb::Value(static_cast<double>(c.value_or(0)));
  };
  auto font = [&](const std::optional<int>& number, const std::optional<Colour>& c) {
    // What is stored is a font number, not the colour: the colour is saved by pointing at a font
    // that has it. An unset number counts as font 1 and an unset colour as 0.
    return xb::Value(USETCOLORFONT(fonts, number.value_or(1), c.value_or(0)));
  };
  const UserFont list_font = look.oUserFont.value_or(UserFont{});
  // The values are worked out in the order written and may append fonts on the way. A font added
  // for TITULO is thus found again if LINEA wants the same face and colour. No field of the
  // colours record is written until the list is complete.
  const Fields fields{{"DESKTOP", colour(look.nClrDesktop)},
                      {"ENABLE1", colour(look.nClrEna1)},
                      {"ENABLE2", colour(look.nClrEna2)},
                      {"DISABLE1", colour(look.nClrDisa1)},
                      {"DISABLE2", colour(look.nClrDisa2)},
                      {"SAY", colour(look.nClrSay)},
                      {"TITULO", font(look.nFontTitulo, look.nClrTitulo)},
                      {"LINEA", font(look.nFontLinea, look.nClrLinea)},
                      {"STOTAL", font(look.nFontSTotal, look.nClrSTotal)},
                      {"TOTAL", font(look.nFontTotal, look.nClrTotal)},
                      {"CFACENAME", xb::Value(list_font.cFaceName)},
                      {"NWIDTH", xb::Value(list_font.nWidth)},
                      {"NHEIGHT", xb::Value(list_font.nHeight)},
                      {"LBOLD", xb::Value(list_font.lBold)},
                      {"LITALIC", xb::Value(list_font.lItalic)},
                      {"LINESTYLE", xb::Value(look.nLineStyle.value_or(5))},
                      {"COLORBRW", xb::Value(look.lColorBrw.value_or(false))},
                      {"LCLASSLOOK", xb::Value(look.lClassic.value_or(false))},
                      {"NCLRLINE", colour(look.nXClrLine)},
                      {"NCLRFOREHD", colour(look.nClrFHdr)},
                      {"NCLRBACKHD", colour(look.nClrBHdr)},
                      {"NCLRTEXT", colour(look.nClrText)},
                      {"NCLRPANE", colour(look.nClrPane)},
                      {"NCLRTROW1", colour(look.nClrTRow1)},
                      {"NCLRPROW1", colour(look.nClrPRow1)},
                      {"NCLRTROW2", colour(look.nClrTRow2)},
                      {"NCLRPROW2", colour(look.nClrPRow2)},
                      {"LALTERCLR", xb::Value(look.lAlterClr.value_or(true))},
                      {"NHLINE", xb::Value(look.nHLine.value_or(5))},
                      {"NCLRPFOCUS", colour(look.nClrBackFocus)},
                      {"NCLRTFOCUS", colour(look.nClrForeFocus)}};
  // The fonts' walk moved nothing in the colours table: the user's record is still current.
  const bool written = PutFields(colours, fields);
  colours.Unlock();
  // Loads what the table now holds, even when a field was refused; the return value tells whether
  // all were written.
  LOADCOLORS(colours, fonts);
  return written;
}

bool RESTAURAFONTS(std::optional<std::string> user) {
  // The order of this list fixes the area numbers used below: 0 for the colours and 1 for the
  // fonts.
  StartFolderView view{{ColoursTable().name, false}, {kFontsTable, false, base::CPATHINFORME()}};
  if (!view.open()) return false;
  xb::WorkArea& colours = view.area(0);
  xb::WorkArea& fonts = view.area(1);
  const std::string code = user.value_or(base::CCODUSER());
  xb::OrderSetFocus(colours, 1);
  // The defaults are appended only when the seek fails. Either way the user's record is then the
  // current one for the load.
  if (!colours.Seek(xb::Value(code)) && !SAVECOLORS(colours, fonts, {}, true, code)) return false;
  LOADCOLORS(colours, fonts);
  return true;
}

// Passes no user, so the current user's code applies.
bool CARGACOLORES() { return RESTAURAFONTS(); }

// Tries the lock once, where SAVECOLORS waits for it. False covers a user without a record, a lock
// not obtained and a deletion that failed.
bool DELCOLORES(xb::WorkArea& colours, std::string_view user) {
  xb::OrderSetFocus(colours, 1);
  if (!colours.Seek(xb::Value(user)) || !colours.RLock(colours.RecNo())) return false;
  const bool deleted = colours.Delete();
  colours.Unlock();
  return deleted;
}

// Turns a font height in pixels into points, ignoring its sign, since MAKEARRAY gives negative
// heights. At 96 pixels to the inch, -12 gives 9. Without a usable screen resolution it answers 0
// instead of dividing by it.
double NSIZE(int height) {
  const int pixels = kit::ScreenLogPixelsY();
  if (pixels <= 0) return 0;
  const double size = std::fabs(static_cast<double>(height) * 72.0 / pixels);
  const double whole = std::floor(size);
  const double fraction = size - whole;
  // A quarter is dropped and any other fraction gains one: at 96 pixels, 11 gives 8.25 and so 8,
  // 13 gives 9.75 and so 10, and 14 gives 10.5 and so 10.75.
  if (fraction == 0.25) return whole;
  if (fraction > 0) return size + 0.25;
  return size;
}

std::string SizeText(double size) {
  char text[32];
  if (size == std::floor(size)) {
    std::snprintf(text, sizeof text, "%.0f", size);
  } else {
    // Two decimals are enough for quarters; the zeros at the end then go, so 10.5 passes through
    // "10.50" and comes out as "10.5".
    std::snprintf(text, sizeof text, "%.2f", size);
    std::string trimmed(text);
    while (trimmed.back() == '0') trimmed.pop_back();
    return trimmed;
  }
  return text;
}

// At 96 pixels to the inch, a bold Arial of height -12 gives "Arial, 9", a line break and "Negrita
// " with its closing blank.
std::string CFONTTITLE(const UserFont& font) {
  std::string title = font.cFaceName + ", " + SizeText(NSIZE(font.nHeight)) + "\n\r";
  if (font.lBold) title += "Negrita ";
  if (font.lItalic) title += "Cursiva";
  return title;
}

// Text is not parsed: "12" gives 0, like anything else that is not a number.
double NVALTON(const xb::Value& value) { return value.IsNumber() ? value.AsNumber() : 0; }
bool LVALTOL(const xb::Value& value) { return value.IsTrue(); }

// The type of the first value decides how the second is read, so swapping the arguments can change
// the answer. Text is compared without case or outer blanks.
bool LCOMPARE(const xb::Value& a, const xb::Value& b) {
  if (a.IsText()) {
    std::string other = b.IsText()     ? std::string(b.AsText())
                        : b.IsNumber() ? xb::AllTrim(std::to_string(b.AsNumber()))
                                       : std::string(b.TextOr());
    return Upper(a.AsText()) == Upper(other);
  }
  if (a.IsNumber()) {
    // Text is read by atof, which takes leading digits and gives 0 when there are none: 12 equals
    // "12.0", and 0 equals "abc".
    const double other = b.IsNumber() ? b.AsNumber() : std::atof(std::string(b.TextOr()).c_str());
    return a.AsNumber() == other;
  }
  return a == b;
}

void RegisterColourRecordFunctions(xb::FunctionRegistry& registry) {
  registry.Add("CARGACOLORES", &CARGACOLORES);
  // These wrappers check the argument count before reading, so a call without arguments gets the
  // result for zero or false instead of reading past the end.
  registry.Register("NSIZE", [](std::span<const xb::Value> args) {
    return xb::Value(NSIZE(args.empty() ? 0 : static_cast<int>(args[0].NumberOr(0))));
  });
  // Describes the list font of the loaded look; arguments are ignored.
  registry.Register("CFONTTITLE", [](std::span<const xb::Value>) {
    return xb::Value(CFONTTITLE(OUSERFONT().value_or(UserFont{})));
  });
  registry.Register("NVALTON", [](std::span<const xb::Value> args) {
    return xb::Value(args.empty() ? 0.0 : NVALTON(args[0]));
  });
  registry.Register("LVALTOL", [](std::span<const xb::Value> args) {
    return xb::Value(!args.empty() && LVALTOL(args[0]));
  });
  registry.Register("LCOMPARE", [](std::span<const xb::Value> args) {
    if (args.size() < 2) return xb::Value(false);
    return xb::Value(LCOMPARE(args[0], args[1]));
  });
}

}  // namespace users
