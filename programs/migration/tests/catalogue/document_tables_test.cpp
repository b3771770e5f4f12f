// The document tables on the builder's origins: every document and line arrives, linked to its
// header, with its series and number, receipts linked to their invoices, rectification links
// carried, the previous generation's documents mapped to the current fields, and the tags made.
#include <gtest/gtest.h>

#include "documents_fixture.h"
#include "install_builder/builder.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using testing::Conversion;
using testing::DocumentsTest;

// The origins of the Windows generation: versioned with and without stored totals, a 2005
// origin with its valuation documents, an OEM origin without Config, and two level-7 origins.
const char* const kLaterOrigins[] = {"ORG-2012", "ORG-2005", "ORG-2005B", "ORG-L7", "ORG-L7TPV"};

// Documents and their header, by the header's key fields.
struct Link {
  // A table whose rows carry the key of a header in another table: a document's lines, or an
  // invoice's receipts.
  const char* lines;
  const char* headers;
  // Field names that both tables share. Orders, delivery documents and quotes are found by number
  // alone, while invoices need the series too, since A/1 and B/1 are different invoices.
  std::vector<std::string> key;
};

// The list is built at the first call and reused afterwards. Receipts sit beside the lines because
// they refer to their invoice by the same two fields, so one loop can check both.
const std::vector<Link>& Links() {
  static const std::vector<Link> links = {
      {"PedProL", "PedProT", {"NNUMPED"}},           {"PedProC", "PedProT", {"NNUMPED"}},
      {"AlbProL", "AlbProT", {"NNUMALB"}},           {"AlbProC", "AlbProT", {"NNUMALB"}},
      {"FacProL", "FacProT", {"CSERIE", "NNUMFAC"}}, {"FacProC", "FacProT", {"CSERIE", "NNUMFAC"}},
      {"PreCliL", "PreCliT", {"NNUMPRE"}},           {"PreCliC", "PreCliT", {"NNUMPRE"}},
      {"PedCliL", "PedCliT", {"NNUMPED"}},           {"PedCliC", "PedCliT", {"NNUMPED"}},
      {"AlbCliL", "AlbCliT", {"NNUMALB"}},           {"AlbCliC", "AlbCliT", {"NNUMALB"}},
      {"FacCliL", "FacCliT", {"CSERIE", "NNUMFAC"}}, {"FacCliC", "FacCliT", {"CSERIE", "NNUMFAC"}},
      {"Recibos", "FacCliT", {"CSERIE", "NNUMFAC"}}, {"RecibosP", "FacProT", {"CSERIE", "NNUMFAC"}},
  };
  return links;
}

// Every table whose rows come over one for one from a later origin.
const char* const kCarried[] = {"PedProT", "PedProL", "PedProC", "AlbProT", "AlbProL",  "AlbProC",
                                "FacProT", "FacProL", "FacProC", "PreCliT", "PreCliL",  "PreCliC",
                                "PedCliT", "PedCliL", "PedCliC", "AlbCliT", "AlbCliL",  "AlbCliC",
                                "FacCliT", "FacCliL", "FacCliC", "Recibos", "RecibosP", "Remesas",
                                "PagDev",  "FacRec",  "FacRecP"};

TEST_F(DocumentsTest, EveryDocumentAndLineArrivesFromLaterOrigins) {
  for (const char* origin : kLaterOrigins) {
    SCOPED_TRACE(origin);
    const Conversion& c = Documents(origin);
    // Each skipped step is a failure of its own with its reason, and the loop goes on to the
    // counts, so one run shows everything that went wrong for the origin.
    for (const auto& step : c.skipped) ADD_FAILURE() << step.step << ": " << step.reason;
    const bool links_kept =
        testing::ProfileOf(install_builder::NamedInstallation(origin)).lDesde2005;
    for (const char* table : kCarried) {
      // The links tables arrive from origins of 2005 on; the others start them empty.
      const bool links = std::string_view(table).starts_with("FacRec");
      // The condition covers the whole "links && !links_kept". For an origin without lDesde2005,
      // FacRec and FacRecP must be empty whatever the origin holds, while PedProT must still match
      // the origin's live count.
      const int expected = links && !links_kept ? 0 : Live(OriginTable(c, table));
      EXPECT_EQ(Live(Company(c, table)), expected) << table;
    }
    // Equal counts would also hold for two empty tables, so this makes sure there were invoice
    // lines to carry.
    EXPECT_GT(Live(Company(c, "FacCliL")), 0);
    // The fixture counts these steps around PROCESOS alone, so the reference tables and master
    // files add nothing to the 59.
    EXPECT_EQ(c.meter_steps, 59) << "one step of the tables meter per table";
    // Only a lower bound, because the history may hold more rows than those of the origin.
    EXPECT_GE(Live(Company(c, "Histmovi")), Live(OriginTable(c, "Histmovi")))
        << "the origin's history is added";
  }
}

TEST_F(DocumentsTest, EveryLineKeepsItsHeaderAndNumbers) {
  for (const char* origin : kLaterOrigins) {
    SCOPED_TRACE(origin);
    const Conversion& c = Documents(origin);
    for (const Link& link : Links()) {
      SCOPED_TRACE(link.lines);
      // The documents' keys (series and numbers) are those of the origin...
      EXPECT_EQ(Keys(Company(c, link.headers), link.key),
                Keys(OriginTable(c, link.headers), link.key));
      // Keys gives a multiset, so repeats count: an invoice A/1 with three lines must give "A|1"
      // three times. A lost, doubled or renumbered line breaks the equality, but a different row
      // order does not.
      EXPECT_EQ(Keys(Company(c, link.lines), link.key), Keys(OriginTable(c, link.lines), link.key));
      // ... and no line loses its header (a line the origin left without one stays so).
      EXPECT_EQ(Orphans(Company(c, link.lines), Company(c, link.headers), link.key),
                Orphans(OriginTable(c, link.lines), OriginTable(c, link.headers), link.key));
    }
  }
}

TEST_F(DocumentsTest, ReceiptsFindTheirInvoices) {
  for (const char* origin : {"ORG-2012", "ORG-2005B", "ORG-L7"}) {
    SCOPED_TRACE(origin);
    const Conversion& c = Documents(origin);
    // The count comes first because an empty receipts table would have no orphans and pass the
    // next check.
    EXPECT_EQ(Live(Company(c, "Recibos")), 2);
    EXPECT_TRUE(
        Orphans(Company(c, "Recibos"), Company(c, "FacCliT"), {"CSERIE", "NNUMFAC"}).empty());
    EXPECT_EQ(Live(Company(c, "RecibosP")), 1);
    EXPECT_TRUE(
        Orphans(Company(c, "RecibosP"), Company(c, "FacProT"), {"CSERIE", "NNUMFAC"}).empty());
    // The leading blank is part of the counter, and the order of the rows is compared too. Being
    // text, " 2" sorts before "10", which a bare "2" would not, and the receipt tags build their
    // keys from this field.
    EXPECT_EQ(Texts(Company(c, "Recibos"), "CCONTADOR"), (std::vector<std::string>{" 1", " 2"}));
  }
}

TEST_F(DocumentsTest, RectificationLinksAreCarried) {
  const Conversion& c = Documents("ORG-2012");
  // The invoice holds its link with a slash, "A/000000001", whereas the links tables below hold
  // series and number joined, "A000000001".
  EXPECT_EQ(ValueWhere(Company(c, "FacCliT"), "CSERIE", "R", "CNUMFACREC").TextOr(), "A/000000001");
  EXPECT_EQ(Texts(Company(c, "FacRec"), "CABONO"), Texts(OriginTable(c, "FacRec"), "CABONO"));
  EXPECT_EQ(Texts(Company(c, "FacRec"), "CFACREC"),
            (std::vector<std::string>{"R000000001", "C000000001", "C000000002"}));
  EXPECT_EQ(Texts(Company(c, "FacRecD"), "CFACORIGEN"), (std::vector<std::string>{"A000000001"}));
  // Supplier links are shorter: the series and seven digits make eight characters, against ten for
  // customer links with nine digits. The same split of 7 and 9 appears in the tag keys.
  EXPECT_EQ(Texts(Company(c, "FacRecP"), "CFACREC"),
            (std::vector<std::string>{"C0000001", "R0000001"}));
}

TEST_F(DocumentsTest, TagsHaveTheirExactKeysAndWidths) {
  const Conversion& c = Documents("ORG-2012");
  // An ASSERT inside this lambda leaves only the lambda, so a table with the wrong number of tags
  // fails and the tables after it are still checked.
  auto expect = [&](const char* table,
                    const std::vector<std::pair<std::string, std::string>>& tags) {
    const std::vector<xb::OrderInfo> made = Tags(Company(c, table));
    // Must stop here on a difference, since the loop indexes both lists by the same position. Tags
    // are therefore expected in the order they were made.
    ASSERT_EQ(made.size(), tags.size()) << table;
    for (size_t i = 0; i < tags.size(); ++i) {
      // Names are compared in upper case, so the mixed case in the lists below is only for
      // reading. Key expressions must match to the letter, blanks included.
      EXPECT_EQ(made[i].name, xb::AsciiUpperText(tags[i].first)) << table;
      EXPECT_EQ(made[i].key, tags[i].second) << table << " " << tags[i].first;
      // An empty condition means that the tag covers the whole table rather than a filtered part
      // of it.
      EXPECT_EQ(made[i].for_text, "") << table << " " << tags[i].first;
    }
  };
  expect("PedProT", {{"nPedPrT1", "nNumPed"},
                     {"cPedPrT2", "cCodPro + Str( nNumPed, 7 )"},
                     {"lPedPrT3", "lCalcula"}});
  // Str pads on the left to a fixed width, so text order follows number order and a search must
  // pad to the same width. Descend inverts the date text, which puts the latest stock date of a
  // reference first.
  expect("AlbCliL", {{"nAlbClL1", "nNumAlb"},
                     {"nAlbClL2", "cRef + Str( nNumAlb, 9 )"},
                     {"nAlbClL3", "cRef + DToS( dFecStock )"},
                     {"nAlbClL4", "cRef + Descend(DToS( dFecStock ) )"}});
  // For invoice A/1 the first key is "A", eight blanks and "1". lContab is turned into "1" or "0"
  // because a logical value cannot be joined to text.
  expect("FacCliT", {{"nFacClT1", "cSerie + Str( nNumFac, 9 )"},
                     {"nFacClT2", "cCodCli + cSerie + Str( nNumFac, 9 )"},
                     {"nFacClT3", "cCodAge + cSerie + Str( nNumFac, 9 )"},
                     {"cFacClT4", "cSerie + cCodCli + Str( nNumFac, 9 )"},
                     {"cFacClT5", "GUID"},
                     {"cFacClT6", "cNumEFac"},
                     {"cFacClT7", "cSerie + Str( nNumFac, 9 ) + cCodCli"},
                     {"nFacClT8", "If( lContab, \"1\", \"0\") + cSerie + Str( nNumFac, 9 )"},
                     {"cFacClT9", "cCodCli + DToS( dFecFac )"},
                     {"lFacClT10", "lCalcula"}});
  expect("FacProL", {{"nFacPrL1", "cSerie + Str( nNumFac, 7 )"},
                     {"nFacPrL2", "Upper( cRef )"},
                     {"nFacPrL3", "cRef + DToS( dFecStock )"},
                     {"nFacPrL4", "cRef + Descend(DToS( dFecStock ) )"}});
  // Supplier receipts use the seven-place number: receipt " 1" of invoice A/1 has the first key
  // "A", six blanks, "1" and " 1".
  expect("RecibosP",
         {{"cRecibo1", "cSerie + Str( nNumFac, 7 ) + cContador"},
          {"nRecibo2", "nNumRem"},
          {"dRecibo3", "dFecVcto"},
          {"cRecibo4", "cSerie + cCodPro"},
          {"cRecibo5", "cCodPro + cSerie + Str( nNumFac, 7 ) + cContador"},
          {"dRecibo6", "DToS( dFecVcto ) + cSerie + Str( nNumFac, 7 ) + cContador"},
          {"cRecibo7",
           "DToS( dFecCierre ) + Str( nContador, 1 ) + cSerie + Str( nNumFac, 7 ) + cContador"}});
  // Numbers take nine places here, as in FacCliT. The last key says IIf where FacCliT says If, and
  // as keys are compared as text the two spellings are not interchangeable.
  expect("PagDev",
         {{"cPagDev1", "cSerie + Str( nNumFac, 9 ) + cContador"},
          {"cPagDev2", "cCodCli + cSerie + Str( nNumFac, 9 ) + cContador"},
          {"cPagDev3", "nNumRem"},
          {"cPagDev4", "cSerie + Str( nNumFac, 9 ) + cContador + cCompensa"},
          {"cPagDev5", "cSerie + cCodCli"},
          {"cPagDev6", "IIf( lContab, \"1\", \"0\") + cSerie + Str( nNumFac, 9 ) + cContador"}});
  expect("FacRecDP", {{"nFacRDP1", "cFacOrigen"}, {"nFacRDP2", "cFacRec"}});
  // The last two tags hold the same product, date and time, one ascending and one with the latest
  // movement first. Descend wraps date and time together so that both are reversed.
  expect("Histmovi", {{"cHistRef", "cProducto"},
                      {"cProdAlm", "cProducto + cAlmacen + DToS( dFecha )"},
                      {"cAlmProd", "cAlmacen + cProducto + DToS( dFecha )"},
                      {"cProdFT", "cProducto + DToS( dFecha ) + cHora"},
                      {"cProdTFD", "cProducto + Descend(DToS( dFecha ) + cHora )"}});
  expect("Garanlin", {{"nNumgaran", "nNumGaran"},
                      {"NumDetal", "NumDetal"},
                      {"Tipo", "TipoDet"},
                      {"detalle", "Str( nNumgaran, 10 ) + Str( NumDetal, 6)"}});
  expect("HTicketB", {{"nHTickB1", "cSerie + Str( nNumTicket, 9 )"}});
}

}  // namespace
}  // namespace migration
