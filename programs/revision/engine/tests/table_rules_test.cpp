// The table rules and the company-wide corrections on small tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/skipped_steps.h"
#include "revision/revision_rules.h"
#include "revision_fixture.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"

namespace revision::testing {
namespace {

class TableRules : public RevisionTest {
 protected:
  // One rebuild of the files (then the company-wide corrections) at the version text.
  bool Run(const std::string& version_text, std::vector<std::string> files) {
    // The company code "01" goes with the fixture's DBF01 folder. An empty file list rebuilds
    // nothing, so such a run exercises the company-wide corrections alone; tests of a single table
    // call Actualiza directly instead.
    CActualiza company(std::move(files), "01", Root(), meters_, version_text);
    return company.Actualizar();
  }
};

// own_rate is the order's NIVAPORTES before the rebuild, expected the value after it.
struct CarriageCase {
  std::string version_text, supplier;
  xb::Value ordered;
  double own_rate, expected;
};

// The supplier's rate is copied to the order, but an order dated before 1 July 2010 gets 16 for 18
// and 7 for 8. So P18 on 30 June gives 16 and on 1 July 18, while P04 keeps 4 whatever the date.
TEST_F(TableRules, OrderCarriageVatFollowsTheSupplierByOrderDate) {
  const std::vector<CarriageCase> cases = {
      {"2012R03", "P18", Day(2010, 6, 30), 0, 16},
      {"2012R03", "P18", Day(2010, 7, 1), 0, 18},
      {"2012R03", "P08", Day(2010, 6, 30), 0, 7},
      {"2012R03", "P08", Day(2011, 1, 1), 0, 8},
      {"2012R03", "P04", Day(2009, 1, 1), 0, 4},
      {"2012R03", "NADIE", Day(2010, 6, 30), 21, 21},  // supplier not found: kept
      {"2012R04", "P18", Day(2010, 6, 30), 21, 21},    // the gate has passed
  };
  for (const CarriageCase& c : cases) {
    SCOPED_TRACE(c.version_text + " " + c.supplier);
    // The tables are written anew for each case, since the previous rebuild has changed the orders
    // and their structure. The cCodPro tag is there for the supplier lookup.
    WriteTable(Company("Proveedo.dbf"),
               {{"CCODPRO", 'C', 6}, {"NIVAPORTES", 'N', 6, 2}, {"NIVA", 'N', 1}},
               {{{"CCODPRO", "P18"}, {"NIVAPORTES", 18}},
                {{"CCODPRO", "P08"}, {"NIVAPORTES", 8}},
                {{"CCODPRO", "P04"}, {"NIVAPORTES", 4}}},
               {{"cCodPro", "cCodPro"}});
    // The second order has no known supplier and no order date. Its 5 must survive in each case,
    // which shows that the correction works row by row.
    WriteTable(Company("PedProT.dbf"), kOrderHeader,
               {{{"NNUMPED", 1},
                 {"CCODPRO", c.supplier},
                 {"DFECPED", c.ordered},
                 {"NIVAPORTES", c.own_rate}},
                {{"NNUMPED", 2}, {"CCODPRO", "NADIE"}, {"NIVAPORTES", 5}}},
               {{"nPedPrT1", "nNumPed"}});
    // The template has the extra field CNUEVO, so the rebuilt table can be told from the one
    // written above.
    WriteTable(Dbf("PedProT.dbf"), Widened(kOrderHeader));
    CActualiza company({"PedProT.dbf"}, "01", Root(), meters_, c.version_text);
    ASSERT_TRUE(company.Actualiza("PedProT.dbf"));
    const std::vector<xb::Value> rates = Column(Company("PedProT.dbf"), "NIVAPORTES");
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_EQ(rates[0].AsNumber(), c.expected);
    EXPECT_EQ(rates[1].AsNumber(), 5);
    // Column also fails the test if the field is missing, so this checks both that CNUEVO exists
    // and that both rows were carried over.
    EXPECT_EQ(Column(Company("PedProT.dbf"), "CNUEVO").size(), 2u);  // the template's structure
    EXPECT_FALSE(xb::FileExists(Company("XPedProT.dbf")));
    EXPECT_FALSE(xb::FileExists(Company("XPedProT.cdx")));
    const auto tags = Tags(Company("PedProT.dbf"));
    // The company table began with one tag, so the other two come from the rebuild. The next check
    // relies on the order in which the tags are listed.
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(xb::Upper(tags[1].first), "CPEDPRT2");
  }
  EXPECT_TRUE(Boxes().empty());
}

// A trimmed length of 13, 15 or 18 turns type 1 into 2; lengths 12, 14 and 0 leave it at 1. The
// code padded with two blanks on each side is 17 characters wide but trims to 13, so it becomes 2.
TEST_F(TableRules, BarcodeTypeByTrimmedLength) {
  const std::vector<std::pair<std::string, double>> barcodes = {
      {"123456789012", 1},
      {"1234567890123", 2},
      {"123456789012345", 2},
      {"123456789012345678", 2},
      {"12345678901234", 1},
      {"  1234567890123  ", 2},
      {"", 1},
  };
  std::vector<Row> rows;
  for (const auto& [code, expected] : barcodes) {
    // The empty barcode gets the reference "VACIO" so that its article still has a key. All these
    // rows start at type 1, the value the correction may change.
    rows.push_back({{"CREF", code.empty() ? "VACIO" : code}, {"CCODEBAR", code}, {"NTIPOCODE", 1}});
  }
  // A 13-character code with type 3 shows that a type other than 1 is kept, even where the length
  // would call for 2.
  rows.push_back({{"CREF", "OTRO"}, {"CCODEBAR", "1234567890123"}, {"NTIPOCODE", 3}});
  WriteTable(
      Company("Articulo.dbf"),
      {{"CREF", 'C', 18}, {"CCODEBAR", 'C', 18}, {"NTIPOCODE", 'N', 1}, {"CTIPOIVA", 'C', 1}}, rows,
      {{"cRef", "cRef"}});
  ASSERT_TRUE(Run("2012R03", {}));
  const std::vector<xb::Value> types = Column(Company("Articulo.dbf"), "NTIPOCODE");
  // One more than the cases, for the "OTRO" article added at the end.
  ASSERT_EQ(types.size(), barcodes.size() + 1);
  for (size_t i = 0; i < barcodes.size(); ++i) {
    EXPECT_EQ(types[i].AsNumber(), barcodes[i].second) << "'" << barcodes[i].first << "'";
  }
  EXPECT_EQ(types.back().AsNumber(), 3);
  // Once the gate has passed nothing changes.
  WriteTable(
      Company("Articulo.dbf"),
      {{"CREF", 'C', 18}, {"CCODEBAR", 'C', 18}, {"NTIPOCODE", 'N', 1}, {"CTIPOIVA", 'C', 1}}, rows,
      {{"cRef", "cRef"}});
  ASSERT_TRUE(Run("2012R04", {}));
  // No row was written with type 2, so finding one here would mean that the correction had run.
  for (const xb::Value& type : Column(Company("Articulo.dbf"), "NTIPOCODE")) {
    EXPECT_NE(type.AsNumber(), 2);
  }
}

struct LineCase {
  xb::Value entry, document;  // header DFECENT, DFECALB
  std::string vat_type;       // the article's CTIPOIVA
  double expected;
};

// The line's rate comes from its article's VAT type through Ivas.dbf, then is fitted to the date:
// before 1 July 2010 an 18 becomes 16 and an 8 becomes 7, and from that day a 16 becomes 18. Type
// V has 16 in the table, so an entry on 1 July gives 18 although the note is dated 30 June.
TEST_F(TableRules, DeliveryNoteLineVatByEntryDateElseNoteDate) {
  const std::vector<LineCase> cases = {
      {xb::Date(), Day(2010, 6, 30), "G", 16},  // no entry date: the note's date
      {xb::Date(), Day(2010, 7, 1), "G", 18},
      {xb::Date(), Day(2010, 6, 30), "R", 7},
      {xb::Date(), Day(2010, 7, 1), "R", 8},
      {Day(2010, 7, 1), Day(2010, 6, 30), "V", 18},  // the entry date rules when present
      {Day(2010, 6, 30), Day(2010, 7, 1), "G", 16},
      {xb::Date(), Day(2010, 7, 1), "S", 4},  // other rates as they are
  };
  std::vector<Row> headers, lines, articles;
  for (size_t i = 0; i < cases.size(); ++i) {
    // The number ties one header, one article and one line together. Lines are added in case
    // order, so vat[i] below belongs to cases[i].
    const int number = static_cast<int>(i) + 1;
    const std::string ref = "REF" + std::to_string(number);
    headers.push_back(
        {{"NNUMALB", number}, {"DFECENT", cases[i].entry}, {"DFECALB", cases[i].document}});
    articles.push_back({{"CREF", ref}, {"CTIPOIVA", cases[i].vat_type}});
    // 99 is no rate of Ivas.dbf, so a line still showing it was not corrected.
    lines.push_back({{"NNUMALB", number}, {"CREF", ref}, {"NIVASERV", 99}});
  }
  // Note 1 exists, so only the blank reference can stop this line.
  lines.push_back({{"NNUMALB", 1}, {"CREF", ""}, {"NIVASERV", 99}});       // no article
  // REF1 exists, so only the missing note 77 can stop this one.
  lines.push_back({{"NNUMALB", 77}, {"CREF", "REF1"}, {"NIVASERV", 99}});  // no header
  WriteTable(
      Company("Articulo.dbf"),
      {{"CREF", 'C', 18}, {"CCODEBAR", 'C', 18}, {"NTIPOCODE", 'N', 1}, {"CTIPOIVA", 'C', 1}},
      articles, {{"cRef", "cRef"}});
  WriteTable(Company("Ivas.dbf"), {{"CTIPOIVA", 'C', 1}, {"NPORCIVA", 'N', 6, 2}},
             {{{"CTIPOIVA", "G"}, {"NPORCIVA", 18}},
              {{"CTIPOIVA", "V"}, {"NPORCIVA", 16}},
              {{"CTIPOIVA", "R"}, {"NPORCIVA", 8}},
              {{"CTIPOIVA", "S"}, {"NPORCIVA", 4}}},
             {{"cTipoIva", "cTipoIva"}});
  WriteTable(Company("AlbProT.dbf"),
             {{"NNUMALB", 'N', 7}, {"DFECALB", 'D', 8}, {"DFECENT", 'D', 8}}, headers,
             {{"nAlbPrT1", "nNumAlb"}});
  WriteTable(
      Company("AlbProL.dbf"),
      {{"NNUMALB", 'N', 7}, {"CREF", 'C', 18}, {"NIVASERV", 'N', 6, 2}, {"DFECSTOCK", 'D', 8}},
      lines, {{"nAlbPrL1", "nNumAlb"}});
  ASSERT_TRUE(Run("2012R03", {}));
  const std::vector<xb::Value> vat = Column(Company("AlbProL.dbf"), "NIVASERV");
  // The two extra lines come last, at cases.size() and cases.size() + 1, and both must still hold
  // 99.
  ASSERT_EQ(vat.size(), cases.size() + 2);
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(vat[i].AsNumber(), cases[i].expected) << i;
  EXPECT_EQ(vat[cases.size()].AsNumber(), 99);
  EXPECT_EQ(vat[cases.size() + 1].AsNumber(), 99);
  // The line tags were re-created, the last descending.
  const std::vector<std::pair<std::string, bool>> tags = Tags(Company("AlbProL.dbf"));
  // The table was written with one tag and must end with four; the order of the list matters to
  // the checks below.
  ASSERT_EQ(tags.size(), 4u);
  EXPECT_EQ(xb::Upper(tags[3].first), "NALBPRL4");
  EXPECT_TRUE(tags[3].second);
  EXPECT_FALSE(tags[2].second);
}

// The corrections that look up suppliers, articles, rates or headers have nothing to do where the
// company lacks those tables: nothing failed, nothing shown.
TEST_F(TableRules, CorrectionsWithoutTheTablesTheyReadHaveNothingToDo) {
  // The date and the version are ones for which the carriage correction applies, as the first test
  // shows. Only the absence of Proveedo.dbf keeps the 21 from being replaced.
  WriteTable(
      Company("PedProT.dbf"), kOrderHeader,
      {{{"NNUMPED", 1}, {"CCODPRO", "P18"}, {"DFECPED", Day(2010, 6, 30)}, {"NIVAPORTES", 21}}},
      {{"nPedPrT1", "nNumPed"}});
  WriteTable(Dbf("PedProT.dbf"), Widened(kOrderHeader));
  // The delivery-note lines stand alone: no headers, no articles and no rates to look up. The
  // table also has no tag, so there is no index file beside it.
  WriteTable(
      Company("AlbProL.dbf"),
      {{"NNUMALB", 'N', 7}, {"CREF", 'C', 18}, {"NIVASERV", 'N', 6, 2}, {"DFECSTOCK", 'D', 8}},
      {{{"NNUMALB", 1}, {"CREF", "REF1"}, {"NIVASERV", 99}}});
  // The order table is still rebuilt from its template; a lookup table that is absent must not
  // turn the result into false.
  EXPECT_TRUE(Run("2012R03", {"PedProT.dbf"}));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Column(Company("PedProT.dbf"), "NIVAPORTES").at(0).AsNumber(), 21);
  EXPECT_EQ(Column(Company("AlbProL.dbf"), "NIVASERV").at(0).AsNumber(), 99);
}

// When an X copy is already there, the rebuild must read from it and not from the table under the
// proper name. The copy has four orders, one of them deleted, and the half-filled table has one,
// so three rows at the end prove which was read.
TEST_F(TableRules, LeftoverXCopyIsTheSourceAndIsErasedAfter) {
  std::vector<Row> full;
  for (int n = 1; n <= 4; ++n) full.push_back({{"NNUMPED", n}, {"CCODPRO", "P1"}});
  WriteTable(Company("XPedProT.dbf"), kOrderHeader, full, {{"nPedPrT1", "nNumPed"}});
  DeleteRecord(Company("XPedProT.dbf"), 4);  // a deleted order is not brought back
  // The half-filled table of the interrupted run: one row and its own index.
  WriteTable(Company("PedProT.dbf"), Widened(kOrderHeader), {full.front()},
             {{"nPedPrT1", "nNumPed"}});
  WriteTable(Dbf("PedProT.dbf"), Widened(kOrderHeader));
  WriteTable(Company("Proveedo.dbf"), {{"CCODPRO", 'C', 6}, {"NIVAPORTES", 'N', 6, 2}}, {},
             {{"cCodPro", "cCodPro"}});
  // At 2012R05 the carriage correction no longer applies, so this test sees only the copying of
  // rows.
  CActualiza company({"PedProT.dbf"}, "01", Root(), meters_, "2012R05");
  ASSERT_TRUE(company.Actualiza("PedProT.dbf"));
  const std::vector<xb::Value> numbers = Column(Company("PedProT.dbf"), "NNUMPED");
  ASSERT_EQ(numbers.size(), 3u);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(numbers[n].AsNumber(), n + 1);
  // Rows gave 3 by skipping deleted records; this count includes them, so it shows that the
  // deleted order was not copied with its mark.
  EXPECT_EQ(AllRecords(Company("PedProT.dbf")), 3u);  // the deleted one is not there at all
  EXPECT_FALSE(xb::FileExists(Company("XPedProT.dbf")));
  EXPECT_FALSE(xb::FileExists(Company("XPedProT.cdx")));
  EXPECT_EQ(Tags(Company("PedProT.dbf")).size(), 3u);
  // The meter keeps the last text set, here the name of the one table rebuilt.
  EXPECT_EQ(meters_.tables.text, " - Actualizando (PedProT.dbf)");
}

// Three tables with rules of their own are rebuilt in one run: the settings, the remittance
// accounts, and AIva2010, which is removed instead of rebuilt.
TEST_F(TableRules, SettingsAndRemittanceAccountsAndWithdrawnTable) {
  const std::vector<xb::DbfFieldSpec> settings = {{"CDNICIF", 'C', 15},    {"CORDENANTE", 'C', 40},
                                                  {"LCONFIVAAR", 'L', 1},  {"LPERCAMIVA", 'L', 1},
                                                  {"CPRESENTAD", 'C', 40}, {"CDNICIF_PR", 'C', 15}};
  WriteTable(Company("Claves.dbf"), settings,
             {{{"CDNICIF", "B12345678"},
               {"CORDENANTE", "QZ"},
               {"LCONFIVAAR", true},
               {"LPERCAMIVA", true}}});
  // The template carries a row of its own, to show that it does not end up beside or in place of
  // the company's row.
  WriteTable(Dbf("Claves.dbf"), Widened(settings), {{{"CORDENANTE", "PLANTILLA"}}});
  const std::vector<xb::DbfFieldSpec> accounts = {{"CCTAREM", 'C', 2},   {"CNOMCTA", 'C', 40},
                                                  {"CSUFIJO", 'C', 3},   {"CSUFIJOO", 'C', 3},
                                                  {"CSUFIJO58", 'C', 3}, {"CSUFIJO58O", 'C', 3}};
  // Account 01 has an empty CSUFIJOO and account 02 has "XXX", so the copy from CSUFIJO is tried
  // both on a blank field and on a filled one.
  WriteTable(Company("Cta_Rem.dbf"), accounts,
             {{{"CCTAREM", "01"}, {"CSUFIJO", "001"}, {"CSUFIJO58", "058"}},
              {{"CCTAREM", "02"}, {"CSUFIJO", "002"}, {"CSUFIJOO", "XXX"}}});
  WriteTable(Dbf("Cta_Rem.dbf"), Widened(accounts));
  const std::vector<xb::DbfFieldSpec> vat = {{"CTIPOIVA", 'C', 1}, {"NPORCIVA", 'N', 6, 2}};
  WriteTable(Company("AIva2010.dbf"), vat, {{{"CTIPOIVA", "G"}}}, {{"cTipo", "cTipoIva"}});
  // A template exists for this table too, so its removal from the company folder is not due to a
  // missing template.
  WriteTable(Dbf("AIva2010.dbf"), vat);
  ASSERT_TRUE(Run("2012R05", {"Claves.dbf", "Cta_Rem.dbf", "AIva2010.dbf"}));

  ASSERT_EQ(Rows(Company("Claves.dbf")), 1);  // the template's row gave way to the company's
  EXPECT_EQ(xb::AllTrim(Column(Company("Claves.dbf"), "CORDENANTE")[0].AsText()), "QZ");
  // The row had no CPRESENTAD or CDNICIF_PR. They are filled from CORDENANTE and CDNICIF, while
  // the two logical fields, written as true, are cleared.
  EXPECT_EQ(xb::AllTrim(Column(Company("Claves.dbf"), "CPRESENTAD")[0].AsText()), "QZ");
  EXPECT_EQ(xb::AllTrim(Column(Company("Claves.dbf"), "CDNICIF_PR")[0].AsText()), "B12345678");
  EXPECT_FALSE(Column(Company("Claves.dbf"), "LCONFIVAAR")[0].AsLogical());
  EXPECT_FALSE(Column(Company("Claves.dbf"), "LPERCAMIVA")[0].AsLogical());
  const std::vector<xb::Value> suffixes = Column(Company("Cta_Rem.dbf"), "CSUFIJOO");
  ASSERT_EQ(suffixes.size(), 2u);
  EXPECT_EQ(suffixes[0].AsText(), "001");
  // The "XXX" is overwritten: CSUFIJOO takes the account's CSUFIJO even when it held something.
  EXPECT_EQ(suffixes[1].AsText(), "002");
  EXPECT_EQ(Column(Company("Cta_Rem.dbf"), "CSUFIJO58O")[0].AsText(), "058");
  // Besides the withdrawn table, this covers the X copies of all three tables and their indexes; a
  // copy left behind would be taken as the source by the next rebuild.
  for (const char* gone : {"AIva2010.dbf", "AIva2010.cdx", "XAIva2010.dbf", "XAIva2010.cdx",
                           "XClaves.dbf", "XCta_Rem.dbf", "XCta_Rem.cdx"}) {
    EXPECT_FALSE(xb::FileExists(Company(gone))) << gone;
  }
  // A company without the withdrawn table has nothing to do for it.
  ASSERT_TRUE(Run("2012R05", {"AIva2010.dbf"}));
  EXPECT_TRUE(Boxes().empty());
}

// The users come from Usuarios.dbf and each code names a table, so "01" leads to CnfLbx01.dbf.
// User 02 has no such table, and the runs must still succeed.
TEST_F(TableRules, ListLayoutRowsDeletedForEveryUser) {
  WriteTable(Dbf("Usuarios.dbf"), {{"CCODIGO", 'C', 2}},
             {{{"CCODIGO", "00"}}, {{"CCODIGO", "01"}}, {{"CCODIGO", "02"}}});
  const std::vector<xb::DbfFieldSpec> layout = {{"CTITWNDLB", 'C', 66}, {"NCOL1", 'N', 4}};
  for (const char* user : {"00", "01"}) {
    // The titles ending in 1 and 10 differ only in the last digit, so a match on the start of the
    // title would delete one row too many.
    WriteTable(Dbf(std::string("CnfLbx") + user + ".dbf"), layout,
               {{{"CTITWNDLB", "Detalle de pedidos a proveedores 1"}},
                {{"CTITWNDLB", "Detalle de pedidos a proveedores 10"}},
                {{"CTITWNDLB", "Detalle de Albaranes de Proveedores 1"}},
                {{"CTITWNDLB", "Búsqueda incremental de Artículos 1"}},
                {{"CTITWNDLB", "Albaranes de clientes 2"}}},
               {{"cTitWndLB", "CTITWNDLB"}});
  }
  // This run takes one of the five titles, leaving four. The next run works on the same tables and
  // takes two more, so the lower version must come second.
  ASSERT_TRUE(Run("2012R04", {}));  // only the 2012R06 titles go
  EXPECT_EQ(Rows(Dbf("CnfLbx00.dbf")), 4);
  ASSERT_TRUE(Run("2012R03", {}));  // the 2012R04 titles as well
  for (const char* user : {"00", "01"}) {
    std::vector<std::string> titles;
    for (const xb::Value& t : Column(Dbf(std::string("CnfLbx") + user + ".dbf"), "CTITWNDLB")) {
      titles.push_back(xb::AllTrim(t.AsText()));
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Detalle de pedidos a proveedores 10",
                                                "Albaranes de clientes 2"}));
  }
}

// A list-layout table without its index (the migration erases every index of the installation
// folder) gets its tag "cTitWndLB" and loses its rows; one on which that key cannot work (no
// CTITWNDLB: not the layouts' table) is said once in Spanish and listed, with no runtime error.
TEST_F(TableRules, ListLayoutsWithoutTheirIndexGetItOrAreSaid) {
  WriteTable(Dbf("Usuarios.dbf"), {{"CCODIGO", 'C', 2}},
             {{{"CCODIGO", "00"}}, {{"CCODIGO", "01"}}});
  // Written without tags, so no index file lies beside the table.
  WriteTable(Dbf("CnfLbx00.dbf"), {{"CTITWNDLB", 'C', 66}, {"NCOL1", 'N', 4}},
             {{{"CTITWNDLB", "Detalle de pedidos a proveedores 1"}},
              {{"CTITWNDLB", "Albaranes de clientes 2"}}});
  WriteTable(Dbf("CnfLbx01.dbf"), {{"CTITULO", 'C', 66}}, {{{"CTITULO", "Otra cosa"}}});
  // The list of skipped steps outlives a single test; without clearing it, an entry from an
  // earlier one could satisfy the last check.
  base::ClearSkippedSteps();

  // The table that cannot be indexed makes the whole run return false, yet the checks below
  // require that the other user's table was still corrected.
  EXPECT_FALSE(Run("2012R03", {}));

  const auto tags = Tags(Dbf("CnfLbx00.dbf"));
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(xb::Upper(tags[0].first), "CTITWNDLB");
  ASSERT_EQ(Column(Dbf("CnfLbx00.dbf"), "CTITWNDLB").size(), 1u);
  EXPECT_EQ(xb::AllTrim(Column(Dbf("CnfLbx00.dbf"), "CTITWNDLB")[0].AsText()),
            "Albaranes de clientes 2");
  const std::vector<std::string> boxes = Boxes();
  // Counts the boxes with this beginning, so other boxes do not matter but a repeated message
  // fails.
  ASSERT_EQ(
      std::count_if(boxes.begin(), boxes.end(),
                    [](const std::string& box) {
                      return box.starts_with(
                          "La tabla CnfLbx01.dbf no tiene su índice y no se ha podido crear.");
                    }),
      1)
      << ::testing::PrintToString(boxes);
  const auto& skipped = base::SkippedSteps();
  EXPECT_TRUE(std::any_of(skipped.begin(), skipped.end(), [](const base::SkippedStep& step) {
    return step.step.ends_with("CnfLbx01.dbf") && step.reason == "sin índice";
  }));
}

// A line with NCLAVE 1 becomes key 999, its CCAMPO is emptied and its CCONDICION is set to
// "lAgrupa". The line with key 2 shows that other keys are left alone.
TEST_F(TableRules, DocumentFormatKeysOnlyBelow2012R05) {
  const std::vector<xb::DbfFieldSpec> lines = {
      {"CCODIGO", 'C', 5}, {"NCLAVE", 'N', 4}, {"CCAMPO", 'C', 30}, {"CCONDICION", 'C', 100}};
  const std::vector<Row> rows = {{{"NCLAVE", 1}, {"CCAMPO", "cRef"}, {"CCONDICION", "x"}},
                                 {{"NCLAVE", 2}, {"CCAMPO", "cDetalle"}}};
  WriteTable(Company("wLinDocC.dbf"), lines, rows);
  // The run that must change nothing comes first, because the second one alters the same table:
  // key 1 stays 1 here and is 999 after 2012R04.
  ASSERT_TRUE(Run("2012R05", {}));
  EXPECT_EQ(Column(Company("wLinDocC.dbf"), "NCLAVE")[0].AsNumber(), 1);
  ASSERT_TRUE(Run("2012R04", {}));
  const std::vector<xb::Value> keys = Column(Company("wLinDocC.dbf"), "NCLAVE");
  EXPECT_EQ(keys[0].AsNumber(), 999);
  EXPECT_EQ(keys[1].AsNumber(), 2);
  EXPECT_EQ(xb::AllTrim(Column(Company("wLinDocC.dbf"), "CCAMPO")[0].AsText()), "");
  EXPECT_EQ(xb::AllTrim(Column(Company("wLinDocC.dbf"), "CCONDICION")[0].AsText()), "lAgrupa");
  EXPECT_EQ(xb::AllTrim(Column(Company("wLinDocC.dbf"), "CCAMPO")[1].AsText()), "cDetalle");
}

}  // namespace
}  // namespace revision::testing
