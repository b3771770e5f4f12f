// The report engine on the text-file printer: rows as the report base's reference lays them out,
// with the engine's own layout (columns at character positions, several lines per record), value
// types, running totals, grouping columns and group headers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "printing/qz_report.h"
#include "printing/text_file_printer.h"
#include "printing/web_printer.h"
#include "kit/seam.h"
#include "xbase/picture.h"
#include "report_text_fixture.h"

namespace report_tests {
namespace {

// The tests fill this with positional braces, so the member order is part of every data list:
// {"A1", "Ana", "N", 10, "X"} is code, name, zone, amount and type. Reordering the strings would
// still compile and silently swap columns.
struct Item {
  std::string cCode;
  std::string cName;
  std::string cZone;
  double nAmount = 0;
  std::string cType;
};

// A cursor over the records. The column, group and loop closures share it by reference, so one
// increment of nAt moves them all to the next record.
struct ItemSource {
  std::vector<Item> aRows;
  size_t nAt = 0;
  // Past the last row, or with no rows at all, this yields a blank record instead of indexing out
  // of range, so a closure evaluated after the final skip still reads valid memory.
  const Item& Current() const {
    static const Item none;
    return nAt < aRows.size() ? aRows[nAt] : none;
  }
};

class QZReportTextTest : public TextReportTest {
 protected:
  // An engine report on a text file, "Cab" / "Informe" / "Pie", with the start-page closure the
  // generator gives (the row at the band's height).
  std::unique_ptr<printing::TQZReport> Report(const std::string& cName,
                                              printing::QZReportArgs args = {}) {
    // Remembered so that Rows() reads the file of the latest Report() call; a test that builds
    // several reports must read each one before building the next.
    file_ = File(cName);
    // The three texts and the file name overwrite whatever the caller put in args; other settings,
    // such as lSummary, pass through untouched.
    args.aHead = {[] { return std::string("Cab"); }};
    args.aTitle = {[] { return std::string("Informe"); }};
    args.aFoot = {[] { return std::string("Pie"); }};
    args.cFile = file_;
    auto report = std::make_unique<printing::TQZReport>(args);
    printing::TQZReport* raw = report.get();
    // The closure is stored inside the report, so it holds a plain pointer: the object stays where
    // it is when the unique_ptr is returned. The band height is read when a page starts, which
    // lets a test change the band after this call.
    report->closures.bStartPage = [raw] { raw->nRow = raw->nAltoCabecera; };
    return report;
  }
  // The closures refer to the source rather than copy it, so the source must outlive Activate, and
  // afterwards its nAt tells how many records were consumed.
  kit::ReportClosures Over(ItemSource& source) {
    kit::ReportClosures closures;
    closures.bWhile = [&source] { return source.nAt < source.aRows.size(); };
    closures.bSkip = [&source] { ++source.nAt; };
    return closures;
  }
  // Binds a column to one text member through a pointer to member. The value is fetched at each
  // call, so the same closure follows the cursor from record to record; the engine's two arguments
  // are not needed.
  static printing::QZColumnData Field(ItemSource& source, std::string Item::*field) {
    return [&source, field](const std::vector<xb::Value>&, bool) {
      return xb::Value(source.Current().*field);
    };
  }
  static printing::QZColumnData Amount(ItemSource& source) {
    return [&source](const std::vector<xb::Value>&, bool) {
      return xb::Value(source.Current().nAmount);
    };
  }
  // Reads back a report that must fit on one page, checks its footer and returns the rows above
  // it. With any other page count it records a failure and returns no rows, because a fatal
  // assertion cannot be used in a function that returns a value. Callers that index the result
  // therefore assert its size first.
  std::vector<std::string> Rows() {
    const auto pages = ReadTextPages(file_);
    if (pages.size() != 1) {
      ADD_FAILURE() << pages.size() << " pages";
      return {};
    }
    const PageText page = Summarise(pages[0]);
    EXPECT_EQ(page.cLast, "Pie");
    return page.aTop;
  }
  std::string file_;
};

// Records of the same zone are adjacent, so each zone forms one group: N adds up to 10 + 20 = 30,
// S to 5, and the whole to 35.
ItemSource ThreeItems() {
  return {
      {{"A1", "Ana", "N", 10, "X"}, {"B2", "Benito", "N", 20, "X"}, {"C3", "Carmen", "S", 5, "Y"}}};
}

// Columns start at character positions 1, 6 and 18 with sizes 4, 10 and 8, so the amounts end at
// position 25. "A1   Ana" takes 8 characters, 12 blanks follow and "10.00" fills the last 5.
// Subtotals and the grand total end at that same position, with their labels starting at the left.
TEST_F(QZReportTextTest, GroupHeaderLinesFromExpressionsAndSubtotals) {
  ItemSource source = ThreeItems();
  auto report = Report("grupos.txt");
  report->AddColumn({.aTitle = {[] { return std::string("Cód"); }},
                     .nCol = 1,
                     .aData = {Field(source, &Item::cCode)},
                     .nSize = 4});
  report->AddColumn({.aTitle = {[] { return std::string("Nombre"); }},
                     .nCol = 6,
                     .aData = {Field(source, &Item::cName)},
                     .nSize = 10});
  report->AddColumn({.aTitle = {[] { return std::string("Importe"); }},
                     .nCol = 18,
                     .aData = {Amount(source)},
                     .nSize = 8,
                     .aPicture = {"99999.99"},
                     .lTotal = true,
                     .cTipoCol = "N"});
  report->AddGroup({.bGroup = [&source] { return xb::Value(source.Current().cZone); },
                    .cHeader = "Zona: ",
                    .cFooter = "Total zona"});
  // Line numbers and expressions pair up by position: ZONA goes on the first header line, after
  // the "Zona: " text, and NOMBRE on a second line of its own.
  report->AddLineGroup({1, 2});
  report->AddHeadGroup({"ZONA", "NOMBRE"});
  // Resolves the header expressions in the test itself, so ZONA and NOMBRE need not mean anything
  // to an expression compiler. Any text other than ZONA gets the long name. The header is built
  // with the cursor on the group's first record, hence "S" and "Sur" for the second group.
  report->bHeadExpr = [&source](const std::string& cExpression) -> std::string {
    if (cExpression == "ZONA") return source.Current().cZone;
    return source.Current().cZone == "N" ? "Norte" : "Sur";
  };
  report->Activate(Over(source));

  const std::string dashes = "---- ----------  --------";
  const std::vector<std::string> expected = {
      "Cab",
      std::string(13, ' ') + "Informe",
      dashes,
      "Cód  Nombre       Importe",
      dashes,
      "Zona: N",
      "Norte",
      "A1   Ana" + std::string(12, ' ') + "10.00",
      "B2   Benito" + std::string(9, ' ') + "20.00",
      dashes,
      "Total zona" + std::string(10, ' ') + "30.00",
      "Zona: S",
      "Sur",
      "C3   Carmen" + std::string(10, ' ') + "5.00",
      dashes,
      "Total zona" + std::string(11, ' ') + "5.00",
      dashes,
      "Total general" + std::string(7, ' ') + "35.00",
  };
  EXPECT_EQ(Rows(), expected);
}

// With no bHeadExpr set, the header text is evaluated as an expression: three quoted literals
// joined by + give "uno-dos", which follows the "Grupo " prefix.
TEST_F(QZReportTextTest, HeaderExpressionsAreCompiledByTheDataCore) {
  ItemSource source = ThreeItems();
  auto report = Report("expresion.txt");
  report->AddColumn({.nCol = 1, .aData = {Field(source, &Item::cCode)}, .nSize = 4});
  report->AddGroup({.bGroup = [&source] { return xb::Value(source.Current().cZone); },
                    .cHeader = "Grupo ",
                    .cFooter = ""});
  report->AddHeadGroup({"'uno' + '-' + 'dos'"});
  report->Activate(Over(source));
  const std::vector<std::string> rows = Rows();
  ASSERT_GT(rows.size(), 4u);  // no column titles: the data from row 4
  EXPECT_EQ(rows[4], "Grupo uno-dos");
}

// One setting of the restart flag and the running amounts it must produce for the same three
// records.
struct RunningCase {
  bool lIniGrupo;
  std::vector<std::string> expected;  // the three records' rows
};

// The amounts are 10, 20 and 5, with the zone changing before the third. Restarting per group
// prints 10, 30 and 5; carrying on prints 10, 30 and 35.
TEST_F(QZReportTextTest, RunningTotalsWithAndWithoutRestartPerGroup) {
  const RunningCase cases[] = {
      {true, {"A1      10.00", "B2      30.00", "C3       5.00"}},
      {false, {"A1      10.00", "B2      30.00", "C3      35.00"}},
  };
  for (const RunningCase& c : cases) {
    ItemSource source = ThreeItems();
    auto report = Report(c.lIniGrupo ? "acum_grupo.txt" : "acum_seguido.txt");
    report->AddColumn({.nCol = 1, .aData = {Field(source, &Item::cCode)}, .nSize = 4});
    // AddColumn returns the stored column, so the two running-total flags set through the
    // reference below take effect when the report is activated.
    printing::TQZRCol& running = report->AddColumn({.nCol = 6,
                                                    .aData = {Amount(source)},
                                                    .nSize = 8,
                                                    .aPicture = {"99999.99"},
                                                    .cTipoCol = "N"});
    running.lAcumulada = true;
    running.lIniGrupo = c.lIniGrupo;
    report->AddGroup(
        {.bGroup = [&source] { return xb::Value(source.Current().cZone); }, .cFooter = ""});
    report->Activate(Over(source));
    std::vector<std::string> data;
    for (const std::string& row : Rows()) {
      // Keeps the record rows by their second character, the digit of A1, B2 or C3. Headings,
      // rules and blank rows fail the test, and the size check guards row[1] on short rows.
      if (row.size() > 1 && row[1] >= '1' && row[1] <= '9') data.push_back(row);
    }
    EXPECT_EQ(data, c.expected) << c.lIniGrupo;
  }
}

// The type column is blank while its value repeats, as for B2. D4 has the same type as C3, yet Y
// is printed again because the zone changed from N to S between them; E5 is blank once more.
TEST_F(QZReportTextTest, GroupingColumnPrintsOnChangesAndAgainAfterAFirstGroupChange) {
  ItemSource source{{{"A1", "", "N", 0, "X"},
                     {"B2", "", "N", 0, "X"},
                     {"C3", "", "N", 0, "Y"},
                     {"D4", "", "S", 0, "Y"},
                     {"E5", "", "S", 0, "Y"}}};
  auto report = Report("agrupa.txt");
  report->AddColumn({.nCol = 1, .aData = {Field(source, &Item::cType)}, .nSize = 4});
  report->AddColumn({.nCol = 6, .aData = {Field(source, &Item::cCode)}, .nSize = 4});
  // Calls match columns in the order they were added: the type column is a grouping one, the code
  // column is not.
  report->AddColGroup(true);
  report->AddColGroup(false);
  report->AddGroup(
      {.bGroup = [&source] { return xb::Value(source.Current().cZone); }, .cFooter = ""});
  report->Activate(Over(source));
  const std::vector<std::string> rows = Rows();
  // The empty string is the row left at the zone change, where the group has an empty footer and
  // no totals.
  const std::vector<std::string> expected = {"X    A1", "     B2", "Y    C3",
                                             "",        "Y    D4", "     E5"};
  ASSERT_GE(rows.size(), 10u);
  EXPECT_EQ(std::vector<std::string>(rows.begin() + 4, rows.begin() + 10), expected);
}

// Minutes print as hours and minutes: 125 is 2 h 5', and -30 keeps its sign in front of 0 h. The
// total is 125 - 30 + 90 = 185, or 3 h 5'. In the text column the dots count as thousands
// separators, so 1234 + 10 + 2000 gives 3244, printed without a dot. Reading "1.234" as a decimal
// would break that sum.
TEST_F(QZReportTextTest, HourColumnsAndTextTotalsWithThousandsDots) {
  struct Row {
    double nMinutes;
    std::string cUnits;
  };
  const std::vector<Row> rows = {{125, "1.234"}, {-30, "10"}, {90, "2.000"}};
  size_t at = 0;
  auto report = Report("horas.txt");
  // An empty label leaves the total row with just the column totals, which matters here because
  // the first column carries a total of its own.
  report->cGrandTotal = "";
  report->AddColumn(
      {.nCol = 1,
       .aData = {[&](const std::vector<xb::Value>&, bool) { return xb::Value(rows[at].nMinutes); }},
       .nSize = 10,
       .lTotal = true,
       .cTipoCol = "H"});
  report->AddColumn(
      {.nCol = 12,
       .aData = {[&](const std::vector<xb::Value>&, bool) { return xb::Value(rows[at].cUnits); }},
       .nSize = 6,
       .lTotal = true,
       .cFmt = "RIGHT"});
  kit::ReportClosures closures;
  closures.bWhile = [&] { return at < rows.size(); };
  closures.bSkip = [&] { ++at; };
  report->Activate(closures);
  const std::vector<std::string> expected_tail = {
      "  2 h,  5'  1.234", "- 0 h, 30'     10", "  1 h, 30'  2.000",
      "---------- ------", "  3 h,  5'   3244",
  };
  const std::vector<std::string> got = Rows();
  ASSERT_GE(got.size(), 9u);
  // Comparing up to the end of the rows also proves that nothing is printed after the total line.
  EXPECT_EQ(std::vector<std::string>(got.begin() + 4, got.end()), expected_tail);
}

// Each amount is 1, so a total equals the number of records behind it: 57 carried at the foot of
// the first page, 60 at the end. Records 58 to 60 take rows 4 to 6 of the second page, the rule
// row 7 and the grand total row 8. The pages are read directly because Rows() accepts a single
// page.
TEST_F(QZReportTextTest, PageAndGrandTotalsWithTheirLabels) {
  ItemSource source;
  for (int n = 1; n <= 60; ++n) source.aRows.push_back({"R" + std::to_string(n), "", "N", 1, ""});
  auto report = Report("totales.txt");
  report->AddColumn({.nCol = 1, .aData = {Field(source, &Item::cCode)}, .nSize = 4});
  report->AddColumn({.nCol = 18,
                     .aData = {Amount(source)},
                     .nSize = 8,
                     .aPicture = {"99999.99"},
                     .lTotal = true,
                     .cTipoCol = "N"});
  report->Activate(Over(source));
  const auto pages = ReadTextPages(file_);
  ASSERT_EQ(pages.size(), 2u);
  // No column titles: data rows 4 to 60, the total line 61, the page totals 62, the footer 63.
  EXPECT_EQ(pages[0][4], "R1" + std::string(19, ' ') + "1.00");
  EXPECT_EQ(pages[0][60], "R57" + std::string(18, ' ') + "1.00");
  EXPECT_EQ(pages[0][61], "---- " + std::string(12, ' ') + "--------");
  EXPECT_EQ(pages[0][62], "Suma y sigue" + std::string(8, ' ') + "57.00");
  EXPECT_EQ(pages[0][63], "Pie");
  EXPECT_EQ(pages[1][6], "R60" + std::string(18, ' ') + "1.00");
  EXPECT_EQ(pages[1][8], "Total general" + std::string(7, ' ') + "60.00");
  // The last page has no carried total after the grand total.
  EXPECT_EQ(pages[1][9], "");
}

// In summary mode the records themselves are not printed. Each zone yields one row with its
// grouping value and subtotal, so A1 and B2 collapse into "N" with 30.00, and the grand total
// still covers all three records.
TEST_F(QZReportTextTest, SummaryModePrintsGroupingColumnsWithSubtotals) {
  ItemSource source = ThreeItems();
  printing::QZReportArgs args;
  args.lSummary = true;
  auto report = Report("resumen.txt", args);
  report->cGrandTotal = "";
  report->AddColumn({.nCol = 1, .aData = {Field(source, &Item::cZone)}, .nSize = 4});
  report->AddColumn({.nCol = 6,
                     .aData = {Amount(source)},
                     .nSize = 8,
                     .aPicture = {"99999.99"},
                     .lTotal = true,
                     .cTipoCol = "N"});
  report->AddColGroup(true);
  report->AddColGroup(false);
  report->AddGroup(
      {.bGroup = [&source] { return xb::Value(source.Current().cZone); }, .cFooter = ""});
  report->Activate(Over(source));
  const std::vector<std::string> rows = Rows();
  const std::vector<std::string> expected = {"N       30.00", "S        5.00", "---- --------",
                                             "        35.00"};
  ASSERT_GE(rows.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(rows.begin() + 4, rows.end()), expected);
}

// The amount shares character position 1 with the code, which works because it sits on the second
// line. Titles and data both take two rows per record, and the rules are as wide as the longest
// line: 4 + 1 + 10 = 15.
TEST_F(QZReportTextTest, SeveralLinesPerRecord) {
  ItemSource source{{{"A1", "Ana", "N", 10, ""}, {"B2", "Benito", "N", 20, ""}}};
  auto report = Report("lineas.txt");
  report->cGrandTotal = "";
  report->AddColumn({.aTitle = {[] { return std::string("Cód"); }},
                     .nCol = 1,
                     .aData = {Field(source, &Item::cCode)},
                     .nSize = 4});
  report->AddColumn({.aTitle = {[] { return std::string("Nombre"); }},
                     .nCol = 6,
                     .aData = {Field(source, &Item::cName)},
                     .nSize = 10});
  report->AddColumn({.aTitle = {[] { return std::string("Importe"); }},
                     .nCol = 1,
                     .aData = {Amount(source)},
                     .nSize = 8,
                     .aPicture = {"99999.99"},
                     .lTotal = true,
                     .cTipoCol = "N"});
  for (int line : {1, 1, 2}) report->AddLineCol(line);
  report->Activate(Over(source));
  const std::string dashes(15, '-');
  const std::vector<std::string> expected = {
      "Cab",         std::string(8, ' ') + "Informe",
      dashes,        "Cód  Nombre",
      " Importe",    dashes,
      "A1   Ana",    "   10.00",
      "B2   Benito", "   20.00",
      dashes,        "   30.00",
  };
  EXPECT_EQ(Rows(), expected);
}

// The band of 50.8 / 25.4 = 2 rows stays blank at the top and pushes everything below it down by
// two, so the first record lands on row 6 instead of row 4.
TEST_F(QZReportTextTest, HeaderBandInMillimetresMovesTheHeaderAndTitles) {
  ItemSource source = ThreeItems();
  auto report = Report("banda.txt");
  report->nAltoCabMM = 50.8;  // two rows of the text file (25.4 mm a row)
  report->AddColumn({.nCol = 1, .aData = {Field(source, &Item::cCode)}, .nSize = 4});
  report->Activate(Over(source));
  const std::vector<std::string> rows = Rows();
  ASSERT_GE(rows.size(), 7u);
  EXPECT_EQ(report->nAltoCabecera, 2);
  EXPECT_EQ(rows[0], "");
  EXPECT_EQ(rows[2], "Cab");
  EXPECT_EQ(rows[3], std::string(4, ' ') + "Informe");  // centred over 4 + 10 characters
  EXPECT_EQ(rows[4], "----");
  EXPECT_EQ(rows[5], "----");
  EXPECT_EQ(rows[6], "A1");
}

// The device choice is checked first on its own, then through a report that gets no device at all.
TEST_F(QZReportTextTest, DevicesInTheEnginesOrder) {
  // A given text file prints; a file name gives a text file; HTML pages for the screen are not
  // made until the HTML export installs its device, and such a report is not created.
  auto given = std::make_shared<printing::TQZRFile>(File("dado.txt"));
  printing::QZReportArgs with_device;
  // Both a device and the screen are asked for; the given device wins.
  with_device.oDevice = given;
  with_device.lScreen = true;
  const printing::ReportDevice first = printing::ChooseQZReportDevice(with_device);
  EXPECT_EQ(first.oDevice, given);
  EXPECT_FALSE(first.lScreen);  // the device is no recording printer

  printing::QZReportArgs to_file;
  to_file.cFile = File("fichero.txt");
  const printing::ReportDevice second = printing::ChooseQZReportDevice(to_file);
  ASSERT_NE(second.oDevice, nullptr);
  EXPECT_TRUE(second.oDevice->IsTextFile());
  second.oDevice->End();

  printing::QZReportArgs html;
  html.lScreen = true;
  html.lHTML = true;
  struct NoHtmlPages final : printing::HtmlReportDevice {
    std::shared_ptr<kit::Printer> Make(const std::string&) override { return nullptr; }
  } no_pages;
  // Replaces the HTML device maker until the test ends. It is declared before the report, so the
  // report is destroyed while the override is still in place.
  kit::ScopedOverride<printing::HtmlReportDevice> without(no_pages);
  printing::TQZReport report(html);
  EXPECT_FALSE(report.lCreated);
  EXPECT_EQ(report.cName, "Printing report");
  ItemSource source = ThreeItems();
  report.AddColumn({.nCol = 1, .aData = {Field(source, &Item::cCode)}, .nSize = 4});
  // Activating a report that was not created must still run bEnd, so that a caller's closing work
  // happens, but must not consume any record: the cursor stays at 0.
  bool ended = false;
  kit::ReportClosures closures = Over(source);
  closures.bEnd = [&] { ended = true; };
  report.Activate(closures);
  EXPECT_TRUE(ended);
  EXPECT_EQ(source.nAt, 0u);
}

TEST_F(QZReportTextTest, HtmlPagesForTheScreenPlayOnTheHtmlExportsPrinter) {
  printing::QZReportArgs html;
  html.lScreen = true;
  html.lHTML = true;
  html.cName = "Ventas";
  printing::TQZReport report(html);
  ASSERT_TRUE(report.lCreated);
  EXPECT_TRUE(report.lScreen);
  ItemSource source = ThreeItems();
  report.AddColumn({.nCol = 1, .aData = {Field(source, &Item::cCode)}, .nSize = 4});
  // This report is built without the fixture's Report(), so the start-page closure has to be set
  // by hand.
  report.closures.bStartPage = [&report] { report.nRow = report.nAltoCabecera; };
  size_t rows = 0;
  // The row count is taken inside the preview closure, before the device is ended. The cast to a
  // reference throws if the engine chose another kind of printer, so a wrong device cannot pass
  // unnoticed.
  report.bPreview = [&](kit::Printer& device, kit::TReport&) {
    auto& pages = dynamic_cast<printing::TQZWebPr&>(device);
    rows = pages.oQZWeb->Rows().size();
    pages.End();
  };
  report.Activate(Over(source));
  EXPECT_EQ(source.nAt, 3u);
  EXPECT_GT(rows, 3u);  // at least the three records' texts
}

// The zone contains both kinds of quote, so pasting it into the expression as a quoted literal
// would break; cGrupo has to arrive as a value.
TEST_F(QZReportTextTest, GroupTextFromAnExpressionThatReceivesTheGroupsValue) {
  ItemSource source{{{"A1", "", "Nor'te \"1\"", 0, ""}}};
  auto report = Report("texto.txt");
  report->AddColumn({.nCol = 1, .aData = {Field(source, &Item::cCode)}, .nSize = 4});
  printing::TQZRGroup& group =
      report->AddGroup({.bGroup = [&source] { return xb::Value(source.Current().cZone); }});
  group.Reset();
  EXPECT_EQ(group.ConstruyeTexto("Zona: ", "Lower(cGrupo)"), "Zona: nor'te \"1\"");
  // The number is formatted by the same library function rather than written out, so the check
  // does not depend on how many blanks pad it.
  EXPECT_EQ(group.ConstruyeTexto("Zona: ", "Len(cGrupo) + 1"),
            "Zona: " + xb::TransformValue(xb::Value(11), ""));  // 10 characters + 1
  EXPECT_EQ(group.ConstruyeTexto("Solo", ""), "Solo");
  // Activate is never called here, so the report is ended explicitly.
  report->End();
}

// The group asks for an eject in both cases; lPageGroup decides whether it is obeyed. The zones N
// and S then give two pages or one.
TEST_F(QZReportTextTest, AGroupThatEjectsStartsAPageOnlyWithPageGroupsOn) {
  struct Case {
    bool lPageGroup;
    size_t nPages;
  };
  for (const Case c : {Case{true, 2}, Case{false, 1}}) {
    ItemSource source = ThreeItems();
    auto report = Report(c.lPageGroup ? "salto.txt" : "sin_salto.txt");
    report->lPageGroup = c.lPageGroup;
    report->AddColumn({.nCol = 1, .aData = {Field(source, &Item::cCode)}, .nSize = 4});
    report->AddGroup({.bGroup = [&source] { return xb::Value(source.Current().cZone); },
                      .cFooter = "",
                      .lEject = true});
    report->Activate(Over(source));
    const auto pages = ReadTextPages(file_);
    ASSERT_EQ(pages.size(), c.nPages) << c.lPageGroup;
    // The second zone's first record opens the second page, under its column titles.
    const auto& last = pages.back();
    // On a page of its own C3 is at row 4. On a shared page A1, B2 and the blank row of the group
    // change come first, which puts it at 4 + 3 = 7.
    EXPECT_EQ(last[4 + (c.lPageGroup ? 0 : 3)], "C3") << c.lPageGroup;
  }
}

}  // namespace
}  // namespace report_tests
