// The fonts of a run: the numbers in the order their positions address them (the report's four,
// each column's own four, the page header's), each number made once from its Fonts row (or Arial
// of 10 points in black) in points with its colour, the HTML export's entries, and the position
// of a number that was not built.
#include <gtest/gtest.h>

#include <cmath>

#include "reports/testing/report_run_fixture.h"
#include "report_run_test_support.h"
#include "reports/dictionary_tables.h"
#include "reports/report_geometry.h"
#include "reports/report_run_layout.h"
#include "reports_ui/font_labels.h"
#include "reports_ui/report_run_fonts.h"
#include "xbase/cdx_orders.h"

namespace reports_ui {
namespace {

using reports::testing::ReportRunTest;

TEST_F(ReportRunTest, FontsByPositionFromTheReportItsColumnsAndItsPageHeader) {
  AddReport("FNT", "CLIENTES",
            {{"FNT_LIN", xb::Value(3)},
             {"FNT_TIT", xb::Value(5)},
             {"FNT_TOT", xb::Value(3)},
             {"FNT_SUB", xb::Value(0)},
             {"CABECERA", xb::Value("C1")},
             {"MARGEN", xb::Value(15)}});
  AddColumn("FNT", 1, 1, "CODIGO", 'C', 6, {{"ALINEACION", xb::Value("D")}});
  AddColumn("FNT", 2, 1, "NOMBRE", 'C', 10, {{"FUNCTIT", xb::Value("TITULO()")}});
  // Column 2 gets its own four numbers here. Column 1 has no such row, so it falls back on the
  // report's fonts.
  AddRow("CnfColum", {{"INFORME", xb::Value("FNT")},
                      {"IDCOL", xb::Value(2)},
                      {"FNT_LIN", xb::Value(8)},
                      {"FNT_TIT", xb::Value(3)},
                      {"FNT_SUB", xb::Value(8)},
                      {"FNT_TOT", xb::Value(9)}});
  // Fonts rows exist for 3 and 8 only. Numbers 5 and 9 are used by the report and by column 2
  // without a row, so both must come out as the default font.
  AddRow("Fonts", {{"NFONT", xb::Value(3)},
                   {"CFACENAME", xb::Value("Courier New")},
                   {"LBOLD", xb::Value(true)},
                   {"NHEIGHT", xb::Value(-16)},
                   {"NCOLOR", xb::Value(255)}});
  AddRow("Fonts", {{"NFONT", xb::Value(8)},
                   {"CFACENAME", xb::Value("Times New Roman")},
                   {"LITALIC", xb::Value(true)},
                   {"NHEIGHT", xb::Value(-20)},
                   {"NCOLOR", xb::Value(65280)}});
  AddRow("CabeH",
         {{"COD", xb::Value("C1")}, {"POSICION", xb::Value(25)}, {"PFINAL", xb::Value(12)}});
  AddRow("CabeD", {{"COD", xb::Value("C1")},
                   {"DATO", xb::Value(1)},
                   {"TEXTO", xb::Value("Arriba")},
                   {"LINEA", xb::Value(5)},
                   {"FUENTE", xb::Value(8)},
                   {"ACTIVO", xb::Value(true)}});
  // The inactive element carries font 12, a number used nowhere else, so it would show up in the
  // list of numbers if the element were not left out.
  AddRow("CabeD", {{"COD", xb::Value("C1")},
                   {"DATO", xb::Value(1)},
                   {"TEXTO", xb::Value("Apagado")},
                   {"LINEA", xb::Value(9)},
                   {"FUENTE", xb::Value(12)},
                   {"ACTIVO", xb::Value(false)}});

  reports::TInforme informe(Folder());
  ASSERT_TRUE(testing::OpenOnReport(informe, "FNT"));

  const reports::ReportLook look = reports::ReadReportLook(informe);
  EXPECT_EQ(look.header_code, "C1");
  EXPECT_EQ(look.margin_mm, 15);
  ASSERT_EQ(look.columns.size(), 2u);
  EXPECT_EQ(look.columns.at(1).alignment, "D");
  EXPECT_EQ(look.columns.at(1).fonts.detail, 3)
      << "a column without its own row has the report's fonts";
  EXPECT_EQ(look.columns.at(2).functit, "TITULO()");
  EXPECT_EQ(look.columns.at(2).fonts.total, 9);
  // The header code read with the look picks the CabeH and CabeD rows. The height comes from
  // POSICION (25) and the bottom from PFINAL (12).
  const reports::PageHeaderModel model = reports::ReadPageHeaderModel(
      informe.Alias(reports::kVCabeH), informe.Alias(reports::kVCabeD), look.header_code);
  EXPECT_EQ(model.height_mm, 25);
  EXPECT_EQ(model.bottom_mm, 12);
  ASSERT_EQ(model.elements.size(), 1u) << "inactive elements are left out";
  EXPECT_EQ(model.elements[0].text, "Arriba");

  const std::vector<int> numbers = reports::ReportFontNumbers(look, model);
  // The report gives 3, 5, 3 for detail, title and total, and its subtotal 0 is dropped. Column 1
  // adds nothing because it has no row of its own. Column 2 adds 8, 3, 9, 8 in the same order, and
  // the active header element adds the last 8. Repeats stay in this list.
  EXPECT_EQ(numbers, (std::vector<int>{3, 5, 3, 8, 3, 9, 8, 8})) << "0 stands for no font";

  const ReportFontSet fonts = BuildFonts(informe, numbers);
  // Repeats collapse to their first appearance, so the eight numbers become four fonts. Fonts,
  // colours and HTML entries share this order: index 2 is number 8 in each of them.
  EXPECT_EQ(fonts.numbers, (std::vector<int>{3, 5, 8, 9}));
  EXPECT_EQ(fonts.colours, (std::vector<COLORREF>{255, 0, 65280, 0}));
  ASSERT_EQ(fonts.fonts.size(), 4u);
  const int screen = ScreenPixelsPerInch();
  EXPECT_EQ(fonts.fonts[0]->cFaceName(), "Courier New");
  EXPECT_TRUE(fonts.fonts[0]->lBold());
  // The stored height of -16 depends on the screen's resolution, so the expected points are worked
  // out from the resolution of the machine running the test. The sign is negative as in the stored
  // value.
  EXPECT_EQ(fonts.fonts[0]->nHeight(),
            -static_cast<int>(std::lround(reports::TI_NSIZE(-16, screen))));
  EXPECT_EQ(fonts.fonts[1]->cFaceName(), "Arial") << "a number without row";
  EXPECT_EQ(fonts.fonts[1]->nHeight(), -10);
  EXPECT_TRUE(fonts.fonts[2]->lItalic());
  ASSERT_EQ(informe.aHTMLFonts.size(), 4u);
  // Index 2 belongs to number 8. The entry holds the number first, the face at 2, the colour at 6
  // and the name built from the number at 7.
  const xb::Array& entry = *informe.aHTMLFonts[2].AsArray();
  ASSERT_EQ(entry.size(), 8u);
  EXPECT_EQ(entry[0].NumberOr(0), 8);
  EXPECT_EQ(entry[2].TextOr(), "Times New Roman");
  EXPECT_EQ(entry[6].NumberOr(0), 65280);
  EXPECT_EQ(entry[7].TextOr(), "FNT_8");

  // Positions count from 1: in 3, 5, 8, 9 the number 8 is third. TI_NPOSFONT answers 0 for a
  // number that is not in the list, while FontPosition turns that case into the first font, so its
  // result can be used as a position.
  EXPECT_EQ(reports::TI_NPOSFONT(8, fonts.numbers), 3);
  EXPECT_EQ(reports::TI_NPOSFONT(0, fonts.numbers), 0);
  EXPECT_EQ(reports::FontPosition(0, fonts.numbers), 1) << "no font: the first";
}

}  // namespace
}  // namespace reports_ui
