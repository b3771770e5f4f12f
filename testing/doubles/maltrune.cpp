// Stands for the maker's mail component Maltrune.dll: SendMail records its nine values and
// answers the number in "Maltrune.answer" beside it (0 when there is none).
#include <cstdlib>
#include <string>

#include "double_files.h"

namespace {
HMODULE self = nullptr;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) self = instance;
  return TRUE;
}

extern "C" __declspec(dllexport) int __stdcall SendMail(const char* configuration, int confirm,
                                                        int show, const char* to,
                                                        const char* copies, const char* blind,
                                                        const char* subject, const char* body,
                                                        const char* files) {
  doubles::Record(self, "Maltrune",
                  std::string(configuration) + "|" + std::to_string(confirm) + "|" +
                      std::to_string(show) + "|" + to + "|" + copies + "|" + blind + "|" + subject +
                      "|" + body + "|" + files);
  std::string answer;
  return doubles::ReadAnswer(self, "Maltrune", &answer) ? std::atoi(answer.c_str()) : 0;
}
