// TC5Tooltip's design files (".c5t") and the design tool's sample contents.
#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>

#include "controls/tc5tooltip.h"
#include "kit/common_dialogs.h"
#include "kit/text_output.h"

namespace controls {
namespace {

constexpr size_t kDesignFileLimit = 1 << 20;  // a design is a single short record
constexpr int kDefaultDesignWidth = 318;
// The design tool's line break in the multi-line texts.
constexpr char kDesignLineBreak[] = "\xE2\x95\x9A";

// Text that is not a number gives 0, because from_chars leaves value alone when it fails; an
// out-of-range number ends the same way. Leading spaces are skipped by hand since from_chars does
// not skip them, and reading stops at the first character that does not belong to the number, so "
// 12px" gives 12.
int DesignNumber(const std::string& text) {
  int value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  while (first < last && *first == ' ') ++first;
  std::from_chars(first, last, value);
  return value;
}

// Turns the tool's break mark into CR LF. The mark is three bytes long in UTF-8, so the 3 passed
// to replace must change if kDesignLineBreak does; the search then resumes after the two bytes put
// in its place.
std::string DesignLines(std::string text) {
  for (size_t at = text.find(kDesignLineBreak); at != std::string::npos;
       at = text.find(kDesignLineBreak, at + 2)) {
    text.replace(at, 3, "\r\n");
  }
  return text;
}

bool DesignFlag(const std::string& text) { return text == "1"; }

}  // namespace

// nField is the 1-based position in the record. Fields 5, 6 and 8 hold heights, not positions, and
// each is stacked on the bottom of the band before it, so the fields must arrive in ascending
// order. With 25, 30 and 60 in fields 4 to 6, aHeader ends at 25, aHeader2 runs from 25 to 55 and
// aBody from 55 to 115; a field 8 of 20 then puts aFoot at 115 to 135.
void TC5Tooltip::ApplyDesignField(int nField, const std::string& v) {
  switch (nField) {
    case 1:
      nClrPane = static_cast<COLORREF>(DesignNumber(v));
      break;
    case 2:
      nClrPane2 = static_cast<COLORREF>(DesignNumber(v));
      break;
    case 3:
      nClrBorder = static_cast<COLORREF>(DesignNumber(v));
      break;
    case 4:
      aHeader.nBottom = DesignNumber(v);
      break;
    case 5:
      aHeader2.nTop = aHeader.nBottom;
      aHeader2.nBottom = aHeader2.nTop + DesignNumber(v);
      break;
    case 6:
      aBody.nTop = aHeader2.nBottom;
      aBody.nBottom = aBody.nTop + DesignNumber(v);
      break;
    case 7:
      aLeft.nRight = DesignNumber(v);
      break;
    case 8:
      aFoot.nTop = aBody.nBottom;
      aFoot.nBottom = aFoot.nTop + DesignNumber(v);
      break;
    case 9:
      cHeader = v;
      break;
    case 10:
      cHeader2 = DesignLines(v);
      break;
    case 11:
      cBody = DesignLines(v);
      break;
    case 12:
      cFoot = v;
      break;
    case 13:
      lSplitHdr = DesignFlag(v);
      break;
    case 14:
      lLeft = DesignFlag(v);
      break;
    case 15:
      break;  // the footer shows exactly when it has a text
    case 16:
      lLineHeader = DesignFlag(v);
      break;
    case 17:
      lLineFoot = DesignFlag(v);
      break;
    case 18:
      lBorder = DesignFlag(v);
      break;
    case 19:
      cBmpLeft = v;
      break;
    case 20:
      cBmpFoot = v;
      break;
    case 21:
      // The height goes to oWnd, and the field is dropped when that has no window yet.
      if (oWnd && oWnd->hWnd) oWnd->SetHeight(DesignNumber(v));
      break;
    case 22:
      cTumbNail = v;
      break;
    case 23:
      lBtnClose = DesignFlag(v);
      break;
    case 24:
      cBmpHeader = v;
      break;
    case 25: {
      const int width = DesignNumber(v);
      if (hWnd) {
        RECT r{};
        GetWindowRect(hWnd, &r);
        // The current height is read back and passed on so that only the width changes. A width of
        // 0, which is also what unreadable text gives, becomes 318.
        SetSize(width == 0 ? kDefaultDesignWidth : width, r.bottom - r.top);
      }
      break;
    }
    default:
      break;
  }
}

// Returns false when the file choice is cancelled or the file cannot be opened, and true
// otherwise, even for an empty file. Values go straight into the members, so those whose fields
// are not reached keep what they had before.
bool TC5Tooltip::Load(const std::string& cFile) {
  std::string file = cFile;
  if (file.empty()) {
    const auto chosen =
        kit::AskFile({.hOwner = hWnd, .cFilter = "*.c5t", .cTitle = "Seleccione fichero"});
    if (!chosen || chosen->empty()) return false;
    file = *chosen;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    kit::WQOUT("No se encontró " + file);
    return false;
  }
  std::string record;
  record.reserve(1024);
  char chunk[4096];
  // The last short chunk makes read fail, yet gcount still reports its bytes. Testing gcount
  // instead of the stream keeps that tail, and the next pass reads 0 bytes and ends the loop.
  while (record.size() < kDesignFileLimit && in.read(chunk, sizeof(chunk)).gcount() > 0) {
    record.append(chunk, static_cast<size_t>(in.gcount()));
  }
  record.resize(std::min(record.size(), kDesignFileLimit));
  // Field by field; the first empty field ends the reading.
  size_t start = 0;
  for (int field = 1; start <= record.size(); ++field) {
    const size_t bar = record.find('|', start);
    // A record that ends in a bar leaves start equal to its size. substr accepts that position and
    // returns the empty value that stops the loop.
    const std::string value =
        record.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    // A field without a value must therefore be written as 0 or some other text: "255|0||5"
    // applies fields 1 and 2 and does not reach the 5.
    if (value.empty()) break;
    ApplyDesignField(field, value);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  if (hWnd) InvalidateRect(hWnd, nullptr, TRUE);
  return true;
}

// Replaces the header, body, foot and the left and foot pictures with sample contents; cHeader2,
// the colours and the band sizes stay as they are.
void TC5Tooltip::DatosExamp(int n) {
  struct Sample {
    const char* header;
    const char* body;
    const char* bmpLeft;
    const char* bmpFoot;
    const char* foot;
  };
  static const char* const kHelp = "Presione F1 para obtener ayuda";
  static const Sample samples[] = {
      {"", "Normal", "", "", ""},
      {"Cursiva (Ctrl+K)", "Aplica el formato de cursiva al texto seleccionado.", "", "", ""},
      {"Justificar (Ctrl+J)",
       "Alinea el texto en los márenes izquierdo y derecho y agrega espacios adicionales entre "
       "palabras si es necesario.\r\n\r\nDe esta manera se crea una apariencia homogénea en los "
       "laterales izquierdo y derecho de la página.",
       "", "", ""},
      {"Libro de diario", "Muestra la ventana del libro de diario.", "tipbmps\\chain.bmp", "", ""},
      {"Gestión del conocimiento", "Muestra la ventana de gestión del conocimiento.",
       "tipbmps\\attach.bmp", "", ""},
      {"Copiar formato (Ctrl+Mayús+C)",
       "Copia el formato de un sitio y lo aplica en otro.\r\n\r\nHaga doble clic en este botón "
       "de nuevo para aplicar el mismo formato a varias ubicaciones en el documento.",
       "", "tipbmps\\help2.bmp", kHelp},
      {"Resaltar campos de combinación",
       "Resalta los campos insertados en el documento.\r\n\r\nDe esta manera puede ver las partes "
       "de la carta modelo que se reemplazarán con información de la lista de destinatarios "
       "seleccionada.",
       "", "tipbmps\\help.bmp", kHelp},
      {"Haga clic aquí para crear una nueva campaña de marketing.", "", "", "tipbmps\\rueda.bmp",
       "Bussines Contact Manager para Outlook"},
  };
  static const Sample unnamed{"", "Unnamed", "", "", ""};
  // Numbers 1 to 7 pick the entry one below them, so 3 takes samples[2]; 8 and 9 share the eighth
  // entry, and other numbers, 0 and negatives included, give "Unnamed".
  const Sample& s = n >= 1 && n <= 7 ? samples[n - 1] : (n == 8 || n == 9) ? samples[7] : unnamed;
  cHeader = s.header;
  cBody = s.body;
  cBmpLeft = s.bmpLeft;
  cBmpFoot = s.bmpFoot;
  cFoot = s.foot;
  if (hWnd) InvalidateRect(hWnd, nullptr, TRUE);
}

}  // namespace controls
