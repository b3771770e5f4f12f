// Stands for the maker's PDF writer QelbPdf.dll: EmfToPdf records its two texts (the page files
// joined with ";" and the PDF file) and writes a small real PDF, one A4 page per page file,
// carrying the text records of that page at their places. "QelbPdf.answer" beside it holding
// "0" makes it answer false and write nothing; so does a page file it cannot read.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "double_files.h"

namespace {

HMODULE self = nullptr;

struct PdfText {
  double x, y;
  std::string text;  // code page 1252
};

struct PdfPage {
  std::vector<PdfText> texts;
};

constexpr double kPdfWidth = 595, kPdfHeight = 842;  // A4 in points

std::string PdfLatinOf(const wchar_t* chars, UINT count) {
  std::string text;
  if (count == 0) return text;
  const int size =
      WideCharToMultiByte(1252, 0, chars, static_cast<int>(count), nullptr, 0, "?", nullptr);
  text.resize(static_cast<size_t>(size));
  WideCharToMultiByte(1252, 0, chars, static_cast<int>(count), text.data(), size, "?", nullptr);
  return text;
}

// A page's text records being read, and the scale from the page file's device to A4 points.
struct PdfReading {
  PdfPage* page;
  double sx, sy;
};

int CALLBACK CollectPdfText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
  auto* into = reinterpret_cast<PdfReading*>(data);
  if (record->iType != EMR_EXTTEXTOUTW) return 1;
  const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
  if (text->emrtext.offString + text->emrtext.nChars * sizeof(wchar_t) > record->nSize) return 1;
  const auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record) +
                                                       text->emrtext.offString);
  into->page->texts.push_back({text->emrtext.ptlReference.x * into->sx,
                               kPdfHeight - text->emrtext.ptlReference.y * into->sy - 10,
                               PdfLatinOf(chars, text->emrtext.nChars)});
  return 1;
}

// The text records of a page file placed on an A4 page; false when the file cannot be read.
bool ReadPdfPage(const std::string& file, PdfPage* page) {
  HENHMETAFILE emf = GetEnhMetaFileA(file.c_str());
  if (!emf) return false;
  ENHMETAHEADER header{};
  GetEnhMetaFileHeader(emf, sizeof header, &header);
  PdfReading reading{page, kPdfWidth / (header.szlDevice.cx > 0 ? header.szlDevice.cx : 1),
                     kPdfHeight / (header.szlDevice.cy > 0 ? header.szlDevice.cy : 1)};
  EnumEnhMetaFile(nullptr, emf, CollectPdfText, &reading, nullptr);
  DeleteEnhMetaFile(emf);
  return true;
}

std::string PdfEscaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '(' || c == ')' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string PdfNumber(double value) {
  char text[32];
  snprintf(text, sizeof text, "%.2f", value < 0 ? 0.0 : value);
  return text;
}

// The PDF: catalogue, page tree, the font, then a page and its content per page.
std::string PdfDocument(const std::vector<PdfPage>& pages) {
  std::vector<std::string> objects;
  std::string kids;
  for (size_t n = 0; n < pages.size(); ++n) kids += std::to_string(4 + 2 * n) + " 0 R ";
  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) +
                    " >>");
  objects.push_back(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  for (size_t n = 0; n < pages.size(); ++n) {
    objects.push_back(
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font "
        "<< /F1 3 0 R >> >> /Contents " +
        std::to_string(5 + 2 * n) + " 0 R >>");
    std::string content;
    for (const PdfText& text : pages[n].texts) {
      content += "BT /F1 10 Tf " + PdfNumber(text.x) + " " + PdfNumber(text.y) + " Td (" +
                 PdfEscaped(text.text) + ") Tj ET\n";
    }
    objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                      "endstream");
  }
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t n = 0; n < objects.size(); ++n) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(n + 1) + " 0 obj\n" + objects[n] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char line[32];
    snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) self = instance;
  return TRUE;
}

extern "C" __declspec(dllexport) BOOL
    __stdcall EmfToPdf(const char* emf_files, const char* pdf_file) {
  const std::string files = emf_files ? emf_files : "";
  const std::string target = pdf_file ? pdf_file : "";
  doubles::Record(self, "QelbPdf", files + "|" + target);
  std::string answer;
  if (doubles::ReadAnswer(self, "QelbPdf", &answer) && answer.starts_with("0")) return FALSE;
  std::vector<PdfPage> pages;
  for (size_t at = 0; at < files.size();) {
    const size_t end = std::min(files.find(';', at), files.size());
    PdfPage page;
    if (!ReadPdfPage(files.substr(at, end - at), &page)) return FALSE;
    pages.push_back(page);
    at = end + 1;
  }
  if (pages.empty()) return FALSE;
  const std::string pdf = PdfDocument(pages);
  FILE* out = fopen(target.c_str(), "wb");
  if (!out) return FALSE;
  const bool written = fwrite(pdf.data(), 1, pdf.size(), out) == pdf.size();
  return fclose(out) == 0 && written;
}
