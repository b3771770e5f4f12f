// Installing and removing the test printers through the spooler's own calls.
#include "support/test_printers.h"

#include <windows.h>
#include <winspool.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace support {
namespace {

// Installs two PostScript printers under wine for the life of a TestPrinters object and reads back
// what they printed. One table ties each printer name to its driver, PPD and port file, and both
// the installation and the lookups go through it. Install clears old entries, then per printer
// copies the PPD, adds the driver and adds the printer, and last sets the default. Jobs land in
// folder_, where LastJob reads them raw and LastJobText has Linux tools turn them into text.
struct TestPrinterModel {
  const char* printer;
  const char* driver;  // one driver name per PPD
  const char* ppd;     // file name beside this fixture
  const char* port;    // file name in the test's folder
};

constexpr TestPrinterModel kTestPrinterModels[] = {
    {kTestPrinterA4, "Wendric Test A4 PS", "wendric-a4.ppd", "a4.ps"},
    {kTestPrinterLexmark, "Wendric Test Lexmark PS", "wendric-lexmark.ppd", "lexmark.ps"},
};

// The name must match exactly, case included; any other gives null, which PortFile turns into an
// empty path. The pointer refers to the constant table and stays valid.
const TestPrinterModel* TestPrinterModelOf(const std::string& cPrinter) {
  for (const TestPrinterModel& model : kTestPrinterModels) {
    if (cPrinter == model.printer) return &model;
  }
  return nullptr;
}

// The Windows path of a file kept beside this fixture (the source tree, seen through drive Z:).
std::string TestPrinterPpdPath(const char* cFile) {
  std::string path = std::string("Z:") + TEST_PRINTERS_PPD_FOLDER + "/" + cFile;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

bool DeleteTestPrinter(const char* cPrinter) {
  // Deleting needs a handle opened with full access; the default access is not enough. An absent
  // printer fails at the open and answers false, which Install ignores.
  PRINTER_DEFAULTSA defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE hPrinter = nullptr;
  if (!OpenPrinterA(const_cast<char*>(cPrinter), &hPrinter, &defaults)) return false;
  const bool deleted = DeletePrinter(hPrinter) != FALSE;
  ClosePrinter(hPrinter);
  return deleted;
}

// Wine's spooler records only the data file's name, in the version-3 driver folder, and does not
// copy it there: the fixture does.
bool CopyTestPrinterPpd(const TestPrinterModel& model) {
  char folder[MAX_PATH];
  DWORD needed = 0;
  if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder),
                                  sizeof folder, &needed)) {
    return false;
  }
  const std::string version_folder = std::string(folder) + "\\3";
  // The result is ignored because the folder may already exist; if it could not be made, the copy
  // below fails and reports it.
  CreateDirectoryA(version_folder.c_str(), nullptr);
  const std::string target = version_folder + "\\" + model.ppd;
  return CopyFileA(TestPrinterPpdPath(model.ppd).c_str(), target.c_str(), FALSE) != FALSE;
}

bool AddTestPrinter(const TestPrinterModel& model, const std::string& cPortFile) {
  if (!CopyTestPrinterPpd(model)) return false;
  // The spooler structures take non-const char pointers, so the path lives in a local string that
  // must outlast the AddPrinterDriverExA call. The same holds for port below.
  std::string ppd = TestPrinterPpdPath(model.ppd);
  DRIVER_INFO_3A driver{};
  driver.cVersion = 3;
  driver.pName = const_cast<char*>(model.driver);
  driver.pDriverPath = const_cast<char*>("wineps.drv");
  driver.pConfigFile = const_cast<char*>("wineps.drv");
  driver.pDataFile = ppd.data();
  driver.pDefaultDataType = const_cast<char*>("RAW");
  // Copied into the spooler's driver folder, where wine's PostScript driver reads the PPD.
  if (!AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_ALL_FILES) &&
      GetLastError() != ERROR_PRINTER_DRIVER_ALREADY_INSTALLED) {
    return false;
  }
  std::string port = cPortFile;
  PRINTER_INFO_2A info{};
  info.pPrinterName = const_cast<char*>(model.printer);
  info.pPortName = port.data();
  info.pDriverName = const_cast<char*>(model.driver);
  info.pPrintProcessor = const_cast<char*>("WinPrint");
  info.pDatatype = const_cast<char*>("RAW");
  info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  HANDLE hPrinter = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info));
  if (!hPrinter) return false;
  // Closing only releases the handle; the printer stays installed.
  ClosePrinter(hPrinter);
  return true;
}

}  // namespace

std::string UnixPathOf(const std::string& cWindowsPath) {
  using UnixNameFn = char*(CDECL*)(LPCWSTR);
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  auto unix_name = reinterpret_cast<UnixNameFn>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "wine_get_unix_file_name")));
  // Only wine's kernel32 exports this function, so on a real Windows every path comes back empty
  // and Install leaves ready_ false.
  if (!unix_name) return {};
  // A length of -1 makes the count include the terminating null, so the buffer has room for it.
  const int length = MultiByteToWideChar(CP_ACP, 0, cWindowsPath.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, cWindowsPath.c_str(), -1, wide.data(), length);
  char* name = unix_name(wide.c_str());
  if (!name) return {};
  std::string result(name);
  // Wine allocates the name on the process heap and leaves freeing it to the caller, hence the
  // copy into result first.
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

// The answer of Install is dropped here, so a test must ask Ready() before it prints.
TestPrinters::TestPrinters(const std::string& cFolder) : folder_(cFolder) { Install(); }

bool TestPrinters::Install() {
  for (const TestPrinterModel& model : kTestPrinterModels) {
    // The printer goes before its driver, since the spooler refuses to delete a driver still in
    // use. Both results are ignored: on a first run there is nothing to delete.
    DeleteTestPrinter(model.printer);
    DeletePrinterDriverA(nullptr, nullptr, const_cast<char*>(model.driver));
  }
  ready_ = true;
  for (const TestPrinterModel& model : kTestPrinterModels) {
    const std::string port = UnixPathOf(folder_ + "\\" + model.port);
    // After one failure the short circuit skips the remaining printers, and the default is not set
    // either.
    ready_ = ready_ && !port.empty() && AddTestPrinter(model, port);
  }
  ready_ = ready_ && SetDefaultPrinterA(kTestPrinterA4) != FALSE;
  return ready_;
}

// Only the printers are removed; drivers, copied PPDs and port files stay, and the next Install
// tries to delete the drivers.
TestPrinters::~TestPrinters() {
  for (const TestPrinterModel& model : kTestPrinterModels) DeleteTestPrinter(model.printer);
}

std::string TestPrinters::PortFile(const std::string& cPrinter) const {
  const TestPrinterModel* model = TestPrinterModelOf(cPrinter);
  return model ? folder_ + "\\" + model->port : std::string{};
}

// A missing file or unknown printer leaves the stream unopened, and reading it yields an empty
// string. Binary mode keeps the line ends as written.
std::string TestPrinters::LastJob(const std::string& cPrinter) const {
  std::ifstream file(PortFile(cPrinter), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string TestPrinters::LastJobText(const std::string& cPrinter) const {
  const std::string ps = UnixPathOf(PortFile(cPrinter));
  const std::string text_file = PortFile(cPrinter) + ".txt";
  const std::string text_unix = UnixPathOf(text_file);
  if (ps.empty() || text_unix.empty()) return {};
  // Text from an earlier call must go first, or the polling below would accept it as the new
  // result.
  DeleteFileA(text_file.c_str());
  const std::string pdf = ps + ".pdf";
  std::string command = "start.exe /wait /unix /bin/sh -c \"ps2pdf '" + ps + "' '" + pdf +
                        "' && pdftotext -enc Latin1 '" + pdf + "' '" + text_unix + "'\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      nullptr, &startup, &process)) {
    return {};
  }
  WaitForSingleObject(process.hProcess, 30000);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  // The Linux side may finish a moment after start returns.
  for (int tries = 0; tries < 100; ++tries) {
    std::ifstream file(text_file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!text.empty() && text.find('\f') != std::string::npos) return text;
    Sleep(100);
  }
  return {};
}

void TestPrinters::ClearJob(const std::string& cPrinter) const {
  DeleteFileA(PortFile(cPrinter).c_str());
}

std::vector<std::string> InstalledPrinters() {
  DWORD needed = 0, count = 0;
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  // The first call, without a buffer, only learns the size needed; zero means no printers. The
  // names point into the buffer, so they are copied out before it is released.
  EnumPrintersA(flags, nullptr, 4, nullptr, 0, &needed, &count);
  std::vector<std::string> names;
  if (needed == 0) return names;
  std::vector<BYTE> buffer(needed);
  if (!EnumPrintersA(flags, nullptr, 4, buffer.data(), needed, &needed, &count)) return names;
  const auto* info = reinterpret_cast<const PRINTER_INFO_4A*>(buffer.data());
  for (DWORD i = 0; i < count; ++i) names.emplace_back(info[i].pPrinterName);
  return names;
}

// Single deletions may fail unnoticed; the second enumeration decides the answer. A live
// TestPrinters keeps its old Ready() value until Install runs again.
bool RemoveAllPrinters() {
  for (const std::string& name : InstalledPrinters()) DeleteTestPrinter(name.c_str());
  return InstalledPrinters().empty();
}

std::string SystemDefaultPrinter() {
  char name[512];
  DWORD size = sizeof name;
  if (!GetDefaultPrinterA(name, &size)) return {};
  return name;
}

}  // namespace support
