// The steps a run leaves out: a damaged table said once and listed, whatever opens it, and the
// closing box that lists them as the message box lays it out (";" would break a line there).
#include "base/skipped_steps.h"

#include <gtest/gtest.h>

#include "base/table_access.h"
#include "base/testing/base_test.h"
#include "xbase/file_services.h"

namespace base {
namespace {

class SkippedStepsTest : public testing::BaseTest {
 protected:
  SkippedStepsTest() { ClearSkippedSteps(); }
  ~SkippedStepsTest() override { ClearSkippedSteps(); }
};

TEST_F(SkippedStepsTest, TheClosingListNamesEachCompanyTrimmedAndEachStepOnce) {
  RecordSkipped(" 1", "Clientes.dbf", "tabla dañada: primera razón");
  RecordSkipped(" 1", "CLIENTES.DBF", "otra razón");  // listed already: keeps the reason said
  RecordSkipped(" ", "Version.Dbf", "no se ha podido anotar");
  RecordSkipped("12", "Clientes.dbf", "tabla dañada");
  EXPECT_EQ(SkippedSteps().size(), 3u);
  const std::string text = SkippedStepsMessage();
  EXPECT_NE(text.find("\n\rEmpresa 1: Clientes.dbf (tabla dañada: primera razón)\n\r"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\n\rVersion.Dbf (no se ha podido anotar)\n\r"), std::string::npos) << text;
  EXPECT_NE(text.find("\n\rEmpresa 12: Clientes.dbf (tabla dañada)\n\r"), std::string::npos);
  EXPECT_EQ(text.find("otra razón"), std::string::npos);
  EXPECT_EQ(text.find(';'), std::string::npos) << text;
  EXPECT_NE(text.find("No se ha marcado la instalación como actualizada."), std::string::npos);
}

// A table whose memo file is gone, opened three times while the checks live: one box, one entry,
// and no open; a sound table opens.
TEST_F(SkippedStepsTest, ADamagedTableIsSaidOnceAndNotOpened) {
  const std::string notes = folder_ / "Notas.dbf";
  const std::string sound = folder_ / "Sana.dbf";
  MakeTable(notes, {{"CODIGO", 'C', 4}, {"TEXTO", 'M', 10}}, 1);
  MakeTable(sound, {{"CODIGO", 'C', 4}}, 1);
  ASSERT_TRUE(xb::EraseFile(folder_ / "Notas.fpt").ok());
  const TableOpenChecks checks(
      [](std::string_view file) { return TableSound(file, TableSide::kInstallation, "01"); });
  for (int open = 0; open < 3; ++open) EXPECT_FALSE(LNETUSE(notes, {.exclusive = true}));
  ASSERT_TRUE(LNETUSE(sound, {.exclusive = true}));
  xb::Areas().Current().Close();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text,
            "La tabla Notas.dbf de la empresa 01 está dañada:\n\rno se encuentra su fichero de "
            "memos Notas.fpt.\n\r\n\rNo se actualiza esta tabla. El proceso continúa con las "
            "demás.");
  ASSERT_EQ(SkippedSteps().size(), 1u);
  EXPECT_EQ(SkippedSteps()[0].company, "01");
  EXPECT_EQ(SkippedSteps()[0].reason,
            "tabla dañada: no se encuentra su fichero de memos Notas.fpt");
}

}  // namespace
}  // namespace base
