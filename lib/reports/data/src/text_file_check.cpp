// The check of a report's text file.
#include "reports/text_file_check.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace reports {

// Tests writability by really opening the file; a blank path or a directory is refused.
bool LFICHERO(std::string_view path) {
  const std::string name(path);
  if (name.find_first_not_of(' ') == std::string::npos) return false;
  std::error_code error;
  const std::filesystem::path file(name);
  if (std::filesystem::exists(file, error)) {
    if (std::filesystem::is_directory(file, error)) return false;
    // Append mode leaves existing contents untouched, where "wb" would empty the file.
    std::FILE* kept = std::fopen(name.c_str(), "ab");
    if (kept == nullptr) return false;
    return std::fclose(kept) == 0;
  }
  std::FILE* made = std::fopen(name.c_str(), "wb");
  if (made == nullptr) return false;
  const bool closed = std::fclose(made) == 0;
  // The file was made only for the test, so it is removed again.
  std::filesystem::remove(file, error);
  return closed;
}

}  // namespace reports
