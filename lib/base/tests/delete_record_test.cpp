// LDELRECORD: confirmation, deletion and the move inside a browse's key range.
#include "base/delete_record.h"

#include <gtest/gtest.h>

#include <map>

#include "base/record_arrays.h"
#include "base/table_access.h"
#include "base/testing/base_test.h"
#include "xbase/cdx_orders.h"
#include "xbase/settings.h"

namespace base {
namespace {

using testing::BaseTest;

// Checks that deleting a record asks first, marks the record and then lands on a sensible
// neighbour. A scripted answer stands in for the question, and a fake browse supplies the key
// range and notes the calls it gets. Each test starts from four fresh records in an indexed table,
// with deleted records hidden, so that moving on skips those already marked.
class Answer final : public DeleteConfirmation {
 public:
  explicit Answer(bool yes) : yes_(yes) {}
  bool Confirm() override {
    ++asked;
    return yes_;
  }
  int asked = 0;

 private:
  bool yes_;
};

// A browse as LDELRECORD sees it: members by name, the calls it gets.
class FakeBrowse final : public xb::Object {
 public:
  std::string ClassName() const override { return "TWBROWSE"; }
  xb::Value GetMember(std::string_view name) override {
    const auto it = members.find(std::string(name));
    // An unknown member answers NIL, as if the browse had not set it.
    return it == members.end() ? xb::Value() : it->second;
  }
  xb::Value CallMethod(std::string_view name, std::span<const xb::Value> args) override {
    // The argument is written as .T. without being looked at, so the log shows only that one was
    // passed.
    calls.push_back(std::string(name) + (args.empty() ? "" : "(.T.)"));
    return {};
  }
  std::map<std::string, xb::Value> members;
  std::vector<std::string> calls;
};

class DeleteRecordTest : public BaseTest {
 protected:
  DeleteRecordTest() {
    xb::settings::SetDeleted(true);  // as after the start-up: deleted records are invisible
    MakeTable(folder_ / "Clientes.dbf", {{"CODIGO", 'C', 4}});
    EXPECT_TRUE(LNETUSE(folder_ / "Clientes.dbf", {.exclusive = true}));
    // The records are added out of key order, so a move by record number would land elsewhere than
    // a move by key.
    for (const char* code : {"B1", "A1", "A2", "C1"}) {
      EXPECT_TRUE(LNETRECADD());
      UPUTCAMPO(1, code);
    }
    // Order A1 A2 B1 C1 (a tag without condition: deleted records keep their place).
    EXPECT_TRUE(xb::OrderCreate(xb::Areas().Current(), "Codigo", "CODIGO"));
  }
  ~DeleteRecordTest() override { xb::settings::SetDeleted(false); }
  // CODIGO is four characters wide, so codes come back padded, as \"A1  \".
  static std::string Code() { return std::string(UGETCAMPO(1).TextOr()); }
  static void GoCode(const char* code) { EXPECT_TRUE(xb::Areas().Current().Seek(code)); }
};

TEST_F(DeleteRecordTest, MovesToTheNextOrPreviousRecordWithoutABrowse) {
  struct Case {
    const char* deleted;
    const char* after;
  };
  // The cases share one table. A2 is followed by B1; C1 is the last key, so the move goes back,
  // again to B1.
  for (const Case c : {Case{"A2", "B1"}, Case{"C1", "B1"}}) {
    Answer yes(true);
    kit::ScopedOverride<DeleteConfirmation> answering(yes);
    GoCode(c.deleted);
    const uint32_t recno = xb::Areas().Current().RecNo();
    EXPECT_TRUE(LDELRECORD());
    EXPECT_EQ(Code(), std::string(c.after) + "  ") << c.deleted;
    // GoTo by number reaches the record even though it is deleted and hidden.
    xb::Areas().Current().GoTo(recno);
    EXPECT_TRUE(xb::Areas().Current().Deleted());
  }
}

TEST_F(DeleteRecordTest, RefusedOrWithoutMoveNothingIsDeleted) {
  GoCode("A1");
  {
    Answer no(false);
    kit::ScopedOverride<DeleteConfirmation> answering(no);
    EXPECT_FALSE(LDELRECORD());
    EXPECT_EQ(no.asked, 1);
  }
  {
    Answer yes(true);
    kit::ScopedOverride<DeleteConfirmation> answering(yes);
    // With the second argument false the answer is true after a yes, yet the record is neither
    // deleted nor left.
    EXPECT_TRUE(LDELRECORD(nullptr, false));
  }
  EXPECT_FALSE(xb::Areas().Current().Deleted());
  EXPECT_EQ(Code(), "A1  ");
}

TEST_F(DeleteRecordTest, StaysInsideTheBrowseRange) {
  auto browse = std::make_shared<FakeBrowse>();
  // Both limits are \"A\" and cover every code that begins with it, so the range holds A1 and A2.
  browse->members = {
      {"cAlias", "CLIENTES"}, {"cField", "CODIGO"}, {"uValue1", "A"}, {"uValue2", "A"}};
  Answer yes(true);
  kit::ScopedOverride<DeleteConfirmation> answering(yes);
  GoCode("A2");
  EXPECT_TRUE(LDELRECORD(browse));
  EXPECT_EQ(Code(), "A1  ") << "B1 is outside the range: back to A1";
  EXPECT_EQ(browse->calls, (std::vector<std::string>{"BugUp", "Refresh(.T.)"}));
  // The number is noted before the deletion, because afterwards the hidden record could not be
  // found by its key.
  const uint32_t a1 = xb::Areas().Current().RecNo();
  EXPECT_TRUE(LDELRECORD(browse));  // the last record of the range
  xb::Areas().Current().GoTo(a1);
  EXPECT_TRUE(xb::Areas().Current().Deleted());
  // The browse gets two more calls even when its range is left empty.
  EXPECT_EQ(browse->calls.size(), 4u);
}

}  // namespace
}  // namespace base
