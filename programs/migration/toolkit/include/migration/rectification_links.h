// How the rectification tables (FacRec, FacRecD, FacRecP, FacRecDP) name an invoice in
// CFACORIGEN, CABONO and CFACREC.
#pragma once

#include <string>
#include <string_view>

namespace migration {

// The one form of a link: the series and the number right-aligned in the side's width (9 for
// customers, 7 for suppliers), the invoice's own key CSERIE + Str( NNUMFAC, width ): "R       12".
std::string RectificationLink(std::string_view series, double number, int width);

// A link as stored, brought to that form: the series is its first character and the number the
// rest, whether it was written right-aligned, left-aligned ("R12", as versions before the portals
// left it) or in zeros ("R000000012"). A blank link answers ""; one whose rest is not a number
// stays as it was, trimmed on the right.
std::string RectificationLink(std::string_view stored, int width);

}  // namespace migration
