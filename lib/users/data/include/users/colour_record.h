// A user's record of the colours table ColorW (start folder) with the listing fonts of the report
// folder's Fonts table: loading it into the process-wide look (user_look.h), writing a working
// copy back, and the font helpers of the colours dialog. The functions that take work areas
// expect the caller's open view of both tables (ColorW in order "Codigo", Fonts in order "Fonts");
// a fonts area not in use stands for a report folder without Fonts.dbf (no font is found or added).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "users/user_look.h"
#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace xb {
class WorkArea;
}

namespace users {

// A font of the Fonts table.
struct ListingFont {
  int nFont = 0;
  std::string cFaceName;  // trimmed
  bool lBold = false;
  bool lItalic = false;
  double nWidth = 0;
  double nHeight = 0;
  Colour nColor = 0;
};

// The number of the font of that number, or nullopt.
std::optional<ListingFont> FindFont(xb::WorkArea& fonts, int number);
// NGETCOLORFONT: the font's colour; 0 when the number does not exist.
Colour NGETCOLORFONT(xb::WorkArea& fonts, int number);
// The next free font number: the highest NFONT + 1 (1 for an empty table).
int NextFontNumber(xb::WorkArea& fonts);
// A font with the same face (trimmed, any case), colour, bold, italic, |width| and |height|.
std::optional<int> FindSameFont(xb::WorkArea& fonts, const ListingFont& font);
// Appends the font under the next number (append lock let go at once); the new number, or
// nullopt when it could not be appended.
std::optional<int> AppendFont(xb::WorkArea& fonts, ListingFont font);
// USETCOLORFONT: the number of a font of the same face as font `number` in `colour` (appended,
// with the face and colour only, when there is none); `number` unchanged when it does not exist.
int USETCOLORFONT(xb::WorkArea& fonts, int number, Colour colour);

// MAKEARRAY: {trimmed face, -|width|, -|height|, bold, italic} of the current ColorW record.
UserFont MAKEARRAY(xb::WorkArea& colours);

// LOADCOLORS: the look of the current ColorW record (listing colours from the fonts).
UserLook ReadColours(xb::WorkArea& colours, xb::WorkArea& fonts);
void LOADCOLORS(xb::WorkArea& colours, xb::WorkArea& fonts);

// SAVECOLORS: with `defaults`, appends the user's default record; otherwise writes the working
// copy into the user's record (locked, waiting until the lock is obtained), the four listing fonts
// as fonts of their face in the chosen colours. Loads the record written. False when the user
// has no record (nothing written) or a write failed.
bool SAVECOLORS(xb::WorkArea& colours, xb::WorkArea& fonts, const UserLook& look,
                bool defaults = false, std::optional<std::string> user = {});

// CARGACOLORES: the current user's record (the default one written first when missing) loaded
// from ColorW of the start folder and Fonts of the report folder. True; false when the two tables
// could not be opened (the look is then left as it was).
bool CARGACOLORES();
// RESTAURAFONTS: that user's settings loaded (the current user when none is given).
bool RESTAURAFONTS(std::optional<std::string> user = {});
// DELCOLORES: deletes the user's record (record lock); false when not found or not locked.
bool DELCOLORES(xb::WorkArea& colours, std::string_view user);

// NSIZE: the point size of a logical font height on the screen (height x 72 / the screen's
// vertical pixels per inch, positive): a fraction of exactly .25 is cut off, any other fraction
// raised by .25.
double NSIZE(int height);
// The point size as shown: "10", "10.75".
std::string SizeText(double size);
// CFONTTITLE: face + ", " + point size + "\n\r" + "Negrita " (bold) + "Cursiva" (italic).
std::string CFONTTITLE(const UserFont& font);

// NVALTON, LVALTOL, LCOMPARE: a number or 0; a logical or false; texts compared trimmed in upper
// case (b as text), numbers after turning b into a number, anything else for equality.
double NVALTON(const xb::Value& value);
bool LVALTOL(const xb::Value& value);
bool LCOMPARE(const xb::Value& a, const xb::Value& b);

void RegisterColourRecordFunctions(xb::FunctionRegistry& registry);

}  // namespace users
