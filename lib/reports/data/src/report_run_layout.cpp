// Reading the page-header model and the report's printing settings.
#include "reports/report_run_layout.h"

#include <algorithm>

#include "area_fields.h"
#include "reports/dictionary_tables.h"
#include "reports/informe.h"

namespace reports {
namespace {

// Shared by the report row and the per-column rows, since both carry the same four FNT_ fields.
// The values fill the result by position, so changing their order here would swap fonts.
FontUses ReadFontUses(xb::WorkArea& area) {
  return {FieldInt(area, "FNT_LIN"), FieldInt(area, "FNT_TIT"), FieldInt(area, "FNT_TOT"),
          FieldInt(area, "FNT_SUB")};
}

}  // namespace

// A blank code gives a model with no elements. Otherwise the trimmed code is padded to three
// characters, "A1" becoming "A1 ", because the walks compare it with COD at full field width.
PageHeaderModel ReadPageHeaderModel(std::string_view cabeh_alias, std::string_view cabed_alias,
                                    std::string_view code) {
  PageHeaderModel model;
  model.code = xb::AllTrim(code);
  if (model.code.empty()) return model;
  const std::string key = xb::PadR(model.code, 3);
  // Several header rows under one code would leave the sizes of the last one visited.
  WalkKeyed(
      cabeh_alias, "Codigo", key, [&](xb::WorkArea& a) { return FieldText(a, "COD") == key; },
      [&](xb::WorkArea& a) {
        model.height_mm = FieldValue(a, "POSICION").NumberOr(0);
        model.bottom_mm = FieldValue(a, "PFINAL").NumberOr(0);
      });
  WalkKeyed(
      cabed_alias, "Codigo", key, [&](xb::WorkArea& a) { return FieldText(a, "COD") == key; },
      [&](xb::WorkArea& a) {
        // An inactive element stays out of the model, so its font does not reach ReportFontNumbers
        // either.
        if (!FieldFlag(a, "ACTIVO")) return;
        PageHeaderElement e;
        e.kind = FieldInt(a, "DATO");
        e.text = xb::RTrim(FieldText(a, "TEXTO"));
        e.line = FieldValue(a, "LINEA").NumberOr(0);
        e.column = FieldValue(a, "COLUMNA").NumberOr(0);
        e.line2 = FieldValue(a, "LINEA2").NumberOr(0);
        e.column2 = FieldValue(a, "COLUMNA2").NumberOr(0);
        e.longmax = FieldValue(a, "LONGMAX").NumberOr(0);
        e.interlinea = FieldValue(a, "INTERLINEA").NumberOr(0);
        e.ajuste = xb::AllTrim(FieldText(a, "AJUSTE"));
        e.grosor = FieldInt(a, "GROSOR");
        e.font = FieldInt(a, "FUENTE");
        model.elements.push_back(e);
      });
  return model;
}

// Works on the record where the report table already stands, so the caller must have positioned
// it. With no such area, or at end of file, the default look comes back.
ReportLook ReadReportLook(const TInforme& run) {
  ReportLook look;
  xb::WorkArea* informes = AreaOf(run.Alias(kVInformes));
  if (informes == nullptr || informes->Eof()) return look;
  look.fonts = ReadFontUses(*informes);
  look.ljump = FieldFlag(*informes, "LJUMP");
  look.margin_mm = FieldValue(*informes, "MARGEN").NumberOr(0);
  look.desde = xb::AllTrim(FieldText(*informes, "DESDE"));
  look.hasta = xb::AllTrim(FieldText(*informes, "HASTA"));
  look.header_code = xb::AllTrim(FieldText(*informes, "CABECERA"));
  const std::string report = CodeOf(*informes, "INFORME");
  WalkKeyed(
      run.Alias(kVColumnas), "Informe", report,
      [&](xb::WorkArea& a) { return CodeOf(a, "INFORME") == report; },
      [&](xb::WorkArea& a) {
        // Each column starts with the report's own fonts; a repeated IDCOL reuses the same entry.
        ColumnLook& c = look.columns[FieldInt(a, "IDCOL")];
        c.alignment = xb::AllTrim(FieldText(a, "ALINEACION"));
        c.functit = xb::AllTrim(FieldText(a, "FUNCTIT"));
        c.fonts = look.fonts;
      });
  // Must follow the column walk: it only overrides columns already in the map and ignores a row
  // for an unknown IDCOL.
  WalkKeyed(
      run.Alias(kVCnfColum), "Informe", report,
      [&](xb::WorkArea& a) { return CodeOf(a, "INFORME") == report; },
      [&](xb::WorkArea& a) {
        auto found = look.columns.find(FieldInt(a, "IDCOL"));
        if (found == look.columns.end()) return;
        found->second.fonts = ReadFontUses(a);
        found->second.own_fonts = true;
      });
  return look;
}

// Lists report fonts, then column overrides, then header elements, keeping repeats. Report fonts
// 3, 0, 5, 3 and one element with font 7 give 3, 5, 3, 7.
std::vector<int> ReportFontNumbers(const ReportLook& look, const PageHeaderModel& model) {
  std::vector<int> numbers;
  auto add = [&](const FontUses& f) {
    for (int n : {f.detail, f.title, f.total, f.subtotal}) numbers.push_back(n);
  };
  add(look.fonts);
  // Columns without own fonts hold a copy of the report's, which are already listed.
  for (const auto& [idcol, column] : look.columns)
    if (column.own_fonts) add(column.fonts);
  for (const PageHeaderElement& e : model.elements) numbers.push_back(e.font);
  std::erase_if(numbers, [](int n) { return n <= 0; });
  return numbers;
}

// Positions count from 1, and 0 means absent: in {4, 7}, font 7 gives 2 and font 9 gives 0.
int TI_NPOSFONT(int number, const std::vector<int>& done) {
  const auto found = std::find(done.begin(), done.end(), number);
  return found == done.end() ? 0 : static_cast<int>(found - done.begin()) + 1;
}

// An absent font falls back to the first position, even when the list is empty.
int FontPosition(int number, const std::vector<int>& done) {
  const int position = TI_NPOSFONT(number, done);
  return position == 0 ? 1 : position;
}

}  // namespace reports
