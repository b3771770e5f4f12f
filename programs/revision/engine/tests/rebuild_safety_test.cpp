// The X copy is the only full copy of a company table while it is rebuilt: a table whose old
// copy cannot be put aside, whose template cannot be copied or that is missing is left as it was,
// and an X copy is erased only when every row reached the new table. Each failure is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "revision/company_rebuild.h"
#include "revision/revision_rules.h"
#include "revision/table_copy.h"
#include "revision_fixture.h"
#include "xbase/area_guard.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace revision::testing {
namespace {

const std::vector<xb::DbfFieldSpec> kNoteHeader = {
    {"NNUMALB", 'N', 7}, {"CCODPRO", 'C', 6}, {"SUALBARAN", 'C', 10}, {"LCALCULA", 'L', 1}};

class RebuildSafety : public RevisionTest {
 protected:
  RebuildSafety() {
    std::vector<Row> notes;
    for (int n = 1; n <= 4; ++n)
      notes.push_back({{"NNUMALB", n}, {"SUALBARAN", "S" + std::to_string(n)}});
    WriteTable(Company("AlbProT.dbf"), kNoteHeader, notes, {{"nAlbPrT1", "nNumAlb"}});
    WriteTable(Dbf("AlbProT.dbf"), Widened(kNoteHeader));
  }

  bool Rebuild(const std::string& file) {
    CActualiza company({file}, "01", Root(), meters_, "2012R06");
    const bool done = company.Actualiza(file);
    failures_ = company.failures();
    return done;
  }

  // The company's table is the one it had: four rows, old structure, its own index.
  void ExpectUntouched() {
    EXPECT_EQ(Rows(Company("AlbProT.dbf")), 4);
    EXPECT_EQ(Column(Company("AlbProT.dbf"), "SUALBARAN").size(), 4u);
    EXPECT_EQ(Tags(Company("AlbProT.dbf")).size(), 1u);
    EXPECT_FALSE(xb::FileExists(Company("XAlbProT.dbf")));
  }

  std::vector<std::string> failures_;
};

TEST_F(RebuildSafety, OldTableThatCannotBeMovedIsLeftAsItWas) {
  {
    // Another program holds the company's table open: it cannot be renamed.
    ASSERT_TRUE(xb::Areas().Use(Company("AlbProT.dbf"), true, {.alias = "Holder", .shared = true}));
    EXPECT_FALSE(Rebuild("AlbProT.dbf"));
    xb::AreaOf("Holder")->Close();
  }
  ExpectUntouched();
  ASSERT_EQ(failures_.size(), 1u);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("No se ha podido apartar la tabla AlbProT.dbf"), std::string::npos);
}

TEST_F(RebuildSafety, TemplateThatCannotBeCopiedPutsTheOldTableBack) {
  ASSERT_TRUE(xb::EraseFile(Dbf("AlbProT.dbf")));
  EXPECT_FALSE(Rebuild("AlbProT.dbf"));
  ExpectUntouched();
  EXPECT_FALSE(xb::FileExists(Company("XAlbProT.cdx")));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("No se ha podido copiar la plantilla"), std::string::npos);
  EXPECT_NE(Boxes()[0].find("queda como estaba"), std::string::npos);
}

TEST_F(RebuildSafety, TemplateThatCannotBeCopiedKeepsALeftoverXCopy) {
  ASSERT_TRUE(xb::RenameFile(Company("AlbProT.dbf"), Company("XAlbProT.dbf")));
  ASSERT_TRUE(xb::RenameFile(Company("AlbProT.cdx"), Company("XAlbProT.cdx")));
  ASSERT_TRUE(xb::EraseFile(Dbf("AlbProT.dbf")));
  EXPECT_FALSE(Rebuild("AlbProT.dbf"));
  EXPECT_EQ(Rows(Company("XAlbProT.dbf")), 4);
  EXPECT_TRUE(xb::FileExists(Company("XAlbProT.cdx")));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("se conserva la copia XAlbProT.dbf"), std::string::npos);
}

// A table the company does not have is made from the current template when the product needs
// it: the user is told, and it is not a failed rebuild.
TEST_F(RebuildSafety, MissingTableIsNotCreatedNorAFailure) {
  WriteTable(Dbf("Cta_Rem.dbf"), {{"CCTAREM", 'C', 2}, {"CNOMCTA", 'C', 40}});
  EXPECT_TRUE(Rebuild("Cta_Rem.dbf"));
  EXPECT_TRUE(failures_.empty());
  EXPECT_FALSE(xb::FileExists(Company("Cta_Rem.dbf")));
  EXPECT_FALSE(xb::FileExists(Company("XCta_Rem.dbf")));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("La tabla Cta_Rem.dbf no existe en la empresa 01"), std::string::npos);
  // The company's other tables go on.
  CActualiza company(RebuiltTables(), "01", Root(), meters_, "2012R06");
  EXPECT_TRUE(company.Actualiza("AlbProT.dbf"));
  EXPECT_EQ(Rows(Company("AlbProT.dbf")), 4);
}

// A rule that reaches only part of the rows (the copy stopped).
class PartialRule : public CActualizaEmpresa {
 public:
  using CActualizaEmpresa::CActualizaEmpresa;

 protected:
  RuleOutcome ActualizaTabla(const std::string&) override {
    return RuleOutcome::Failed("3 de 4 filas copiadas");
  }
};

TEST_F(RebuildSafety, XCopyStaysWhenRowCountsDiffer) {
  PartialRule company({"AlbProT.dbf"}, "01", Root(), meters_);
  EXPECT_FALSE(company.Actualizar());
  EXPECT_EQ(Rows(Company("XAlbProT.dbf")), 4);
  EXPECT_TRUE(xb::FileExists(Company("XAlbProT.cdx")));
  ASSERT_EQ(company.failures().size(), 1u);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("3 de 4 filas copiadas"), std::string::npos);
  EXPECT_NE(Boxes()[0].find("se conserva la copia XAlbProT.dbf"), std::string::npos);
  // The next run takes its rows from the X copy and then erases it.
  CActualiza again({"AlbProT.dbf"}, "01", Root(), meters_, "2012R06");
  ASSERT_TRUE(again.Actualiza("AlbProT.dbf"));
  EXPECT_EQ(Rows(Company("AlbProT.dbf")), 4);
  EXPECT_FALSE(xb::FileExists(Company("XAlbProT.dbf")));
}

TEST_F(RebuildSafety, RowsCopiedByNameWhenTheOldStructureIsNoPrefix) {
  // The old table lists SUALBARAN before NNUMALB: a copy by position would mix the fields.
  WriteTable(Company("AlbProT.dbf"),
             {{"SUALBARAN", 'C', 10}, {"NNUMALB", 'N', 7}, {"CCODPRO", 'C', 6}},
             {{{"NNUMALB", 5}, {"SUALBARAN", "S5"}, {"CCODPRO", "P1"}}});
  ASSERT_TRUE(Rebuild("AlbProT.dbf"));
  EXPECT_EQ(Column(Company("AlbProT.dbf"), "NNUMALB")[0].AsNumber(), 5);
  EXPECT_EQ(xb::AllTrim(Column(Company("AlbProT.dbf"), "SUALBARAN")[0].AsText()), "S5");
  EXPECT_EQ(xb::AllTrim(Column(Company("AlbProT.dbf"), "CCODPRO")[0].AsText()), "P1");
}

TEST_F(RebuildSafety, TablesMeterNamesTheTableInHand) {
  CActualiza company({"AlbProT.dbf"}, "01", Root(), meters_, "2012R06");
  meters_.tables.text = "01 - QZ INFORMATICA";
  company.SetMtr("AlbProT.dbf");
  EXPECT_EQ(meters_.tables.text, "01 - QZ INFORMATICA - Actualizando (AlbProT.dbf)");
  company.SetMtr("Claves.dbf", true);
  EXPECT_EQ(meters_.tables.text, "01 - QZ INFORMATICA - Actualizando (Claves.dbf)");
  EXPECT_EQ(company.GetMtr(), 1);
  EXPECT_EQ(meters_.tables.position, 1);
}

TEST_F(RebuildSafety, TemplateWithMoreFieldsNeedsTheUpdate) {
  CActualiza company({"AlbProT.dbf"}, "01", Root(), meters_, "2012R06");
  EXPECT_TRUE(company.HayQueActualizar("AlbProT.dbf"));
  WriteTable(Dbf("AlbProT.dbf"), kNoteHeader);
  EXPECT_FALSE(company.HayQueActualizar("AlbProT.dbf"));
  EXPECT_FALSE(company.HayQueActualizar("Nada.dbf"));
}

TEST(StructurePrefix, NameAndTypeInOrder) {
  const std::vector<xb::DbfFieldSpec> target = {{"A", 'C', 2}, {"B", 'N', 3}, {"C", 'L', 1}};
  EXPECT_TRUE(IsStructurePrefix({{"a", 'C', 9}, {"B", 'N', 3}}, target));
  EXPECT_TRUE(IsStructurePrefix(target, target));
  EXPECT_TRUE(IsStructurePrefix({}, target));
  EXPECT_FALSE(IsStructurePrefix({{"B", 'N', 3}, {"A", 'C', 2}}, target));
  EXPECT_FALSE(IsStructurePrefix({{"A", 'N', 2}}, target));
  EXPECT_FALSE(
      IsStructurePrefix({{"A", 'C', 2}, {"B", 'N', 3}, {"C", 'L', 1}, {"D", 'C', 1}}, target));
}

}  // namespace
}  // namespace revision::testing
