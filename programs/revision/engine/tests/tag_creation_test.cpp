// The tags the update creates are the migration's: the same key texts, no FOR condition, and the
// delivery-note lines keyed on the number's width 9; the tags only this update creates have no
// condition either.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/index_tags.h"
#include "revision/revision_rules.h"
#include "revision_fixture.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/work_area.h"

namespace revision::testing {
namespace {

const std::vector<xb::DbfFieldSpec> kNoteHeaderFields = {
    {"NNUMALB", 'N', 7}, {"CCODPRO", 'C', 6}, {"SUALBARAN", 'C', 10}, {"LCALCULA", 'L', 1}};
const std::vector<xb::DbfFieldSpec> kLine = {
    {"CSERIE", 'C', 1},     {"NNUMFAC", 'N', 9},    {"NNUMALB", 'N', 9}, {"NNUMPED", 'N', 9},
    {"NNUMTICKET", 'N', 9}, {"CCODEMP", 'C', 3},    {"CCODAGE", 'C', 3}, {"CREF", 'C', 18},
    {"DFECSTOCK", 'D', 8},  {"NIVASERV", 'N', 6, 2}};
const std::vector<xb::DbfFieldSpec> kAccounts = {{"CCTAREM", 'C', 3},   {"CNOMCTA", 'C', 40},
                                                 {"CSUFIJO", 'C', 3},   {"CSUFIJOO", 'C', 3},
                                                 {"CSUFIJO58", 'C', 3}, {"CSUFIJO58O", 'C', 3}};
const std::vector<xb::DbfFieldSpec> kHistory = {{"CPRODUCTO", 'C', 18}, {"CALMACEN", 'C', 3},
                                                {"DFECHA", 'D', 8},     {"CHORA", 'C', 8},
                                                {"CPROP1", 'C', 10},    {"CPROP2", 'C', 10}};

std::vector<xb::DbfFieldSpec> Receipts(const char* party, int width) {
  return {{"CSERIE", 'C', 1},     {"NNUMFAC", 'N', width}, {"CCONTADOR", 'C', 2},
          {party, 'C', 12},       {"NNUMREM", 'N', 9},     {"DFECVCTO", 'D', 8},
          {"DFECCIERRE", 'D', 8}, {"NCONTADOR", 'N', 1},   {"NIMPORTE", 'N', 16, 3},
          {"NESTADO", 'N', 1}};
}

class TagCreation : public RevisionTest {
 protected:
  TagCreation() {
    WriteTable(Company("Proveedo.dbf"),
               {{"CCODPRO", 'C', 6}, {"NIVAPORTES", 'N', 6, 2}, {"NIVA", 'N', 1}}, {},
               {{"cCodPro", "cCodPro"}});
    // The rebuilt tables and their templates.
    WriteTable(Company("PedProT.dbf"), kOrderHeader, {{{"NNUMPED", 1}}}, {{"nPedPrT1", "nNumPed"}});
    WriteTable(Dbf("PedProT.dbf"), Widened(kOrderHeader));
    WriteTable(Company("AlbProT.dbf"), kNoteHeaderFields, {{{"NNUMALB", 1}}});
    WriteTable(Dbf("AlbProT.dbf"), Widened(kNoteHeaderFields));
    WriteTable(Company("PedCliL.dbf"), kLine, {{{"NNUMPED", 1}}});
    WriteTable(Dbf("PedCliL.dbf"), Widened(kLine));
    WriteTable(Company("Cta_Rem.dbf"), kAccounts, {{{"CCTAREM", "001"}}});
    WriteTable(Dbf("Cta_Rem.dbf"), Widened(kAccounts));
    // The tables whose tags the corrections re-create, each with a tag of its own.
    for (const char* lines : {"AlbProL", "AlbCliL", "FacCliL", "FacProL", "TicketL", "HTicketL"}) {
      WriteTable(
          Company(std::string(lines) + ".dbf"), kLine,
          {{{"CSERIE", "A"}, {"NNUMALB", 12}, {"CREF", "REF1"}, {"DFECSTOCK", Day(2011, 5, 4)}}},
          {{"Antiguo", "cRef"}});
    }
    WriteTable(Company("HistMovi.dbf"), kHistory, {{{"CPRODUCTO", "REF1"}}});
    WriteTable(Company("Recibos.dbf"), Receipts("CCODCLI", 9), {{{"CSERIE", "A"}}});
    WriteTable(Company("RecibosP.dbf"), Receipts("CCODPRO", 7), {{{"CSERIE", "A"}}});
  }
};

TEST_F(TagCreation, EveryTagIsTheMigrationsWithoutCondition) {
  CActualiza company({"PedProT.dbf", "AlbProT.dbf", "PedCliL.dbf", "Cta_Rem.dbf"}, "01", Root(),
                     meters_, "2012R03");  // every gate: every table's tags are made
  EXPECT_TRUE(company.Actualizar());

  for (const char* table :
       {"PedProT", "AlbProT", "PedCliL", "Cta_Rem", "AlbProL", "AlbCliL", "FacCliL", "FacProL",
        "TicketL", "HTicketL", "HistMovi", "Recibos", "RecibosP"}) {
    SCOPED_TRACE(table);
    ASSERT_TRUE(xb::Areas().Use(Company(std::string(table) + ".dbf"), true, {.shared = false}));
    xb::WorkArea& area = xb::Areas().Current();
    const std::vector<xb::OrderInfo> made = xb::OrderList(area);
    for (const xb::OrderInfo& tag : made) {
      EXPECT_EQ(tag.for_text, "") << tag.name;
    }
    // Each tag the migration creates on this table is there as the migration creates it.
    for (const base::IndexTag& shared : base::SharedCompanyTags(table)) {
      int found = 0;
      for (const xb::OrderInfo& tag : made) {
        if (xb::Upper(tag.name) != xb::Upper(shared.name)) continue;
        ++found;
        EXPECT_EQ(tag.key, shared.key) << tag.name;
        EXPECT_EQ(tag.descending, shared.descending) << tag.name;
        EXPECT_EQ(tag.unique, shared.unique) << tag.name;
      }
      EXPECT_EQ(found, 1) << shared.name;
    }
    if (std::string_view(table) == "AlbCliL") {
      // A seek built on the number's width finds the line.
      ASSERT_TRUE(xb::OrderSetFocus(area, "nAlbClL2"));
      EXPECT_TRUE(area.Seek(xb::Value(std::string("REF1") + std::string(14, ' ') + "       12")));
    }
    area.Close();
  }
}

}  // namespace
}  // namespace revision::testing
