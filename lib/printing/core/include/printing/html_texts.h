// The texts of a report exported as HTML pages: the names of the page files, the escaping of
// every text, millimetre and colour values, and the lines of the page files, the placeholder
// pages and the navigation page (CR LF line ends, code page 1252).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace printing {

// The kinds of element a recorded row holds (TDATA).
enum class WebData { Text = 1, Image = 2, Line = 3, Box = 4 };

// One recorded element of a page, positions in millimetres.
struct WebRow {
  int nDocument = 0;
  int nPage = 0;
  WebData nType = WebData::Text;
  std::string cData;  // the trimmed text, or the image's file name without folder
  double nRow = 0, nCol = 0;
  double nTop = 0, nLeft = 0, nBottom = 0, nRight = 0;
  double nHeight = 0, nWidth = 0;
  std::string cAdjust = "I";  // "L", "R", "C" for texts; "I" for other elements
  int nFont = 0;
  uint32_t nColor = 0;  // 0x00BBGGRR
  int nGrosor = 0;      // line width in points
  int nEstilo = 0;      // pen style
  bool lFill = false;
};

// A font entry of the pages: one style class each.
struct WebFont {
  int nNumber = 0;
  std::string cFace;
  double nSize = 0;  // points
  bool lBold = false;
  bool lItalic = false;
  uint32_t nColor = 0;
  std::string cClass;  // "FNT_" + number
};

// The page file of a page: "P" + document (2 digits) + page (5 digits) + ".HTM".
std::string WebPageFileName(int nDocument, int nPage);
// The navigation page of a document: "Navega" + document (2 digits) + ".htm".
std::string WebNavigationFileName(int nDocument);
// "T" + the tick count's decimal digits, zero-padded on the left or cut to the last five.
std::string WebTableName(uint32_t nTicks);

// "&", "<", ">" and the double quote as their entities.
std::string HtmlEntities(std::string_view cText);
// The entities, then every blank as "&nbsp;": a text shown as written.
std::string HtmlText(std::string_view cText);
// A millimetre value with at most two decimals, trailing zeros and point dropped, + "mm".
std::string HtmlMm(double nMm);
// "RGB( r,g,b)" of a colour 0x00BBGGRR.
std::string HtmlRgb(uint32_t nColor);

// A name for folders and pages: "\", ":" and "/" become "_".
std::string WebCleanName(std::string_view cName);
// A document's file name: ":", "\", "/", the double quote and the accented vowels and "ñ" of
// either case become "_".
std::string WebDocumentName(std::string_view cName);

// The element line of a row ("<P CLASS=..." ... "</P>" CR LF); texts take their font's class.
std::string HtmlElement(const WebRow& oRow, const std::string& cClass);

// The start of a page file: "<HTML>", the head with the script and the styles (one class per
// font), and the opened body.
std::string HtmlPageStart(const std::string& cTitle, int nPage, bool lApaisado,
                          const std::vector<WebFont>& acFonts);
// The end of a page file.
std::string HtmlPageEnd();
// A page shown while the real one is written: it reloads itself every five seconds.
std::string HtmlPlaceholderPage();
// The navigation page of a document of nTotalPages pages; cWebSite is the maker's site (its link
// is left out when it is empty).
std::string HtmlNavigationPage(const std::string& cTitle, int nDocument, int nTotalPages,
                               const std::string& cWebSite);

}  // namespace printing
