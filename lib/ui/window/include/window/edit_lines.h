// Line arithmetic of a memo's text, without a window: its lines, and how a plain print of them
// falls into pages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace window {

// The lines of the text: CRLF, a lone LF or a lone CR ends a line; a text ending in a line end
// has no empty line after it; "" has none.
std::vector<std::string> MemoLines(std::string_view cText);

// The pages of a print of nLines lines, nPerPage lines a page: the number of lines of each page
// (130 lines at 60 a page: 60, 60, 10). No lines still print one empty page.
std::vector<size_t> PrintPages(size_t nLines, size_t nPerPage = 60);

}  // namespace window
