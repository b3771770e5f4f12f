// The print formats on small tables: the origin's formats replace the template's of the same
// document types, except the formats new in 2006 an older origin lacks; the items of types the
// origin has no header for are left out.
#include <gtest/gtest.h>

#include "migration/index_data.h"
#include "migration/tablas.h"
#include "migration_test.h"

namespace migration::testing {
namespace {

const std::vector<xb::DbfFieldSpec> kCabDoc = {
    {"CTIPO", 'C', 2}, {"CCODIGO", 'C', 5}, {"CDESCRIP", 'C', 40}};
const std::vector<xb::DbfFieldSpec> kLinDoc = {
    {"CCODIGO", 'C', 5},   {"NLINEA", 'N', 4},  {"NCOLUMNA", 'N', 5}, {"NCLAVE", 'N', 4},
    {"CFICHERO", 'C', 20}, {"CCAMPO", 'C', 30}, {"NFMTFECHA", 'N', 1}};

class PrintFormatsTest : public MigrationTest {
 protected:
  PrintFormatsTest() {
    State().origin_level = 9;
    State().profile.lConVersion = true;
    State().profile.lConConfig = true;
    State().profile.lDesde2005 = true;  // older than 2006
    Make(Dest("WCabDoc.dbf"), kCabDoc,
         {{"13", "TKC", "Ticket nuevo"}, {"13", "TKX", "Ticket viejo"}, {"06", "F12", "Factura"}});
    Make(Dest("WLinDoc.dbf"), kLinDoc,
         {{"13TKC", 1, 1, 1}, {"13TKX", 1, 1, 1}, {"06F12", 1, 1, 1}});
    Make(Orig("WCabDoc.dbf"), kCabDoc, {{"13", "ABC", "Ticket del origen"}});
    // The origin's headers carry their format-key tag, as every origin does.
    EXPECT_TRUE(xb::Areas().Use(Orig("WCabDoc.dbf"), true, {.alias = "TAGGING", .shared = false}));
    EXPECT_TRUE(INDEXDATA("wCabDoc", "cTipo + cCodigo"));
    xb::Areas().Current().Close();
    Make(Orig("WLinDoc.dbf"), kLinDoc,
         {{"13ABC", 1, 1, 1, "( Proveedor ) x", "cNacion"},
          {"13ABC", 2, 1, 1, "FacCliT", "nTotal"},
          {"99ZZZ", 1, 1, 1}});
  }
};

TEST_F(PrintFormatsTest, TheOriginsTypesReplaceTheTemplatesButTheNewFormatsStay) {
  ConvertPrintFormats(Context());
  EXPECT_EQ(Texts(Dest("WCabDoc.dbf"), "CCODIGO", Rows::kLive),
            (std::vector<std::string>{"TKC", "F12", "ABC"}));
  EXPECT_EQ(Texts(Dest("WLinDoc.dbf"), "CCODIGO", Rows::kLive),
            (std::vector<std::string>{"13TKC", "06F12", "13ABC"}))
      << "the supplier-country item and the items of a type without header are left out";
  EXPECT_EQ(Numbers(Dest("WLinDoc.dbf"), "NFMTFECHA", Rows::kLive), (std::vector<double>{0, 0, 0}))
      << "an origin with Config keeps its date formats";
}

TEST_F(PrintFormatsTest, From2006TheTemplatesFormatsOfTheOriginsTypesAllGo) {
  State().profile.lDesde2006 = true;
  ConvertPrintFormats(Context());
  EXPECT_EQ(Texts(Dest("WCabDoc.dbf"), "CCODIGO", Rows::kLive),
            (std::vector<std::string>{"F12", "ABC"}));
}

}  // namespace
}  // namespace migration::testing
