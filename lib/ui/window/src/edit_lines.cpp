/*
 * Splits a memo's text into lines and a number of lines into printed pages.
 */
#include "window/edit_lines.h"

namespace window {

std::vector<std::string> MemoLines(std::string_view cText) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < cText.size()) {
    const size_t end = cText.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(cText.substr(start));
      break;
    }
    lines.emplace_back(cText.substr(start, end - start));
    start = end + 1;
    // A CR and LF pair counts as one break. A break at the very end adds no empty line.
    if (cText[end] == '\r' && start < cText.size() && cText[start] == '\n') ++start;
  }
  return lines;
}

std::vector<size_t> PrintPages(size_t nLines, size_t nPerPage) {
  std::vector<size_t> pages;
  if (nPerPage == 0) nPerPage = 1;
  // Runs at least once, so no lines still give one page of 0; 130 lines at 60 give 60, 60 and 10.
  do {
    const size_t n = nLines < nPerPage ? nLines : nPerPage;
    pages.push_back(n);
    nLines -= n;
  } while (nLines > 0);
  return pages;
}

}  // namespace window
