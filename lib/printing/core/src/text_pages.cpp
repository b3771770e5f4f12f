/*
 * Builds a text page in memory as rows and writes it to a file. Say edits the rows, EndPage writes
 * them and leaves them in place, and StartPage blanks them and counts the page. The constructor
 * already makes blank rows, so Say works before the first StartPage. End closes the file and may
 * run twice, as it does when the destructor follows it.
 */
#include "printing/text_pages.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace printing {

TextPages::TextPages(const std::string& cFile) {
  std::error_code error;
  cCurDir = std::filesystem::current_path(error).string();
  file_ = std::fopen(cFile.c_str(), "wb");
  aRows.assign(static_cast<size_t>(nHeight), std::string());
}

TextPages::~TextPages() { End(); }

void TextPages::StartPage() {
  aRows.assign(static_cast<size_t>(std::max(nHeight, 0)), std::string());
  ++nPage;
}

void TextPages::EndPage() {
  if (!file_) return;
  std::string page;
  if (lPrint) {
    const bool wide = std::any_of(aRows.begin(), aRows.end(), [this](const std::string& row) {
      return static_cast<int>(row.size()) > nWidth;
    });
    if (wide) page += cPrnComp;
  }
  for (const std::string& row : aRows) {
    page += row;
    page += "\r\n";
  }
  if (lPrint) page += '\f';
  std::fwrite(page.data(), 1, page.size(), file_);
}

void TextPages::End() {
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
  // Empty if the folder could not be read at construction; there is then nothing to restore.
  if (!cCurDir.empty()) {
    std::error_code error;
    std::filesystem::current_path(cCurDir, error);
  }
}

void TextPages::Say(int nRow, int nCol, const std::string& cText, int nWidth) {
  if (nRow < 0 || nRow >= static_cast<int>(aRows.size())) return;
  const size_t width = nWidth < 0 ? cText.size() : static_cast<size_t>(nWidth);
  const size_t start = static_cast<size_t>(std::max(nCol, 1) - 1);
  std::string& row = aRows[static_cast<size_t>(nRow)];
  // Taken before the resize cuts it off: "AB" at column 3 of "0123456789" leaves "01", then "AB",
  // then "456789".
  std::string tail = row.size() > start + width ? row.substr(start + width) : std::string();
  std::string text = cText.substr(0, width);
  text.resize(width, ' ');
  row.resize(start, ' ');
  row += text;
  row += tail;
}

void TextPages::SetHeight(int nRows) {
  nHeight = std::max(nRows, 0);
  aRows.assign(static_cast<size_t>(nHeight), std::string());
}

void TextPages::SetSize(int nColumns, int nRows) {
  nWidth = nColumns;
  SetHeight(nRows);
}

}  // namespace printing
