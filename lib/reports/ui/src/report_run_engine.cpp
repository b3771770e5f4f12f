// The hand-over of a run to the report engine, in four steps: the device the destination asks
// for, the report's look (fonts, totals' texts, margins, the page header), its columns and its
// groups; then the engine plays over the rows table.
#include "reports_ui/report_run_engine.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

#include "kit/message_loop.h"
#include "printing/qz_report.h"
#include "printing/report_expressions.h"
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

// The run's expressions read the table engine's work areas.
xb::Binding RunBinding() { return {.areas = &xb::Areas()}; }

std::string EngineValueText(const xb::Value& value) {
  if (value.IsText()) return std::string(value.AsText());
  if (value.IsNil() || value.IsArray() || value.IsBlock() || value.IsObject()) return "";
  return xb::CValToChar(value);
}

// The run's font numbers by their position among the fonts built.
struct FontPlaces {
  const std::vector<int>& numbers;
  int operator()(int number) const { return reports::FontPosition(number, numbers); }
};

// The fonts a group header takes from its first printed column, by field.
using LentFonts = std::map<std::string, reports::FontUses>;

// Device: the engine on the device the destination asks for, working in the run's folder; a
// recorded job's preview is modal and a printed one takes the copies.
std::unique_ptr<printing::TQZReport> MakeEngine(const reports::TInforme& run,
                                                const ReportFontSet& fonts) {
  const reports::DestinationRecord& destination = run.oStDestino;
  printing::QZReportArgs args;
  args.aFoot = {[] { return std::string(); }};
  args.aFont = fonts.fonts;
  args.lSummary = !run.lDesglose;
  args.lScreen = destination.lPreview;
  if (destination.nDestino == 2) args.cFile = xb::AllTrim(destination.cFileDst);
  args.cName = run.cSPTitulo.substr(0, 30);
  args.lHTML = destination.nDestino == 3;
  auto engine = std::make_unique<printing::TQZReport>(args);
  if (engine->oDevice) {
    engine->oDevice->SetCurDir(run.cCurDir);
    ReadyReportDevice(*engine->oDevice, destination);
  }
  engine->nCopies = destination.nCopias;
  return engine;
}

// Look: fonts and colours, shading, the totals' fonts and texts, the ruled lines, margins and
// header band, and the page header at every page start with the report's first row below it.
void SetLook(printing::TQZReport& engine, const reports::TInforme& run,
             const reports::ReportLook& look,
             const std::shared_ptr<const reports::PageHeaderModel>& model,
             const ReportFontSet& fonts) {
  const FontPlaces position{fonts.numbers};
  engine.cCharPattern = "b";
  for (size_t n = 0; n < fonts.colours.size() && n < engine.aClrText.size(); ++n)
    engine.aClrText[n] = fonts.colours[n];
  engine.lGlobalShadow = run.oStDestino.lShadow;
  const int title_font = position(look.fonts.title);
  const int total_font = position(look.fonts.total);
  engine.oHeader->nFont = title_font;
  engine.oTitle->nFont = title_font;
  engine.oFooter->nFont = total_font;
  engine.nTotalFont = total_font;
  engine.nSubTTFont = position(look.fonts.subtotal);
  engine.cPageTotal = look.desde;
  engine.cGrandTotal = look.hasta;
  engine.nTitleUpLine = 0;
  engine.nTitleDnLine = 1;
  engine.nTotalLine = 1;
  engine.nPage = run.nPage;
  engine.nAltoCabMM = model->height_mm;
  engine.nMgDnMM = model->bottom_mm;
  engine.nMgIzMM = look.margin_mm;

  const std::string condition_text =
      !run.cCondLis.empty() ? run.cCondLis : run.cDesde + " " + run.cHasta;
  engine.closures.bStartPage = [&engine, model, title = run.cSPTitulo, condition_text,
                                numbers = fonts.numbers] {
    DeviceFonts on_device;
    on_device.numbers = numbers;
    for (size_t n = 0; n < engine.aFont.size(); ++n) {
      on_device.fonts.push_back(engine.aFont[n] ? engine.aFont[n]->hFont() : nullptr);
      on_device.colours.push_back(n < engine.aClrText.size() ? engine.aClrText[n] : 0);
    }
    engine.nRow =
        ImprimeCabecera(*model, *engine.oDevice, on_device, {title, condition_text, engine.nPage});
  };
}

// Columns, in layout order, each printing through BuildColumna; answers the fonts of every
// column by field, printed or not, for the group headers.
LentFonts AddColumns(printing::TQZReport& engine, reports::TInforme& run,
                     const reports::ReportLook& look,
                     const std::vector<reports::EngineColumn>& columns, FontPlaces position) {
  LentFonts lent_fonts;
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
      column_title =
          EngineValueText(printing::ReportExpression(column_look.functit, RunBinding()).Eval())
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
  return lent_fonts;
}

// Groups, outermost first, on their keys over the rows table, with their header lines; every key
// and header expression compiled once for the run.
void AddGroups(printing::TQZReport& engine, const reports::ReportLook& look,
               const std::vector<reports::EngineGroup>& groups, const LentFonts& lent_fonts,
               FontPlaces position) {
  const int subtotal_font = position(look.fonts.subtotal);
  for (const reports::EngineGroup& g : groups) {
    printing::QZGroupArgs group;
    group.bGroup = [key = std::make_shared<printing::ReportExpression>(g.key, RunBinding()),
                    empty = g.key.empty()] { return empty ? xb::Value("") : key->Eval(); };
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
  engine.bHeadExpr = [&engine, compiled = std::make_shared<printing::ReportExpressions>(
                                   RunBinding())](const std::string& expression) -> std::string {
    if (expression.find("(cGrupo)") == std::string::npos)
      return EngineValueText(compiled->Eval(expression));
    for (size_t n = engine.aGroups.size(); n-- > 0;) {
      const printing::TQZRGroup& group = engine.Group(n);
      if (group.lNeedStart || n >= engine.aHeadGroup.size()) continue;
      const auto& heads = engine.aHeadGroup[n];
      if (std::find(heads.begin(), heads.end(), expression) == heads.end()) continue;
      return EngineValueText(
          compiled->Eval("{|cGrupo| " + expression + "}", {xb::Value(group.cValue)}));
    }
    return "";
  };
}

}  // namespace

void ReadyReportDevice(kit::Printer& device, const reports::DestinationRecord& destination) {
  device.SetModalPreview(true);
  if (!destination.lPreview) device.SetCopies(destination.nCopias);
}

bool ReportInforme(reports::TInforme& run, const std::vector<reports::EngineColumn>& columns,
                   const std::vector<reports::EngineGroup>& groups, RunProgress* progress) {
  const reports::ReportLook look = reports::ReadReportLook(run);
  const auto model = std::make_shared<const reports::PageHeaderModel>(reports::ReadPageHeaderModel(
      run.Alias(reports::kVCabeH), run.Alias(reports::kVCabeD), look.header_code));
  const ReportFontSet fonts = BuildFonts(run, reports::ReportFontNumbers(look, *model));
  const FontPlaces position{fonts.numbers};

  const std::unique_ptr<printing::TQZReport> report = MakeEngine(run, fonts);
  printing::TQZReport& engine = *report;
  SetLook(engine, run, look, model, fonts);
  const LentFonts lent_fonts = AddColumns(engine, run, look, columns, position);
  AddGroups(engine, look, groups, lent_fonts, position);

  // Messages run while the engine plays, at most every 20 ms: under wine each run of them is a
  // round trip to the window system, and one at every record took most of the engine's time.
  engine.bProgress = [last = std::chrono::steady_clock::time_point{}]() mutable {
    const auto now = std::chrono::steady_clock::now();
    if (now - last < std::chrono::milliseconds(20)) return;
    last = now;
    kit::SYSREFRESH();
  };
  if (RunningTree* tree = TreeOfRun(run)) engine.oDlg = tree->TreeDialog();
  if (progress != nullptr) {
    engine.oProgress = progress->EngineWindow();
    engine.oPagina = [progress](int page) { progress->ShowPage(page); };
  }

  xb::WorkArea* rows = xb::AreaOf(run.cMasterAlias);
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
