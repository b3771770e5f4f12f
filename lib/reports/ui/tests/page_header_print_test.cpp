// The page header on a recording device of known metrics: every element kind at its place in
// device units, wrapped texts, alignment, fonts and colours by number, the main program's data
// called by name, and the band's height; MM2PIX1 on the test printer never negative.
#include <gtest/gtest.h>

#include "base/company_parameters.h"
#include "base/process_state.h"
#include "base/program_hooks.h"
#include "base/testing/base_test.h"
#include "printing/printer.h"
#include "report_run_recording_device.h"
#include "support/test_printers.h"
#include "xbase/date_functions.h"

namespace reports_ui {
namespace {

using testing::Drawn;
using testing::RecordingDevice;

// Builds page header models in memory, prints them with ImprimeCabecera and compares what the
// RecordingDevice kept in `drawn`, in drawing order, with literal values. HeaderElementAt supplies
// left-aligned elements, and a test then overrides the fields it is about. The expected numbers
// rest on a device of ten units a millimetre, with each character one millimetre wide, except
// where it stands in for a text file. The last test leaves the recording device aside and checks
// the MM2PIX1 conversion on a printer with offsets.
reports::PageHeaderElement HeaderElementAt(int kind, std::string text, double line, double column,
                                           int font = 0) {
  reports::PageHeaderElement e;
  e.kind = kind;
  e.text = std::move(text);
  e.line = line;
  e.column = column;
  e.font = font;
  e.ajuste = "I";
  return e;
}

class PageHeaderTest : public base::testing::BaseTest {
 protected:
  // The three lists run in parallel: font number 7 sits at index 1, so it selects handle 0x70 and
  // RGB(200, 0, 0). The handles are made-up values for comparison and must not reach GDI.
  PageHeaderTest() {
    fonts_.numbers = {4, 7};
    fonts_.fonts = {reinterpret_cast<HFONT>(0x40), reinterpret_cast<HFONT>(0x70)};
    fonts_.colours = {RGB(1, 2, 3), RGB(200, 0, 0)};
  }
  DeviceFonts fonts_;
  RecordingDevice device_;
};

TEST_F(PageHeaderTest, EveryElementKindAtItsPlace) {
  // Company code, name and date live outside the fixture, so the values answered here are kept and
  // put back at the end of the body.
  const xb::Value company_before = base::CCODEMPRESA(xb::Value("07"));
  const xb::Value name_before =
      base::SwapParameter("CNOMEMPRESA", xb::Value("  Ferretería Soto  "));
  const xb::Date date = xb::MakeDate(2013, 5, 31);
  const xb::Date date_before = base::DSETDATE(date);
  base::ScopedHook user("CUSUARIO", [](std::span<const xb::Value>) { return xb::Value("Pepe"); });
  // The hook receives the element's text as a number: kind 11 with the text "3" must come out as
  // "dato 3".
  base::ScopedHook data("CVALORDATOCAB", [](std::span<const xb::Value> a) {
    return xb::Value("dato " + std::to_string(static_cast<int>(a[0].NumberOr(0))));
  });

  reports::PageHeaderModel model;
  model.height_mm = 42;
  model.elements = {HeaderElementAt(1, "Hola", 10, 20, 7), HeaderElementAt(2, "", 5, 0),
                    HeaderElementAt(2, "", 5, 0),          HeaderElementAt(3, "logo.bmp", 3, 4),
                    HeaderElementAt(4, "", 20, 0),         HeaderElementAt(5, "", 20, 30),
                    HeaderElementAt(6, "", 20, 60),        HeaderElementAt(7, "", 20, 90),
                    HeaderElementAt(8, "", 30, 0),         HeaderElementAt(9, "", 30, 50),
                    HeaderElementAt(10, "", 30, 100),      HeaderElementAt(11, "3", 30, 150)};
  model.elements[0].ajuste = "D";
  model.elements[1].line2 = 5;  // same row: a line
  model.elements[1].column2 = 200;
  model.elements[2].line2 = 40;  // neither row nor column shared: a box
  model.elements[2].column2 = 200;
  model.elements[3].line2 = 15;  // the picture's height and width
  model.elements[3].column2 = 30;
  // The title and conditions are passed empty, which makes kinds 8 and 9 print the words "Título"
  // and "Condiciones" instead; the 3 is the page number that kind 6 prints. A height of 42 mm
  // gives a band of 420.
  const int band = ImprimeCabecera(model, device_, fonts_, {"", "", 3});
  EXPECT_EQ(band, 420);

  struct Expected {
    Drawn::Kind kind;
    int row, col;
    std::string text;
  };
  const std::vector<Expected> expected = {
      {Drawn::kText, 100, 200, "Hola"},  {Drawn::kLine, 50, 0, ""},
      {Drawn::kBox, 50, 0, ""},          {Drawn::kPicture, 30, 40, "logo.bmp"},
      {Drawn::kText, 200, 0, "07"},      {Drawn::kText, 200, 300, "Ferretería Soto"},
      {Drawn::kText, 200, 600, "3"},     {Drawn::kText, 200, 900, xb::DToC(date)},
      {Drawn::kText, 300, 0, "Título"},  {Drawn::kText, 300, 500, "Condiciones"},
      {Drawn::kText, 300, 1000, "Pepe"}, {Drawn::kText, 300, 1500, "dato 3"},
  };
  // Stops the test on a wrong count, because the loop below indexes `drawn` by the expected
  // entries.
  ASSERT_EQ(device_.drawn.size(), expected.size());
  for (size_t n = 0; n < expected.size(); ++n) {
    const Drawn& d = device_.drawn[n];
    EXPECT_EQ(d.kind, expected[n].kind) << n;
    EXPECT_EQ(d.row, expected[n].row) << n;
    EXPECT_EQ(d.col, expected[n].col) << n;
    EXPECT_EQ(d.text, expected[n].text) << n;
  }
  // The recorded pad is 0 for "I", 1 for "D" and 2 for "C" or an empty alignment.
  EXPECT_EQ(device_.drawn[0].pad, 1) << "aligned right";
  EXPECT_EQ(device_.drawn[0].font, reinterpret_cast<HFONT>(0x70));
  EXPECT_EQ(device_.drawn[0].colour, RGB(200, 0, 0));
  EXPECT_EQ(device_.drawn[4].font, reinterpret_cast<HFONT>(0x40))
      << "a number not built: the first font";
  EXPECT_EQ(device_.drawn[4].pad, 0);
  EXPECT_EQ(device_.drawn[1].row2, 50);
  EXPECT_EQ(device_.drawn[1].col2, 2000);
  EXPECT_EQ(device_.drawn[2].row2, 400);
  // For a picture the second pair holds a size, not a corner: 15 mm high gives 150, although the
  // picture starts at row 30. The box above records its far corner, 400.
  EXPECT_EQ(device_.drawn[3].row2, 150) << "height";
  EXPECT_EQ(device_.drawn[3].col2, 300) << "width";

  base::CCODEMPRESA(company_before);
  base::SwapParameter("CNOMEMPRESA", name_before);
  base::DSETDATE(date_before);
}

TEST_F(PageHeaderTest, TitleConditionsAndAnAbsentProgramFunction) {
  // With the function supplied, the kind 11 element would print a text and the two-entry list
  // below would not match.
  ASSERT_FALSE(base::HookSupplied("CVALORDATOCAB"));
  reports::PageHeaderModel model;
  model.elements = {HeaderElementAt(8, "", 0, 0), HeaderElementAt(9, "", 10, 0),
                    HeaderElementAt(11, "1", 20, 0)};
  model.elements[1].ajuste = "";
  ImprimeCabecera(model, device_, fonts_, {"  Ventas  ", " de enero ", 1});
  EXPECT_EQ(device_.Texts(), (std::vector<std::string>{"Ventas", "de enero"}));
  EXPECT_EQ(device_.drawn[1].pad, 2) << "an element without alignment is centred";
}

TEST_F(PageHeaderTest, TextsWiderThanTheirWidthWrapUntilEveryLineFits) {
  struct Case {
    std::string text;
    double longmax;
    std::vector<std::string> lines;
  };
  // At one millimetre a character, "uno dos tres" fills a width of 12 exactly and still fits.
  // After a long word is cut, its remainder "ij" stays alone, because "ij klm" would need 6 of the
  // 4 mm.
  const Case cases[] = {
      {"uno dos tres cuatro", 12, {"uno dos tres", "cuatro"}},  // 19 mm wide
      {"uno dos tres cuatro", 0, {"uno dos tres cuatro"}},      // no width: never wrapped
      {"uno dos tres cuatro", 19, {"uno dos tres cuatro"}},     // fits
      {"abcdefghij klm", 4, {"abcd", "efgh", "ij", "klm"}},     // a long word is cut
  };
  for (const Case& c : cases) {
    // A fresh device for each case, since `drawn` would otherwise still hold the lines of the case
    // before.
    RecordingDevice device;
    reports::PageHeaderModel model;
    model.elements = {HeaderElementAt(1, c.text, 10, 20)};
    model.elements[0].longmax = c.longmax;
    model.elements[0].interlinea = 5;
    model.elements[0].ajuste = "C";
    ImprimeCabecera(model, device, fonts_, {});
    ASSERT_EQ(device.Texts(), c.lines) << c.text << " " << c.longmax;
    for (size_t n = 0; n < device.drawn.size(); ++n) {
      // The first line stays at the element's own row, so four lines fall at 100, 150, 200 and
      // 250.
      EXPECT_EQ(device.drawn[n].row, 100 + 50 * static_cast<int>(n)) << "lines INTERLINEA apart";
      EXPECT_EQ(device.drawn[n].col, 200);
      EXPECT_EQ(device.drawn[n].pad, 2);
    }
  }
}

TEST_F(PageHeaderTest, OnATextFileTheTextGoesAtThePositionInCentimetres) {
  device_.text_file = true;
  reports::PageHeaderModel model;
  model.height_mm = 50.8;
  model.elements = {HeaderElementAt(1, "una cabecera muy larga", 20, 35),
                    HeaderElementAt(2, "", 0, 0), HeaderElementAt(3, "logo.bmp", 0, 0)};
  model.elements[0].longmax = 5;
  model.elements[1].line2 = 10;
  model.elements[1].column2 = 10;
  const int band = ImprimeCabecera(model, device_, fonts_, {});
  // The two entries are the text and the kind 2 element, which is still drawn here.
  ASSERT_EQ(device_.drawn.size(), 2u) << "no picture on a text file";
  EXPECT_EQ(device_.drawn[0].text, "una cabecera muy larga") << "not wrapped";
  EXPECT_EQ(device_.drawn[0].row, 2);
  // 35 mm is 3.5 cm, and the fraction is dropped.
  EXPECT_EQ(device_.drawn[0].col, 3);
  EXPECT_EQ(band, 2) << "two rows of 25.4 mm";
}

TEST_F(PageHeaderTest, MillimetresToPixelsOnThePrinterAreNeverNegative) {
  support::TestPrinters printers(folder_.path());
  ASSERT_TRUE(printers.Ready());
  printing::TPrinter printer;
  ASSERT_NE(printer.hDC, nullptr);
  printer.nXOffset = 30;  // as a driver with a margin it cannot print on reports them
  printer.nYOffset = 40;
  // Built after the offsets are set, so they count whether the geometry copies them or reads the
  // printer later.
  const PrinterGeometry geometry(printer);
  ASSERT_GT(printer.nVertSize(), 0);
  for (const double mm : {0.0, 0.5, 1.0, 3.0, 10.0, 150.0}) {
    const auto [row, column] = reports::MM2PIX1(mm, mm, geometry);
    EXPECT_GE(row, 0) << mm;
    EXPECT_GE(column, 0) << mm;
    // The offset comes off after scaling and the result keeps its fraction. At 600 dpi, 1 mm is
    // about 23.6 pixels, which less 40 is held at 0, while 3 mm gives about 30.9.
    EXPECT_DOUBLE_EQ(row, std::max(0.0, mm * printer.nVertRes() / printer.nVertSize() - 40)) << mm;
    EXPECT_DOUBLE_EQ(column, std::max(0.0, mm * printer.nHorzRes() / printer.nHorzSize() - 30))
        << mm;
  }
}

}  // namespace
}  // namespace reports_ui
