// A whole Brelko run with the program's own conversion catalogue on the builder's origins: every
// company's reference and master tables arrive with all the origin's live records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue_run_test.h"
#include "support/installation_facts.h"

namespace brelko {
namespace {

using end_to_end::LiveRecords;

class ConversionCatalogueTest : public testing::CatalogueRunTest {
 protected:
  void Run(const std::string& origin) {
    Install(origin);
    RunCatalogue();
  }

  // Each table of the destination company folder holds the live records of the origin's.
  void ExpectSameCounts(const std::string& origin_folder, const std::string& company_folder,
                        const std::vector<std::string>& tables) {
    for (const std::string& table : tables) {
      SCOPED_TRACE(company_folder + " " + table);
      const int expected = LiveRecords(origin_folder + "\\" + table + ".dbf");
      ASSERT_GT(expected, 0) << "the origin holds rows of the table";
      EXPECT_EQ(LiveRecords(company_folder + "\\" + table + ".dbf"), expected);
    }
  }
};

TEST_F(ConversionCatalogueTest, LevelNineRunConvertsEveryCompanysTables) {
  Run("ORG-2012");
  const std::vector<std::string> tables = {"Ivas",   "Familias", "Agentes", "Clientes",
                                           "DirCli", "Proveedo", "Almacen", "Articulo",
                                           "Stocks", "Promoc"};
  ExpectSameCounts(origin_ + "\\DBF01", dest_ + "\\DBF01", tables);
  ExpectSameCounts(origin_ + "\\DBF02", dest_ + "\\DBF02", {"Clientes", "Articulo"});
}

// A 2005 origin without the traceability table: the rectification patch runs on every company
// after its conversion, and stocks arrive by the stock walk.
TEST_F(ConversionCatalogueTest, Origin2005RunPatchesAndConvertsEveryCompany) {
  Run("ORG-2005");
  EXPECT_TRUE(migration::State().profile.LVER2001R01R02);
  ExpectSameCounts(origin_ + "\\DBF01", dest_ + "\\DBF01",
                   {"Clientes", "Proveedo", "Articulo", "Stocks"});
  ExpectSameCounts(origin_ + "\\DBF02", dest_ + "\\DBF02", {"Clientes", "Articulo", "Stocks"});
}

TEST_F(ConversionCatalogueTest, LevelSevenRunConvertsTheSingleCompany) {
  Run("ORG-L7");
  ExpectSameCounts(
      origin_ + "\\DBF", dest_ + "\\DBF01",
      {"Familias", "Agentes", "Clientes", "DirCli", "Proveedo", "Almacen", "Articulo"});
}

}  // namespace
}  // namespace brelko
