// Stands for the maker's customer-identity DLL Tresvik.dll. "Tresvik.answer" beside it holds three
// lines: the customer id, the password and the dialog's answer (1 or 0). GetCustomerId and
// GetCustomerPassword copy their line into the caller's buffer (12 and 6 bytes), ending it with a
// zero byte only when there is room, as a careless DLL may; every call is recorded.
#include <cstring>
#include <sstream>
#include <string>

#include "double_files.h"

namespace {

HMODULE self = nullptr;

std::string TresvikLine(int index) {
  std::string answer;
  if (!doubles::ReadAnswer(self, "Tresvik", &answer)) return {};
  std::istringstream lines(answer);
  std::string line;
  for (int i = 0; i <= index && std::getline(lines, line); ++i) {
    if (i == index) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
  }
  return {};
}

void CopyIntoBuffer(char* buffer, size_t size, const std::string& text) {
  const size_t length = text.size() < size ? text.size() : size;
  std::memcpy(buffer, text.data(), length);
  if (length < size) buffer[length] = '\0';
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) self = instance;
  return TRUE;
}

extern "C" __declspec(dllexport) BOOL __stdcall ShowDataDialog() {
  doubles::Record(self, "Tresvik", "ShowDataDialog");
  return TresvikLine(2) == "1" ? TRUE : FALSE;
}

extern "C" __declspec(dllexport) void __stdcall GetCustomerId(char* buffer) {
  doubles::Record(self, "Tresvik", "GetCustomerId");
  CopyIntoBuffer(buffer, 12, TresvikLine(0));
}

extern "C" __declspec(dllexport) void __stdcall GetCustomerPassword(char* buffer) {
  doubles::Record(self, "Tresvik", "GetCustomerPassword");
  CopyIntoBuffer(buffer, 6, TresvikLine(1));
}
