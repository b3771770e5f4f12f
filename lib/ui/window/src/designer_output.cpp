/*
 * Turns a window under design into files: an empty table whose fields describe controls, or a
 * source listing that rebuilds the window. Both outputs first refresh the coordinates of a window
 * that exists on screen. The table asks before replacing a file and reports success, while the
 * listing is put together as text, each control adding its own part, and is written only when a
 * file name is given.
 */
#include "window/designer_output.h"

#include <cstdio>

#include "kit/message_boxes.h"
#include "window/tcontrol.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"

namespace window {
namespace {

// Strips spaces at both ends, but not tabs or line breaks; text made only of spaces gives an empty
// string.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

const std::vector<xb::DbfFieldSpec>& DesignerFields() {
  static const std::vector<xb::DbfFieldSpec> fields = {
      {"CONTROL", 'C', 15, 0},  {"CAPTION", 'C', 40, 0}, {"ID", 'N', 4, 0},
      {"TOP", 'N', 4, 0},       {"LEFT", 'N', 4, 0},     {"WIDTH", 'N', 4, 0},
      {"HEIGHT", 'N', 4, 0},    {"STYLE", 'N', 15, 0},   {"CLRFORE", 'N', 8, 0},
      {"CLRBACK", 'N', 8, 0},   {"FNTNAME", 'C', 15, 0}, {"FNTWIDTH", 'N', 4, 0},
      {"FNTHEIGHT", 'N', 4, 0}, {"FNTBOLD", 'L', 1, 0},  {"FNTITALIC", 'L', 1, 0}};
  return fields;
}

bool GenDbf(TWindow& oWnd, std::optional<std::string> cFile) {
  // Without a name, the first eight characters of the title are used, cut before trimming: "My
  // Window" gives "My Windo.dbf".
  const std::string file = cFile.value_or(Trimmed(oWnd.GetText().substr(0, 8)) + ".dbf");
  if (oWnd.hWnd != nullptr) oWnd.CoorsUpdate();
  if (xb::FileExists(file)) {
    if (!kit::AskBox(kit::BoxKind::YesNo,
                     file + "\r\nThis file already exists\r\n" + "Do you want to overwrite it ?")) {
      return false;
    }
    // A file that cannot be removed is not overwritten.
    if (!xb::EraseFile(file)) return false;
  }
  // Only the structure is created; no record is added here.
  return xb::DbfTable::Create(file, DesignerFields());
}

std::string cGenPrg(TWindow& oWnd, const std::string& cFile) {
  if (oWnd.hWnd != nullptr) oWnd.CoorsUpdate();
  char line[256];
  std::snprintf(line, sizeof line, "\r\n DEFINE WINDOW oWnd FROM %d, %d TO %d, %d PIXEL", oWnd.nTop,
                oWnd.nLeft, oWnd.nBottom, oWnd.nRight);
  std::string text = line;
  const std::string title = oWnd.GetText();
  if (!title.empty()) text += " TITLE \"" + title + "\"";
  text += "\r\n";
  // The brush is defined before the controls are listed, and only when the window has one.
  if (oWnd.oBrush) {
    std::snprintf(line, sizeof line,
                  "\r\n DEFINE BRUSH oBrush COLOR %lu\r\n SET BRUSH OF oWnd TO oBrush\r\n",
                  static_cast<unsigned long>(oWnd.oBrush->nRGBColor()));
    text += line;
  }
  if (oWnd.oMsgBar) text += "\r\n SET MESSAGE OF oWnd TO \"\"\r\n";
  // The button bar, when it is not among the controls, before them.
  TWindow* bar = oWnd.oBar ? oWnd.oBar->Window() : nullptr;
  if (auto* c = dynamic_cast<TControl*>(bar)) {
    bool listed = false;
    // A bar that is also among the controls is listed by the loop below; without this check it
    // would appear twice.
    for (const auto& control : oWnd.aControls) listed = listed || control.get() == bar;
    if (!listed) text += c->cGenPrg();
  }
  for (auto& control : oWnd.Controls<TControl>()) text += control.cGenPrg();
  text += "\r\n ACTIVATE WINDOW oWnd\r\n";
  // The listing is answered whether or not the file could be written.
  if (!cFile.empty()) static_cast<void>(xb::WriteWholeFile(cFile, text));
  return text;
}

}  // namespace window
