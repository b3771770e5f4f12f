// Brelko on origins that are whole but laid out oddly, as real processes: a listed company whose
// folder is gone and a company listed twice (each said once, the other companies migrated, each
// company's folder made once), and the origin kept inside the destination root in a folder whose
// name begins with "DBF" (left alone by the setting-aside step; the run completes). The origin
// stays byte for byte as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/testing/scratch_folder.h"
#include "controls/alert.h"
#include "checked_run.h"
#include "support/installation_facts.h"
#include "support/program_texts.h"
#include "xbase/file_services.h"
#include "xbase/settings.h"
#include "xbase/work_area.h"

namespace end_to_end {
namespace {

// Appends to the origin's company list a copy of its first company (its index kept with it).
void RepeatFirstCompany(const std::string& origin) {
  xb::settings::Restorer settings;
  xb::settings::SetCollationName("ESWIN");
  xb::AreaSet& areas = xb::Areas();
  ASSERT_TRUE(
      areas.Use(origin + "\\DBF\\Empresa.dbf", true, {.alias = "E2ELIST", .shared = false}));
  xb::WorkArea& list = areas.Current();
  list.GoTo(1);
  std::vector<xb::Value> first;
  for (int field = 1; field <= list.FCount(); ++field) first.push_back(list.FieldGet(field));
  ASSERT_TRUE(list.AppendBlank());
  for (int field = 1; field <= list.FCount(); ++field) list.FieldPut(field, first[field - 1]);
  list.Close();
}

TEST(OddOrigin, AMissingCompanyFolderAndARepeatedCompanyAreEachSaidOnce) {
  base::testing::ScratchFolder folder;
  const RunLayout layout = LayOut(folder.path(), "ORG-2012", OwnFolder());
  const std::string missing = layout.origin + "\\DBF02\\";
  ASSERT_TRUE(xb::RemoveTree(missing));
  RepeatFirstCompany(layout.origin);

  const AttendedRun run = RunBrelkoChecked(layout);
  EXPECT_FALSE(xb::FileExists(layout.destination + "\\EXE\\Correcto.txt"));

  // The repeated company, the missing folder, then the closing box listing the folder once.
  ASSERT_EQ(run.boxes.size(), 3u) << ::testing::PrintToString(run.boxes);
  EXPECT_EQ(run.boxes[0],
            controls::AlertText("La empresa 1 está repetida en la lista de empresas del "
                                "origen.\n\rSus datos, los de la carpeta DBF01, se actualizan una "
                                "sola vez."));
  EXPECT_EQ(run.boxes[1], controls::AlertText("La empresa 02 (Comercial Cigüeña, S.L.) no se "
                                              "actualiza: no existe su carpeta " +
                                              missing +
                                              " en la instalación origen.\n\r\n\rEl proceso "
                                              "continúa con las demás empresas."));
  const std::string listed = missing + " (no existe la carpeta de la empresa en el origen)";
  EXPECT_NE(run.boxes[2].find(listed), std::string::npos) << run.boxes[2];
  EXPECT_EQ(run.boxes[2].find(listed), run.boxes[2].rfind(listed)) << run.boxes[2];

  // The first company made once and migrated whole; none made for the missing folder.
  EXPECT_FALSE(xb::FolderExists(layout.destination + "\\___DBF01"));
  EXPECT_FALSE(xb::FolderExists(layout.destination + "\\DBF02"));
  for (const std::string& table : TablesOf(layout.origin + "\\DBF01")) {
    SCOPED_TRACE(table);
    EXPECT_GE(LiveRecords(layout.destination + "\\DBF01\\" + table),
              LiveRecords(layout.origin + "\\DBF01\\" + table));
  }
}

// The origin kept in the destination root as DBF2012: only ever read. The run completes as it does
// anywhere else.
TEST(OddOrigin, AnOriginInsideTheDestinationRootIsLeftAlone) {
  base::testing::ScratchFolder folder;
  RunLayout layout = LayOut(folder.path(), "ORG-2012", OwnFolder());
  const std::string inside = layout.destination + "\\DBF2012";
  ASSERT_TRUE(xb::RenameFile(layout.origin, inside));
  layout.origin = inside;

  const AttendedRun run = RunBrelkoChecked(layout);
  EXPECT_FALSE(xb::FolderExists(layout.destination + "\\_DBF2012"));
  EXPECT_EQ(run.boxes, (std::vector<std::string>{kCompleted}));
  EXPECT_TRUE(xb::FileExists(layout.destination + "\\EXE\\Correcto.txt"));
  for (const std::string& company : {std::string("DBF01"), std::string("DBF02")}) {
    for (const std::string& table : TablesOf(layout.origin + "\\" + company)) {
      SCOPED_TRACE(company + "\\" + table);
      EXPECT_GE(LiveRecords(layout.destination + "\\" + company + "\\" + table),
                LiveRecords(layout.origin + "\\" + company + "\\" + table));
    }
  }
}

}  // namespace
}  // namespace end_to_end
