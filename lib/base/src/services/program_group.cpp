// The program-group folder and the hosting flag.
#include "base/program_group.h"

#include <windows.h>

#include "kit/ini_file.h"
#include "kit/message_loop.h"
#include "kit/processes.h"
#include "xbase/clock.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/file_path.h"

namespace base {
namespace {

constexpr const char* kRetriever = "QZPGPathRetriever.exe";
constexpr const char* kAnswer = "qzpgpath.dat";
constexpr double kWaitSeconds = 30;

// Caches the hosting answer as -1, 0 or 1. It returns a reference to one static, so ISINTHECLOUD
// and ForgetHosting write the same variable.
int& Hosting() {
  static int hosting = -1;  // not yet known
  return hosting;
}

// The folder part of the answer's first line, upper case, with a trailing backslash.
std::string FolderOfAnswer(const std::string& contents) {
  // Without a line break find_first_of gives npos, and substr then takes the whole text.
  std::string line = contents.substr(0, contents.find_first_of("\r\n"));
  line = xb::Upper(xb::AllTrim(line));
  const size_t slash = line.find_last_of('\\');
  // Cutting after the last backslash drops the file name: "c:\apps\tool.exe" becomes "C:\APPS\". A
  // line with no backslash is taken whole as the folder.
  return xb::WithTrailingSeparator(slash == std::string::npos ? line : line.substr(0, slash + 1));
}

}  // namespace

// exe_folder must end with a separator, because file names are appended to it directly. An absent
// program, a timeout and an unreadable answer all give "".
std::string ProgramGroupFolder(const std::string& exe_folder, double wait_seconds) {
  const std::string program = exe_folder + kRetriever;
  if (!xb::FileExists(program)) return "";
  // The clock starts before the program runs, so the run itself uses up part of the wait; 30
  // seconds become a limit of 30000 ticks.
  const uint32_t start = xb::TickCount();
  kit::WAITRUN("\"" + program + "\"", SW_HIDE);
  const std::string answer = exe_folder + kAnswer;
  const auto limit = static_cast<uint32_t>(wait_seconds * 1000);
  while (!xb::FileExists(answer) && xb::TicksBetween(start, xb::TickCount()) < limit) {
    kit::SYSREFRESH();
    Sleep(10);
  }
  std::string contents;
  if (!xb::FileExists(answer) || !xb::ReadWholeFile(answer, &contents)) return "";
  return FolderOfAnswer(contents);
}

std::string CQZPGPATH() { return ProgramGroupFolder(kit::RunningProgramFolder(), kWaitSeconds); }

bool HostedBy(const std::string& program_group_folder) {
  // Without this test an empty folder would make the path relative and read a config from the
  // current folder.
  if (program_group_folder.empty()) return false;
  const std::string config = program_group_folder + "qzpg.config";
  return xb::FileExists(config) && kit::TIni(config).Get("Configuration", "Tessaloon", "0") == "1";
}

bool ISINTHECLOUD() {
  // Finding the folder may take the whole wait, so the result is kept. A failed search is kept
  // too, as 0, until ForgetHosting resets it.
  if (Hosting() < 0) Hosting() = HostedBy(CQZPGPATH()) ? 1 : 0;
  return Hosting() == 1;
}

void ForgetHosting() { Hosting() = -1; }

void RegisterProgramGroupFunctions(xb::FunctionRegistry& registry) {
  registry.Add("CQZPGPATH", &CQZPGPATH);
  registry.Add("ISINTHECLOUD", &ISINTHECLOUD);
  registry.Register("GETFILESBQ", [](std::span<const xb::Value>) { return xb::Value(""); });
  registry.Register("SABIASQUE", [](std::span<const xb::Value>) { return xb::Value(""); });
}

}  // namespace base
