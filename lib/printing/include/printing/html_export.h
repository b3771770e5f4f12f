// The HTML export of a report: a recording table of every text, line, box and image of the
// printed pages (positions in millimetres), turned into one HTML page file per printed page with
// absolutely positioned elements and one style class per font, plus a navigation page. The user
// then chooses a destination folder, and may mail the pages or open them in the browser; in the
// document-based mode every document is mailed to its own recipients.
//
// The work folder is the program's folder + "~HTML" + user code + "\": it holds the table, the
// page files, the navigation pages and copies of the images until End removes it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/html_texts.h"
#include "xbase/dbf_structure.h"

namespace kit {
class Printer;
}

namespace printing {

class TPrinter;

// A document of the document-based mode.
struct WebDocument {
  int nDocument = 0;
  int nPages = 0;
  std::string cTitle;
  std::vector<std::string> aTo, aCc, aBcc;
  std::string cTexto;
  std::string cDocument;  // the number in two digits
  std::string cNavega;    // its navigation page (full path)
  std::string cTempDir;   // "~" + 7 digits: its subfolder of the work folder
  std::vector<std::string> aImages;
  int nIdMail = 0;
  std::string cDocName;
  bool lShowUserInterface = true;
};

// What the destination dialog answers.
struct WebDestination {
  std::string cFolder;     // the target folder
  std::string cSubFolder;  // cleaned; with the date-time suffix when it was asked for
  std::string cPage;       // the navigation page's name without extension, cleaned
  bool lMail = false;
  bool lBrowser = false;
};

// A font entry of the export (its handle beside the page's style entry).
struct WebFontEntry {
  WebFont oStyle;
  HFONT hFont = nullptr;
};

class TQZWeb {
 public:
  // Makes the work folder and the recording table; lOk tells whether it is usable.
  explicit TQZWeb(std::string cTitle = "Título", bool lApaisado = false,
                  bool lDocumentBased = false);
  ~TQZWeb();
  TQZWeb(const TQZWeb&) = delete;
  TQZWeb& operator=(const TQZWeb&) = delete;

  bool Ok() const { return lOk; }
  // Writes the pages and navigation page of the recorded rows, then asks the destination (or,
  // document-based, mails every document). lNarrow: the report was narrowed (landscape pages).
  void Activate(bool lNarrow = false);
  // Closes and erases the table, its index and the work folder; the remembered folder becomes
  // current again.
  void End();
  // What a preview of the export is: the pages written and taken to their destination
  // (Activate), then the work removed (End).
  void Preview(bool lNarrow = false);

  // The font entry of a font handle, made on first use (size from the device's vertical pixels
  // per inch).
  const WebFont& Select2Font(HFONT hFont, uint32_t nColor);
  // The report generator's numbered font (fonts table cAlias, row nFont) as entry nFont + 6:
  // face, size, bold, italic and colour of that row, else Arial of 10 points in nColor; added
  // unless there is one; it becomes the current font type.
  const WebFont& SelectFont(const std::string& cAlias, int nFont, uint32_t nColor);
  // A copy of the entry numbered n, else of the first (an empty entry when there is none).
  WebFont GetFont(int n) const;
  // The page file name; lWithFolder: with the work folder (and the document's subfolder).
  std::string cPage(int nDocument = 0, int nPage = 1, bool lWithFolder = false) const;

  // Appends one recorded row with the current document and page numbers.
  bool AddRow(WebRow oRow);
  // The image file copied into the work folder (document-based: the document's subfolder) and
  // remembered; its name without folder, "" when it cannot be copied.
  std::string AddImage(const std::string& cFile);
  // The recorded rows in tag order (document, page, row, column).
  std::vector<WebRow> Rows();

  // The document-based mode: a new document of its own subfolder; EndDocument does nothing.
  void BeginDocument(const std::string& cTitle, std::vector<std::string> aTo,
                     std::vector<std::string> aCc, std::vector<std::string> aBcc,
                     const std::string& cText, const std::string& cDocName,
                     bool lShowUserInterface = true);
  void EndDocument() {}
  // Erases the navigation page, pages and images of the document with that mail id and removes
  // its subfolder.
  void DeleteThisDocument(int nMailId);

  // Opens a page in the browser through the management panel.
  void Explore(const std::string& cUrl) const;
  // The folder End makes current again.
  void SetCurDir(const std::string& cFolder) { cCurDir = cFolder; }
  const std::string& GetCurDir() const { return cCurDir; }

  int nTipo = 1;  // 2 when fed by the HTML printer
  kit::Printer* oDevice = nullptr;
  TPrinter* oPrinter = nullptr;  // the device as a printer, when it is one
  bool lOk = false;
  std::string cHTMLDir;  // the work folder, with its trailing backslash
  std::string cTitle;
  std::string cHTMLDirDestino;
  std::string cHTMLDbf;  // the table's name without extension
  int nHTMLView = 0;
  std::string cAlias;
  std::vector<std::string> aImages;  // copies in the work folder (full paths)
  bool lApaisado = false;
  int nPage = 0;  // the page of the rows recorded now (the device's page number)
  int nTotalPages = 0;
  std::vector<WebFontEntry> acFonts;
  int nSavTipoFont = 0;
  bool lDocumentBased = false;
  int nDocument = 0;
  int nTotalDocuments = 0;
  std::vector<WebDocument> aDocuments;
  std::string cCurDir;
  std::string cWebSite;  // the maker's site ("PaginaFabricante" of the settings); "": no link
  std::vector<std::string> aPages;  // the page files written (full paths)
  std::string cNavigator;           // the navigation page of a normal run (full path)

 private:
  WebDocument* DocumentOf(int nDocument);
  std::string DocumentFolder(int nDocument) const;
  // Writes the placeholders, then the pages of the rows (document by document).
  void WritePages(const std::vector<WebRow>& aRows, bool lNarrow);
  void SetUbication();
  void SendDocumentsViaEmail();
  // Erases the run's navigation page, pages and images of the work folder.
  void EraseWork();
};

// The recording table's structure, and the second structure of the export (page, row, column,
// value, class, alignment and colours), which nothing uses.
const std::vector<xb::DbfFieldSpec>& ASTRUQZWEB();
const std::vector<xb::DbfFieldSpec>& ASTRU2QZWEB();

// Creates folder + subfolder and a test file in it: true when both work. An existing folder or
// one that takes no file is refused with its message ("Atención").
bool LDIROK(const std::string& cFolder, const std::string& cSubFolder);

// The destination dialog (resource 20180) with its defaults; unset when cancelled.
std::optional<WebDestination> AskWebDestination(const std::string& cTitle);

// The "+" numbered name of a document's navigation page that no file takes yet.
std::string FreeDocumentPage(const std::string& cFolder, const std::string& cDocName);

// The modeless progress box "Generando páginas..." with a meter from 0 to nTotal.
class HtmlGeneration {
 public:
  explicit HtmlGeneration(int nTotal = 100);
  ~HtmlGeneration();
  HtmlGeneration(const HtmlGeneration&) = delete;
  HtmlGeneration& operator=(const HtmlGeneration&) = delete;
  void Set(int nValue);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace printing
