// The texts of exported HTML pages: names, escaping, numbers, and the element of every kind.
#include "printing/html_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A page name is P, two digits of document and five of page, so document 3 with page 12345 gives
// P0312345. The navigation name carries the document number alone.
TEST(HtmlTextsTest, FileNamesCarryDocumentAndPageInFixedDigits) {
  EXPECT_EQ(printing::WebPageFileName(0, 1), "P0000001.HTM");
  EXPECT_EQ(printing::WebPageFileName(3, 12345), "P0312345.HTM");
  EXPECT_EQ(printing::WebNavigationFileName(0), "Navega00.htm");
  EXPECT_EQ(printing::WebNavigationFileName(7), "Navega07.htm");
  EXPECT_EQ(printing::WebTableName(42), "T00042");
  // A number too long for the five digits keeps its last five, so the name's length stays fixed.
  EXPECT_EQ(printing::WebTableName(123456789), "T56789");
}

// The order matters: were blanks replaced first, the ampersand of the new &nbsp; would itself be
// escaped and the reader would see the entity's letters. A literal "&nbsp;" in the data must come
// out as "&amp;nbsp;", which shows it as typed.
TEST(HtmlTextsTest, TextsAreEscapedBeforeBlanksBecomeNonBreaking) {
  const struct {
    const char* text;
    const char* entities;
    const char* shown;
  } cases[] = {
      {"Cliente A", "Cliente A", "Cliente&nbsp;A"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;",
       "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"Pérez & \"Hijos\"", "Pérez &amp; &quot;Hijos&quot;",
       "Pérez&nbsp;&amp;&nbsp;&quot;Hijos&quot;"},
      {"&nbsp;", "&amp;nbsp;", "&amp;nbsp;"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(printing::HtmlEntities(c.text), c.entities) << c.text;
    EXPECT_EQ(printing::HtmlText(c.text), c.shown) << c.text;
  }
}

// Values are rounded, not cut: 12.345678 gives 12.35 and 296.999 gives 297 with no decimals left.
// A small negative such as -0.001 must lose its sign too, not become "-0mm".
TEST(HtmlTextsTest, MillimetresKeepAtMostTwoDecimalsWithoutTrailingZeros) {
  const struct {
    double mm;
    const char* text;
  } cases[] = {{60, "60mm"},    {12.5, "12.5mm"}, {12.345678, "12.35mm"}, {0, "0mm"},
               {-0.001, "0mm"}, {0.1, "0.1mm"},   {-3.25, "-3.25mm"},     {296.999, "297mm"}};
  for (const auto& c : cases) EXPECT_EQ(printing::HtmlMm(c.mm), c.text) << c.mm;
  // Red sits in the lowest byte, as in a Windows COLORREF: 0x99 is 153, 0x66 is 102 and 0x33 is
  // 51.
  EXPECT_EQ(printing::HtmlRgb(0x00336699), "RGB( 153,102,51)");
  EXPECT_EQ(printing::HtmlRgb(0), "RGB( 0,0,0)");
}

// Each replaced character leaves one underscore, so the name keeps its length in letters. The
// document name also gives up accented letters: the ten vowels become ten underscores.
TEST(HtmlTextsTest, NamesLoseTheCharactersFoldersAndFilesCannotHold) {
  EXPECT_EQ(printing::WebCleanName("Ventas 1/2: C:\\x"), "Ventas 1_2_ C__x");
  EXPECT_EQ(printing::WebDocumentName("Factura \"Núñez\": 1/2"), "Factura _N__ez__ 1_2");
  EXPECT_EQ(printing::WebDocumentName("ÁÉÍÓÚáéíóú"), "__________");
}

// Rows are built with designated initialisers, so fields left out keep their defaults. The font
// class passed in shows up in the text element alone; lines, boxes and images carry DEFAULT.
TEST(HtmlTextsTest, EachKindOfRowBecomesItsElement) {
  printing::WebRow text{.nType = printing::WebData::Text,
                        .cData = "Total <neto>",
                        .nTop = 60,
                        .nLeft = 20.5,
                        .cAdjust = "L",
                        .nColor = 255};
  // The row gives neither right edge nor width, and the element is expected to be 500mm wide.
  // Colour 255 is pure red.
  EXPECT_EQ(printing::HtmlElement(text, "FNT_2"),
            "<P CLASS=\"FNT_2\" style=\"color:RGB( 255,0,0);top:60mm;left:20.5mm;"
            "text-align:left;width:500mm;\">Total&nbsp;&lt;neto&gt;</P>\r\n");

  printing::WebRow across{.nType = printing::WebData::Line,
                          .cData = "",
                          .nTop = 10,
                          .nLeft = 20,
                          .nBottom = 10,
                          .nRight = 80,
                          .nGrosor = 0};
  // Equal top and bottom make a horizontal line, drawn as a top border: width is 80 - 20 = 60mm
  // and height 0. The line's top is placed 1mm lower, 10 becoming 11, and a thickness of 0 still
  // draws 1px.
  EXPECT_EQ(printing::HtmlElement(across, "FNT_1"),
            "<P CLASS=\"DEFAULT\" style=\"top:11mm;left:20mm;border-color:RGB( 0,0,0);"
            "color:RGB( 255, 255, 255 );height:0mm;width:60mm;border-top-style:solid;"
            "border-width:1px;padding:3px;\"></P>\r\n");

  printing::WebRow down{.nType = printing::WebData::Line,
                        .nTop = 10,
                        .nLeft = 30,
                        .nBottom = 45.25,
                        .nRight = 30,
                        .nColor = 0xFF0000,
                        .nGrosor = 3};
  // Equal left and right make a vertical line, drawn as a left border: height is 45.25 - 10 =
  // 35.25mm, with a fixed width of 1mm.
  EXPECT_EQ(printing::HtmlElement(down, ""),
            "<P CLASS=\"DEFAULT\" style=\"top:11mm;left:30mm;border-color:RGB( 0,0,255);"
            "color:RGB( 255, 255, 255 );height:35.25mm;width:1mm;border-left-style:solid;"
            "border-width:3px;padding:3px;\"></P>\r\n");

  printing::WebRow box{.nType = printing::WebData::Box,
                       .nTop = 5,
                       .nLeft = 6,
                       .nBottom = 25,
                       .nRight = 106,
                       .nColor = 0x00FF00,
                       .nGrosor = 2,
                       .lFill = true};
  // A box takes its size from its corners, 25 - 5 = 20mm by 106 - 6 = 100mm, and is not moved down
  // as lines are. The fill uses the border's colour.
  EXPECT_EQ(printing::HtmlElement(box, ""),
            "<P CLASS=\"DEFAULT\" style=\"top:5mm;left:6mm;height:20mm;width:100mm;"
            "color:RGB( 0,255,0);background-color:RGB( 0,255,0);border-color:RGB( 0,255,0);"
            "border-style:solid;border-width:2px;\"></P>\r\n");

  printing::WebRow image{.nType = printing::WebData::Image,
                         .cData = "logo o'b\"x.bmp",
                         .nTop = 1,
                         .nLeft = 2,
                         .nHeight = 30,
                         .nWidth = 40.75};
  // The file name sits inside two kinds of quotes. An apostrophe would end the Url('...') and
  // becomes %27; a double quote would end the style attribute and becomes &quot;.
  EXPECT_EQ(printing::HtmlElement(image, ""),
            "<P CLASS=\"DEFAULT\" style=\"top:1mm;left:2mm;height:30mm;width:40.75mm;"
            "background-image:Url('logo o%27b&quot;x.bmp');background-repeat:no-repeat;\">"
            "</P>\r\n");
}

TEST(HtmlTextsTest, APageDeclaresItsCharacterSetAndOneClassPerFont) {
  const std::string start =
      printing::HtmlPageStart("Ventas <2012>", 3, false,
                              {{.nNumber = 1, .cFace = "Arial", .nSize = 10, .cClass = "FNT_1"},
                               {.nNumber = 2,
                                .cFace = "Courier New",
                                .nSize = 12,
                                .lBold = true,
                                .lItalic = true,
                                .cClass = "FNT_2"}});
  // Searching backwards from position 0 can match just at the start, so this checks the prefix.
  EXPECT_EQ(start.rfind("<HTML>\r\n <HEAD> \r\n <META HTTP-EQUIV='Content-Type' "
                        "CONTENT='text/html; charset=windows-1252'> \r\n"
                        " <TITLE>Ventas &lt;2012&gt;</TITLE> \r\n",
                        0),
            0u)
      << start;
  EXPECT_NE(start.find(" var nPagina = 3 ; \r\n"), std::string::npos);
  EXPECT_NE(start.find(" Width : 19.75cm; \r\n height: 28.70cm; } \r\n"), std::string::npos);
  EXPECT_NE(
      start.find(" .FNT_1\r\n { \r\n font-family:Arial;\r\n font-size:10pt;\r\n"
                 " font-weight:normal;\r\n font-style:normal;\r\n position:absolute; \r\n"
                 " } \r\n .FNT_2\r\n { \r\n font-family:Courier New;\r\n font-size:12pt;\r\n"
                 " font-weight:bold;\r\n font-style:italic;\r\n position:absolute; \r\n } \r\n"
                 " </STYLE>\r\n</HEAD>\r\n <BODY "),
      std::string::npos)
      << start;
  // These 32 characters, line end included, leave the CUADRO paragraph open for the page's
  // elements; the </P> of HtmlPageEnd closes it.
  EXPECT_EQ(start.substr(start.size() - 32), "<P CLASS='CUADRO' ID='CUADRO'>\r\n");
  // Landscape swaps the two measures of the portrait page, and an empty font list is accepted.
  const std::string wide = printing::HtmlPageStart("x", 1, true, {});
  EXPECT_NE(wide.find(" Width : 28.70cm; \r\n height: 19.75cm; } \r\n"), std::string::npos);
  EXPECT_EQ(printing::HtmlPageEnd(), " </P>\r\n </BODY>\r\n</HTML>\r\n");
  const std::string placeholder = printing::HtmlPlaceholderPage();
  EXPECT_NE(placeholder.find("CONTENT='5'"), std::string::npos);
  EXPECT_NE(placeholder.find("<TITLE>Qelb QZ</TITLE>"), std::string::npos);
  EXPECT_NE(placeholder.find("Generando página..."), std::string::npos);
}

TEST(HtmlTextsTest, TheNavigationPageCountsThePagesOfItsDocument) {
  const std::string page =
      printing::HtmlNavigationPage("Ventas & <b>", 2, 7, "http://ejemplo.test/'x'");
  // The document number 2 must appear as '02' both in the script and in the first page's name,
  // P0200001.HTM, or the frame would not find the exported page. The site's address loses its
  // apostrophes, which would otherwise end the script's quoted string.
  for (const char* part :
       {" <TITLE>Ventas &amp; &lt;b&gt;</TITLE> \r\n", " var nPaginas = 7 ; \r\n",
        " var cDocumento = '02' ; \r\n", "VALUE=' Primera '", "VALUE=' Anterior '",
        "VALUE=' Siguiente '", "VALUE=' Ultima '", "VALUE=' Imprimir '", "VALUE=' Imprimir Todas'",
        "VALUE=' Zoom + '", "VALUE=' Zoom - '", "VALUE=' Ir '",
        "'El porcentaje no puede ser menos que cero.'", "Página 1 de 7", "Ir a Página",
        "SRC='P0200001.HTM'", "background-color:#EDEFEA", "window.open( 'http://ejemplo.test/x' )",
        "charset=windows-1252"}) {
    EXPECT_NE(page.find(part), std::string::npos) << part;
  }
  EXPECT_NE(page.find("<P ID='ENLACE'>"), std::string::npos);
  // Without a site in the settings there is no link to it.
  EXPECT_EQ(printing::HtmlNavigationPage("Ventas", 0, 1, "").find("<P ID='ENLACE'>"),
            std::string::npos);
}

}  // namespace
