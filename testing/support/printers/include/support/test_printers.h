// Test printers under wine: PostScript printers of wine's own driver (wineps.drv) over PPD files
// kept beside this fixture, each writing its jobs into a port file in a folder the test names (a
// Linux path; rewritten per job, complete when EndDoc returns). No print server, never the
// "FILE:" port (it prompts). Tests that print or read the default printer share the ctest
// resource lock "printers".
#pragma once

#include <string>
#include <vector>

namespace support {

// The printers the fixture installs.
inline constexpr char kTestPrinterA4[] = "Wendric Test A4";
inline constexpr char kTestPrinterLexmark[] = "Wendric Test Lexmark Optra";

// Installs the two test printers (the A4 one as the system default) with their port files in
// `cFolder` (a Windows path wine maps to Linux); removes every printer of the fixture on
// destruction. Printers left by an earlier run under the same names are replaced first.
class TestPrinters {
 public:
  explicit TestPrinters(const std::string& cFolder);
  ~TestPrinters();
  TestPrinters(const TestPrinters&) = delete;
  TestPrinters& operator=(const TestPrinters&) = delete;

  // Installs the printers again (after RemoveAllPrinters); answers Ready().
  bool Install();
  // Whether both printers were installed and the default set.
  bool Ready() const { return ready_; }
  // The Windows path of the printer's port file (the last job's PostScript).
  std::string PortFile(const std::string& cPrinter) const;
  // The last job's PostScript of the printer ("" when none was written).
  std::string LastJob(const std::string& cPrinter) const;
  // The text of the last job's pages (ps2pdf, then pdftotext in Latin-1, run on the Linux side
  // through wine's start /unix); "" when it cannot be made.
  std::string LastJobText(const std::string& cPrinter) const;
  // Erases the printer's port file (before a job, so that a stale one is never read).
  void ClearJob(const std::string& cPrinter) const;

 private:
  std::string folder_;
  bool ready_ = false;
};

// Removes every printer of the machine (the no-printer case); true when none is left.
bool RemoveAllPrinters();
// The printers the system enumerates (local and connections).
std::vector<std::string> InstalledPrinters();
// The system's default printer ("" when none).
std::string SystemDefaultPrinter();

// The Linux path wine maps a Windows path to ("" when it cannot).
std::string UnixPathOf(const std::string& cWindowsPath);

}  // namespace support
