/*
 * Builds the HTML export as strings and writes nothing to disk itself. A page is put together in a
 * fixed order: HtmlPageStart leaves the body and its frame paragraph open, one HtmlElement per
 * recorded row follows, and HtmlPageEnd closes what was opened. The element's class must be one
 * that the page start has declared from the fonts. The navigation page shows those pages in a
 * frame, and the scripts of both depend on the same element ids, window names and file name
 * digits, so a change to one side needs the same change on the other.
 */
#include "printing/html_texts.h"

#include <cmath>
#include <cstdio>

namespace printing {
namespace {

constexpr const char* kHtmlEol = "\r\n";

// Pads with zeros but never cuts: 7 in 2 positions gives "07", 123 stays "123". A negative number
// counts as 0, so no minus sign gets into a file name.
std::string HtmlDigits(int nValue, int nWidth) {
  std::string digits = std::to_string(nValue < 0 ? 0 : nValue);
  if (static_cast<int>(digits.size()) < nWidth) {
    digits.insert(0, static_cast<size_t>(nWidth) - digits.size(), '0');
  }
  return digits;
}

// Works byte by byte and swaps one for one, so the length stays the same: "a:b/c" with ":" and "/"
// as bad characters becomes "a_b_c".
std::string HtmlReplaced(std::string_view cName, std::string_view cBad) {
  std::string clean(cName);
  for (char& c : clean) {
    if (cBad.find(c) != std::string_view::npos) c = '_';
  }
  return clean;
}

// name + ":" + value + ";" of one style pair.
void HtmlPair(std::string& cStyle, const char* cName, const std::string& cValue) {
  // Neither part is escaped here. The result goes into a style attribute in double quotes, so a
  // value must arrive without a raw double quote.
  cStyle += cName;
  cStyle += ':';
  cStyle += cValue;
  cStyle += ';';
}

// "<HTML>", the head's character set and title, and the opened script.
std::string HtmlHeadStart(const std::string& cTitle) {
  // The SCRIPT element stays open so that each caller can add its own script lines; the caller
  // must close both it and the HEAD. The title is escaped here, so it must be passed raw.
  return std::string("<HTML>") + kHtmlEol + " <HEAD> " + kHtmlEol +
         " <META HTTP-EQUIV='Content-Type' CONTENT='text/html; charset=windows-1252'> " + kHtmlEol +
         " <TITLE>" + HtmlEntities(cTitle) + "</TITLE> " + kHtmlEol +
         " <SCRIPT LANGUAGE='JavaScript'> " + kHtmlEol;
}

// The points are written as the same number of pixels, with 1 as the minimum: a width of 0 or
// below would make the border vanish.
std::string HtmlBorderWidth(int nGrosor) {
  return std::to_string(nGrosor > 1 ? nGrosor : 1) + "px";
}

}  // namespace

std::string WebPageFileName(int nDocument, int nPage) {
  return "P" + HtmlDigits(nDocument, 2) + HtmlDigits(nPage, 5) + ".HTM";
}

std::string WebNavigationFileName(int nDocument) {
  return "Navega" + HtmlDigits(nDocument, 2) + ".htm";
}

// 1234567 gives "T34567" and 42 gives "T00042". Tick counts that differ by a multiple of 100000
// give the same name.
std::string WebTableName(uint32_t nTicks) {
  std::string digits = std::to_string(nTicks);
  if (digits.size() > 5) digits = digits.substr(digits.size() - 5);
  return "T" + std::string(5 - digits.size(), '0') + digits;
}

// Goes over the input once, so an ampersand it has just written is not escaped again. Calling it
// on text that is already escaped would double the entities.
std::string HtmlEntities(std::string_view cText) {
  std::string out;
  out.reserve(cText.size());
  for (char c : cText) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The entities must come first: if the blanks were replaced before, the ampersand of each "&nbsp;"
// would itself be escaped and the reader would see the code instead of a blank.
std::string HtmlText(std::string_view cText) {
  std::string out;
  for (char c : HtmlEntities(cText)) {
    if (c == ' ') {
      out += "&nbsp;";
    } else {
      out += c;
    }
  }
  return out;
}

std::string HtmlMm(double nMm) {
  // An infinite or undefined value would print as a word, which is no CSS length, so it becomes 0.
  if (!std::isfinite(nMm)) nMm = 0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", nMm);
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  // The zeros go before the point, so the loop stops at the point and whole numbers keep their own
  // zeros: 100.00 becomes "100." and then "100", while 12.50 becomes "12.5".
  if (!text.empty() && text.back() == '.') text.pop_back();
  // A tiny negative value such as -0.001 rounds to "-0.00" and is trimmed to "-0".
  if (text == "-0") text = "0";
  return text + "mm";
}

// Red is the lowest byte, the reverse of HTML's own #RRGGBB order: 0x000000FF gives "RGB(
// 255,0,0)". The top byte is ignored.
std::string HtmlRgb(uint32_t nColor) {
  return "RGB( " + std::to_string(nColor & 0xFF) + "," + std::to_string((nColor >> 8) & 0xFF) +
         "," + std::to_string((nColor >> 16) & 0xFF) + ")";
}

std::string WebCleanName(std::string_view cName) { return HtmlReplaced(cName, "\\:/"); }

std::string WebDocumentName(std::string_view cName) {
  return HtmlReplaced(cName, ":\\/\"áéíóúÁÉÍÓÚñÑ");
}

std::string HtmlElement(const WebRow& oRow, const std::string& cClass) {
  const bool text = oRow.nType == WebData::Text;
  std::string style;
  switch (oRow.nType) {
    // The text is placed from nLeft whatever cAdjust holds. The fixed width does not depend on the
    // text's length.
    case WebData::Text:
      HtmlPair(style, "color", HtmlRgb(oRow.nColor));
      HtmlPair(style, "top", HtmlMm(oRow.nTop));
      HtmlPair(style, "left", HtmlMm(oRow.nLeft));
      HtmlPair(style, "text-align", "left");
      HtmlPair(style, "width", "500mm");
      break;
    case WebData::Line:
      HtmlPair(style, "top", HtmlMm(oRow.nTop + 1));
      HtmlPair(style, "left", HtmlMm(oRow.nLeft));
      HtmlPair(style, "border-color", HtmlRgb(oRow.nColor));
      HtmlPair(style, "color", "RGB( 255, 255, 255 )");
      // The side that has no extent decides the direction: equal left and right make a vertical
      // line drawn as a left border, equal top and bottom a horizontal one drawn as a top border.
      // The comparison is exact, so both ends must have been recorded with the same value.
      if (oRow.nLeft == oRow.nRight) {
        HtmlPair(style, "height", HtmlMm(oRow.nBottom - oRow.nTop));
        HtmlPair(style, "width", "1mm");
        HtmlPair(style, "border-left-style", "solid");
      } else if (oRow.nTop == oRow.nBottom) {
        HtmlPair(style, "height", "0mm");
        HtmlPair(style, "width", HtmlMm(oRow.nRight - oRow.nLeft));
        HtmlPair(style, "border-top-style", "solid");
      }
      HtmlPair(style, "border-width", HtmlBorderWidth(oRow.nGrosor));
      HtmlPair(style, "padding", "3px");
      break;
    case WebData::Box:
      HtmlPair(style, "top", HtmlMm(oRow.nTop));
      HtmlPair(style, "left", HtmlMm(oRow.nLeft));
      HtmlPair(style, "height", HtmlMm(oRow.nBottom - oRow.nTop));
      HtmlPair(style, "width", HtmlMm(oRow.nRight - oRow.nLeft));
      HtmlPair(style, "color", HtmlRgb(oRow.nColor));
      // The fill takes the border's colour, as a row carries only one.
      if (oRow.lFill) HtmlPair(style, "background-color", HtmlRgb(oRow.nColor));
      HtmlPair(style, "border-color", HtmlRgb(oRow.nColor));
      HtmlPair(style, "border-style", "solid");
      HtmlPair(style, "border-width", HtmlBorderWidth(oRow.nGrosor));
      break;
    case WebData::Image: {
      // The file name sits in a quoted CSS url inside a quoted attribute: neither quote may end it.
      std::string url;
      for (char c : oRow.cData) url += c == '\'' ? std::string("%27") : std::string(1, c);
      HtmlPair(style, "top", HtmlMm(oRow.nTop));
      HtmlPair(style, "left", HtmlMm(oRow.nLeft));
      HtmlPair(style, "height", HtmlMm(oRow.nHeight));
      HtmlPair(style, "width", HtmlMm(oRow.nWidth));
      // The single quote is already "%27" here and HtmlEntities deals with the double one. The
      // percent sign passes through unchanged, so "a'b.jpg" ends up as "a%27b.jpg".
      HtmlPair(style, "background-image", "Url('" + HtmlEntities(url) + "')");
      HtmlPair(style, "background-repeat", "no-repeat");
      break;
    }
  }
  // Only texts have content and a font class. The other kinds are empty paragraphs drawn by their
  // style, and take from DEFAULT the absolute position that their top and left need.
  return "<P CLASS=\"" + (text ? cClass : std::string("DEFAULT")) + "\" style=\"" + style + "\">" +
         (text ? HtmlText(oRow.cData) : std::string()) + "</P>" + kHtmlEol;
}

std::string HtmlPageStart(const std::string& cTitle, int nPage, bool lApaisado,
                          const std::vector<WebFont>& acFonts) {
  std::string page;
  auto line = [&page](const std::string& text) {
    page += text;
    page += kHtmlEol;
  };
  page += HtmlHeadStart(cTitle);
  line(" var nPagina = " + std::to_string(nPage) + " ; ");
  line(" function MovePage( cPage ) { window.location.href = cPage ; } ");
  // Runs once the page has loaded and tells three cases apart. In the navigation page's frame,
  // named DATOS, it sizes that frame to the page plus 4 pixels. In a window of its own it prints
  // and closes itself. In any other frame it only drops the border, which lets "Imprimir Todas"
  // print many pages with a single print call.
  line(" function AlCargar() { ");
  line("   var oCuadro = document.getElementById( 'CUADRO' ) ; ");
  line("   if ( window.name == 'DATOS' ) { ");
  line("     var oFrame = window.parent.document.getElementById( 'DATOS' ) ; ");
  line("     oFrame.style.width = ( oCuadro.offsetWidth + 4 ) + 'px' ; ");
  line("     oFrame.style.height = ( oCuadro.offsetHeight + 4 ) + 'px' ; ");
  line("   } else { ");
  line("     oCuadro.style.border = 'none' ; ");
  line("     if ( window.parent == window ) { window.print() ; window.close() ; } ");
  line("   } ");
  line(" } ");
  line(" window.onload = AlCargar ; ");
  line(" </SCRIPT> ");
  line(" <STYLE TYPE='text/css'> ");
  line(" .ButtonStyle { font-family:MS Sans Serif; font-size:8pt; width:80px; } ");
  line(" .DEFAULT { font-family:MS Sans Serif; font-size:9; position:absolute; } ");
  line(
      " .CUADRO { background-color:white; position:absolute; top:0; left:0; "
      "border:1px solid #808080; ");
  // Landscape swaps the same two measures, so both lines must test the orientation alike. The
  // second one also closes the CUADRO rule opened above.
  line(lApaisado ? " Width : 28.70cm; " : " Width : 19.75cm; ");
  line(lApaisado ? " height: 19.75cm; } " : " height: 28.70cm; } ");
  // Each font becomes a class that HtmlElement refers to by name. These classes carry the absolute
  // position themselves because a text does not also get DEFAULT.
  for (const WebFont& font : acFonts) {
    line(" ." + font.cClass);
    line(" { ");
    line(" font-family:" + HtmlEntities(font.cFace) + ";");
    // Rounded to whole points, halves away from zero: 9.5 gives 10pt.
    line(" font-size:" + std::to_string(static_cast<int>(std::lround(font.nSize))) + "pt;");
    line(std::string(" font-weight:") + (font.lBold ? "bold;" : "normal;"));
    line(std::string(" font-style:") + (font.lItalic ? "italic;" : "normal;"));
    line(" position:absolute; ");
    line(" } ");
  }
  line(" </STYLE>");
  line("</HEAD>");
  line(
      " <BODY style='border: 0 0;margin: 0 0 0 0;overflow-x: hidden;'> "
      "<P CLASS='CUADRO' ID='CUADRO'>");
  return page;
}

// Closes the CUADRO paragraph, the body and the document that HtmlPageStart left open, so it must
// come after the last element.
std::string HtmlPageEnd() {
  return std::string(" </P>") + kHtmlEol + " </BODY>" + kHtmlEol + "</HTML>" + kHtmlEol;
}

// The reloading ends by itself once the real page has replaced this one under the same name, since
// HtmlPageStart writes no refresh line.
std::string HtmlPlaceholderPage() {
  std::string page;
  for (const char* text :
       {"<HTML>", " <HEAD> ",
        " <META HTTP-EQUIV='Content-Type' CONTENT='text/html; charset=windows-1252'> ",
        " <META HTTP-EQUIV='Refresh' CONTENT='5'> ", " <TITLE>Qelb QZ</TITLE> ", "</HEAD>",
        " <BODY> ", " <P style='font-family:Arial;'>Generando página...</P>", " </BODY>",
        "</HTML>"}) {
    page += text;
    page += kHtmlEol;
  }
  return page;
}

std::string HtmlNavigationPage(const std::string& cTitle, int nDocument, int nTotalPages,
                               const std::string& cWebSite) {
  std::string page;
  auto line = [&page](const std::string& text) {
    page += text;
    page += kHtmlEol;
  };
  // The site sits in a quoted script text: only letters of an address are kept.
  std::string site;
  for (char c : cWebSite) {
    if (c != '\'' && c != '"' && c != '\\' && c != '<' && c != '>') site += c;
  }
  page += HtmlHeadStart(cTitle);
  line(" var nPaginas = " + std::to_string(nTotalPages) + " ; ");
  line(" var nActual = 1 ; ");
  line(" var nZoom = 100 ; ");
  // Kept as script text, because a number would lose the leading zero that the page names need.
  line(" var cDocumento = '" + HtmlDigits(nDocument, 2) + "' ; ");
  // Rebuilds in the browser the digits of WebPageFileName and has to follow any change there:
  // document 1, page 7 starts as "P01" and is filled with zeros until both parts make 8
  // characters, "P0100007".
  line(
      " function cNombre( n ) { var c = 'P' + cDocumento ; var s = '' + n ; "
      "while ( c.length + s.length < 8 ) { c = c + '0' ; } return c + s + '.htm' ; } ");
  // All page changes go through here, and the number is limited to the existing pages, so the
  // previous and next buttons need no check of their own. The lower limit comes last, so a
  // document of 0 pages still asks for page 1.
  line(
      " function Mostrar( n ) { if ( n > nPaginas ) { n = nPaginas ; } if ( n < 1 ) { n = 1 ; } "
      "nActual = n ; document.getElementById( 'DATOS' ).src = cNombre( n ) ; "
      "document.getElementById( 'ETIQUETA' ).innerHTML = 'Página ' + n + ' de ' + nPaginas ; } ");
  line(" function Primera() { Mostrar( 1 ) ; } ");
  line(" function Anterior() { Mostrar( nActual - 1 ) ; } ");
  line(" function Siguiente() { Mostrar( nActual + 1 ) ; } ");
  line(" function Ultima() { Mostrar( nPaginas ) ; } ");
  // The page opens in a top window not named DATOS, so its own load script prints it and closes
  // the window.
  line(
      " function Imprimir() { window.open( cNombre( nActual ), 'Imprimir', "
      "'width=200,height=200' ) ; } ");
  // Puts all pages as unnamed frames into one new document. None of them prints by itself there;
  // the outer document prints once, when its load event says that the frames are in.
  line(
      " function ImprimirTodas() { var oVentana = window.open( '', 'Todas' ) ; "
      "var c = '<HTML><BODY onload=\"window.print();\">' ; "
      "for ( var i = 1 ; i <= nPaginas ; i++ ) { c = c + '<IFRAME SRC=\"' + cNombre( i ) + "
      "'\" STYLE=\"width:21cm;height:29.7cm;border:0;\"></IFRAME>' ; } "
      "oVentana.document.write( c + '</BODY></HTML>' ) ; oVentana.document.close() ; } ");
  line(
      " function PonZoom() { var oPagina = window.frames[ 'DATOS' ].document.body ; "
      "oPagina.style.zoom = nZoom + '%' ; } ");
  // The new value is tested before it is stored, so a refused step leaves the zoom as it was.
  line(
      " function Zoom( n ) { if ( nZoom + n < 0 ) { "
      "alert( 'El porcentaje no puede ser menos que cero.' ) ; return ; } "
      "nZoom = nZoom + n ; PonZoom() ; } ");
  line(" function ZoomLista( o ) { nZoom = parseInt( o.value ) ; PonZoom() ; } ");
  // Text that is no number parses to NaN, which fails both comparisons, so the shown page stays.
  line(
      " function IrA() { var n = parseInt( document.getElementById( 'IRA' ).value ) ; "
      "if ( n >= 1 && n <= nPaginas ) { Mostrar( n ) ; } } ");
  line(" function LaunchQZ() { window.open( '" + site + "' ) ; } ");
  // The version follows the five characters of "MSIE ", hence the 5 added to the position.
  // Browsers without that mark give -1 and keep the zoom controls.
  line(
      " function AlCargar() { var v = navigator.appVersion ; var i = v.indexOf( 'MSIE ' ) ; "
      "if ( i >= 0 && parseFloat( v.substring( i + 5 ) ) < 5.5 ) { "
      "document.getElementById( 'ZOOM' ).style.display = 'none' ; } Mostrar( 1 ) ; } ");
  line(" window.onload = AlCargar ; ");
  line(" </SCRIPT> ");
  line(" <STYLE TYPE='text/css'> ");
  line(" .ButtonStyle { font-family:MS Sans Serif; font-size:8pt; width:80px; } ");
  line(" @media print { #ENLACE { display:none; } } ");
  line(" </STYLE>");
  line("</HEAD>");
  line(" <BODY style='background-color:#EDEFEA;'> ");
  line(" <INPUT TYPE='button' CLASS='ButtonStyle' VALUE=' Primera ' onclick='Primera()'> ");
  line(" <INPUT TYPE='button' CLASS='ButtonStyle' VALUE=' Anterior ' onclick='Anterior()'> ");
  line(" <INPUT TYPE='button' CLASS='ButtonStyle' VALUE=' Siguiente ' onclick='Siguiente()'> ");
  line(" <INPUT TYPE='button' CLASS='ButtonStyle' VALUE=' Ultima ' onclick='Ultima()'> ");
  line(" <INPUT TYPE='button' CLASS='ButtonStyle' VALUE=' Imprimir ' onclick='Imprimir()'> ");
  line(
      " <INPUT TYPE='button' CLASS='ButtonStyle' VALUE=' Imprimir Todas' "
      "onclick='ImprimirTodas()'> ");
  line(" <SPAN ID='ZOOM'> ");
  line(" <INPUT TYPE='button' CLASS='ButtonStyle' VALUE=' Zoom + ' onclick='Zoom( 10 )'> ");
  line(" <INPUT TYPE='button' CLASS='ButtonStyle' VALUE=' Zoom - ' onclick='Zoom( -10 )'> ");
  line(
      " <SELECT onchange='ZoomLista( this )'> <OPTION VALUE='100'>100%</OPTION> "
      "<OPTION VALUE='75'>75%</OPTION> <OPTION VALUE='50'>50%</OPTION> "
      "<OPTION VALUE='25'>25%</OPTION> </SELECT> ");
  line(" </SPAN> ");
  line(" <SPAN ID='ETIQUETA'>Página 1 de " + std::to_string(nTotalPages) + "</SPAN> ");
  line(
      " Ir a Página <INPUT TYPE='text' ID='IRA' SIZE='5'> "
      "<INPUT TYPE='button' CLASS='ButtonStyle' VALUE=' Ir ' onclick='IrA()'> ");
  line(" <BR> ");
  // The frame needs both marks: the scripts find the element by its ID, while the NAME is what the
  // loaded page sees as window.name and what window.frames looks up.
  line(" <IFRAME ID='DATOS' NAME='DATOS' SRC='" + WebPageFileName(nDocument, 1) +
       "' STYLE='width:21cm;height:29.7cm;'></IFRAME> ");
  // Tests the filtered text, so a site made up only of dropped characters leaves the link out too.
  if (!site.empty()) {
    line(" <P ID='ENLACE'><A HREF='javascript:LaunchQZ()'>" + HtmlEntities(site) + "</A></P> ");
  }
  line(" </BODY>");
  line("</HTML>");
  return page;
}

}  // namespace printing
