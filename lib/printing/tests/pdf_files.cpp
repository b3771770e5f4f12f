#include "pdf_files.h"

#include <cstdlib>

#include "kit/processes.h"
#include "xbase/file_services.h"

namespace printing_tests {
namespace {

constexpr const char* kWriterDoubles[] = {"QelbPdf", "Maltrune"};

std::string BesideTests(const std::string& name) { return kit::RunningProgramFolder() + name; }

void ClearWriterDoubles() {
  for (const char* name : kWriterDoubles) {
    (void)xb::EraseFile(BesideTests(std::string(name) + ".record"));
    (void)xb::EraseFile(BesideTests(std::string(name) + ".answer"));
  }
}

// Runs a shell command on the Linux side and waits for it.
bool RunOnLinuxSide(const std::string& shell_command) {
  std::string command = "start.exe /wait /unix /bin/sh -c \"" + shell_command + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      nullptr, &startup, &process)) {
    return false;
  }
  WaitForSingleObject(process.hProcess, 30000);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return true;
}

// The file's contents once the Linux side wrote `done_mark` into it (it may finish a moment
// after start returns).
std::string WaitedContents(const std::string& file, const std::string& done_mark) {
  for (int tries = 0; tries < 100; ++tries) {
    std::string text;
    if (xb::ReadWholeFile(file, &text) && text.find(done_mark) != std::string::npos) return text;
    Sleep(100);
  }
  return {};
}

}  // namespace

OutsideWritersTest::OutsideWritersTest() {
  ClearWriterDoubles();
  GetEnvironmentVariableA("TEMP", previous_temp_, sizeof previous_temp_);
  SetEnvironmentVariableA("TEMP", (scratch_.path() + "\\").c_str());
}

OutsideWritersTest::~OutsideWritersTest() {
  ClearWriterDoubles();
  SetEnvironmentVariableA("TEMP", previous_temp_);
}

void OutsideWritersTest::AnswerDouble(const std::string& name, const std::string& text) {
  ASSERT_TRUE(xb::WriteWholeFile(BesideTests(name + ".answer"), text));
}

std::string OutsideWritersTest::DoubleRecord(const std::string& name) {
  std::string text;
  if (!xb::ReadWholeFile(BesideTests(name + ".record"), &text)) return "";
  return text;
}

PdfContents ReadPdf(const std::string& cPdfFile) {
  // Read from a copy under a plain name: the Linux side's command line takes no accents.
  char folder[MAX_PATH] = {};
  GetTempPathA(sizeof folder, folder);
  const std::string copy = std::string(folder) + "printing_read.pdf";
  if (!CopyFileA(cPdfFile.c_str(), copy.c_str(), FALSE)) return {};
  const std::string pdf = support::UnixPathOf(copy);
  const std::string out_file = copy + ".txt";
  const std::string out = support::UnixPathOf(out_file);
  PdfContents contents;
  if (pdf.empty() || out.empty()) return contents;
  (void)xb::EraseFile(out_file);
  // The page count line, then the text; the end mark shows both were written.
  RunOnLinuxSide("(pdfinfo '" + pdf + "' | grep '^Pages:'; pdftotext -enc Latin1 '" + pdf +
                 "' -; echo '#end#') > '" + out + "' 2>/dev/null");
  std::string text = WaitedContents(out_file, "#end#");
  (void)xb::EraseFile(out_file);
  (void)xb::EraseFile(copy);
  if (!text.starts_with("Pages:")) return contents;
  const size_t line_end = text.find('\n');
  contents.pages = std::atoi(text.substr(6, line_end - 6).c_str());
  contents.text = text.substr(line_end + 1, text.rfind("#end#") - line_end - 1);
  return contents;
}

}  // namespace printing_tests
