// The HTML export's work: its folder, its recording table, its fonts, images and documents.
// Files and folders go through Win32 directly.
#include "printing/html_export.h"

#include <direct.h>

#include "base/process_state.h"
#include "base/program_settings.h"
#include "base/program_hooks.h"
#include "base/table_access.h"
#include "base/views.h"
#include "kit/dc_scopes.h"
#include "kit/processes.h"
#include "printing/printer.h"
#include "reports/report_geometry.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/clock.h"
#include "xbase/dbf_table.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"
#include "xbase/file_path.h"

namespace printing {
namespace {

constexpr char kWebTag[] = "DbfHtml";
// Str pads on the left, so text order equals number order: page "    2" sorts before "   10". Row
// and column go in as whole numbers. WritePages depends on this order, since it expects the rows
// of a document, and of a page within it, to be adjacent.
constexpr char kWebKey[] = "Str(Document,5 ) + Str(Page,5 ) + Str(Row,5 ) + Str(Col,5 )";

}  // namespace

// Built on the first call and shared from then on. AddRow and Rows reach the fields by name, so a
// renamed field has to be changed there too, while the order of the fields does not matter to
// them.
const std::vector<xb::DbfFieldSpec>& ASTRUQZWEB() {
  // A table field name holds ten characters: LINESPACING and CHARSPACING are cut to ten.
  static const std::vector<xb::DbfFieldSpec> structure{
      {"DOCUMENT", 'N', 16, 0},   {"PAGE", 'N', 16, 0},      {"TDATA", 'N', 2, 0},
      {"DATA", 'C', 200, 0},      {"ROW", 'N', 16, 6},       {"COL", 'N', 16, 6},
      {"TOP", 'N', 16, 6},        {"LEFT", 'N', 16, 6},      {"BOTTOM", 'N', 16, 6},
      {"RIGHT", 'N', 16, 6},      {"HEIGHT", 'N', 16, 6},    {"WIDTH", 'N', 16, 6},
      {"ADJUST", 'C', 1, 0},      {"NFONT", 'N', 3, 0},      {"FONT", 'C', 100, 0},
      {"FONTSIZE", 'N', 3, 0},    {"BOLD", 'L', 1, 0},       {"ITALIC", 'L', 1, 0},
      {"COLOR", 'N', 10, 0},      {"GROSOR", 'N', 3, 0},     {"ESTILO", 'N', 3, 0},
      {"FILL", 'L', 1, 0},        {"MAXLENGTH", 'N', 16, 6}, {"LINESPACIN", 'N', 16, 6},
      {"CHARSPACIN", 'N', 16, 6}, {"STRETCH", 'L', 1, 0}};
  return structure;
}

const std::vector<xb::DbfFieldSpec>& ASTRU2QZWEB() {
  static const std::vector<xb::DbfFieldSpec> structure{
      {"PAGE", 'N', 5, 0},     {"ROW", 'N', 5, 0},     {"COL", 'N', 5, 0},
      {"VALUE", 'C', 255, 0},  {"CLASS", 'C', 15, 0},  {"ALIGN", 'C', 10, 0},
      {"CLRTEXT", 'C', 10, 0}, {"CLRBACK", 'C', 10, 0}};
  return structure;
}

namespace {

// A folder of that name does not count as a file.
bool WebFileExists(const std::string& cFile) {
  const DWORD attributes = GetFileAttributesA(cFile.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Whether a file can be made and erased in the folder.
bool WebFolderWritable(const std::string& cFolder) {
  const std::string probe = cFolder + "~Test.HTM";
  HANDLE file = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  // The erase counts as well: a folder where files can be made but not deleted is refused, because
  // End has to clear its work files away.
  return DeleteFileA(probe.c_str()) != FALSE;
}

// The colon counts as a separator too, so "C:logo.gif" gives "logo.gif" just as "C:\img\logo.gif"
// does.
std::string WebNameOnly(const std::string& cFile) {
  const size_t slash = cFile.find_last_of("\\/:");
  return slash == std::string::npos ? cFile : cFile.substr(slash + 1);
}

// Empty when the folder cannot be read or its path does not fit; End then leaves the current
// folder alone.
std::string WebCurrentFolder() {
  char folder[MAX_PATH] = {};
  return _getcwd(folder, sizeof folder) ? std::string(folder) : std::string{};
}

}  // namespace

// Prepares the work folder, then the table, its view and its index, in that order. lOk turns true
// only at the very end; after an early return AddRow, Rows and Activate do nothing, while End
// still removes whatever was made.
TQZWeb::TQZWeb(std::string title, bool apaisado, bool document_based)
    : cTitle(std::move(title)), lApaisado(apaisado), lDocumentBased(document_based) {
  cCurDir = WebCurrentFolder();
  cWebSite = base::ProgramSetting("PaginaFabricante");
  const std::string program = xb::WithTrailingSeparator(kit::RunningProgramFolder());
  cHTMLDir = program + "~HTML" + base::CCODUSER() + "\\";
  // The result is ignored, as the folder may be left from an earlier run; the write test that
  // follows decides.
  CreateDirectoryA(cHTMLDir.c_str(), nullptr);
  if (!WebFolderWritable(cHTMLDir)) return;

  // A table name no file takes yet; bounded, a full folder is no reason to loop for ever.
  uint32_t ticks = xb::TickCount();
  // Starts from the tick count and moves to the next number while a table of that name exists, so
  // two exports sharing the folder of one user code get different tables.
  for (int tries = 0; tries < 100000; ++tries, ++ticks) {
    cHTMLDbf = WebTableName(ticks);
    if (!WebFileExists(cHTMLDir + cHTMLDbf + ".Dbf")) break;
  }
  if (!xb::DbfTable::Create(cHTMLDir + cHTMLDbf + ".Dbf", ASTRUQZWEB())) return;
  xb::AreaGuard selected;
  base::VIEWBEGIN(true);
  base::VIEWADD(cHTMLDbf, cAlias, {.mode = "EXCLUSIVE", .folder = cHTMLDir});
  nHTMLView = base::NOPENVIEW();
  // Zero means the view was not opened. The table just created is of no use then and is deleted.
  if (nHTMLView == 0) {
    DeleteFileA((cHTMLDir + cHTMLDbf + ".Dbf").c_str());
    return;
  }
  const int area = xb::Areas().AreaOfAlias(cAlias);
  xb::Areas().SelectArea(area);
  // The view is open by now, so it has to be closed on failure. The table's name is kept, and End
  // deletes the file by it.
  if (!base::LIB_INDEXDATA(kWebTag, kWebKey)) {
    base::RESTOREVIEW(nHTMLView);
    nHTMLView = 0;
    return;
  }
  // Rows walks the table with GoTop and Skip, so this order decides the sequence in which rows
  // reach the pages.
  xb::OrderSetFocus(xb::Areas().Area(area), kWebTag);
  lOk = true;
}

TQZWeb::~TQZWeb() { End(); }

// Runs from Preview and again from the destructor. Each part clears its own mark (nHTMLView,
// cHTMLDbf, cHTMLDir), so a second call finds nothing left to do. The view is closed first because
// Windows does not delete a file that is held open for exclusive use.
void TQZWeb::End() {
  if (nHTMLView != 0) {
    xb::AreaGuard selected;
    base::RESTOREVIEW(nHTMLView);
    nHTMLView = 0;
  }
  if (!cHTMLDbf.empty()) {
    DeleteFileA((cHTMLDir + cHTMLDbf + ".Dbf").c_str());
    DeleteFileA((cHTMLDir + cHTMLDbf + ".cdx").c_str());
    cHTMLDbf.clear();
  }
  if (cHTMLDir.empty()) return;
  EraseWork();
  // RemoveDirectoryA takes only empty folders, so EraseWork goes first and the document folders go
  // before the one that contains them. The list is cleared last, since it holds the folder names.
  for (const WebDocument& document : aDocuments) {
    RemoveDirectoryA((cHTMLDir + document.cTempDir).c_str());
  }
  aDocuments.clear();
  RemoveDirectoryA(cHTMLDir.c_str());  // only when empty: a stranger's file stays
  cHTMLDir.clear();
  // Goes back to the folder that was current when the object was constructed.
  if (!cCurDir.empty()) _chdir(cCurDir.c_str());
  lOk = false;
}

// The work files last only for this call: Activate must have moved or mailed the pages before End
// erases what is left. The object cannot record any more rows afterwards.
void TQZWeb::Preview(bool lNarrow) {
  Activate(lNarrow);
  End();
}

void TQZWeb::EraseWork() {
  // The pages of separate documents are in aPages as well, because WritePages lists each page
  // there by its full path.
  for (const std::string& page : aPages) DeleteFileA(page.c_str());
  aPages.clear();
  for (const std::string& image : aImages) DeleteFileA(image.c_str());
  aImages.clear();
  if (!cNavigator.empty()) DeleteFileA(cNavigator.c_str());
  cNavigator.clear();
  // The entries stay, since End still needs cTempDir to remove the folders. A file that is already
  // gone only makes DeleteFileA fail, and that is ignored.
  for (WebDocument& document : aDocuments) {
    for (const std::string& image : document.aImages) DeleteFileA(image.c_str());
    document.aImages.clear();
    if (!document.cNavega.empty()) DeleteFileA(document.cNavega.c_str());
  }
}

// Styles are kept per font handle. A known handle gives back the style of its first use, including
// the colour passed then; nColor matters only for a new one.
const WebFont& TQZWeb::Select2Font(HFONT hFont, uint32_t nColor) {
  for (const WebFontEntry& entry : acFonts) {
    if (entry.hFont == hFont) return entry.oStyle;
  }
  // Zeroed first, so a handle that GetObjectA cannot read gives an empty face and a height of 0
  // instead of random values.
  LOGFONTA font{};
  GetObjectA(hFont, sizeof font, &font);
  WebFontEntry entry;
  entry.hFont = hFont;
  entry.oStyle.nNumber = static_cast<int>(acFonts.size()) + 1;
  entry.oStyle.cFace = font.lfFaceName;
  const int pixels_per_inch = oPrinter ? oPrinter->nLogPixelY() : 0;
  entry.oStyle.nSize = reports::TI_NSIZE(font.lfHeight, pixels_per_inch);
  // 400 is the normal weight, so anything heavier counts as bold, whether 500 or 700.
  entry.oStyle.lBold = font.lfWeight > 400;
  entry.oStyle.lItalic = font.lfItalic != 0;
  entry.oStyle.nColor = nColor;
  entry.oStyle.cClass = "FNT_" + std::to_string(entry.oStyle.nNumber);
  acFonts.push_back(entry);
  return acFonts.back().oStyle;
}

const WebFont& TQZWeb::SelectFont(const std::string& cFontsAlias, int nFont, uint32_t nColor) {
  // Style numbers lie 6 above the generator's font numbers: font 1 gets number 7 and the class
  // "FNT_7". A number already known is answered from acFonts without reading the table again.
  const int number = nFont + 6;
  nSavTipoFont = nFont;
  for (const WebFontEntry& entry : acFonts) {
    if (entry.oStyle.nNumber == number) return entry.oStyle;
  }
  // The generator's heights are screen units; without its row the font is Arial of 10 points.
  const int pixels_per_inch = GetDeviceCaps(kit::WindowDC(nullptr).hdc(), LOGPIXELSY);
  WebFontEntry entry;
  entry.oStyle = {.nNumber = number,
                  .cFace = "Arial",
                  .nSize = 10,
                  .nColor = nColor,
                  .cClass = "FNT_" + std::to_string(number)};
  const int area = xb::Areas().AreaOfAlias(cFontsAlias);
  // nFont is the record number in the fonts table. When the alias is not open, the number is not
  // positive or it lies past the last record, the defaults set above remain.
  if (area != 0 && nFont > 0) {
    xb::AreaGuard selected(area);
    xb::WorkArea& fonts = xb::Areas().Area(area);
    fonts.GoTo(static_cast<uint32_t>(nFont));
    if (!fonts.Eof()) {
      const auto field = [&fonts](const char* name) {
        return fonts.FieldGet(fonts.FieldPos(name));
      };
      entry.oStyle.cFace = xb::AllTrim(field("CFACENAME").TextOr());
      const xb::Value height = field("NHEIGHT");
      entry.oStyle.nSize =
          reports::TI_NSIZE(height.IsNumber() ? height.AsNumber() : 0, pixels_per_inch);
      entry.oStyle.lBold = field("LBOLD").IsTrue();
      entry.oStyle.lItalic = field("LITALIC").IsTrue();
      const xb::Value colour = field("NCOLOR");
      entry.oStyle.nColor = colour.IsNumber() ? static_cast<uint32_t>(colour.AsNumber()) : nColor;
    }
  }
  acFonts.push_back(entry);
  return acFonts.back().oStyle;
}

// An unknown number falls back to the first font recorded, and to a default WebFont when there is
// none, so a row still gets a style.
WebFont TQZWeb::GetFont(int n) const {
  for (const WebFontEntry& entry : acFonts) {
    if (entry.oStyle.nNumber == n) return entry.oStyle;
  }
  return acFonts.empty() ? WebFont{} : acFonts.front().oStyle;
}

// A number without an entry, as when no document was begun, gives the common work folder.
std::string TQZWeb::DocumentFolder(int nDocument) const {
  for (const WebDocument& document : aDocuments) {
    if (document.nDocument == nDocument) return cHTMLDir + document.cTempDir + "\\";
  }
  return cHTMLDir;
}

// Null tells the caller that the pages belong to no separate document; WritePages and AddImage
// then use the common lists.
WebDocument* TQZWeb::DocumentOf(int nDocument) {
  for (WebDocument& document : aDocuments) {
    if (document.nDocument == nDocument) return &document;
  }
  return nullptr;
}

std::string TQZWeb::cPage(int nDocument, int nPage, bool lWithFolder) const {
  const std::string name = WebPageFileName(nDocument, nPage);
  return lWithFolder ? DocumentFolder(nDocument) + name : name;
}

bool TQZWeb::AddRow(WebRow oRow) {
  if (!lOk) return false;
  // The current document and page replace whatever the caller put in the row, so both must be set
  // before rows are added.
  oRow.nDocument = nDocument;
  oRow.nPage = nPage;
  const int area = xb::Areas().AreaOfAlias(cAlias);
  if (area == 0) return false;
  xb::AreaGuard selected(area);
  xb::WorkArea& table = xb::Areas().Area(area);
  if (!table.AppendBlank()) return false;
  const auto put = [&table](const char* name, const xb::Value& value) {
    return table.FieldPut(table.FieldPos(name), value);
  };
  // Only text rows carry a font; the others store the values of a default WebFont.
  const bool text = oRow.nType == WebData::Text;
  const WebFont font = text ? GetFont(oRow.nFont) : WebFont{};
  // The chain stops at the first field that fails; the appended record then stays partly filled
  // and the result is false. Data beyond 200 characters is cut to the field's width.
  bool written =
      put("DOCUMENT", oRow.nDocument) && put("PAGE", oRow.nPage) &&
      put("TDATA", static_cast<int>(oRow.nType)) && put("DATA", oRow.cData.substr(0, 200)) &&
      put("ROW", oRow.nRow) && put("COL", oRow.nCol) && put("TOP", oRow.nTop) &&
      put("LEFT", oRow.nLeft) && put("BOTTOM", oRow.nBottom) && put("RIGHT", oRow.nRight) &&
      put("HEIGHT", oRow.nHeight) && put("WIDTH", oRow.nWidth) && put("ADJUST", oRow.cAdjust) &&
      put("NFONT", oRow.nFont) && put("FONT", font.cFace) && put("FONTSIZE", font.nSize) &&
      put("BOLD", font.lBold) && put("ITALIC", font.lItalic) &&
      put("COLOR", static_cast<double>(oRow.nColor)) && put("GROSOR", oRow.nGrosor) &&
      put("ESTILO", oRow.nEstilo) && put("FILL", oRow.lFill) && put("MAXLENGTH", 0) &&
      put("LINESPACIN", 0) && put("CHARSPACIN", 0) && put("STRETCH", false);
  // Reached after a failed field too, so the record does not stay locked.
  table.Unlock();
  return written;
}

// Reads the whole table into memory in the order of kWebKey. The list is empty when the export is
// not ready or its table is not open.
std::vector<WebRow> TQZWeb::Rows() {
  std::vector<WebRow> rows;
  const int area = xb::Areas().AreaOfAlias(cAlias);
  if (!lOk || area == 0) return rows;
  xb::AreaGuard selected(area);
  xb::WorkArea& table = xb::Areas().Area(area);
  const auto number = [&table](const char* name) {
    const xb::Value value = table.FieldGet(table.FieldPos(name));
    return value.IsNumber() ? value.AsNumber() : 0.0;
  };
  const auto logical = [&table](const char* name) {
    const xb::Value value = table.FieldGet(table.FieldPos(name));
    return value.IsTrue();
  };
  for (table.GoTop(); !table.Eof(); table.Skip()) {
    WebRow row;
    row.nDocument = static_cast<int>(number("DOCUMENT"));
    row.nPage = static_cast<int>(number("PAGE"));
    const int type = static_cast<int>(number("TDATA"));
    // Checked before the cast, so that only the values 1 to 4 become a WebData. The row is
    // skipped, and continue still runs the loop's Skip.
    if (type < 1 || type > 4) continue;
    row.nType = static_cast<WebData>(type);
    // The field is padded with blanks to its full width; trimming takes them off, together with
    // any blanks the recorded text ended in.
    row.cData = xb::Trim(table.FieldGet(table.FieldPos("DATA")).TextOr());
    row.nRow = number("ROW");
    row.nCol = number("COL");
    row.nTop = number("TOP");
    row.nLeft = number("LEFT");
    row.nBottom = number("BOTTOM");
    row.nRight = number("RIGHT");
    row.nHeight = number("HEIGHT");
    row.nWidth = number("WIDTH");
    row.cAdjust = xb::Trim(table.FieldGet(table.FieldPos("ADJUST")).TextOr());
    row.nFont = static_cast<int>(number("NFONT"));
    row.nColor = static_cast<uint32_t>(number("COLOR"));
    row.nGrosor = static_cast<int>(number("GROSOR"));
    row.nEstilo = static_cast<int>(number("ESTILO"));
    row.lFill = logical("FILL");
    rows.push_back(row);
  }
  return rows;
}

// Returns the bare name, which is enough for a page because the copy lies in the same folder as
// the pages. An empty result means no image was added. A second image of the same name replaces
// the first copy.
std::string TQZWeb::AddImage(const std::string& cFile) {
  const std::string name = WebNameOnly(cFile);
  if (name.empty() || !WebFileExists(cFile)) return "";
  const std::string copy = DocumentFolder(nDocument) + name;
  if (!CopyFileA(cFile.c_str(), copy.c_str(), FALSE)) return "";
  // The list decides what happens to the copy later: a document's own images are mailed and
  // deleted with it, the common ones move to the chosen destination.
  std::vector<std::string>& images =
      DocumentOf(nDocument) ? DocumentOf(nDocument)->aImages : aImages;
  bool known = false;
  // One entry per copy, because SetUbication moves each entry and a second move of the same file
  // would fail.
  for (const std::string& image : images) known = known || image == copy;
  if (!known) images.push_back(copy);
  return name;
}

void TQZWeb::BeginDocument(const std::string& title, std::vector<std::string> aTo,
                           std::vector<std::string> aCc, std::vector<std::string> aBcc,
                           const std::string& cText, const std::string& cDocName,
                           bool lShowUserInterface) {
  WebDocument document;
  document.nDocument = ++nTotalDocuments;
  document.cTitle = title;
  document.aTo = std::move(aTo);
  document.aCc = std::move(aCc);
  document.aBcc = std::move(aBcc);
  document.cTexto = cText;
  // Takes the second and third characters of the name that WebPageFileName gives for page 0.
  document.cDocument = WebPageFileName(document.nDocument, 0).substr(1, 2);
  document.nIdMail = document.nDocument;
  document.cDocName = WebDocumentName(cDocName);
  document.lShowUserInterface = lShowUserInterface;
  // "~" + seven digits of the tick count; the next number when that folder is taken.
  uint32_t ticks = xb::TickCount();
  for (int tries = 0; tries < 1000; ++tries, ++ticks) {
    // Padded to seven digits: a tick count of 81234567 gives "~1234567", and 42 gives "~0000042".
    // CreateDirectoryA fails on an existing folder, so success also proves that the name was free.
    const std::string digits = std::to_string(ticks % 10000000u);
    document.cTempDir = "~" + std::string(7 - digits.size(), '0') + digits;
    if (CreateDirectoryA((cHTMLDir + document.cTempDir).c_str(), nullptr)) break;
  }
  // From here on AddRow and AddImage work for this document.
  nDocument = document.nDocument;
  aDocuments.push_back(std::move(document));
}

// Deletes the files of the document but keeps its entry, because SendDocumentsViaEmail is looping
// over the list when it calls this.
void TQZWeb::DeleteThisDocument(int nMailId) {
  for (WebDocument& document : aDocuments) {
    if (document.nIdMail != nMailId) continue;
    const std::string folder = cHTMLDir + document.cTempDir + "\\";
    if (!document.cNavega.empty()) DeleteFileA(document.cNavega.c_str());
    for (int page = 1; page <= document.nPages; ++page) {
      DeleteFileA((folder + WebPageFileName(document.nDocument, page)).c_str());
    }
    for (const std::string& image : document.aImages) DeleteFileA(image.c_str());
    document.aImages.clear();
    // Works only once the folder is empty, hence after the files; End tries again by the entry's
    // cTempDir.
    RemoveDirectoryA(folder.c_str());
  }
}

void TQZWeb::Explore(const std::string& cUrl) const {
  // Without the hook no browser is opened and nothing is reported.
  if (base::HookSupplied("QZCCWEBBROWSE")) base::CallHook("QZCCWEBBROWSE", {cUrl, false});
}

}  // namespace printing
