// A table read without its structural index (the header's flag cleared, or set with the file
// gone) gets the tags of a model index made over its records in a temporary index file: the
// orders, seeks and FOR conditions work as the model's would, in the model's order, the table's
// folder gets no file, and the temporary file goes when the table closes. A model whose keys do
// not work on the table (a table of another kind) gives none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "dbf_table_test_support.h"
#include "xbase/cdx_orders.h"
#include "xbase/dbf_header_repair.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"

namespace xb::table_test {
namespace {

class CdxStandInTest : public TableTest {
 protected:
  std::string origin() const { return Path("FACTURAS.DBF"); }
  std::string model() const { return Path("MODELO.CDX"); }

  // The model: an empty table of the same kind with two tags (and a field the origin lacks).
  // The origin: 12 invoices (the fifth deleted), made with a tag and then without it as `how`
  // says. A second model has a tag on the field the origin lacks.
  enum class Lost { kFlagCleared, kFileGone };
  void MakeTables(Lost how) {
    const std::vector<DbfFieldSpec> fields = {
        {"CSERIE", 'C', 1, 0}, {"NNUMFAC", 'N', 9, 0}, {"CNOMBRE", 'C', 10, 0}};
    std::vector<DbfFieldSpec> model_fields = fields;
    model_fields.push_back({"CFALTA", 'C', 4, 0});
    ASSERT_TRUE(DbfTable::Create(Path("MODELO.DBF"), model_fields));
    ASSERT_TRUE(Areas().Use(Path("MODELO.DBF"), true, {.shared = false}));
    WorkArea& m = Areas().Current();
    ASSERT_TRUE(OrderCreate(m, "nFacT1", "cSerie + Str( nNumFac, 9 )"));
    ASSERT_TRUE(OrderCreate(m, "cFacT2", "Upper( cNombre )", {.for_text = "!Deleted()"}));
    ASSERT_TRUE(m.Close());
    ASSERT_TRUE(DbfTable::Create(Path("OTRO.DBF"), model_fields));
    ASSERT_TRUE(Areas().Use(Path("OTRO.DBF"), true, {.shared = false}));
    ASSERT_TRUE(OrderCreate(Areas().Current(), "nFacT1", "cSerie + Str( nNumFac, 9 )"));
    ASSERT_TRUE(OrderCreate(Areas().Current(), "cFacT3", "cFalta"));
    ASSERT_TRUE(Areas().Current().Close());

    ASSERT_TRUE(DbfTable::Create(origin(), fields));
    ASSERT_TRUE(Areas().Use(origin(), true, {.shared = false}));
    WorkArea& o = Areas().Current();
    for (int i = 1; i <= 12; ++i) {
      ASSERT_TRUE(o.AppendBlank());
      ASSERT_TRUE(o.FieldPut(1, Value(i % 2 ? "A" : "B")));
      ASSERT_TRUE(o.FieldPut(2, Value(static_cast<double>(100 - i))));
      ASSERT_TRUE(o.FieldPut(3, Value("nombre" + std::to_string(20 - i))));
    }
    o.GoTo(5);
    ASSERT_TRUE(o.Delete());
    ASSERT_TRUE(OrderCreate(o, "nFacT1", "cSerie + Str( nNumFac, 9 )"));
    ASSERT_TRUE(o.Close());
    ASSERT_TRUE(EraseFile(StructuralIndexPathOf(origin())));
    if (how == Lost::kFlagCleared) {
      ASSERT_TRUE(ClearDbfIndexFlag(origin()));
    }
    ASSERT_TRUE(TakeErrors().empty());
  }

  // The records of the current order.
  static std::vector<uint32_t> Walk(WorkArea& a) {
    std::vector<uint32_t> seen;
    for (a.GoTop(); !a.Eof() && seen.size() < 30; a.Skip()) seen.push_back(a.RecNo());
    return seen;
  }

  std::vector<std::string> FolderFiles() const {
    std::vector<DirEntry> entries;
    (void)ListDirectory(Path("*.*"), &entries);
    std::vector<std::string> names;
    for (const DirEntry& e : entries) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
  }

  // Temporary indexes are made in a folder of this test's own.
  size_t TemporaryIndexes() const {
    std::vector<DirEntry> entries;
    (void)ListDirectory(PathJoin(temp_.path(), "~cdx*.cdx"), &entries);
    return entries.size();
  }
  file_test::ScratchFolder temp_;
  file_test::ScopedTempFolder temp_in_use_{temp_.path()};
};

TEST_F(CdxStandInTest, TheModelsTagsAreMadeInATemporaryIndexWhileTheTableIsOpen) {
  for (const Lost how : {Lost::kFlagCleared, Lost::kFileGone}) {
    SCOPED_TRACE(how == Lost::kFlagCleared ? "flag cleared" : "file gone");
    MakeTables(how);
    const std::vector<std::string> files = FolderFiles();
    const size_t temporary = TemporaryIndexes();
    ASSERT_TRUE(Areas().Use(origin(), true, {.shared = false, .read_only = true}));
    WorkArea& a = Areas().Current();
    ASSERT_TRUE(OrderList(a).empty());
    ASSERT_TRUE(OrderBagStandIn(a, model()));

    const std::vector<OrderInfo> tags = OrderList(a);
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].name, "NFACT1");
    EXPECT_EQ(tags[0].key, "cSerie + Str( nNumFac, 9 )");
    EXPECT_EQ(tags[1].name, "CFACT2");
    EXPECT_EQ(tags[1].for_text, "!Deleted()");
    EXPECT_TRUE(OrderDamaged(a).empty());
    EXPECT_EQ(TemporaryIndexes(), temporary + 1);

    ASSERT_TRUE(OrderSetFocus(a, 1));
    EXPECT_EQ(Walk(a), (std::vector<uint32_t>{11, 9, 7, 5, 3, 1, 12, 10, 8, 6, 4, 2}));
    EXPECT_TRUE(a.Seek(Value("B" + std::string(7, ' ') + "94")));
    EXPECT_EQ(a.RecNo(), 6u);
    ASSERT_TRUE(OrderSetFocus(a, "cFacT2"));
    EXPECT_EQ(Walk(a), (std::vector<uint32_t>{10, 9, 8, 7, 6, 4, 3, 2, 1, 12, 11}))
        << "by name, the deleted fifth left out";

    ASSERT_TRUE(a.Close());
    EXPECT_EQ(TemporaryIndexes(), temporary) << "the temporary index goes with the table";
    EXPECT_EQ(FolderFiles(), files) << "nothing written beside the table";
    EXPECT_TRUE(TakeErrors().empty());
  }
}

TEST_F(CdxStandInTest, OnlyATableReadWithoutTagsGetsOne) {
  MakeTables(Lost::kFileGone);
  // Writable: the program makes its tags itself.
  ASSERT_TRUE(Areas().Use(origin(), true, {.shared = false}));
  EXPECT_FALSE(OrderBagStandIn(Areas().Current(), model()));
  EXPECT_TRUE(OrderList(Areas().Current()).empty());
  ASSERT_TRUE(Areas().Current().Close());
  // A table with its own index keeps it.
  ASSERT_TRUE(Areas().Use(Path("MODELO.DBF"), true, {.shared = false, .read_only = true}));
  EXPECT_FALSE(OrderBagStandIn(Areas().Current(), model()));
  EXPECT_EQ(OrderList(Areas().Current()).size(), 2u);
  ASSERT_TRUE(Areas().Current().Close());
  // A model that is not there, and one with a key on a field the table lacks.
  const size_t temporary = TemporaryIndexes();
  for (const char* other : {"NINGUNO.CDX", "OTRO.CDX"}) {
    ASSERT_TRUE(Areas().Use(origin(), true, {.shared = false, .read_only = true}));
    EXPECT_FALSE(OrderBagStandIn(Areas().Current(), Path(other))) << other;
    EXPECT_TRUE(OrderList(Areas().Current()).empty()) << other;
    EXPECT_EQ(TemporaryIndexes(), temporary) << other;
    ASSERT_TRUE(Areas().Current().Close());
  }
  EXPECT_TRUE(TakeErrors().empty());
}

// The tags given by their definitions, where no index of the table's kind is at hand: made as a
// model's would be; a definition whose key does not work on the table gives none.
TEST_F(CdxStandInTest, TagsGivenByTheirDefinitionsStandInAsAModelsWould) {
  MakeTables(Lost::kFileGone);
  const std::vector<std::string> files = FolderFiles();
  const size_t temporary = TemporaryIndexes();
  const std::vector<OrderInfo> defined = {
      {.name = "NFACT1", .key = "cSerie + Str( nNumFac, 9 )"},
      {.name = "CFACT2", .key = "Upper( cNombre )", .for_text = "!Deleted()", .descending = true}};
  ASSERT_TRUE(Areas().Use(origin(), true, {.shared = false, .read_only = true}));
  WorkArea& a = Areas().Current();
  ASSERT_TRUE(OrderBagStandIn(a, defined));
  const std::vector<OrderInfo> tags = OrderList(a);
  ASSERT_EQ(tags.size(), 2u);
  EXPECT_EQ(tags[1].for_text, "!Deleted()");
  EXPECT_TRUE(tags[1].descending);
  ASSERT_TRUE(OrderSetFocus(a, 1));
  EXPECT_EQ(Walk(a), (std::vector<uint32_t>{11, 9, 7, 5, 3, 1, 12, 10, 8, 6, 4, 2}));
  ASSERT_TRUE(OrderSetFocus(a, 2));
  EXPECT_EQ(Walk(a), (std::vector<uint32_t>{11, 12, 1, 2, 3, 4, 6, 7, 8, 9, 10}));
  ASSERT_TRUE(a.Close());
  EXPECT_EQ(TemporaryIndexes(), temporary);
  EXPECT_EQ(FolderFiles(), files);

  for (const std::vector<OrderInfo>& refused :
       {std::vector<OrderInfo>{},
        std::vector<OrderInfo>{defined[0], {.name = "X", .key = "cFalta"}}}) {
    ASSERT_TRUE(Areas().Use(origin(), true, {.shared = false, .read_only = true}));
    EXPECT_FALSE(OrderBagStandIn(Areas().Current(), refused)) << refused.size();
    EXPECT_TRUE(OrderList(Areas().Current()).empty());
    EXPECT_EQ(TemporaryIndexes(), temporary);
    ASSERT_TRUE(Areas().Current().Close());
  }
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace xb::table_test
