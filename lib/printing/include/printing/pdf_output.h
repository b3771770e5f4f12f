// PDF files from recorded pages through the maker's PDF writer QelbPdf.dll (entry EmfToPdf,
// standard call, two texts, a logical answer), loaded and freed for each conversion.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace printing {

// The writer's answer for the page files (joined with ";") and the PDF file to write; unset when
// the DLL cannot be loaded (the user was told "Error code: n loading QelbPdf.dll") or has no
// such entry.
std::optional<bool> EMFTOPDF(const std::string& cEmfFiles, const std::string& cPdfFile);

// EMFTOPDF, and a stop box naming the file when the writer answers that it did not write it.
// True when the writer answered true.
bool WritePdfOrSay(const std::string& cEmfFiles, const std::string& cPdfFile);

// The page files joined with ";" (none after the last).
std::string JoinPageFiles(const std::vector<std::string>& aMeta);

}  // namespace printing
