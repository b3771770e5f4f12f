// Stands for the maker's dialog component Dialvern.dll: each entry records its values and writes
// the text of "Dialvern.answer" beside it into the 500-byte answer buffer ("" when none).
#include <cstring>
#include <string>

#include "double_files.h"

namespace {

// Records each dialog request and replies with a scripted text instead of showing a window.
// DllMain stores the module handle first, and the exported entries then use it to find the record
// and answer files beside the DLL.
HMODULE self = nullptr;

void Answer(char* buffer) {
  // Stays empty when there is no answer file, so the caller gets "".
  std::string answer;
  doubles::ReadAnswer(self, "Dialvern", &answer);
  // Copies at most 499 characters and zero-fills the rest; longer answers are cut, and the last
  // byte is left for the terminator.
  std::strncpy(buffer, answer.c_str(), 499);
  buffer[499] = '\0';
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  // With a null handle the file name lookup would return the host program's path, not this DLL's.
  if (reason == DLL_PROCESS_ATTACH) self = instance;
  return TRUE;
}

extern "C" __declspec(dllexport) void __stdcall QZOpenFileName(const char* title,
                                                               const char* folder, const char* name,
                                                               const char* filter, int index,
                                                               char* answer) {
  doubles::Record(self, "Dialvern",
                  std::string("open|") + title + "|" + folder + "|" + name + "|" + filter + "|" +
                      std::to_string(index));
  Answer(answer);
}

extern "C" __declspec(dllexport) void __stdcall QZSaveFileName(const char* title,
                                                               const char* folder, const char* name,
                                                               const char* filter, int index,
                                                               char* answer) {
  // Differs from the open entry only in the leading word "save".
  doubles::Record(self, "Dialvern",
                  std::string("save|") + title + "|" + folder + "|" + name + "|" + filter + "|" +
                      std::to_string(index));
  Answer(answer);
}

extern "C" __declspec(dllexport) void __stdcall OpenAFolder(const char* title, const char* folder,
                                                            char* answer) {
  doubles::Record(self, "Dialvern", std::string("folder|") + title + "|" + folder);
  Answer(answer);
}
