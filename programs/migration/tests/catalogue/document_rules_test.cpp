// The document rules the origin's flags ask for, on the builder's origins: the previous
// generation's documents mapped to the current fields, the header and line rules of an origin
// without configuration, version fields or Fonts, the supplier invoices' rules of the years the
// origin lacks, the links of a 2005 origin's rectifying invoices, and the rectified invoice a
// supplier invoice names.
#include <gtest/gtest.h>

#include "documents_fixture.h"
#include "install_builder/builder.h"
#include "migration/documents.h"
#include "migration/index_data.h"
#include "migration/master_files.h"
#include "migration/tablas.h"
#include "xbase/date_functions.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using testing::Conversion;
using testing::DocumentsTest;

xb::Date DateIn(const xb::Value& value) { return value.IsDate() ? value.AsDate() : xb::Date(); }

TEST_F(DocumentsTest, PreviousGenerationDocumentsMapToTheCurrentFields) {
  for (const char* origin : {"ORG-L4", "ORG-L5", "ORG-L6"}) {
    SCOPED_TRACE(origin);
    const Conversion& c = Documents(origin);
    for (const auto& step : c.skipped) ADD_FAILURE() << step.step << ": " << step.reason;
    // Customer invoices: the customer's new code, kinds, the heading line of a delivered note.
    const std::string invoices = Company(c, "FacCliT");
    EXPECT_EQ(Numbers(invoices, "NNUMFAC"), (std::vector<double>{377, 378}));
    EXPECT_EQ(Texts(invoices, "CSERIE"), (std::vector<std::string>{"A", "A"}));
    EXPECT_EQ(Texts(invoices, "CCODCLI"), (std::vector<std::string>{"000017", "000003"}));
    EXPECT_EQ(Numbers(invoices, "NTIPOFAC"), (std::vector<double>{1, 2}));
    EXPECT_EQ(Texts(invoices, "CCODAGE"), (std::vector<std::string>{"007", ""}));
    EXPECT_EQ(Numbers(invoices, "NNUMALB"), (std::vector<double>{418, 0}));
    EXPECT_EQ(Numbers(invoices, "NDTOESP"), (std::vector<double>{2, 0}));
    EXPECT_EQ(Texts(invoices, "CCODDIV"), (std::vector<std::string>{"PTS", "PTS"}));
    const std::string lines = Company(c, "FacCliL");
    // The heading reference is cut to the field's 18 characters; the note's number is whole.
    EXPECT_EQ(Texts(lines, "CREF"),
              (std::vector<std::string>{"Albar\xE1n N\xBA 0000004", "ACE001", ""}));
    EXPECT_EQ(Texts(lines, "CDETALLE"),
              (std::vector<std::string>{"   53.50", "Aceite de oliva 1 l", "Entregado en mano"}));
    EXPECT_EQ(Numbers(lines, "NNUMALB"), (std::vector<double>{418, 0, 0}))
        << "the heading line names its note";
    EXPECT_EQ(Numbers(lines, "NTOTALB"), (std::vector<double>{53.5, 0, 0}));
    EXPECT_EQ(Numbers(lines, "NCANENT"), (std::vector<double>{0, 10, 0}));
    EXPECT_EQ(Numbers(lines, "NIVA"), (std::vector<double>{0, 7, 0}));
    EXPECT_EQ(Numbers(lines, "NSERVICIO"), (std::vector<double>{0, 0, 3}))
        << "lines without reference numbered";
    EXPECT_EQ(Texts(Company(c, "FacCliC"), "CCOMENT"),
              (std::vector<std::string>{"Aceite de oliva 1 l", "Entregado en mano"}));
    // Customer orders and delivery notes.
    EXPECT_EQ(Texts(Company(c, "PedCliT"), "CCODCLI"), (std::vector<std::string>{"000017"}));
    EXPECT_EQ(Texts(Company(c, "PedCliL"), "CREF"), (std::vector<std::string>{"VIN001"}));
    EXPECT_EQ(Numbers(Company(c, "AlbCliT"), "NTIPOALB"), (std::vector<double>{2, 1}));
    EXPECT_EQ(Flags(Company(c, "AlbCliT"), "LFACTURADO"), (std::vector<bool>{true, false}));
    EXPECT_EQ(Texts(Company(c, "AlbCliL"), "CREF"),
              (std::vector<std::string>{"ACE001", "", "VIN001"}));
    EXPECT_EQ(Numbers(Company(c, "AlbCliL"), "NNUMALB"), (std::vector<double>{418, 418, 419}));
    EXPECT_EQ(Texts(Company(c, "AlbCliC"), "CCOMENT"),
              (std::vector<std::string>{"Entregado en mano"}));
    // Supplier orders and delivery notes.
    EXPECT_EQ(Texts(Company(c, "PedProT"), "CCODPRO"), (std::vector<std::string>{"000002"}));
    EXPECT_EQ(Texts(Company(c, "PedProT"), "CSUPED"), (std::vector<std::string>{"SU-0415"}));
    EXPECT_EQ(Texts(Company(c, "PedProL"), "CREF"), (std::vector<std::string>{"ACE001", "VIN001"}));
    EXPECT_EQ(Numbers(Company(c, "PedProL"), "NCANPED"), (std::vector<double>{60, 24}));
    EXPECT_EQ(Numbers(Company(c, "AlbProT"), "NNUMPED"), (std::vector<double>{15}));
    EXPECT_EQ(Numbers(Company(c, "AlbProL"), "NCANENT"), (std::vector<double>{60}));
    // Receipts: counters from the old number, states, customers.
    const std::string receipts = Company(c, "Recibos");
    EXPECT_EQ(Texts(receipts, "CCONTADOR"), (std::vector<std::string>{" 2", " 1", " 1"}));
    EXPECT_EQ(Numbers(receipts, "NESTADO"), (std::vector<double>{3, 2, 1}));
    EXPECT_EQ(Texts(receipts, "CCODCLI"), (std::vector<std::string>{"000017", "000003", "000017"}));
    EXPECT_EQ(Numbers(receipts, "NNUMFAC"), (std::vector<double>{377, 378, 379}));
    EXPECT_EQ(Numbers(receipts, "NVALDIV"), (std::vector<double>{1, 1, 1}));
  }
}

TEST_F(DocumentsTest, OriginWithoutConfigurationTakesItsDefaultsFromParties) {
  const Conversion& c = Documents("ORG-2005B");
  // Customer documents: prompt-payment discount from the customer, the company's carriage VAT,
  // delivery notes in the customer's series.
  EXPECT_EQ(Numbers(Company(c, "FacCliT"), "NIVAPORTES"), (std::vector<double>{16, 16}));
  EXPECT_EQ(Texts(Company(c, "AlbCliT"), "CSERIE"), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(Numbers(Company(c, "AlbCliT"), "NETIQUETAS"), (std::vector<double>{1, 1}));
  // Supplier delivery notes and invoices: the supplier's carriage VAT; orders keep theirs.
  EXPECT_EQ(Numbers(Company(c, "AlbProT"), "NIVAPORTES"), (std::vector<double>{18, 8}));
  EXPECT_EQ(Numbers(Company(c, "PedProT"), "NIVAPORTES"),
            Numbers(OriginTable(c, "PedProT"), "NIVAPORTES"));
  EXPECT_EQ(Texts(Company(c, "PedProT"), "CCODPAGO"),
            (std::vector<std::string>{"30", "30", "30", "30"}));
  // Lines: agents from their header, barcodes from the articles, lines without reference numbered.
  EXPECT_EQ(Texts(Company(c, "AlbCliL"), "CCODAGE"), (std::vector<std::string>{"A02", ""}));
  EXPECT_EQ(Numbers(Company(c, "PedCliL"), "NSERVICIO"), (std::vector<double>{0, 2}));
  // Receipts: closed, and the old references' blanks moved.
  EXPECT_EQ(Flags(Company(c, "Recibos"), "LCERRADO"), (std::vector<bool>{true, true}));
  EXPECT_EQ(Numbers(Company(c, "Recibos"), "NIMPMASGAS"), (std::vector<double>{0, 70.41}))
      << "only a receipt in a remittance";
}

TEST_F(DocumentsTest, SupplierInvoicesGetTheRulesOfTheYearsTheOriginLacks) {
  const Conversion& c = Documents("ORG-2005B");
  const std::string invoices = Company(c, "FacProT");
  EXPECT_EQ(Texts(invoices, "CRAZONRECT"), (std::vector<std::string>{"82", "82"}));
  EXPECT_EQ(Texts(invoices, "CNOMPRO"),
            (std::vector<std::string>{"Conservas \xD1ora, S.A.", "Bodegas Mart\xEDnez Lacuesta"}));
  EXPECT_EQ(Texts(invoices, "CTIPOPM340"), (std::vector<std::string>{"P", "I"}));
  EXPECT_EQ(Numbers(invoices, "NIVADEDUC"), (std::vector<double>{1, 0}));
  EXPECT_EQ(Numbers(invoices, "NTIPOIVA"), (std::vector<double>{1, 1}))
      << "the origin supplier's VAT kind";
  EXPECT_EQ(Numbers(invoices, "NIVAPORTES"), (std::vector<double>{18, 8}));
  EXPECT_EQ(Flags(invoices, "LVACACIREC"), (std::vector<bool>{true, true}));
  EXPECT_EQ(Numbers(invoices, "NVENCAPART"), (std::vector<double>{2, 2}));
  const std::vector<xb::Value> due = Column(invoices, "DVTOULTREC");
  ASSERT_EQ(due.size(), 2u);
  EXPECT_EQ(DateIn(due[0]), xb::MakeDate(2011, 3, 30)) << "its receipt's due date";
  EXPECT_EQ(DateIn(due[1]), xb::Date()) << "no receipts";
  const std::vector<xb::Value> entered = Column(invoices, "DFECENT");
  EXPECT_EQ(DateIn(entered[1]), xb::MakeDate(2011, 3, 31)) << "the invoice's own date";
  EXPECT_EQ(Flags(invoices, "LGETLINREC"), (std::vector<bool>{true, true}));
  EXPECT_EQ(Texts(Company(c, "RecibosP"), "CSUREC"), (std::vector<std::string>{"F-2011/77"}));
  // Older than 2006: a rectifying invoice's line takes the stock date of the rectified invoice's.
  EXPECT_EQ(DateIn(ValueWhere(Company(c, "FacCliL"), "CSERIE", "R", "DFECSTOCK")),
            xb::MakeDate(2012, 5, 31));
  // Customer invoices: the last due date of their receipts.
  EXPECT_EQ(DateIn(ValueWhere(Company(c, "FacCliT"), "CSERIE", "A", "DVTOULTREC")),
            xb::MakeDate(2012, 7, 30));
}

// An invoice whose party the origin deleted keeps the name, tax code and town it was issued
// with, supplier invoices as customer invoices (the party's data are copied in only from a party
// that is there).
TEST_F(DocumentsTest, AnInvoiceWhosePartyWasDeletedKeepsItsOwnTaxData) {
  struct Own {
    const char* parties;
    const char* invoices;
    std::vector<std::pair<std::string, std::string>> values;  // the invoice's own
  };
  const Own sides[] = {
      {"Proveedo",
       "FacProT",
       {{"CNOMPRO", "Conservas del Ebro"}, {"CNIFDNI", "A26999999"}, {"CPOBPRO", "Calahorra"}}},
      {"Clientes",
       "FacCliT",
       {{"CNOMCLI", "Casa Lucio"}, {"CDNICIF", "B28999999"}, {"CPOBCLI", "Madrid"}}},
  };
  const Conversion c =
      Convert("ORG-2005B", "-DEL", [&](const std::string& company, const Conversion& at) {
        for (const Own& side : sides) {
          // The first party deleted; its first invoice carries its own data.
          DeleteRecord(at.origin_data + "\\" + side.parties + ".dbf", 1);
          xb::WorkArea& invoices = xb::Areas().Area(xb::Areas().FirstFree());
          ASSERT_TRUE(invoices.Use(at.origin_data + "\\" + side.invoices + ".dbf",
                                   {.alias = "OWN", .shared = false}));
          invoices.GoTo(1);
          for (const auto& [field, value] : side.values) {
            ASSERT_TRUE(invoices.FieldPut(invoices.FieldPos(field), xb::Value(value)));
          }
          ASSERT_TRUE(invoices.Close());
        }
        EXPECT_FALSE(State().profile.lNacIso2009) << "the party's data are copied into invoices";
        TABLAS(company, at.origin_data, State(), true);
        MAESTROS(company, at.origin_data, State());
        EXPECT_TRUE(PROCESOS(company, at.origin_data, State()));
      });
  // The origin as built again, for the other tests.
  install_builder::Build(install_builder::NamedInstallation("ORG-2005B"), c.origin_root);
  for (const Own& side : sides) {
    SCOPED_TRACE(side.invoices);
    for (const auto& [field, value] : side.values) {
      EXPECT_EQ(Texts(Company(c, side.invoices), field).at(0), value) << field;
    }
  }
}

TEST_F(DocumentsTest, RectifyingInvoicesOfA2005OriginGetTheirLinks) {
  const Conversion& c = Documents("ORG-2005");
  // Both in the one form of a link, the invoice's key.
  EXPECT_EQ(Texts(Company(c, "FacRecD"), "CFACORIGEN"), (std::vector<std::string>{"A        7"}));
  EXPECT_EQ(Texts(Company(c, "FacRecD"), "CFACREC"), (std::vector<std::string>{"R       12"}));
  EXPECT_EQ(ValueWhere(Company(c, "FacCliT"), "CSERIE", "R", "NDTOESPREC").NumberOr(-1), 2)
      << "R 12 rectifies A 7 and its 2% discount";
  EXPECT_EQ(ValueWhere(Company(c, "FacCliT"), "CSERIE", "R", "CRAZONRECT").TextOr(), "82");
}

class RectifiedInvoiceTest : public testing::MigrationTest {};

TEST_F(RectifiedInvoiceTest, TheLinkNamesTheRectifiedInvoiceElseTheInvoiceKeepsItsOwn) {
  Open("FacRecDP", {{"CFACORIGEN", 'C', 8}, {"CFACREC", 'C', 8}},
       {{"A      7", "R      3"}, {"B0000012", "R0000004"}}, {{"nFacRDP2", "cFacRec"}});
  Open("FacProT", {{"CSERIE", 'C', 1}, {"NNUMFAC", 'N', 7}, {"CNUMFACREC", 'C', 9}},
       {{"R", 3, "A/0000001"}, {"R", 4, ""}, {"R", 5, "A/0000009"}});
  xb::WorkArea& invoices = Area("FacProT");
  const std::vector<std::string> expected = {"A/      7", "B/0000012", "A/0000009"};
  invoices.GoTop();
  for (const std::string& named : expected) {
    EXPECT_EQ(CNUMFACREC("FacRecDP", "FacProT"), named);
    invoices.Skip();
  }
  EXPECT_EQ(CNUMFACREC("FacRecDP", "NOSUCH"), "");
}

}  // namespace
}  // namespace migration
