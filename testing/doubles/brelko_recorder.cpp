// Stands for Brelko.exe when the product launches the update: writes the command line it was
// started with into "Brelko.record" beside itself.
#include <windows.h>

#include <fstream>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  folder = folder.substr(0, folder.find_last_of('\\') + 1);
  std::ofstream record(folder + "Brelko.record", std::ios::binary);
  record << GetCommandLineA();
  return record ? 0 : 2;
}
