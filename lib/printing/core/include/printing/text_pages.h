// The text-file printer's pages: a report laid out in character cells (every size is 1 per
// character), each finished page written to the file as its rows, each followed by CR LF, empty
// rows included. Rows are 0-based for Say, as the report engines count them.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace printing {

class TextPages {
 public:
  static constexpr int kDefaultHeight = 64;
  static constexpr int kDefaultWidth = 80;

  // Creates (or truncates) cFile; Ok() is false when it cannot be created. Remembers the
  // current folder.
  explicit TextPages(const std::string& cFile);
  ~TextPages();
  TextPages(const TextPages&) = delete;
  TextPages& operator=(const TextPages&) = delete;

  bool Ok() const { return file_ != nullptr; }

  // Empties every row and counts the page.
  void StartPage();
  // Writes the current page (nothing without a file).
  void EndPage();
  // Closes the file and makes the remembered folder current again.
  void End();

  // Row nRow + 1 of the page becomes its first nCol - 1 characters (padded with blanks), cText
  // padded or cut to nWidth (unset: its length) characters, then what the row held after
  // character nCol + nWidth - 1. Column 0 writes as column 1. Rows outside the page are ignored.
  void Say(int nRow, int nCol, const std::string& cText, int nWidth = -1);

  // n rows per page, then a new empty page.
  void SetHeight(int nRows);
  // The row width, then SetHeight.
  void SetSize(int nColumns, int nRows);
  // Widens the rows (the report engines make room for a report wider than 80 characters).
  void SetWidth(int nColumns) { nWidth = nColumns; }

  const std::vector<std::string>& Rows() const { return aRows; }

  std::string cDocument;
  std::string cPrnComp;  // written before a page with over-wide rows when lPrint
  int nHeight = kDefaultHeight;
  int nWidth = kDefaultWidth;
  bool lPrint = false;  // the file goes to a printer: control text and form feed
  int nPage = 0;
  std::string cCurDir;

 private:
  std::vector<std::string> aRows;
  std::FILE* file_ = nullptr;
};

}  // namespace printing
