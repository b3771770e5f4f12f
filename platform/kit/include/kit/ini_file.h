// kit::TIni: a private INI file (GetPrivateProfileStringA and its kin). A file name without a
// folder is looked for in the Windows folder, as Windows does; give ".\name" for the current one.
#pragma once

#include <string>
#include <vector>

namespace kit {

class TIni {
 public:
  explicit TIni(std::string cIniFile) : cIniFile_(std::move(cIniFile)) {}

  const std::string& cIniFile() const { return cIniFile_; }

  // The entry's text, or `cDefault` when the section or the entry is missing.
  std::string Get(const std::string& cSection, const std::string& cEntry,
                  const std::string& cDefault = "") const;
  // The entry read as a whole number, or `nDefault` when it is missing.
  int GetNumber(const std::string& cSection, const std::string& cEntry, int nDefault = 0) const;
  // Writes the entry (creating file and section as needed); true on success.
  bool Set(const std::string& cSection, const std::string& cEntry, const std::string& cValue) const;
  bool Set(const std::string& cSection, const std::string& cEntry, int nValue) const;
  // Removes one entry, or clears a whole section with its entries; true on success.
  bool DelEntry(const std::string& cSection, const std::string& cEntry) const;
  bool DelSection(const std::string& cSection) const;
  // The names of the sections, and of the entries of one section, in file order.
  std::vector<std::string> Sections() const;
  std::vector<std::string> Entries(const std::string& cSection) const;

 private:
  std::string cIniFile_;
};

}  // namespace kit
