// Stands for the maker's QZPGPathRetriever.exe: copies the line of "qzpgpath.src" beside it into
// "qzpgpath.dat" beside it, as the real program writes the program-group folder there. Without
// "qzpgpath.src" it writes nothing, as a program that never answers.
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string OwnFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const std::string folder = OwnFolder();
  std::ifstream source(folder + "qzpgpath.src", std::ios::binary);
  if (!source) return 1;
  std::ostringstream line;
  line << source.rdbuf();
  std::ofstream answer(folder + "qzpgpath.dat", std::ios::binary);
  answer << line.str();
  return answer ? 0 : 2;
}
