/*
 * Builds the text of the error log and writes it to Error.log. ErrorLogText passes one LogText
 * through the section writers in a fixed order, and each appends its heading and lines to it. The
 * error and the call lines come from the caller, while the system, table and memory figures are
 * read at the moment of writing. The log therefore shows the state after the failure, and has to
 * be made before tables are closed or the process ends.
 */
#include "base/error_log.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>

#include "base/error_policy.h"
#include "base/process_state.h"
#include "kit/processes.h"
#include "xbase/cdx_orders.h"
#include "xbase/clock.h"
#include "xbase/conversions.h"
#include "xbase/date_functions.h"
#include "xbase/file_services.h"
#include "xbase/rdd.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace base {
namespace {

class LogText {
 public:
  void Line(const std::string& text = "") { text_ += text + "\r\n"; }
  // A heading with its underline; every section after the first starts after an empty line.
  void Heading(const std::string& heading, const std::string& underline = "") {
    // The empty line depends on text already being there, so the log never starts with a blank
    // one.
    if (!text_.empty()) Line();
    Line(heading);
    Line(underline.empty() ? std::string(heading.size(), '=') : underline);
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Pads on the left to align columns: 42 in width 5 gets three spaces before it. A longer text is
// kept whole and pushes the rest of the line along.
std::string Right(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}
std::string Right(long long number, size_t width) { return Right(std::to_string(number), width); }

// The left-aligned counterpart of Right; it does not cut long texts either.
std::string Padded(const std::string& text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// "9,999,999": thousands separated by commas.
std::string Grouped(long long number) {
  std::string digits = std::to_string(number);
  // Works from the right so that earlier insertions do not shift later positions: 1234567 has 7
  // digits, the first comma goes in at 4 and the next at 1, giving 1,234,567. Stopping at 0 keeps
  // 123 from becoming ,123.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return digits;
}

void Application(LogText& log, const xb::Error& error) {
  log.Heading("Aplicacion");
  const std::string program = kit::RunningProgramFile();
  log.Line(" Ruta y Nombre: " + program);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // When the attributes cannot be read, only the size and date line is left out.
  if (GetFileAttributesExA(program.c_str(), GetFileExInfoStandard, &data)) {
    // The size comes as two 32-bit halves. The high one is widened before the shift, because
    // shifting a 32-bit value by 32 is undefined; high 1 and low 0 give 4294967296.
    const long long size = static_cast<long long>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    FILETIME local{};
    SYSTEMTIME when{};
    // File times are kept in UTC, so without this step a file written near midnight could show the
    // wrong day.
    FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
    FileTimeToSystemTime(&local, &when);
    log.Line(" Tamaño: " + Right(Grouped(size), 9) +
             " bytes Fecha : " + xb::DToC(xb::MakeDate(when.wYear, when.wMonth, when.wDay)));
  }
  log.Line(" Maximo nº manejadores de ficheros: ( SetHandleCount() )" + Right(NHANDLERS(), 3));
  log.Line(" Error ocurrido el: " + xb::DToC(xb::Today()) + ", " + xb::Time());
  log.Line(" Descripción del error: " + ERRORMESSAGE(error));
  // Arguments are the last part of this section, which is why an error without them can simply
  // return here.
  if (error.args.empty()) return;
  log.Line(" Args:");
  for (size_t n = 0; n < error.args.size(); ++n) {
    const xb::Value& arg = error.args[n];
    log.Line(" [" + Right(static_cast<long long>(n + 1), 4) +
             "] = " + std::string(1, arg.TypeLetter()) + " " + xb::CValToChar(arg));
  }
}

void CallSequence(LogText& log, const std::vector<std::string>& call_lines) {
  log.Heading("Secuencia de llamadas");
  for (const std::string& line : call_lines) log.Line(line);
}

void System(LogText& log) {
  log.Heading("Sistema");
  SYSTEM_INFO info{};
  GetNativeSystemInfo(&info);
  log.Line(" Tipo de CPU: " + std::to_string(info.dwProcessorType));
  MEMORYSTATUSEX memory{};
  // Windows rejects the call unless the structure states its own size; the version and process
  // counters below follow the same rule.
  memory.dwLength = sizeof memory;
  GlobalMemoryStatusEx(&memory);
  // Bytes become kilobytes plus a fixed 768. With 8 GiB that is 8388608 + 768 = 8389376, and the
  // whole division by 1024 on the next line still gives 8192.
  const long long kilobytes = static_cast<long long>(memory.ullTotalPhys / 1024) + 768;
  log.Line(" Memoria Hardware : " + std::to_string(kilobytes) + " (" +
           std::to_string(kilobytes / 1024) + " megas)");
  log.Line();
  log.Line(" Recursos sistema libres: % ");
  log.Line(" Recursos GDI : % ");
  log.Line(" Recursos usuario : % ");
  log.Line();
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  // From Windows 8.1 on, the answer depends on what the program's manifest declares, so the log
  // can name an older Windows than the one running.
  GetVersionExA(&version);
#pragma GCC diagnostic pop
  char versions[64];
  // The second pair is made from the last four digits of the build number, padded with spaces:
  // version 6.1 build 7601 prints as " 6. 1, 76. 1", and build 19045 gives 90.45.
  std::snprintf(versions, sizeof versions, "%2lu.%2lu, %2lu.%2lu",
                static_cast<unsigned long>(version.dwMajorVersion),
                static_cast<unsigned long>(version.dwMinorVersion),
                static_cast<unsigned long>(version.dwBuildNumber / 100 % 100),
                static_cast<unsigned long>(version.dwBuildNumber % 100));
  log.Line(std::string(" Versiones Windows y MsDos: ") + versions);
  const std::vector<std::string> tasks = GETTASKS2();
  log.Line(" Total aplicaciones Windows activas: " +
           Right(static_cast<long long>(tasks.size()), 3));
  for (size_t n = 0; n < tasks.size(); ++n) {
    log.Line(" " + Right(static_cast<long long>(n + 1), 3) + " " + tasks[n]);
  }
}

// The procedures of the call list by name only: their parameters and locals are not written.
void Variables(LogText& log, const std::vector<std::string>& call_lines) {
  log.Heading("Variables en uso", "================");
  log.Line(" Procedimiento Tipo Valor");
  log.Line(" ==========================");
  // Must stay identical to the text CallLines puts before each frame, or the names will no longer
  // be cut out. A line that does not start with it is written whole.
  const std::string prefix = " Llamado desde ";
  for (const std::string& line : call_lines) {
    log.Line(" " + (line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : line));
  }
}

void Drivers(LogText& log) {
  log.Heading("RDDs Enlazados");
  for (const std::string& name : xb::RddList()) log.Line(" " + name);
}

void Tables(LogText& log) {
  log.Heading("Bases de datos en uso");
  xb::AreaSet& areas = xb::Areas();
  const int selected = areas.CurrentArea();
  // Areas without an open table or without an alias are passed over, so the numbers in the log can
  // have gaps.
  for (int number = 1; number <= 255; ++number) {
    xb::WorkArea& area = areas.Area(number);
    if (!area.Used() || area.alias().empty()) continue;
    log.Line();
    log.Line(Right(number, 3) + ": " + (number == selected ? "=> " : "   ") +
             Padded(area.alias(), 15) + std::string(20, ' ') + "RddName: " + area.driver());
    log.Line(" ==============================");
    log.Line(" RecNo RecCount BOF EOF");
    log.Line(" " + Right(area.RecNo(), 5) + " " + Right(area.RecCount(), 5) + " " +
             (area.Bof() ? ".T." : ".F.") + " " + (area.Eof() ? ".T." : ".F."));
    log.Line();
    log.Line(" Indices en uso " + std::string(23, ' ') + "TagName");
    const int current = xb::OrderNumber(area);
    for (const xb::OrderInfo& order : xb::OrderList(area)) {
      // Orders numbered above 15 and orders without a key expression are not listed.
      if (order.number > 15 || order.key.empty()) continue;
      log.Line(std::string(8, ' ') + (order.number == current ? "=> " : "   ") +
               Padded(order.key, 35) + order.name);
    }
    log.Line(" Relaciones en uso");
    int n = 0;
    for (const auto& [child, text] : area.RelationList()) {
      // Stops after eight relations; the counter also numbers the lines.
      if (++n > 8) break;
      const xb::WorkArea& target = areas.Area(child);
      log.Line(std::string(8, ' ') + std::to_string(n) + ": TO " + text + " INTO " +
               target.alias());
    }
  }
}

void Memory(LogText& log) {
  log.Heading("Clases en uso :");
  log.Heading("Análisis de memoria");
  // The static side as this program's image states it: its initialised data, the stack and heap
  // it reserves; it keeps no symbol table and no run-time statics.
  const auto* image = reinterpret_cast<const BYTE*>(GetModuleHandleA(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
  // The module handle is the address where the image is loaded, which begins with the DOS header;
  // e_lfanew is the offset from there to the NT headers. The figures thus come from memory,
  // without opening the program file.
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
  const auto& header = nt->OptionalHeader;
  const long long initial = header.SizeOfInitializedData;
  // Both are fixed at zero, so the products with 14 below are zero too and the lines keep their
  // layout.
  constexpr long long kSymbols = 0, kStatics = 0;
  log.Line(" Consumo de memoria estática ");
  log.Line(" Segmento DATOS : 64k");
  log.Line(" Tamaño Inicial: " + std::to_string(initial) + " bytes (SYMP=" +
           std::to_string(kSymbols) + ", Stack=" + std::to_string(header.SizeOfStackReserve) +
           ", Heap=" + std::to_string(header.SizeOfHeapReserve) + ")");
  log.Line(" Stack : " + std::to_string(65535 - 14 * kStatics - initial) + " bytes");
  log.Line(" " + std::to_string(kStatics) +
           " Variables estáticas: " + std::to_string(14 * kStatics) + " bytes");
  log.Line();
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  log.Line(" Consumo de Memorica Dinámica :");
  // The working set is the physical memory resident now, and the next figure its peak; neither is
  // the amount allocated on the heap.
  log.Line(" Valor Actual : " + std::to_string(counters.WorkingSetSize) + " bytes");
  log.Line(" Valor máximo : " + std::to_string(counters.PeakWorkingSetSize) + " bytes");
}

// Runs once for each top-level window, with the address of the caller's vector in list. Windows
// without a title are skipped, titles are cut at 255 bytes and repeated ones kept once.
BOOL CALLBACK CollectTitle(HWND window, LPARAM list) {
  char title[256] = {};
  if (GetWindowTextA(window, title, sizeof title) > 0) {
    auto& titles = *reinterpret_cast<std::vector<std::string>*>(list);
    if (std::find(titles.begin(), titles.end(), title) == titles.end()) titles.push_back(title);
  }
  // Returning FALSE would end the enumeration at this window.
  return TRUE;
}

}  // namespace

// EnumWindows finishes all its callbacks before it returns, so handing over the address of a local
// vector is valid. The result counts distinct window titles, not processes, and hidden windows
// with a title are included.
std::vector<std::string> GETTASKS2() {
  std::vector<std::string> titles;
  EnumWindows(&CollectTitle, reinterpret_cast<LPARAM>(&titles));
  return titles;
}

std::string ErrorLogText(const xb::Error& error, const std::vector<std::string>& call_lines) {
  LogText log;
  Application(log, error);
  CallSequence(log, call_lines);
  System(log);
  Variables(log, call_lines);
  Drivers(log);
  Tables(log);
  Memory(log);
  return log.text();
}

void WriteErrorLog(const xb::Error& error, const std::vector<std::string>& call_lines) {
  (void)xb::WriteWholeFile("Error.log", ErrorLogText(error, call_lines));
}

}  // namespace base
