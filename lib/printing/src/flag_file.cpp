// The print flag file.
#include "printing/flag_file.h"

#include <windows.h>

namespace printing {
namespace {

// Counts the whole relative path: 7 characters stand before the user text and 4 after it, so a
// user text of up to 4 characters fits.
constexpr size_t kFlagFileMaxPath = 15;

std::string& FlagFileUser() {
  static std::string user;
  return user;
}

}  // namespace

void SETUSER(const std::string& cUser) { FlagFileUser() = cUser; }

// An empty result means the path is too long; the callers then treat the flag file as absent and
// touch nothing.
std::string FlagFilePath() {
  std::string path = ".\\~Flag" + FlagFileUser() + ".flg";
  return path.size() <= kFlagFileMaxPath ? path : std::string{};
}

bool FLAGFILE() {
  const std::string path = FlagFilePath();
  if (path.empty()) return false;
  HANDLE file =
      CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

void QZFLAGC() {
  const std::string path = FlagFilePath();
  if (!path.empty()) DeleteFileA(path.c_str());
}

// The file's existence is the flag, so the handle is closed at once. The destructor builds the
// path anew, so the user must stay the same while a scope lives.
FlagFileScope::FlagFileScope() {
  const std::string path = FlagFilePath();
  if (path.empty()) return;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

FlagFileScope::~FlagFileScope() { QZFLAGC(); }

}  // namespace printing
