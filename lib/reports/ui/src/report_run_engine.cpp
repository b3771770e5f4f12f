// The hand-over of a run to the report engine.
#include "reports_ui/report_run_engine.h"

#include <algorithm>
#include <map>
#include <memory>

#include "printing/printer.h"
#include "printing/qz_report.h"
#include "printing/text_file_printer.h"
#include "printing/web_printer.h"
#include "reports/dictionary_tables.h"
#include "reports/report_run_layout.h"
#include "reports_ui/page_header_print.h"
#include "reports_ui/report_run_fonts.h"
#include "reports_ui/report_run_progress.h"
#include "reports_ui/report_tree_links.h"
#include "xbase/area_guard.h"
#include "xbase/collation.h"
#include "xbase/conversions.h"
#include "xbase/expression.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace reports_ui {
namespace {

std::string EngineAlignment(const std::string& code) {
  const std::string c = xb::Upper(xb::AllTrim(code));
  if (c == "D") return "RIGHT";
  if (c == "I") return "LEFT";
  return "CENTERED";
}

std::string EngineValueText(const xb::Value& value) {
  if (value.IsText()) return std::string(value.AsText());
  if (value.IsNil() || value.IsArray() || value.IsBlock() || value.IsObject()) return "";
  return xb::CValToChar(value);
}

xb::Value EngineEvaluate(const std::string& expression,
                         std::initializer_list<xb::Value> args = {}) {
  const xb::CompiledBlockPtr block = xb::Compile(expression, {.areas = &xb::Areas()});
  return block->Eval(std::span<const xb::Value>(args.begin(), args.size()));
}

// The device the engine prints on works in the run's folder.
void EngineDeviceFolder(kit::Printer& device, const std::string& folder) {
  if (auto* file = dynamic_cast<printing::TQZRFile*>(&device)) file->SetCurDir(folder);
  if (auto* web = dynamic_cast<printing::TQZWebPr*>(&device)) {
    web->SetCurDir(folder);
  } else if (auto* printer = dynamic_cast<printing::TPrinter*>(&device)) {
    printer->SetCurDir(folder);
  }
}

}  // namespace

bool ReportInforme(reports::TInforme& run, const std::vector<reports::EngineColumn>& columns,
                   const std::vector<reports::EngineGroup>& groups, RunProgress* progress) {
  const reports::ReportLook look = reports::ReadReportLook(run);
  const auto model = std::make_shared<reports::PageHeaderModel>(reports::ReadPageHeaderModel(
      run.Alias(reports::kVCabeH), run.Alias(reports::kVCabeD), look.header_code));
  const ReportFontSet fonts = BuildFonts(run, reports::ReportFontNumbers(look, *model));
  const auto position = [&fonts](int number) {
    return reports::FontPosition(number, fonts.numbers);
  };
  const reports::DestinationRecord& destination = run.oStDestino;
  const std::string condition_text =
      !run.cCondLis.empty() ? run.cCondLis : run.cDesde + " " + run.cHasta;

  printing::QZReportArgs args;
  args.aFoot = {[] { return std::string(); }};
  args.aFont = fonts.fonts;
  args.lSummary = !run.lDesglose;
  args.lScreen = destination.lPreview;
  if (destination.nDestino == 2) args.cFile = xb::AllTrim(destination.cFileDst);
  args.cName = run.cSPTitulo.substr(0, 30);
  args.lHTML = destination.nDestino == 3;
  auto report = std::make_unique<printing::TQZReport>(args);
  printing::TQZReport& engine = *report;

  if (engine.oDevice) {
    EngineDeviceFolder(*engine.oDevice, run.cCurDir);
    if (auto* printer = dynamic_cast<printing::TPrinter*>(engine.oDevice.get())) {
      printer->lPrvModal = true;
      if (!destination.lPreview) printer->SetCopies(destination.nCopias);
    }
  }
  engine.cCharPattern = "b";
  for (size_t n = 0; n < fonts.colours.size() && n < engine.aClrText.size(); ++n)
    engine.aClrText[n] = fonts.colours[n];
  engine.nCopies = destination.nCopias;
  engine.lGlobalShadow = destination.lShadow;
  const int title_font = position(look.fonts.title);
  const int total_font = position(look.fonts.total);
  const int subtotal_font = position(look.fonts.subtotal);
  engine.oHeader->nFont = title_font;
  engine.oTitle->nFont = title_font;
  engine.oFooter->nFont = total_font;
  engine.nTotalFont = total_font;
  engine.nSubTTFont = subtotal_font;
  engine.cPageTotal = look.desde;
  engine.cGrandTotal = look.hasta;
  engine.nTitleUpLine = 0;
  engine.nTitleDnLine = 1;
  engine.nTotalLine = 1;
  engine.nPage = run.nPage;
  engine.nAltoCabMM = model->height_mm;
  engine.nMgDnMM = model->bottom_mm;
  engine.nMgIzMM = look.margin_mm;

  // The page header at every page start; the report's first row below its band.
  const std::string title = run.cSPTitulo;
  engine.closures.bStartPage = [&engine, model, title, condition_text, numbers = fonts.numbers] {
    DeviceFonts on_device;
    on_device.numbers = numbers;
    for (size_t n = 0; n < engine.aFont.size(); ++n) {
      on_device.fonts.push_back(engine.aFont[n] ? engine.aFont[n]->hFont() : nullptr);
      on_device.colours.push_back(n < engine.aClrText.size() ? engine.aClrText[n] : 0);
    }
    engine.nRow =
        ImprimeCabecera(*model, *engine.oDevice, on_device, {title, condition_text, engine.nPage});
  };

  // Columns, in layout order.
  std::vector<std::string> group_header_fields;
  for (const reports::EngineGroup& g : groups)
    group_header_fields.insert(group_header_fields.end(), g.header_columns.begin(),
                               g.header_columns.end());
  std::map<std::string, reports::FontUses> lent_fonts;  // header columns' fonts, by field
  for (const reports::EngineColumn& c : columns) {
    const auto look_of = look.columns.find(c.idcol);
    const reports::ColumnLook column_look =
        look_of != look.columns.end() ? look_of->second : reports::ColumnLook{.fonts = look.fonts};
    lent_fonts[xb::Upper(c.field)] = column_look.fonts;
    if (!c.printed) continue;
    const auto definition =
        std::find_if(run.aColumns.begin(), run.aColumns.end(),
                     [&](const reports::ReportColumn& r) { return r.idcol == c.idcol; });
    const char type = definition != run.aColumns.end() ? definition->tipo : 'C';
    std::string column_title = c.title;
    if (!column_look.functit.empty())
      column_title = EngineValueText(EngineEvaluate(column_look.functit))
                         .substr(0, static_cast<size_t>(std::max(c.width, 0)));
    const reports::ColumnDescriptor descriptor{c.idcol, c.field, c.width, c.total, c.picture};
    printing::QZColumnArgs column;
    column.aTitle = {[column_title] { return column_title; }};
    column.nCol = c.start;
    column.aData = {[&run, descriptor](const std::vector<xb::Value>&, bool totals) {
      return run.BuildColumna(descriptor, totals);
    }};
    column.nSize = c.width;
    column.aPicture = {c.picture};
    column.lTotal = c.total;
    column.cFmt = EngineAlignment(column_look.alignment);
    column.aFonts = {position(column_look.fonts.detail), position(column_look.fonts.title),
                     position(column_look.fonts.total), position(column_look.fonts.subtotal)};
    column.nFont = column.aFonts[0];
    column.cTipoCol = std::string(1, type == 'N' || type == 'H' ? type : 'C');
    printing::TQZRCol& added = engine.AddColumn(column);
    added.lAcumulada = c.kind == 5;
    // Only running totals may go on across groups (INIGRUPO off); other subtotals restart.
    if (added.lAcumulada)
      added.lIniGrupo = definition != run.aColumns.end() && definition->inigrupo;
    engine.AddLineCol(c.line);
    engine.AddColGroup(c.group_column);
  }

  // Groups, outermost first, on their keys over the rows table.
  const std::string rows_alias = run.cMasterAlias;
  for (const reports::EngineGroup& g : groups) {
    printing::QZGroupArgs group;
    group.bGroup = [key = g.key] { return key.empty() ? xb::Value("") : EngineEvaluate(key); };
    group.cHeader = g.title;
    group.cFooter = g.footer;
    group.lEject = look.ljump;
    group.nPos = static_cast<int>(&g - groups.data()) + 1;
    int head_font = subtotal_font, foot_font = subtotal_font;
    if (!g.header_columns.empty()) {
      const auto lent = lent_fonts.find(xb::Upper(g.header_columns.front()));
      if (lent != lent_fonts.end()) {
        head_font = position(lent->second.title);
        foot_font = position(lent->second.subtotal);
      }
    }
    printing::TQZRGroup& added = engine.AddGroup(group);
    added.bHeadFont = [head_font] { return head_font; };
    added.bFootFont = [foot_font] { return foot_font; };
    std::vector<int> lines;
    std::vector<std::string> heads;
    for (const auto& [line, expression] : g.header) {
      lines.push_back(line);
      heads.push_back(expression);
    }
    engine.AddLineGroup(lines);
    engine.AddHeadGroup(heads);
  }
  // A header expression of a group-expression column receives the value of the group that
  // starts: the innermost started group that lists it.
  engine.bHeadExpr = [&engine](const std::string& expression) -> std::string {
    if (expression.find("(cGrupo)") == std::string::npos)
      return EngineValueText(EngineEvaluate(expression));
    for (size_t n = engine.aGroups.size(); n-- > 0;) {
      const printing::TQZRGroup& group = engine.Group(n);
      if (group.lNeedStart || n >= engine.aHeadGroup.size()) continue;
      const auto& heads = engine.aHeadGroup[n];
      if (std::find(heads.begin(), heads.end(), expression) == heads.end()) continue;
      return EngineValueText(
          EngineEvaluate("{|cGrupo| " + expression + "}", {xb::Value(group.cValue)}));
    }
    return "";
  };

  if (progress != nullptr) {
    engine.oProgress = progress->EngineWindow();
    engine.oPagina = [progress](int page) { progress->ShowPage(page); };
  }

  xb::WorkArea* rows = nullptr;
  if (const int number = xb::Areas().AreaOfAlias(rows_alias)) rows = &xb::Areas().Area(number);
  if (rows == nullptr) return false;
  xb::AreaGuard selected(rows->number());
  rows->GoTop();
  kit::ReportClosures closures;
  closures.bWhile = [rows] { return !rows->Eof(); };
  closures.bSkip = [rows] { rows->Skip(); };
  closures.bEnd = [&run] {
    run.oTmp.End();
    EndPreviewReport(run);
  };
  engine.Activate(closures);
  return true;
}

}  // namespace reports_ui
