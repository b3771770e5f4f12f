/*
 * Reads, writes and deletes entries of one INI file through the Windows profile API. Text and name
 * lists are both fetched by ReadProfile, and SplitNames then cuts a list into its names. No values
 * are cached here, so each call asks the API again.
 */
#include "kit/ini_file.h"

#include <windows.h>

namespace kit {
namespace {

// GetPrivateProfileStringA into a buffer that grows until the answer fits. A list answer (of
// sections or entries) is a sequence of zero-terminated names.
std::string ReadProfile(const char* section, const char* entry, const char* fallback,
                        const std::string& file) {
  std::string buffer(512, '\0');
  while (true) {
    // With 512 bytes, a cut text reports 511 and a cut list 510; both fail n + 2 < 512 and the
    // buffer doubles to 1024, while 509 is accepted. Growth stops at 16 MB, where the answer is
    // returned even if cut.
    const DWORD n = GetPrivateProfileStringA(section, entry, fallback, buffer.data(),
                                             static_cast<DWORD>(buffer.size()), file.c_str());
    // A full buffer reports size - 1 (a text) or size - 2 (a list): the answer may be cut.
    if (n + 2 < buffer.size() || buffer.size() >= (1u << 24)) {
      buffer.resize(n);
      return buffer;
    }
    buffer.assign(buffer.size() * 2, '\0');
  }
}

// "A\0B\0" gives A and B. Empty names are dropped, and a last name without its zero runs to the
// end of the list.
std::vector<std::string> SplitNames(const std::string& list) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start < list.size()) {
    const size_t end = list.find('\0', start);
    const size_t stop = end == std::string::npos ? list.size() : end;
    if (stop > start) names.push_back(list.substr(start, stop - start));
    start = stop + 1;
  }
  return names;
}

}  // namespace

std::string TIni::Get(const std::string& cSection, const std::string& cEntry,
                      const std::string& cDefault) const {
  return ReadProfile(cSection.c_str(), cEntry.c_str(), cDefault.c_str(), cIniFile_);
}

int TIni::GetNumber(const std::string& cSection, const std::string& cEntry, int nDefault) const {
  return static_cast<int>(
      GetPrivateProfileIntA(cSection.c_str(), cEntry.c_str(), nDefault, cIniFile_.c_str()));
}

bool TIni::Set(const std::string& cSection, const std::string& cEntry,
               const std::string& cValue) const {
  return WritePrivateProfileStringA(cSection.c_str(), cEntry.c_str(), cValue.c_str(),
                                    cIniFile_.c_str()) != FALSE;
}

bool TIni::Set(const std::string& cSection, const std::string& cEntry, int nValue) const {
  return Set(cSection, cEntry, std::to_string(nValue));
}

// A null value removes the entry, whereas Set with an empty text keeps the entry with nothing
// after the equals sign.
bool TIni::DelEntry(const std::string& cSection, const std::string& cEntry) const {
  return WritePrivateProfileStringA(cSection.c_str(), cEntry.c_str(), nullptr, cIniFile_.c_str()) !=
         FALSE;
}

// A null entry name removes the section together with all its entries.
bool TIni::DelSection(const std::string& cSection) const {
  return WritePrivateProfileStringA(cSection.c_str(), nullptr, nullptr, cIniFile_.c_str()) != FALSE;
}

// A null section name makes the API list the sections; in Entries a null entry name lists the
// entries of one section.
std::vector<std::string> TIni::Sections() const {
  return SplitNames(ReadProfile(nullptr, nullptr, "", cIniFile_));
}

std::vector<std::string> TIni::Entries(const std::string& cSection) const {
  return SplitNames(ReadProfile(cSection.c_str(), nullptr, "", cIniFile_));
}

}  // namespace kit
