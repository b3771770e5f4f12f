// The desktop program's double beside the test program (Tressel.exe): the script it reads at
// its start and the record it keeps of its command line and the messages it gets.
#pragma once

#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "desktop/dashboard_command.h"
#include "kit/processes.h"
#include "kit/testing/pump.h"

namespace desktop_tests {

// The double beside this program: its script and its record.
class DesktopDouble {
 public:
  DesktopDouble() {
    DeleteFileA(Record().c_str());
    DeleteFileA(Answer().c_str());
  }
  ~DesktopDouble() {
    DeleteFileA(Answer().c_str());
    DeleteFileA(Record().c_str());
  }
  void Script(const std::string& text) {
    std::ofstream out(Answer(), std::ios::binary);
    out << text;
  }
  // The record's lines once `count` of them are there (or after two seconds).
  std::vector<std::string> Lines(size_t count = 1) {
    return LinesWhen(
        [count](const std::vector<std::string>& lines) { return lines.size() >= count; });
  }
  // The record's lines once the program has ended (or after two seconds).
  std::vector<std::string> LinesAtQuit() {
    return LinesWhen([](const std::vector<std::string>& lines) {
      return !lines.empty() && lines.back() == "quit";
    });
  }
  static std::string Folder() { return kit::RunningProgramFolder(); }
  static std::string Program() { return desktop::DashboardProgram(Folder()); }

 private:
  static std::string Record() { return Folder() + "Tressel.record"; }
  static std::string Answer() { return Folder() + "Tressel.answer"; }
  template <class Done>
  std::vector<std::string> LinesWhen(Done done) {
    std::vector<std::string> lines;
    for (int i = 0; i < 100; ++i) {
      kit::testing::Pump();
      lines = Read();
      if (done(lines)) break;
      Sleep(20);
    }
    return lines;
  }
  static std::vector<std::string> Read() {
    std::ifstream in(Record(), std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
  }
};

}  // namespace desktop_tests
