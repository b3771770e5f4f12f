// The master tables of the plain rule: every table the origin holds arrives with all its
// non-deleted records and its tags; the two small defaults; the group-purchase tables only
// with that profile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "master_test.h"
#include "migration/master_files.h"

namespace migration {
namespace {

using testing::MasterTest;

// Runs the plain master conversion on built origins and checks row counts, tag keys and defaulted
// fields in the destination. A test first sets the profile flags it needs, then calls Convert,
// which lays out the tables, converts them and checks the work areas, and finally reads the
// destination. The run-facts test calls the conversion directly instead, because it passes facts
// that differ from the shared state.
const std::vector<std::string> kPlainTables = {
    "AgentesC", "ClienteC", "SubClien", "Graph",    "ProveedC", "Almacen",  "ArticulC", "ArtCom",
    "CodBarC",  "EtiqProp", "Personal", "PlantCab", "PlantCli", "PlantCom", "Atipicas", "Transpor",
    "Llamadas", "TipLlama", "Rutas",    "ExpCli",   "ExpArt",   "ExpPed",   "Inven",    "ExpFam"};

class PlainMastersTest : public MasterTest {
 protected:
  // Context() is taken in here, so flags set in State() after this call have no effect on the
  // conversion. Work areas count from 1: a table left open in area 1 would make FirstFree return a
  // higher number.
  void Convert(const install_builder::Description& origin) {
    From(origin, kPlainTables);
    ConvertPlainMasters(Context());
    EXPECT_EQ(xb::Areas().FirstFree(), 1) << "every table it opened is closed";
  }
};

TEST_F(PlainMastersTest, EveryHeldTableArrivesWithItsVisibleRecords) {
  State().profile.lConVersion = true;
  State().profile.lConConfig = true;
  State().profile.lConGrpComp = true;
  Convert(Named("ORG-2012"));
  // Keeps the test from passing on nothing: if every origin table were empty, each comparison
  // would be 0 with 0.
  int with_rows = 0;
  for (const std::string& table : kPlainTables) {
    const std::string file = table + ".dbf";
    if (!xb::FileExists(Orig(file))) {
      EXPECT_EQ(Count(Dest(file)), 0) << table << ": the template's rows stay";
      continue;
    }
    EXPECT_EQ(Count(Dest(file)), Count(Orig(file))) << table;
    if (Count(Orig(file)) > 0) ++with_rows;
  }
  EXPECT_GT(with_rows, 0);
  EXPECT_TRUE(SkippedSteps().empty());
}

TEST_F(PlainMastersTest, TagsHaveTheirExactKeys) {
  State().profile.lConVersion = true;
  Convert(Named("ORG-2012"));
  struct Case {
    const char* table;
    // Zero-based place in the tag list, so 2 means the table's third tag.
    size_t index;
    const char* name;
    const char* key;
  };
  // Keys are compared as exact text, so case and spacing count, even the two blanks in the
  // Personal key. Llamadas is listed although lConGrpComp is not set here: its tags are expected
  // even when its rows are not carried over.
  const Case cases[] = {
      {"Llamadas", 2, "CLLAMADA3",
       "Str( nCliPro, 1 ) + Upper( cCodCP ) + DToS( dFeCha ) + cHoraIni"},
      {"Atipicas", 1, "CATIPIC2", "cClaveA + cRef + cClaveC + cCodCli + cProp1 + cProp2 + cCodDiv"},
      {"Personal", 1, "CSECEMP", "cCodSec  + cCodEmp"},
      {"ExpPed", 0, "EXPPED1", "CodRuta + Str( nNumPed, 7 )"},
      {"ExpFam", 2, "EXPFAM3", "Codigo"},
      {"Almacen", 1, "CNOMALM", "Upper( cNombre )"},
      {"Graph", 0, "CCOD", "Clave1 + cCod + Clave2 + Clave3"},
  };
  for (const Case& c : cases) {
    const auto tags = Tags(Dest(std::string(c.table) + ".dbf"));
    // Stops before the index is used: index 2 needs at least three tags.
    ASSERT_GT(tags.size(), c.index) << c.table;
    EXPECT_EQ(tags[c.index].name, c.name);
    EXPECT_EQ(tags[c.index].key, c.key);
    // An empty FOR text means the tag has no filter and covers all records.
    EXPECT_EQ(tags[c.index].for_text, "");
  }
}

TEST_F(PlainMastersTest, DefaultsOfOriginsWithoutConfigurationOrVersion) {
  // No profile flag is set before this call, which is what brings in the defaults checked below.
  Convert(Named("ORG-2012"));
  if (Count(Orig("SubClien.dbf")) > 0) {
    // One "C" is expected per origin row: three rows would need {"C", "C", "C"}.
    EXPECT_EQ(Texts(Dest("SubClien.dbf"), "CCLAVE"),
              std::vector<std::string>(Count(Orig("SubClien.dbf")), "C"));
  }
  EXPECT_EQ(Texts(Dest("PlantCab.dbf"), "CCODDIV"),
            std::vector<std::string>(Count(Orig("PlantCab.dbf")), "PTS"));
  EXPECT_EQ(Count(Dest("Llamadas.dbf")), 0) << "without group purchases the template stays";
  EXPECT_EQ(Texts(Dest("Almacen.dbf"), "CCODALM"), Texts(Orig("Almacen.dbf"), "CCODALM"))
      << "copied by position";
}

TEST_F(PlainMastersTest, GroupPurchasesAsTheRunsFactsSayNotTheProcessState) {
  From(Named("ORG-2012"), kPlainTables);
  OwnOrigin({"Rutas"});
  AddRow(Orig("Rutas.dbf"), {{"CODRUTA", xb::Value("R1")}});
  // A copy, so the flag set next is absent from State(). R1 can arrive only if the conversion
  // reads the facts it is handed.
  RunFacts run = State();
  run.profile.lConGrpComp = true;
  ConvertPlainMasters({folders_, run});
  EXPECT_EQ(Texts(Dest("Rutas.dbf"), "CODRUTA"), (std::vector<std::string>{"R1"}));
}

TEST_F(PlainMastersTest, PreviousGenerationKeepsTheTemplatesAndIsNotReported) {
  Convert(Named("ORG-L5"));
  for (const std::string& table : kPlainTables) EXPECT_EQ(Count(Dest(table + ".dbf")), 0) << table;
  EXPECT_TRUE(SkippedSteps().empty());
}

}  // namespace
}  // namespace migration
