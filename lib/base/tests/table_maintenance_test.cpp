// Temporary names, the per-user table erasers and adding the timestamp fields to a table.
#include "base/table_maintenance.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "base/file_helpers.h"
#include "base/integrity_check.h"
#include "base/process_state.h"
#include "base/program_hooks.h"
#include "base/record_arrays.h"
#include "base/table_access.h"
#include "base/testing/base_test.h"
#include "xbase/cdx_orders.h"
#include "xbase/date_functions.h"
#include "xbase/dbf_format.h"
#include "xbase/settings.h"

namespace base {
namespace {

using testing::BaseTest;
using testing::SteppingTicks;

// Runs the table upkeep functions on real files in folder_, the folder that BaseTest supplies, and
// checks what they leave on disk. Tables are built with MakeTable, filled through LNETUSE, and
// closed before a function receives them by file name. The clock, the rewrite hook and the
// integrity question are replaced by scoped objects, so results depend on values set in the test
// and the replacement ends with its scope. The destructor resets the process state, because
// settings such as CPATHSTART live outside the fixture and would reach the next test.
class TableMaintenanceTest : public BaseTest {
 protected:
  ~TableMaintenanceTest() override { ResetProcessState(); }
};

// The name is two underscores plus hour, minute and second, padded to two digits: 9, 5 and 31 give
// __090531. Both forms of the folder lead to the same prefix. Without arguments there is neither
// folder nor extension, but the dot stays.
TEST_F(TableMaintenanceTest, TempFileNamesFollowTheClock) {
  xb::ScopedClock clock([] { return xb::LocalTime{.hour = 9, .minute = 5, .second = 31}; });
  EXPECT_EQ(CTEMPFILE(folder_.path(), "dbf"), folder_.Folder() + "__090531.dbf");
  EXPECT_EQ(CTEMPFILE(folder_.Folder(), "tmp"), folder_.Folder() + "__090531.tmp");
  EXPECT_EQ(CTEMPFILE(), "__090531.");
}

TEST_F(TableMaintenanceTest, ATakenTempNameWaitsForTheNextSecond) {
  int reads = 0;
  xb::ScopedClock clock([&reads] {
    ++reads;
    // Two reads answer second 31 and later ones 32, so the name created below stays taken until
    // the clock is read a third time.
    return xb::LocalTime{.hour = 9, .minute = 5, .second = reads < 3 ? 31 : 32};
  });
  SteppingTicks ticks;
  ASSERT_TRUE(xb::WriteWholeFile(folder_ / "__090531.dbf", "x"));
  EXPECT_EQ(CTEMPFILE(folder_.path(), "dbf"), folder_.Folder() + "__090532.dbf");
}

TEST_F(TableMaintenanceTest, PerUserTablesAreErasedFromTheStartFolder) {
  CPATHSTART(folder_.Folder());
  // GesVen08 belongs to another user code and is the control: erasing for 07 must not match it.
  for (const char* name : {"GesVen07.dbf", "GesPrn07.dbf", "GesPrn07.CDX", "GesVen08.dbf"}) {
    ASSERT_TRUE(xb::WriteWholeFile(folder_ / name, "x"));
  }
  DELVENDBF("07");
  DELIMPRDBF("07");
  EXPECT_FALSE(xb::FileExists(folder_ / "GesVen07.dbf"));
  EXPECT_FALSE(xb::FileExists(folder_ / "GesPrn07.dbf"));
  EXPECT_FALSE(xb::FileExists(folder_ / "GesPrn07.CDX"));
  EXPECT_TRUE(xb::FileExists(folder_ / "GesVen08.dbf"));
  EXPECT_EQ(xb::Functions().Call("XDBSETDRIVER", {"SIX"}).AsText(), "DBFCDX");
}

TEST_F(TableMaintenanceTest, TimestampFieldsAreAddedKeepingRecordsMemosAndTags) {
  const std::string table = folder_ / "Notas.dbf";
  MakeTable(table, {{"CODIGO", 'C', 4}, {"TEXTO", 'M', 10}});
  ASSERT_TRUE(LNETUSE(table, {.exclusive = true}));
  const char* rows[][2] = {{"N2", "segunda nota"}, {"N1", "primera nota"}, {"N3", "borrada"}};
  for (const auto& row : rows) {
    ASSERT_TRUE(LNETRECADD());
    ACAMPOSGRABA({row[0], row[1]}, false);
  }
  // LNETRECADD leaves the area on the record it added, so this marks the third one, N3.
  ASSERT_TRUE(xb::Areas().Current().Delete());
  ASSERT_TRUE(LIB_INDEXDATA("Codigo", "CODIGO"));
  // The function below gets a file name, not an open area, so the areas are closed to release the
  // table first.
  xb::Areas().CloseAll();

  EXPECT_TRUE(ADDUSRTIMESTAMPFIELDS(table));

  // The files from before the change stay beside the new ones, with two underscores after the
  // extension.
  for (const char* aside : {"Notas.dbf__", "Notas.fpt__", "Notas.CDX__"}) {
    EXPECT_TRUE(xb::FileExists(folder_ / aside)) << aside;
  }
  // With deleted records hidden, moving through the table would pass over N3. The setting outlives
  // the table, so it is switched back on before the test ends.
  xb::settings::SetDeleted(false);
  ASSERT_TRUE(LNETUSE(table));
  xb::WorkArea& notas = xb::Areas().Current();
  // The new fields go behind CODIGO and TEXTO, so the positions of the existing fields, 1 and 2,
  // do not change.
  EXPECT_EQ(notas.FieldPos("CTIMESTAMP"), 3);
  EXPECT_EQ(notas.FieldPos("CUSRTMSTMP"), 4);
  EXPECT_EQ(notas.FieldLen(3), 19);
  EXPECT_EQ(notas.RecCount(), 3u);
  notas.GoTo(3);
  EXPECT_TRUE(notas.Deleted()) << "deleted records copied with their mark";
  EXPECT_EQ(notas.FieldGet(2).TextOr(), "borrada");
  ASSERT_EQ(xb::OrderList(notas).size(), 1u);
  EXPECT_EQ(xb::OrderNumber(notas), 1);
  // N1 was appended second. Finding it at the top shows that the rebuilt tag controls the order,
  // not the record numbers.
  notas.GoTop();
  EXPECT_EQ(notas.FieldGet(1).TextOr(), "N1  ");
  EXPECT_EQ(notas.FieldGet(2).TextOr(), "primera nota");
  xb::settings::SetDeleted(true);
  notas.Close();

  EXPECT_TRUE(ADDUSRTIMESTAMPFIELDS(table)) << "both fields there: nothing to do";
  EXPECT_FALSE(ADDUSRTIMESTAMPFIELDS(folder_ / "NoHay.dbf"));
}

}  // namespace
}  // namespace base

namespace base {
namespace {

// Covers both states of the header flag: with the index file present nothing is lost, and with the
// file gone the structural index bit is cleared.
TEST_F(TableMaintenanceTest, CheckMdxClearsTheFlagOfAMissingIndex) {
  const std::string table = folder_ / "Indexada.dbf";
  MakeTable(table, {{"CODIGO", 'C', 4}}, 2);
  ASSERT_TRUE(LNETUSE(table, {.exclusive = true}));
  ASSERT_TRUE(LIB_INDEXDATA("Codigo", "CODIGO"));
  xb::Areas().CloseAll();
  CHECKMDX(table);
  EXPECT_TRUE(xb::FileExists(folder_ / "Indexada.CDX")) << "an existing index is left alone";
  // Erasing the file directly leaves the table header untouched, so it still announces an index
  // that no longer exists.
  ASSERT_TRUE(xb::EraseFile(folder_ / "Indexada.CDX"));
  CHECKMDX(table);
  // Opened at table level, without a work area, because the check is on a bit of the header.
  auto reopened = xb::DbfTable::Open(table, {.shared = false});
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->header().table_flags & xb::kDbfFlagStructuralIndex, 0);
}

TEST_F(TableMaintenanceTest, FileWriteTimeAndAttributes) {
  const std::string file = folder_ / "Fecha.txt";
  ASSERT_TRUE(xb::WriteWholeFile(file, "x"));
  struct Case {
    std::variant<xb::Date, std::string> date;
    const char* time;
    bool ok;
    WORD year, month, day, hour;
  };
  // Rows with ok false carry zeros that are not compared, since the loop moves on before the date
  // checks. One has a seven-character date, the other a time without two-digit parts and seconds.
  const Case cases[] = {
      {xb::MakeDate(2012, 6, 12), "09:05:31", true, 2012, 6, 12, 9},
      {std::string("20011231"), "23:59:58", true, 2001, 12, 31, 23},
      {std::string("2001123"), "23:59:58", false, 0, 0, 0, 0},
      {xb::MakeDate(2012, 6, 12), "9:5", false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    HANDLE handle = CreateFileA(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_EQ(SetFileWriteTime(reinterpret_cast<intptr_t>(handle), c.time, c.date), c.ok);
    FILETIME written{};
    ASSERT_TRUE(GetFileTime(handle, nullptr, nullptr, &written));
    CloseHandle(handle);
    if (!c.ok) continue;
    SYSTEMTIME system{};
    // FILETIME counts in UTC and this call converts nothing, so hour 9 coming back means the given
    // time was stored as UTC.
    ASSERT_TRUE(FileTimeToSystemTime(&written, &system));
    EXPECT_EQ(system.wYear, c.year);
    EXPECT_EQ(system.wMonth, c.month);
    EXPECT_EQ(system.wDay, c.day);
    EXPECT_EQ(system.wHour, c.hour) << "no time-zone conversion";
  }
  EXPECT_TRUE(SetFileAttributesOf(file, FILE_ATTRIBUTE_READONLY));
  EXPECT_NE(GetFileAttributesA(file.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  // The read-only mark is lifted again because Windows refuses to delete a file that carries it.
  EXPECT_TRUE(SetFileAttributesOf(file, FILE_ATTRIBUTE_NORMAL));
  EXPECT_FALSE(SetFileAttributesOf(folder_ / "NoHay.txt", FILE_ATTRIBUTE_NORMAL));
}

}  // namespace
}  // namespace base

namespace base {
namespace {

// Gives a fixed answer to the integrity question and counts how often it was put, which tells a
// refusal from a question that was skipped.
class IntegrityAnswer final : public IntegrityQuestion {
 public:
  explicit IntegrityAnswer(bool accept) : accept_(accept) {}
  bool Accept() override {
    ++asked;
    return accept_;
  }
  int asked = 0;

 private:
  bool accept_;
};

TEST_F(TableMaintenanceTest, IntegrityCheckRewritesEveryNonEmptyTable) {
  for (const char* name : {"Uno.dbf", "Dos.DBF", "Otro.txt"}) {
    ASSERT_TRUE(xb::WriteWholeFile(folder_ / name, "x"));
  }
  ASSERT_TRUE(xb::WriteWholeFile(folder_ / "Vacia.dbf", ""));
  std::vector<std::string> rewritten;
  // The hook takes the place of the rewriting and only notes the path it receives, so files
  // holding a single x can pass for tables.
  ScopedHook rewrite("REWRITETABLEINFO", [&rewritten](std::span<const xb::Value> args) {
    rewritten.emplace_back(args[0].AsText());
    return xb::Value(true);
  });
  {
    IntegrityAnswer no(false);
    kit::ScopedOverride<IntegrityQuestion> answering(no);
    EXPECT_FALSE(CHECKINTEGRITYDATA(folder_.path()));
    EXPECT_EQ(no.asked, 1);
    EXPECT_TRUE(rewritten.empty());
    // The second argument skips the question: the rewriting runs although the installed answer is
    // still no.
    EXPECT_TRUE(CHECKINTEGRITYDATA(folder_.path(), true));
    EXPECT_EQ(no.asked, 1) << "not asked";
  }
  // Uno was created first but Dos is listed first. The extension matches in either case, while
  // Otro.txt and the empty Vacia.dbf are passed over.
  EXPECT_EQ(rewritten,
            (std::vector<std::string>{folder_.Folder() + "Dos.DBF", folder_.Folder() + "Uno.dbf"}));
}

}  // namespace
}  // namespace base
