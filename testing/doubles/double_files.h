// What every double of the maker's components shares: the folder it was loaded from, the
// scripted answer beside it ("<name>.answer"), and the record of what it was asked
// ("<name>.record", one line a call, values separated by '|').
#pragma once

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

namespace doubles {

inline std::string ModuleFolder(HMODULE module) {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
  const std::string file(path, length);
  return file.substr(0, file.find_last_of('\\') + 1);
}

// The scripted answer, or nothing when no answer file is there.
inline bool ReadAnswer(HMODULE module, const char* name, std::string* answer) {
  std::ifstream in(ModuleFolder(module) + name + ".answer", std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  *answer = text.str();
  return true;
}

inline void Record(HMODULE module, const char* name, const std::string& line) {
  std::ofstream out(ModuleFolder(module) + name + ".record", std::ios::binary | std::ios::app);
  out << line << "\n";
}

}  // namespace doubles
