// Promotions (a point-of-sale origin's, an origin older than 2003 with its type-4 promotions
// split for tickets and documents, a newer one by name) and kits.
#include <gtest/gtest.h>

#include "master_test.h"
#include "migration/master_files.h"
#include "xbase/codepage.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using testing::MasterTest;

// Prepares an origin for each case, runs ConvertPromotions or ConvertKits and compares the
// destination column by column. The same position in each list belongs to the same row, so the
// lists of a test are read together. The order of setup matters: profile flags come before
// Context(), and tests that add rows call From, then OwnOrigin, then AddRow, and only then
// convert. The conversion's result is asserted, so a failed run stops the test before its rows are
// read.
class PromotionsTest : public MasterTest {};

TEST_F(PromotionsTest, PointOfSalePromotionsByTheirOwnFields) {
  From(Named("ORG-L7TPV", true), {"Promoc"});
  ASSERT_TRUE(ConvertPromotions(Context()));
  EXPECT_EQ(
      Texts(Dest("Promoc.dbf"), "CDESCRIP"),
      (std::vector<std::string>{"Camisetas: lleve 3 y pague 2", "Descuento en alimentación"}));
  EXPECT_EQ(Texts(Dest("Promoc.dbf"), "CPROP1"), (std::vector<std::string>{"M", ""}));
  // Read down the lists, the first row is the 3 for 2 offer: NX 3, NY 2, NUNI 3 and no discount.
  // The second has zeros there and 5 in NDTO.
  EXPECT_EQ(Numbers(Dest("Promoc.dbf"), "NX"), (std::vector<double>{3, 0}));
  EXPECT_EQ(Numbers(Dest("Promoc.dbf"), "NY"), (std::vector<double>{2, 0}));
  EXPECT_EQ(Numbers(Dest("Promoc.dbf"), "NUNI"), (std::vector<double>{3, 0}));
  EXPECT_EQ(Numbers(Dest("Promoc.dbf"), "NDTO"), (std::vector<double>{0, 5}));
  EXPECT_EQ(Flags(Dest("Promoc.dbf"), "LAPLITIC"), (std::vector<bool>{true, true}));
  EXPECT_EQ(Flags(Dest("Promoc.dbf"), "LAPLIDOC"), (std::vector<bool>{false, true}));
  EXPECT_EQ(Flags(Dest("Promoc.dbf"), "LVERIFICAR"), (std::vector<bool>{false, true}));
  ExpectTags(Dest("Promoc.dbf"), {{"cPromoc1", "cDescrip"},
                                  {"cPromoc2", "cRef    + cProp1 + cProp2 + DToS( dFecIni )"},
                                  {"cPromoc3", "cCodFam + cProp1 + cProp2 + DToS( dFecIni )"}});
}

TEST_F(PromotionsTest, OldTypeFourPromotionForBothBecomesTwoRows) {
  // The profile stays as the fixture leaves it; the newer-origin test sets lDesde2003 and
  // lConConfig and gets no split.
  From(Named("ORG-L7"), {"Promoc"});
  OwnOrigin({"Promoc"});
  const std::string forty = "Promoción de temporada de otoño en aceite";  // 41 characters
  // Stored as an old origin stores its texts.
  AddRow(Orig("Promoc.dbf"), {{"CDESCRIP", xb::Value(xb::AnsiToOem(forty))},
                              {"NTIPO", xb::Value(4)},
                              {"LAPLITIC", xb::Value(true)},
                              {"LAPLIDOC", xb::Value(true)}});
  // LAPLIDOC is left out, so this type-4 row applies to tickets alone and must not be split.
  AddRow(Orig("Promoc.dbf"), {{"CDESCRIP", xb::Value("Solo tickets")},
                              {"NTIPO", xb::Value(4)},
                              {"LAPLITIC", xb::Value(true)}});
  ASSERT_TRUE(ConvertPromotions(Context()));
  const auto descriptions = Texts(Dest("Promoc.dbf"), "CDESCRIP");
  // Three origin rows and one extra from the split make 4. An ASSERT, since the lines below index
  // up to 3.
  ASSERT_EQ(descriptions.size(), 4u) << "the origin's one row, the split one twice and the other";
  // The cut keeps 36 characters and the mark adds 4, 40 in all; the text has 41, so it is really
  // shortened.
  EXPECT_EQ(descriptions[1], xb::Left(forty, 36) + " -T-");
  EXPECT_EQ(descriptions[2], "Solo tickets") << "a promotion for tickets only stays one row";
  // The document half comes last, after "Solo tickets", not beside its ticket half at position 1.
  EXPECT_EQ(descriptions[3], xb::Left(forty, 36) + " -D-");
  // Each half keeps one flag: position 1 is for tickets only and position 3 for documents only.
  EXPECT_EQ(Flags(Dest("Promoc.dbf"), "LAPLITIC"), (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(Flags(Dest("Promoc.dbf"), "LAPLIDOC"), (std::vector<bool>{false, false, false, true}));
}

TEST_F(PromotionsTest, NewerOriginByNameWithoutSplitting) {
  State().profile.lDesde2003 = true;
  State().profile.lConConfig = true;
  From(Named("ORG-2012"), {"Promoc"});
  OwnOrigin({"Promoc"});
  // The same type and flags as the row that is split for the older origin; here it must stay one
  // row with its description unmarked.
  AddRow(Orig("Promoc.dbf"), {{"CDESCRIP", xb::Value("Ambas")},
                              {"NTIPO", xb::Value(4)},
                              {"LAPLITIC", xb::Value(true)},
                              {"LAPLIDOC", xb::Value(true)}});
  ASSERT_TRUE(ConvertPromotions(Context()));
  EXPECT_EQ(Texts(Dest("Promoc.dbf"), "CDESCRIP"),
            (std::vector<std::string>{"Oferta 3x2 en aceite", "Ambas"}));
  // The added row gives no NX, so it reads 0.
  EXPECT_EQ(Numbers(Dest("Promoc.dbf"), "NX"), (std::vector<double>{3, 0}));
}

TEST_F(PromotionsTest, KitsOfAWindowsOriginFieldByField) {
  State().profile.lConConfig = true;
  From(Named("ORG-2012"), {"Kits"});
  OwnOrigin({"Kits"});
  // Each row omits fields the other gives: this one has no NUNIDADES, the next no NPRECIO, and
  // both must read 0 rather than take the other row's value.
  AddRow(Orig("Kits.dbf"), {{"CREF", xb::Value("LOTE01")},
                            {"CREFCOMP", xb::Value("ACE001")},
                            {"NCANTIDAD", xb::Value(2)},
                            {"NPRECIO", xb::Value(4.5)},
                            {"CDETALLE", xb::Value("Aceite del lote")}});
  AddRow(Orig("Kits.dbf"), {{"CREF", xb::Value("LOTE01")},
                            {"CREFCOMP", xb::Value("VIN001")},
                            {"NCANTIDAD", xb::Value(1)},
                            {"NUNIDADES", xb::Value(6)}});
  ASSERT_TRUE(ConvertKits(Context()));
  EXPECT_EQ(Texts(Dest("Kits.dbf"), "CREFCOMP"), (std::vector<std::string>{"ACE001", "VIN001"}));
  EXPECT_EQ(Numbers(Dest("Kits.dbf"), "NCANTIDAD"), (std::vector<double>{2, 1}));
  EXPECT_EQ(Numbers(Dest("Kits.dbf"), "NUNIDADES"), (std::vector<double>{0, 6}));
  EXPECT_EQ(Numbers(Dest("Kits.dbf"), "NPRECIO"), (std::vector<double>{4.5, 0}));
  EXPECT_EQ(Texts(Dest("Kits.dbf"), "CDETALLE")[0], "Aceite del lote");
  // Pairs of tag name and key. Two of the keys start with the kit's reference, which puts the
  // components of one kit together.
  ExpectTags(Dest("Kits.dbf"), {{"cRefKit", "Upper( cRef ) + Upper( cRefComp )"},
                                {"cKitRef", "Upper( cRefComp )"},
                                {"cRefDet", "Upper( cRef ) + Upper( cDetalle )"}});
}

TEST_F(PromotionsTest, KitsOfOlderLevelsKeepTheTemplate) {
  From(Named("ORG-L7"), {"Kits"});
  // Leaving the template as it is still counts as success: the call returns true and no skipped
  // step is recorded.
  ASSERT_TRUE(ConvertKits(Context()));
  EXPECT_EQ(Count(Dest("Kits.dbf")), 0);
  EXPECT_TRUE(SkippedSteps().empty());
}

}  // namespace
}  // namespace migration
