// Suppliers on the builder's origins: the previous generation's Proveedo by position, level 7
// by position with the sub-account by name, a versioned origin by name, and the defaults every
// converted supplier gets.
#include <gtest/gtest.h>

#include "master_test.h"
#include "migration/master_files.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using testing::MasterTest;

// Convert runs the whole conversion and the tests then only read the destination. Text and Number
// look at the first supplier alone; tests on several records use the column readers.
class SuppliersTest : public MasterTest {
 protected:
  // Profile flags have to be set in State() before this call, because the conversion runs inside
  // it.
  void Convert(const install_builder::Description& origin) {
    From(origin, {"Proveedo"});
    FromTemplate("Provinc");
    // A fatal failure leaves only this helper, not the test that called it, so the readers below
    // must cope with an empty table.
    ASSERT_TRUE(ConvertSuppliers(Context()));
    EXPECT_TRUE(SkippedSteps().empty());
    // Work areas are numbered from 1, so 1 being free again means that the conversion left no
    // table open in the first area.
    EXPECT_EQ(xb::Areas().FirstFree(), 1) << "every table it opened is closed";
  }
  std::string Text(const char* field) {
    const auto texts = Texts(Dest("Proveedo.dbf"), field);
    // "?" is a value no test expects, so an empty table ends in a failed comparison instead of an
    // index out of range; Number uses -1 in the same way.
    return texts.empty() ? "?" : texts[0];
  }
  double Number(const char* field) {
    const auto numbers = Numbers(Dest("Proveedo.dbf"), field);
    return numbers.empty() ? -1 : numbers[0];
  }
};

TEST_F(SuppliersTest, PreviousGenerationSupplierByPosition) {
  Convert(Named("ORG-L4", true));
  EXPECT_EQ(Texts(Dest("Proveedo.dbf"), "CCODPRO"), (std::vector<std::string>{"000002"}));
  EXPECT_EQ(Text("CNOMPRO"), "Conservas Ñora, S.A.") << "the OEM text arrives as ANSI";
  EXPECT_EQ(Text("CDIRPRO"), "Polígono El Sequero");
  EXPECT_EQ(Text("CCODPROV"), "0026");
  EXPECT_EQ(Text("CPROVBCO"), "0028") << "an empty province name";
  EXPECT_EQ(Text("CNIFDNI"), "A26111222");
  EXPECT_EQ(Text("CSUBCTA"), "4000002");
  EXPECT_EQ(Text("CCODPAGO"), "30");
  EXPECT_EQ(Number("NDIAPAGO"), 30);
  EXPECT_EQ(Number("NDTO"), 2);
  EXPECT_EQ(Number("NETIQUETAS"), 1);
  EXPECT_EQ(Flags(Dest("Proveedo.dbf"), "LSELECT"), (std::vector<bool>{false}));
  // The defaults of an origin without configuration or group purchases.
  EXPECT_EQ(Text("CCODDIV"), "PTS");
  EXPECT_EQ(Number("NIVA"), 1);
  EXPECT_EQ(Text("CSERIEFACT"), "A");
  EXPECT_EQ(Number("NRECFINANC"), 1);
  // Both purchase accounts fall back to the same "600", the value level 7 gets too; only an origin
  // with a usable Claves gives another source.
  EXPECT_EQ(Text("CCTACPRAS"), "600");
  EXPECT_EQ(Text("CCTACPRASS"), "600");
  EXPECT_EQ(Number("NCLAVEIDEN"), 1);
}

TEST_F(SuppliersTest, TagsHaveTheirExactKeys) {
  Convert(Named("ORG-L6"));
  // The tag cNifPro is keyed on the field cNifDni, so tag name and field name differ here.
  ExpectTags(Dest("Proveedo.dbf"), {{"cCodPro", "cCodPro"},
                                    {"cNomPro", "Upper( cNomPro )"},
                                    {"cNifPro", "Upper( cNifDni )"},
                                    {"cSubCta", "cSubCta"}});
}

TEST_F(SuppliersTest, LevelSevenCopiesByPositionWithEveryRecord) {
  Convert(Named("ORG-L7", true));
  // Comparing whole columns checks values, order and count together; the size of 4 below rules out
  // two empty columns passing as equal.
  EXPECT_EQ(Texts(Dest("Proveedo.dbf"), "CCODPRO"), Texts(Orig("Proveedo.dbf"), "CCODPRO"));
  EXPECT_EQ(Texts(Dest("Proveedo.dbf"), "CCODPRO").size(), 4u);
  EXPECT_EQ(Texts(Dest("Proveedo.dbf"), "CNOMPRO")[0], "Conservas Ñora, S.A.");
  EXPECT_EQ(Texts(Dest("Proveedo.dbf"), "CSUBCTA"), Texts(Orig("Proveedo.dbf"), "CSUBCTA"));
  EXPECT_EQ(Numbers(Dest("Proveedo.dbf"), "NIVA"), (std::vector<double>{1, 1, 1, 1}));
  EXPECT_EQ(Texts(Dest("Proveedo.dbf"), "CCTACPRAS"), (std::vector<std::string>(4, "600")))
      << "an origin whose Claves has fewer than 139 fields";
}

TEST_F(SuppliersTest, ConfiguredOriginKeepsItsValuesButNoZeroRates) {
  // Nothing in this fixture derives the profile from the origin, so the flags are set by hand, and
  // before Convert.
  State().profile.lConVersion = true;
  State().profile.lConConfig = true;
  State().profile.lConGrpComp = true;
  State().profile.lNacIso2009 = true;
  Convert(Named("ORG-2012"));
  EXPECT_EQ(Texts(Dest("Proveedo.dbf"), "CCODPRO"), Texts(Orig("Proveedo.dbf"), "CCODPRO"));
  EXPECT_EQ(Numbers(Dest("Proveedo.dbf"), "NIVA"), (std::vector<double>{1, 1, 3, 1}))
      << "a rate 0 becomes 1, the others stay";
  // With these flags the currency is EUR, where the origin without configuration gets PTS.
  EXPECT_EQ(Texts(Dest("Proveedo.dbf"), "CCODDIV"), (std::vector<std::string>(4, "EUR")));
  EXPECT_EQ(Numbers(Dest("Proveedo.dbf"), "NRECFINANC"), (std::vector<double>(4, 1)));
}

TEST_F(SuppliersTest, PurchasesAccountFromTheOriginKeys) {
  State().profile.lConVersion = true;
  Convert(Named("ORG-2012"));
  // The expected account is the first three characters of the origin's own value, so "6000001"
  // would give "600". The call to at(0) throws on an empty Claves instead of reading past the end.
  const std::string account = xb::Left(Texts(Orig("Claves.dbf"), "CSCTACOMPC").at(0), 3);
  EXPECT_EQ(Texts(Dest("Proveedo.dbf"), "CCTACPRAS"), (std::vector<std::string>(4, account)));
  EXPECT_EQ(Texts(Dest("Proveedo.dbf"), "CCTACPRASS"), (std::vector<std::string>(4, account)));
}

}  // namespace
}  // namespace migration
