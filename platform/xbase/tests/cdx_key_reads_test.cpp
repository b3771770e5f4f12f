// Key upkeep of a written record follows what each key and FOR condition reads: a tag whose
// fields a write leaves alone keeps its entry, and every other tag (its fields changed, or a key
// that may read something else) is worked out as always. Each tag is checked against a tag built
// afresh from the same texts after every write.
#include <string>
#include <vector>

#include "dbf_table_test_support.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/dbf_table.h"
#include "xbase/registry.h"

namespace xb::table_test {
namespace {

struct ReadTag {
  const char* name;
  const char* key;
  const char* for_text;
};

const ReadTag kReadTags[] = {
    {"NOMBRE", "UPPER(NOMBRE)", ""},
    {"CARO", "CODIGO", "IMPORTE > 5"},
    // Reads NOMBRE through a program's function: the key's text names only CODIGO.
    {"AJENA", "NOMBREDE() + CODIGO", ""},
    {"FECHA", "DTOS(FECHA) + CODIGO", ""},
};

class CdxKeyReadsTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    Functions().Register("NOMBREDE",
                         [](std::span<const Value>) { return Areas().Current().FieldGet(2); });
  }

  WorkArea& MakeTable() {
    WorkArea& a = MakeClientes();
    Add(a, "A001", "pera", 1, MakeDate(2024, 1, 5));
    Add(a, "B002", "manzana", 10, MakeDate(2024, 2, 1));
    Add(a, "C003", "uva", 3, MakeDate(2024, 1, 20));
    Add(a, "D004", "higo", 7, MakeDate(2023, 12, 1));
    for (const ReadTag& t : kReadTags) {
      EXPECT_TRUE(OrderCreate(a, t.name, t.key, {.for_text = t.for_text}));
    }
    return a;
  }

  // Every tag holds the records a tag built now from its texts holds, in the same order.
  static void ExpectTagsRight(WorkArea& a, const std::string& when) {
    ASSERT_TRUE(a.Flush());
    for (const ReadTag& t : kReadTags) {
      ASSERT_TRUE(OrderSetFocus(a, t.name));
      const std::vector<uint32_t> kept = OrderRecords(a);
      ASSERT_TRUE(OrderCreate(a, "FRESCO", t.key, {.for_text = t.for_text}));
      EXPECT_EQ(kept, OrderRecords(a)) << t.name << " after " << when;
      ASSERT_TRUE(OrderDestroy(a, "FRESCO"));
    }
  }
};

TEST_F(CdxKeyReadsTest, EveryTagFollowsTheFieldsItsKeyAndForRead) {
  WorkArea& a = MakeTable();
  ExpectTagsRight(a, "the build");
  const struct {
    uint32_t recno;
    int field;
    Value value;
    const char* what;
  } writes[] = {
      {1, 3, Value(20.0), "a FOR field that lets the record in"},
      {2, 3, Value(2.0), "a FOR field that takes it out"},
      {2, 3, Value(4.0), "a FOR field that keeps it out"},
      {3, 2, Value("aceituna"), "a field read by a plain key and a program's function"},
      {4, 1, Value("0004"), "a field of three keys and a FOR tag's key"},
      {2, 4, Value(MakeDate(2025, 1, 1)), "a date under one key"},
      {1, 2, Value("zarza"), "a field only a program's function reads besides a plain key"},
  };
  for (const auto& w : writes) {
    ASSERT_TRUE(OrderSetFocus(a, "FECHA"));
    a.GoTo(w.recno);
    ASSERT_TRUE(a.FieldPut(w.field, w.value));
    ExpectTagsRight(a, w.what);
  }
  EXPECT_TRUE(TakeErrors().empty());
}

// Writes made while walking an order, to fields its key does not read and to one it reads, and
// a program's replacement of a function a key calls.
TEST_F(CdxKeyReadsTest, WalksAndReplacedFunctionsKeepEveryTag) {
  WorkArea& a = MakeTable();
  ASSERT_TRUE(OrderSetFocus(a, "NOMBRE"));
  std::vector<uint32_t> seen;
  for (a.GoTop(); !a.Eof(); a.Skip()) {
    seen.push_back(a.RecNo());
    ASSERT_TRUE(a.FieldPut(3, Value(a.FieldGet(3).AsNumber() * 2)));
  }
  EXPECT_EQ(seen, (std::vector<uint32_t>{4, 2, 1, 3}));
  ExpectTagsRight(a, "a walk changing IMPORTE");
  ASSERT_TRUE(OrderSetFocus(a, "NOMBRE"));
  a.GoTop();
  ASSERT_TRUE(a.FieldPut(2, Value("zzz")));  // the current record leaves the top
  ExpectTagsRight(a, "a change of the walked order's own field");

  // UPPER replaced by a program that also reads CODIGO: the key's fields alone no longer say
  // what it reads. It answers as before for every record until one's CODIGO begins with Z.
  struct PutBack {
    ~PutBack() {
      Functions().Add("UPPER", static_cast<std::string (*)(std::string_view)>(&Upper));
      Functions().MarkPure("UPPER");
    }
  } put_back;
  Functions().Register("UPPER", [](std::span<const Value> args) {
    const std::string upper = Upper(args[0].AsText());
    return Value(Areas().Current().FieldGet(1).AsText().starts_with("Z") ? "0" + upper : upper);
  });
  ASSERT_TRUE(OrderSetFocus(a, "NOMBRE"));
  EXPECT_EQ(OrderRecords(a), (std::vector<uint32_t>{2, 1, 3, 4}));
  a.GoTo(3);
  ASSERT_TRUE(a.FieldPut(1, Value("Z003")));
  ASSERT_TRUE(a.Flush());
  EXPECT_EQ(OrderRecords(a), (std::vector<uint32_t>{3, 2, 1, 4}));
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace xb::table_test
