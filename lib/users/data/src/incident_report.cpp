// The access-incident report.
#include "users/incident_report.h"

#include <span>
#include <vector>

#include "base/program_hooks.h"
#include "record_fields.h"
#include "users/user_look.h"
#include "xbase/cdx_orders.h"
#include "xbase/date_functions.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users {
namespace {

// Selects access incidents into a report table and prints them as fixed-width text lines.
// DOREPORTINCACCESO fills the table and hands it to the SELLISTAR hook with the name LSTINCACCESO,
// the function registered at the end. That function answers numbered events by sending headings or
// the current record to the LINEALISTADO hook. The events carry no table, so the area number and
// subtitle of the last filling are kept in process-wide state; filling must therefore come before
// printing, and a second filling replaces what the events refer to.
constexpr int kLineWidth = 154;
constexpr const char* kGap = "  ";

struct Column {
  const char* title;
  int width;
};
// Order and widths shared by headings, rule and record lines. The widths add up to 138 and the six
// gaps of two blanks to 12, so a line takes 150 characters and is padded to 154. A new or wider
// column must still fit in kLineWidth, and IncidentLine must supply its cell in the same position.
constexpr Column kColumns[] = {{"Fecha", 8},
                               {"Hora", 8},
                               {"Usuario", 15},
                               {"Incidencia", 60},
                               {"Nombre de Máquina", 20},
                               {"Usuario de Windows", 20},
                               {"Empresa", 7}};

// The cells in their columns: left aligned, the last centred; the line padded to its width.
std::string Line(const std::vector<std::string>& cells) {
  std::string line;
  const size_t count = std::size(kColumns);
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) line += kGap;
    // A list with fewer cells than columns prints blanks for the rest, which keeps the columns
    // aligned.
    const std::string cell = i < cells.size() ? cells[i] : std::string();
    line += i + 1 == count ? xb::PadC(cell, kColumns[i].width) : xb::PadR(cell, kColumns[i].width);
  }
  return xb::PadR(line, kLineWidth);
}

std::string TrimmedField(xb::WorkArea& area, const char* field) {
  return xb::RTrim(FieldText(area, field));
}

// The report last filled: its table (for "back to the first record") and its subtitle.
struct LastReport {
  // Zero means that no report has been filled yet, and the print events then leave the table
  // alone.
  int area = 0;
  std::string subtitle;
};
LastReport& Last() {
  static LastReport last;
  return last;
}

}  // namespace

std::string IncidentReportSubtitle(const IncidentReportArgs& args) {
  return "De usuario " + args.from_user + " a usuario " + args.to_user + ". De fecha " +
         xb::DToC(args.from_date) + " a fecha " + xb::DToC(args.to_date) + ". Ordenado por " +
         (args.order == 2 ? "Usuario" : "Fecha");
}

// Empties the report, then copies the log records that pass the date, user and kind filters. The
// order chosen decides the sequence of the copied records. The result is the number copied, and it
// may be short if an append fails.
int FillIncidentReport(xb::WorkArea& log, xb::WorkArea& report, const IncidentReportArgs& args) {
  report.Zap();
  xb::OrderSetFocus(log, args.order == 2 ? 2 : 1);
  // The seek just skips records ahead of the lower limit of the chosen order. The filters in the
  // loop test both limits again, so they decide what is copied.
  if (args.order == 2) {
    log.Seek(xb::Value(args.from_user), true);
  } else {
    log.Seek(xb::Value(xb::DToS(args.from_date)), true);
  }
  const int fecha = log.FieldPos("FECHA");
  const int flag = log.FieldPos("FLAG");
  int copied = 0;
  for (; !log.Eof(); log.Skip(1)) {
    const xb::Value date = log.FieldGet(fecha);
    const std::string code = TrimmedField(log, "CODIGO");
    // Both ends of the date range are included, and a record without a date is left out.
    if (!date.IsDate() || date.AsDate() < args.from_date || date.AsDate() > args.to_date) continue;
    // Both sides are compared without trailing blanks, so field padding does not push a code out
    // of the range.
    if (code < xb::RTrim(args.from_user) || code > xb::RTrim(args.to_user)) continue;
    // Kind 1 or less takes every flag; above that the flag sought is one lower, so kind 2 selects
    // flag 1 (correct access) and kind 3 selects flag 2 (failures).
    if (args.kind > 1 && log.FieldGet(flag).NumberOr(0) != args.kind - 1) continue;
    if (!report.AppendBlank()) break;
    report.CopyRecordFrom(log, true);
    report.Unlock();
    ++copied;
  }
  // Set even when nothing was copied, so that the events refer to this report and not to the one
  // before.
  Last() = {report.number(), IncidentReportSubtitle(args)};
  report.GoTop();
  return copied;
}

std::string IncidentHeading() {
  std::vector<std::string> titles;
  for (const Column& column : kColumns) titles.emplace_back(column.title);
  return Line(titles);
}

std::string IncidentRule() {
  std::vector<std::string> rules;
  // Each cell is a run of dashes as long as its column is wide, so "Fecha" gets eight.
  for (const Column& column : kColumns) rules.emplace_back(static_cast<size_t>(column.width), '-');
  return Line(rules);
}

// The cells must follow the order of kColumns: NOMBRE goes under "Usuario" and USERNAME under
// "Usuario de Windows". A missing date prints as blanks.
std::string IncidentLine(xb::WorkArea& report) {
  const xb::Value date = base::RequiredFieldValue(report, "FECHA");
  return Line({date.IsDate() ? xb::DToC(date.AsDate()) : std::string(),
               TrimmedField(report, "HORA"), TrimmedField(report, "NOMBRE"),
               TrimmedField(report, "MOTIVO"), TrimmedField(report, "MACHNAME"),
               TrimmedField(report, "USERNAME"), TrimmedField(report, "CCODEMP")});
}

bool DOREPORTINCACCESO(xb::WorkArea& log, xb::WorkArea& report, const IncidentReportArgs& args) {
  // The filling comes before the hook is looked up, so the report table is replaced even when the
  // result is false.
  FillIncidentReport(log, report, args);
  if (!base::HookSupplied("SELLISTAR")) return false;
  base::CallHook("SELLISTAR",
                 {xb::Value(report.alias()), xb::Value("Informe de Incidencias de Acceso"),
                  xb::Value(IncidentReportSubtitle(args)), xb::Value("LSTINCACCESO")});
  return true;
}

void RegisterIncidentReportFunctions(xb::FunctionRegistry& registry) {
  registry.Register("LSTINCACCESO", [](std::span<const xb::Value> args) {
    const int event = args.empty() ? 0 : static_cast<int>(args[0].NumberOr(0));
    // The row value is handed on unchanged to LINEALISTADO with each printed line.
    const xb::Value row = args.size() > 1 ? args[1] : xb::Value(0);
    auto print = [&](const std::string& line, Colour colour) {
      base::CallHook("LINEALISTADO",
                     {row, xb::Value(line), xb::Value(static_cast<double>(colour))});
    };
    auto headings = [&] {
      print(IncidentHeading(), NCLRTITULO());
      print(IncidentRule(), NCLRTITULO());
    };
    const int area = Last().area;
    switch (event) {
      case 1:
        base::CallHook("IMPCAB", {xb::Value("Informe de Incidencias"), xb::Value(Last().subtitle)});
        base::CallHook("COMPRESSED");
        headings();
        break;
      case 4:
        headings();
        break;
      case 2:
      case 5:
        // Prints the record on which the report table stands and does not move it; advancing is
        // left to the caller.
        if (area != 0) print(IncidentLine(xb::Areas().Area(area)), NCLRLINEA());
        break;
      case 17:
        if (area != 0) xb::Areas().Area(area).GoTop();
        break;
      default:
        break;
    }
    return xb::Value(true);
  });
}

}  // namespace users
