// Brelko on origins that are whole but laid out oddly, as real processes: a company listed twice
// (said once, its folder made and migrated once, the run completes), a listed company whose folder
// is gone (said once and listed, the other company migrated), and the origin kept inside the
// destination root in a folder whose name begins with "DBF" (left alone by the setting-aside step;
// the run completes). The origin stays byte for byte as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/testing/scratch_folder.h"
#include "checked_run.h"
#include "controls/alert.h"
#include "support/installation_facts.h"
#include "support/live_rows.h"
#include "support/program_texts.h"
#include "support/table_values.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"
#include "xbase/settings.h"
#include "xbase/work_area.h"

namespace end_to_end {
namespace {

// Appends to the origin's company list a copy of its first company (its index kept with it),
// with another contact.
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
  list.FieldPut(list.FieldPos("CADMINIS"), xb::Value("Otra Persona"));
  list.FieldPut(list.FieldPos("CTLF"), xb::Value("900 000 000"));
  list.Close();
}

// Every table of the origin's company folder arrived with at least its live records.
void ExpectMigratedWhole(const RunLayout& layout, const std::string& company) {
  for (const std::string& table : TablesOf(layout.origin + "\\" + company)) {
    SCOPED_TRACE(company + "\\" + table);
    EXPECT_GE(LiveRecords(layout.destination + "\\" + company + "\\" + table),
              LiveRecords(layout.origin + "\\" + company + "\\" + table));
  }
}

// Listed twice: said once, the folder made and migrated once, its parameters' contact that of its
// first record, and the run completes through Tamblor (which updates the company once for each
// row).
TEST(OddOrigin, ACompanyListedTwiceIsMigratedOnceAndTheRunCompletes) {
  base::testing::ScratchFolder folder;
  const RunLayout layout = LayOut(folder.path(), "ORG-2012", OwnFolder());
  RepeatFirstCompany(layout.origin);

  const AttendedRun run = RunBrelkoChecked(layout);
  EXPECT_EQ(run.boxes, (std::vector<std::string>{
                           controls::AlertText("La empresa 1 está repetida en la lista de empresas "
                                               "del origen.\n\rSus datos, los de la carpeta "
                                               "DBF01, se actualizan una sola vez."),
                           kCompleted}));
  EXPECT_TRUE(xb::FileExists(layout.destination + "\\EXE\\Correcto.txt"));
  EXPECT_FALSE(xb::FolderExists(layout.destination + "\\___DBF01")) << "made twice";
  ExpectMigratedWhole(layout, "DBF01");
  ExpectMigratedWhole(layout, "DBF02");
  EXPECT_EQ(IndexFaults(layout.destination + "\\DBF01"), std::vector<std::string>{});
  const TableValues parameters = ReadTableValues(layout.destination + "\\DBF01\\Claves.dbf");
  ASSERT_EQ(parameters.rows.size(), 1u);
  ASSERT_GE(parameters.Field("CNOMCONTAC"), 0);
  ASSERT_GE(parameters.Field("CTLFCONTAC"), 0);
  EXPECT_EQ(parameters.rows[0][parameters.Field("CNOMCONTAC")], "Begoña Martínez Ruiz");
  EXPECT_EQ(parameters.rows[0][parameters.Field("CTLFCONTAC")], "941 123 456");
}

// A listed company without its folder: said once naming it and the folder, listed once, no
// marker; no folder made for it; the other company migrated whole.
TEST(OddOrigin, ACompanyWithoutItsFolderIsSaidOnceAndTheOtherMigrates) {
  base::testing::ScratchFolder folder;
  const RunLayout layout = LayOut(folder.path(), "ORG-2012", OwnFolder());
  const std::string missing = layout.origin + "\\DBF02\\";
  ASSERT_TRUE(xb::RemoveTree(missing));

  const AttendedRun run = RunBrelkoChecked(layout);
  EXPECT_FALSE(xb::FileExists(layout.destination + "\\EXE\\Correcto.txt"));
  ASSERT_EQ(run.boxes.size(), 2u) << ::testing::PrintToString(run.boxes);
  EXPECT_EQ(run.boxes[0], controls::AlertText("La empresa 02 (Comercial Cigüeña, S.L.) no se "
                                              "actualiza: no existe su carpeta " +
                                              missing +
                                              " en la instalación origen.\n\r\n\rEl proceso "
                                              "continúa con las demás empresas."));
  const std::string listed = missing + " (no existe la carpeta de la empresa en el origen)";
  EXPECT_NE(run.boxes[1].find(listed), std::string::npos) << run.boxes[1];
  EXPECT_EQ(run.boxes[1].find(listed), run.boxes[1].rfind(listed)) << run.boxes[1];
  EXPECT_FALSE(xb::FolderExists(layout.destination + "\\DBF02"));
  ExpectMigratedWhole(layout, "DBF01");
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
  ExpectMigratedWhole(layout, "DBF01");
  ExpectMigratedWhole(layout, "DBF02");
}

// The installation's empty FacCliT of the origin's DBF lost (a backup that kept only the
// company folders): the profile probes the companies' FacCliT, which has the same structure, and
// the run gives every table the rows a run on the whole origin gives; the marker is written.
TEST(OddOrigin, AnOriginWithoutItsEmptyInvoicesTableMigratesAsTheWholeOne) {
  base::testing::ScratchFolder whole_folder, lost_folder;
  const RunLayout whole = LayOut(whole_folder.path(), "ORG-2012", OwnFolder());
  const RunLayout lost = LayOut(lost_folder.path(), "ORG-2012", OwnFolder());
  ASSERT_TRUE(EraseTable(lost.origin + "\\DBF", "FacCliT"));
  ASSERT_FALSE(xb::FileExists(lost.origin + "\\DBF\\FacCliT.dbf"));

  for (const RunLayout* layout : {&whole, &lost}) {
    const AttendedRun run = RunBrelkoChecked(*layout);
    EXPECT_EQ(run.boxes, (std::vector<std::string>{kCompleted}));
    EXPECT_TRUE(xb::FileExists(layout->destination + "\\EXE\\Correcto.txt"));
  }
  // Every table but the version record, which names the origin's folder.
  const auto rows = [](const RunLayout& layout) {
    LiveRowsSnapshot snapshot = SnapshotLiveRows(layout.destination);
    std::erase_if(snapshot, [](const auto& table) {
      return xb::Upper(table.first).starts_with("DBF\\VERSION");
    });
    return snapshot;
  };
  EXPECT_EQ(SnapshotDifference(rows(whole), rows(lost)), "");
}

}  // namespace
}  // namespace end_to_end
