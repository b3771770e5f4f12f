// The fill by name from an OEM origin: the texts it leaves are the ones a copy that reads every
// text field again through the code page leaves, byte for byte, on texts with and without bytes
// above 0x7F, in fields of other widths and in memos.
#include "migration/table_fills.h"

#include <gtest/gtest.h>

#include "migration/origin_text.h"
#include "migration_test.h"

namespace migration {
namespace {

using testing::MigrationTest;

class TableFillsTest : public MigrationTest {
 protected:
  // Origin and destination share the names; widths and kinds differ on purpose.
  const std::vector<xb::DbfFieldSpec> origin_fields_ = {
      {"CSAME", 'C', 6},    {"CWIDER", 'C', 4},     {"CNARROW", 'C', 8}, {"CTOMEMO", 'C', 6},
      {"MTOTEXT", 'M', 10}, {"NNUMBER", 'N', 8, 2}, {"COTHER", 'C', 3}};
  const std::vector<xb::DbfFieldSpec> destination_fields_ = {
      {"CSAME", 'C', 6},   {"CWIDER", 'C', 7},     {"CNARROW", 'C', 5}, {"CTOMEMO", 'M', 10},
      {"MTOTEXT", 'C', 6}, {"NNUMBER", 'N', 8, 2}, {"COTHER", 'N', 3}};

  // The old way: the record copied by name, then every text pair stored again through the
  // origin's conversion.
  static bool EveryTextAgain(xb::WorkArea& destination, xb::WorkArea& origin) {
    for (origin.GoTop(); !origin.Eof(); origin.Skip()) {
      if (!destination.AppendBlank() || !destination.CopyRecordFrom(origin, true)) return false;
      for (int pos = 1; pos <= destination.FCount(); ++pos) {
        const int from = origin.FieldPos(destination.FieldName(pos));
        const auto text = [](char type) { return type == 'C' || type == 'M'; };
        if (from == 0 || !text(destination.FieldType(pos)) || !text(origin.FieldType(from)))
          continue;
        if (!destination.FieldPut(pos, FromOrigin(origin.FieldGet(from), origin))) return false;
      }
      if (origin.Deleted()) destination.Delete();
    }
    return destination.Flush();
  }

  // Fills the destination table `name` from the origin with `fill` and answers its files' bytes.
  std::string FillWith(const std::string& name,
                       bool (*fill)(xb::WorkArea& destination, xb::WorkArea& origin)) {
    Make(Dest(name + ".dbf"), destination_fields_, {});
    xb::WorkArea& origin = xb::Areas().Area(1);
    EXPECT_TRUE(origin.Use(Orig("Origen.dbf"), {.alias = "Ant", .shared = false}));
    xb::Areas().Select(2);
    EXPECT_TRUE(xb::Areas().Area(2).Use(Dest(name + ".dbf"), {.shared = false}));
    EXPECT_TRUE(fill(xb::Areas().Area(2), origin));
    xb::Areas().CloseAll();
    return Bytes(Dest(name + ".dbf")) + "|" + Bytes(Dest(name + ".fpt"));
  }
};

TEST_F(TableFillsTest, AnOemOriginFillsAsEveryTextReadAgainThroughTheCodePage) {
  State().origin_level = 7;  // an OEM origin
  using V = xb::Value;
  // High bytes alone, first, last (a field's last byte and the last kept by a narrower field),
  // past the destination's width, in a memo either way; empty texts; all plain.
  Make(Orig("Origen.dbf"), origin_fields_,
       {{V("Le\x82n"), V("\xa4o"), V("abcdefg\x82"), V("\x82"), V("Ca\xa4\x61"), V(-1.5), V("1")},
        {V("\x82xxxxx"), V("abcd"), V("abcd\x82"), V("plain"), V("plain"), V(0.0), V("")},
        {V("xxxxx\x82"), V(""), V("abcde\xa4"), V(""), V(""), V(-9999.99), V("-7")},
        {V(""), V("aaa\xa5"), V("plain"), V("\xa5\xa5\xa5\xa5\xa5\xa5"), V("x"), V(12.345),
         V("abc")},
        {V("plain"), V("plain"), V("plain"), V("plain"), V("plain"), V(99999.99), V("999")}});
  DeleteRecord(Orig("Origen.dbf"), 5);  // deleted origin records are not read

  const std::string expected = FillWith("Viejo", &EveryTextAgain);
  const std::string filled = FillWith("Nuevo", &AppendByName);
  EXPECT_EQ(filled.size(), expected.size());
  EXPECT_TRUE(filled == expected) << "the fill by name writes other bytes than the old way";
  EXPECT_EQ(Texts(Dest("Nuevo.dbf"), "CSAME"),
            (std::vector<std::string>{"Le\xe9n", "\xe9xxxxx", "xxxxx\xe9", ""}));
  EXPECT_EQ(Texts(Dest("Nuevo.dbf"), "CNARROW"),
            (std::vector<std::string>{"abcde", "abcd\xe9", "abcde", "plain"}));
  EXPECT_EQ(Texts(Dest("Nuevo.dbf"), "CTOMEMO")[3], "\xd1\xd1\xd1\xd1\xd1\xd1");
  EXPECT_EQ(Texts(Dest("Nuevo.dbf"), "MTOTEXT")[0], "Ca\xf1\x61");
}

}  // namespace
}  // namespace migration
