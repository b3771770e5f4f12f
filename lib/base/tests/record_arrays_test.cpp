// Record arrays, fields by name, status save/restore and the timestamps with an injected clock
// and working date, LastUpd.dbf bookkeeping.
#include "base/record_arrays.h"

#include <gtest/gtest.h>

#include "base/data_paths.h"
#include "base/process_state.h"
#include "base/table_access.h"
#include "base/testing/base_test.h"
#include "xbase/date_functions.h"

namespace base {
namespace {

using testing::BaseTest;

// The working date, user, company and paths set here are process-wide, so the destructor resets
// them; otherwise they would carry over into the next test.
class RecordArraysTest : public BaseTest {
 protected:
  RecordArraysTest()
      : clock_([] {
          // The clock's date differs from the working date set below, so a stamp that took its
          // date from the clock would show 2030 instead of 2012.
          return xb::LocalTime{
              .date = xb::MakeDate(2030, 1, 1), .hour = 9, .minute = 5, .second = 31};
        }) {
    CPATHSTART(folder_.Folder());
    CCODUSER("07");
    CCODEMP("01");
    DSETDATE(xb::MakeDate(2012, 6, 12));
    // Done at both ends of a test, so that nothing remembered about one scratch folder's LastUpd
    // tables is used with another's.
    ForgetLastUpdateTables();
  }
  ~RecordArraysTest() override {
    ResetProcessState();
    ResetDataPaths();
    ForgetLastUpdateTables();
  }

  // Leaves the table open and selected. It is not opened exclusively, so tests lock the record
  // before writing.
  void OpenPlain(int records = 2) {
    MakeTable(folder_ / "Plain.dbf",
              {{"CODIGO", 'C', 4}, {"IMPORTE", 'N', 10, 2}, {"FECHA", 'D', 8}, {"ACTIVO", 'L', 1}},
              records);
    ASSERT_TRUE(LNETUSE(folder_ / "Plain.dbf"));
  }
  // Leaves one blank record selected and locked, ready for a write. The stamp fields come second
  // and third, which matters because value arrays are matched to fields by position.
  void OpenStamped(const std::string& name) {
    MakeTable(folder_ / name, {{"CODIGO", 'C', 4}, {"CUSRTMSTMP", 'C', 2}, {"CTIMESTAMP", 'C', 19}},
              1);
    ASSERT_TRUE(LNETUSE(folder_ / name));
    ASSERT_TRUE(xb::Areas().Current().RLock());
  }
  // LastUpd.dbf starts empty; LUTables.dbf lists the tables whose writes are to be recorded there.
  // Both are closed again on return.
  void MakeLastUpdate(const std::vector<std::string>& tracked) {
    MakeTable(folder_ / "LastUpd.dbf",
              {{"CEMPRESA", 'C', 5}, {"CUSUARIO", 'C', 2}, {"CTIMESTAMP", 'C', 19}});
    MakeTable(folder_ / "LUTables.dbf", {{"CTABLENAME", 'C', 40}});
    ASSERT_TRUE(LNETUSE(folder_ / "LUTables.dbf"));
    for (const std::string& name : tracked) {
      ASSERT_TRUE(LNETRECADD());
      xb::Areas().Current().FieldPut(1, name);
    }
    xb::Areas().Current().Close();
  }
  // The records of LastUpd.dbf as "company|user|stamp".
  std::vector<std::string> LastUpdates() {
    // The caller's area is remembered and selected again at the end, so reading the records does
    // not disturb the table being tested.
    const int area = xb::Areas().CurrentArea();
    std::vector<std::string> rows;
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void. The separate alias avoids a clash with the file's default one.
    EXPECT_TRUE(LNETUSE(folder_ / "LastUpd.dbf", {.alias = "Check"}));
    xb::WorkArea& last = xb::Areas().Current();
    for (last.GoTop(); !last.Eof(); last.Skip()) {
      rows.push_back(std::string(last.FieldGet(1).TextOr()) + "|" +
                     std::string(last.FieldGet(2).TextOr()) + "|" +
                     std::string(last.FieldGet(3).TextOr()));
    }
    last.Close();
    xb::Areas().Select(area);
    return rows;
  }

  xb::ScopedClock clock_;
};

TEST_F(RecordArraysTest, ReadWriteAndBlankRecordArrays) {
  OpenPlain();
  xb::WorkArea& area = xb::Areas().Current();
  ASSERT_TRUE(area.RLock());
  // One value per field, in field order. "A1" is read back as "A1  " because CODIGO is four
  // characters wide.
  const xb::Array values = {"A1", 12.5, xb::MakeDate(2012, 6, 12), true};
  EXPECT_TRUE(ACAMPOSGRABA(values));
  const xb::ArrayPtr read = ACAMPOSLEE();
  ASSERT_EQ(read->size(), 4u);
  EXPECT_EQ((*read)[0].AsText(), "A1  ");
  EXPECT_EQ((*read)[1].AsNumber(), 12.5);
  EXPECT_EQ((*read)[2].AsDate(), xb::MakeDate(2012, 6, 12));
  EXPECT_TRUE((*read)[3].AsLogical());

  // The record now holds data, so these values come from the field types, not from the record:
  // blanks to the field's width, 0, an empty date and false.
  const xb::ArrayPtr blank = ACAMPOSBLANK();
  ASSERT_EQ(blank->size(), 4u);
  EXPECT_EQ((*blank)[0].AsText(), "    ");
  EXPECT_EQ((*blank)[1].AsNumber(), 0);
  EXPECT_TRUE((*blank)[2].AsDate().IsEmpty());
  EXPECT_FALSE((*blank)[3].AsLogical());
}

TEST_F(RecordArraysTest, FieldsByNameOrNumber) {
  OpenPlain();
  ASSERT_TRUE(xb::Areas().Current().RLock());
  // The name is trimmed and its case ignored, so " codigo " reaches field 1.
  UPUTCAMPO(" codigo ", "ZZ");
  EXPECT_EQ(UGETCAMPO(1).AsText(), "ZZ  ");
  UPUTCAMPO(2, 3.0);
  EXPECT_EQ(UGETCAMPO("IMPORTE").AsNumber(), 3.0);
  // Writing an unknown field does nothing. Reading gives Nil for an unknown name, for a number
  // beyond the four fields and for a value that is neither name nor number.
  UPUTCAMPO("NOHAY", 1);
  EXPECT_TRUE(UGETCAMPO("NOHAY").IsNil());
  EXPECT_TRUE(UGETCAMPO(9).IsNil());
  EXPECT_TRUE(UGETCAMPO(true).IsNil());
}

TEST_F(RecordArraysTest, StatusPutsTheRecordBack) {
  OpenPlain(5);
  xb::WorkArea& area = xb::Areas().Current();
  area.GoTo(4);
  // The first element of the status is the record number, which GETSTATUS uses to go back to
  // record 4.
  const xb::ArrayPtr status = ASETSTATUS("PLAIN");
  EXPECT_EQ((*status)[0].AsNumber(), 4);
  area.GoTo(1);
  GETSTATUS("PLAIN", *status);
  EXPECT_EQ(area.RecNo(), 4u);
  GETSTATUS("NOTOPEN", *status);  // nothing happens
}

TEST_F(RecordArraysTest, TimestampTexts) {
  EXPECT_EQ(CTIMESTAMP(), "2012-06-12T09:05:31") << "working date, clock's time";
  EXPECT_EQ(CTIMESTAMP(xb::MakeDate(2001, 2, 3), "23:59:58"), "2001-02-03T23:59:58");
  EXPECT_EQ(DDATEFROMTIMESTAMP("2012-06-12T09:05:31"), xb::MakeDate(2012, 6, 12));
  EXPECT_EQ(CTIMEFROMTIMESTAMP("2012-06-12T09:05:31"), "09:05:31");
  // Whole days are dropped and so are fractions: 25 hours are 90000 seconds, less 86400 leaves
  // 3600, or "01:00:00"; 59.9 gives 59 seconds.
  const std::pair<double, const char*> stot[] = {{3661, "01:01:01"},  {25 * 3600, "01:00:00"},
                                                 {86400, "00:00:00"}, {0, "00:00:00"},
                                                 {59.9, "00:00:59"},  {86399, "23:59:59"}};
  for (const auto& [seconds, text] : stot) EXPECT_EQ(STOT(seconds), text) << seconds;
}

TEST_F(RecordArraysTest, WriteWithoutTimestampFieldsWritesOnlyTheValues) {
  OpenPlain();
  ASSERT_TRUE(xb::Areas().Current().RLock());
  // An array shorter than the record is accepted.
  EXPECT_TRUE(ACAMPOSGRABA({"B2"}));
  EXPECT_EQ(UGETCAMPO(1).AsText(), "B2  ");
  EXPECT_EQ(CDBFILENAME(), "Plain.dbf");
}

TEST_F(RecordArraysTest, WriteStampsTheRecordWithoutTouchingAMissingLastUpd) {
  OpenStamped("Clientes.dbf");
  // Only CODIGO is passed; the write itself fills in the user and the time stamp.
  EXPECT_TRUE(ACAMPOSGRABA({"C1"}));
  EXPECT_EQ(UGETCAMPO("CUSRTMSTMP").AsText(), "07");
  EXPECT_EQ(UGETCAMPO("CTIMESTAMP").AsText(), "2012-06-12T09:05:31");
  EXPECT_FALSE(xb::FileExists(folder_ / "LastUpd.dbf"));
  ASSERT_TRUE(xb::Areas().Current().RLock());
  // The two empty texts blank out the earlier stamp, and false keeps the write from setting a new
  // one.
  EXPECT_TRUE(ACAMPOSGRABA({"C2", "", ""}, false));
  EXPECT_EQ(UGETCAMPO("CTIMESTAMP").AsText(), std::string(19, ' ')) << "no stamp when told";
}

TEST_F(RecordArraysTest, LastUpdateKeepsTheNewestStampOfTrackedTables) {
  // Tracked names match whatever their case: the table written below is "Clientes.dbf".
  MakeLastUpdate({"CLIENTES.DBF", "  articulo.dbf  "});
  OpenStamped("Clientes.dbf");
  EXPECT_TRUE(ACAMPOSGRABA({"C1"}));
  EXPECT_EQ(LastUpdates(), std::vector<std::string>{"01   |07|2012-06-12T09:05:31"});
  // LastUpdates() reselects the area it found, so this alias is the one the write left selected.
  EXPECT_EQ(xb::Areas().AliasOf(), "CLIENTES") << "the writer's area is selected again";

  // Stamps have a fixed width with the year first, so their text order is also their time order.
  DSETDATE(xb::MakeDate(2011, 1, 1));  // an older stamp leaves the stored one
  ASSERT_TRUE(xb::Areas().Current().RLock());
  EXPECT_TRUE(ACAMPOSGRABA({"C1"}));
  EXPECT_EQ(LastUpdates(), std::vector<std::string>{"01   |07|2012-06-12T09:05:31"});

  // A newer stamp replaces the one in user 07's record instead of adding a second record.
  DSETDATE(xb::MakeDate(2013, 3, 4));
  ASSERT_TRUE(xb::Areas().Current().RLock());
  EXPECT_TRUE(ACAMPOSGRABA({"C1"}));
  CCODUSER("08");  // another user gets a record of their own
  ASSERT_TRUE(xb::Areas().Current().RLock());
  EXPECT_TRUE(ACAMPOSGRABA({"C1"}));
  EXPECT_EQ(LastUpdates(), (std::vector<std::string>{"01   |07|2013-03-04T09:05:31",
                                                     "01   |08|2013-03-04T09:05:31"}));

  xb::Areas().Current().Close();
  // Had this write been recorded, user 09 would appear as a third record.
  OpenStamped("Proveedo.dbf");  // not listed: nothing recorded
  CCODUSER("09");
  EXPECT_TRUE(ACAMPOSGRABA({"P1"}));
  EXPECT_EQ(LastUpdates().size(), 2u);
  EXPECT_TRUE(boxes_.shown().empty());
}

}  // namespace
}  // namespace base
