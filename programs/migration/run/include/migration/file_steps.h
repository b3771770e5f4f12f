// The run's single-file steps: each runs the progress pump. A copy that fails is a skipped step.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace migration {

// COPIAFICH: copies one file (over an existing target); true on success. A failure is reported
// and recorded as a skipped step.
bool COPIAFICH(const std::string& from, const std::string& to);
// Copies a table with its memo file, without its index, as one set (RunServices::CopyTable);
// true on success. A failure is reported and recorded as a skipped step.
bool CopyTableSet(const std::string& from, const std::string& to);
// BORRAFICH: erases one file; always true.
bool BORRAFICH(const std::string& file);

// The names of the files (not folders) that match the pattern ("C:\X\*.dbf"), sorted; none
// when the folder is missing.
std::vector<std::string> FileNames(const std::string& pattern);
// The names of the files of `folder` (ending in its separator) by their capitals, each as the
// folder holds it. For a folder asked for many names: a name looked up in another case than the
// folder holds makes the system read the whole folder, at every look-up.
std::map<std::string, std::string> FileNamesByCapitals(const std::string& folder);

}  // namespace migration
