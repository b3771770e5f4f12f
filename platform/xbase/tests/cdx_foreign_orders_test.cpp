// Index orders written elsewhere: tags whose stored keys differ from the keys computed now (built
// under another collation), tags whose pages are out of our order (as another engine's may be),
// keys of varying length, and the upkeep of unique tags and of the file's size.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dbf_table_test_support.h"
#include "xbase/cdx_file.h"
#include "xbase/cdx_format.h"
#include "xbase/cdx_orders.h"
#include "xbase/dbf_format.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"

namespace xb::table_test {
namespace {

class CdxForeignOrdersTest : public TableTest {
 protected:
  // PUEBLOS: CODIGO C4, NOMBRE C10, with the given names (codes "0001", "0002" ...).
  void MakePueblos(const std::vector<std::string>& names) {
    ASSERT_TRUE(
        DbfTable::Create(Path("PUEBLOS.DBF"), {{"CODIGO", 'C', 4, 0}, {"NOMBRE", 'C', 10, 0}}));
    ASSERT_TRUE(Areas().Use(Path("PUEBLOS.DBF"), true, {.shared = false}));
    WorkArea& a = Areas().Current();
    for (size_t i = 0; i < names.size(); ++i) {
      ASSERT_TRUE(a.AppendBlank());
      std::string code = std::to_string(i + 1);
      code.insert(0, 4 - code.size(), '0');
      ASSERT_TRUE(a.FieldPut(1, Value(code)));
      ASSERT_TRUE(a.FieldPut(2, Value(names[i])));
    }
    ASSERT_TRUE(a.Flush());
  }
  WorkArea& Reopen(UseOptions options) {
    Areas().CloseAll();
    EXPECT_TRUE(Areas().Use(Path("PUEBLOS.DBF"), true, options));
    return Areas().Current();
  }
  static std::vector<uint32_t> Walk(WorkArea& a, size_t limit) {
    std::vector<uint32_t> seen;
    for (a.GoTop(); !a.Eof() && seen.size() < limit; a.Skip()) seen.push_back(a.RecNo());
    return seen;
  }
  static std::vector<uint32_t> WalkBack(WorkArea& a, size_t limit) {
    std::vector<uint32_t> seen;
    for (a.GoBottom(); !a.Bof() && !a.Eof() && seen.size() < limit; a.Skip(-1)) {
      seen.push_back(a.RecNo());
    }
    std::reverse(seen.begin(), seen.end());
    return seen;
  }
  // Descends the tag's tree to a leaf, at each level through the second entry when `second` and
  // there is one, else through the first; `change` alters the leaf, which is written back.
  void ChangeLeaf(std::string_view tag_name, bool second,
                  const std::function<void(CdxNode&)>& change) {
    std::string fault;
    int os_code = 0;
    std::unique_ptr<CdxIndexFile> file =
        CdxIndexFile::Open(Path("PUEBLOS.cdx"), false, false, &fault, &os_code);
    ASSERT_TRUE(file) << fault;
    ASSERT_TRUE(file->LoadTags(&fault)) << fault;
    const CdxTagInfo* tag = file->FindTag(tag_name);
    ASSERT_NE(tag, nullptr);
    const CdxKeyShape shape{tag->header.key_length, ' '};
    uint32_t offset = tag->header.root;
    CdxPage page;
    CdxNode node;
    for (int level = 0; level < 8; ++level) {
      ASSERT_TRUE(file->ReadPage(offset, page));
      ASSERT_TRUE(DecodeCdxNode(page, shape, &node, &fault)) << fault;
      if (node.leaf()) break;
      offset = node.entries[second && node.entries.size() > 1 ? 1 : 0].child;
    }
    ASSERT_TRUE(node.leaf());
    change(node);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(EncodeCdxNode(node, shape, page));
    ASSERT_TRUE(file->WritePage(offset, page));
    // As every engine's change does, the change counter moves (the index is no longer the one
    // this engine closed whole).
    ASSERT_TRUE(file->Touch());
    ASSERT_TRUE(file->Close());
  }
  // Swaps the keys of two neighbouring entries of a leaf of the tag (the second leaf when the
  // tree has more than one): the page is then out of order, as an index ordered by another
  // engine's comparison is to ours.
  void SpoilOrder(std::string_view tag_name) {
    ChangeLeaf(tag_name, true, [](CdxNode& node) {
      ASSERT_GE(node.entries.size(), 3u);
      const size_t i = node.entries.size() / 2;
      std::swap(node.entries[i].key, node.entries[i + 1].key);
    });
  }
  // Names in NOMBRE order ("N001" ... ) appended in a scrambled order; the expected NOMBRE order.
  std::vector<uint32_t> MakeNumberedPueblos(uint32_t count) {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t n = (i * 37) % count;  // count is not a multiple of 37
      std::string s = std::to_string(n);
      names.push_back("N" + std::string(4 - s.size(), '0') + s);
    }
    MakePueblos(names);
    std::vector<uint32_t> order(count);
    for (uint32_t r = 1; r <= count; ++r) order[(static_cast<size_t>(r - 1) * 37) % count] = r;
    return order;
  }
};

// ---- Stored keys that differ from the keys computed now ----

// Built while SET COLLATION was "EN" (whose UPPER leaves accented letters as they are), read under
// "ESWIN" (whose UPPER changes them): the stored "áVILA" sorts after every upper-case key, the key
// computed now, "ÁVILA", among them. A walk moves by position and sees each record once.
TEST_F(CdxForeignOrdersTest, TagBuiltUnderAnotherCollationWalksEachRecordOnce) {
  MakePueblos({"Avila", "Burgos", "ávila", "Zamora", "écija", "Cuenca"});
  WorkArea& a = Areas().Current();
  ASSERT_TRUE(settings::SetCollationName("EN"));
  ASSERT_TRUE(OrderCreate(a, "NOMBRE", "UPPER(NOMBRE)"));
  const std::vector<uint32_t> stored = OrderRecords(a);
  ASSERT_EQ(stored, (std::vector<uint32_t>{1, 2, 6, 4, 3, 5}));
  ASSERT_TRUE(settings::SetCollationName("ESWIN"));
  for (const bool shared : {false, true}) {
    SCOPED_TRACE(shared ? "shared" : "exclusive");
    WorkArea& b = Reopen({.shared = shared});
    ASSERT_TRUE(OrderSetFocus(b, "NOMBRE"));
    EXPECT_EQ(Walk(b, 20), stored);
    EXPECT_EQ(WalkBack(b, 20), stored);
    // A step from a record reached by GOTO finds its entry (by the key computed now when that is
    // where the entry is).
    b.GoTo(2);
    b.Skip(1);
    EXPECT_EQ(b.RecNo(), 6u);
    // A seek of the stored key lands on the entry, and skips go on from it.
    ASSERT_TRUE(b.Seek(Value(std::string("áVILA"))));
    EXPECT_EQ(b.RecNo(), 3u);
    b.Skip(1);
    EXPECT_EQ(b.RecNo(), 5u);
    b.Skip(-2);
    EXPECT_EQ(b.RecNo(), 4u);
    EXPECT_TRUE(OrderDamaged(b).empty());
  }
  EXPECT_TRUE(TakeErrors().empty());
}

// A write to a record whose stored key is not the one computed now: the current record's entry
// is known by the cursor; any other record's cannot be found, which makes the tag damaged and
// (open exclusively) rebuilt, never doubled.
TEST_F(CdxForeignOrdersTest, WriteToARecordWithAForeignKeyRebuildsTheTag) {
  MakePueblos({"Avila", "Burgos", "ávila", "Zamora", "écija"});
  WorkArea& a = Areas().Current();
  ASSERT_TRUE(settings::SetCollationName("EN"));
  ASSERT_TRUE(OrderCreate(a, "NOMBRE", "UPPER(NOMBRE)"));
  ASSERT_TRUE(settings::SetCollationName("ESWIN"));
  WorkArea& b = Reopen({.shared = false});
  ASSERT_TRUE(OrderSetFocus(b, "NOMBRE"));
  // Reached through the order: its stored entry is replaced.
  ASSERT_TRUE(b.Seek(Value(std::string("áVILA"))));
  ASSERT_TRUE(b.FieldPut(2, Value("Soria")));
  ASSERT_TRUE(b.Flush());
  EXPECT_EQ(OrderRecords(b), (std::vector<uint32_t>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(OrderDamaged(b).empty());
  // Reached by number: its stored key "éCIJA" is not the computed "ÉCIJA".
  b.GoTo(5);
  ASSERT_TRUE(b.FieldPut(2, Value("Teruel")));
  ASSERT_TRUE(b.Flush());
  EXPECT_EQ(OrderRecords(b), (std::vector<uint32_t>{1, 2, 3, 5, 4}));
  const std::vector<OrderInfo> damaged = OrderDamaged(b);
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_EQ(damaged[0].name, "NOMBRE");
  EXPECT_NE(damaged[0].fault.find("rebuilt"), std::string::npos) << damaged[0].fault;
  EXPECT_FALSE(b.Seek(Value(std::string("ÁVILA"))));  // no longer there
  ASSERT_TRUE(b.Seek(Value(std::string("TERUEL"))));
  EXPECT_EQ(b.RecNo(), 5u);
  EXPECT_TRUE(TakeErrors().empty());
}

// ---- Pages out of our order ----

struct OpenCase {
  const char* what;
  UseOptions options;
  bool usable;       // the spoiled tag still serves the order
  bool origin_kept;  // the index file stays byte-identical
};

TEST_F(CdxForeignOrdersTest, TagOutOfOrderNeverStopsTheTable) {
  const OpenCase cases[] = {
      {"read-only", {.shared = false, .read_only = true}, true, true},
      {"shared read-only", {.shared = true, .read_only = true}, true, true},
      {"shared", {.shared = true}, false, true},
      {"exclusive", {.shared = false}, true, false},
  };
  const std::vector<uint32_t> by_name = MakeNumberedPueblos(400);
  WorkArea& a = Areas().Current();
  ASSERT_TRUE(OrderCreate(a, "CODIGO", "CODIGO"));
  ASSERT_TRUE(OrderCreate(a, "NOMBRE", "NOMBRE"));
  Areas().CloseAll();
  SpoilOrder("NOMBRE");
  const std::string dbf = file_test::ReadAll(Path("PUEBLOS.DBF"));
  const std::string cdx = file_test::ReadAll(Path("PUEBLOS.cdx"));
  std::vector<uint32_t> natural(400);
  for (uint32_t r = 1; r <= 400; ++r) natural[r - 1] = r;
  // Temporary indexes are made in a folder of this test's own.
  const file_test::ScratchFolder temp;
  const file_test::ScopedTempFolder temp_in_use(temp.path());
  auto temporary_bags = [&] {
    std::vector<DirEntry> entries;
    (void)ListDirectory(PathJoin(temp.path(), "~cdx*.cdx"), &entries);
    return entries.size();
  };
  const size_t temporary_before = temporary_bags();
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.what);
    folder_.Write("PUEBLOS.cdx", cdx);
    WorkArea& b = Reopen(c.options);
    ASSERT_TRUE(b.Used());
    EXPECT_EQ(OrderList(b).size(), 2u);
    // Read-only, every tag is checked whole when the table opens.
    EXPECT_EQ(OrderDamaged(b).size(), c.options.read_only ? 1u : 0u);
    // Natural order and the other tag work.
    EXPECT_EQ(Walk(b, 500), natural);
    ASSERT_TRUE(OrderSetFocus(b, "CODIGO"));
    EXPECT_EQ(Walk(b, 500), natural);
    // The spoiled tag: found damaged on the walk, then served by a rebuild, or (shared and
    // writable) refused with a clear error while the table goes on.
    if (OrderSetFocus(b, "NOMBRE")) {
      const std::vector<uint32_t> walked = Walk(b, 500);
      if (c.usable) {
        EXPECT_EQ(walked, by_name);
        EXPECT_EQ(WalkBack(b, 500), by_name);
        ASSERT_TRUE(b.Seek(Value("N0123")));
        EXPECT_EQ(b.RecNo(), by_name[123]);
      } else {
        EXPECT_LE(walked.size(), 400u);
        EXPECT_EQ(OrderNumber(b), 0);
      }
    }
    const std::vector<OrderInfo> damaged = OrderDamaged(b);
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged[0].name, "NOMBRE");
    EXPECT_FALSE(damaged[0].fault.empty());
    if (c.usable) {
      EXPECT_TRUE(TakeErrors().empty());
      ASSERT_TRUE(OrderSetFocus(b, "NOMBRE"));
      EXPECT_EQ(Walk(b, 500), by_name);
      // Read-only, the rebuild lives in a temporary file while the table is open.
      EXPECT_EQ(temporary_bags() > temporary_before, c.options.read_only);
    } else {
      EXPECT_EQ(TakeErrors(), std::vector<GenCode>{GenCode::Corruption});
      EXPECT_FALSE(OrderSetFocus(b, "NOMBRE"));
      TakeErrors();
    }
    // The natural order still reads every record.
    ASSERT_TRUE(OrderSetFocus(b, 0));
    EXPECT_EQ(Walk(b, 500), natural);
    Areas().CloseAll();
    EXPECT_EQ(file_test::ReadAll(Path("PUEBLOS.DBF")), dbf);
    EXPECT_EQ(file_test::ReadAll(Path("PUEBLOS.cdx")) == cdx, c.origin_kept);
  }
  // The temporary rebuilds went with the tables.
  EXPECT_EQ(temporary_bags(), temporary_before);
  // Rebuilt in place, the tag is in order when opened again.
  WorkArea& d = Reopen({.shared = false});
  ASSERT_TRUE(OrderSetFocus(d, "NOMBRE"));
  EXPECT_EQ(Walk(d, 500), by_name);
  EXPECT_TRUE(OrderDamaged(d).empty());
  EXPECT_TRUE(TakeErrors().empty());
}

// A tag whose page links are spoiled (an entry of its root leads into another tag's tree) is
// rebuilt without following those links to free pages: the other tag's pages are never handed
// out again, so it still lists every record after the table grows.
TEST_F(CdxForeignOrdersTest, DamagedTagRebuildLeavesOtherTagsPagesAlone) {
  const std::vector<uint32_t> by_name = MakeNumberedPueblos(400);
  WorkArea& a = Areas().Current();
  ASSERT_TRUE(OrderCreate(a, "CODIGO", "CODIGO"));
  ASSERT_TRUE(OrderCreate(a, "NOMBRE", "NOMBRE"));
  Areas().CloseAll();
  {
    std::string fault;
    int os_code = 0;
    std::unique_ptr<CdxIndexFile> file =
        CdxIndexFile::Open(Path("PUEBLOS.cdx"), false, false, &fault, &os_code);
    ASSERT_TRUE(file) << fault;
    ASSERT_TRUE(file->LoadTags(&fault)) << fault;
    const CdxTagInfo* codigo = file->FindTag("CODIGO");
    const CdxTagInfo* nombre = file->FindTag("NOMBRE");
    ASSERT_TRUE(codigo && nombre);
    const CdxKeyShape shape{nombre->header.key_length, ' '};
    CdxPage page;
    CdxNode root;
    ASSERT_TRUE(file->ReadPage(nombre->header.root, page));
    ASSERT_TRUE(DecodeCdxNode(page, shape, &root, &fault)) << fault;
    ASSERT_FALSE(root.leaf());
    ASSERT_GE(root.entries.size(), 2u);
    root.entries[root.entries.size() / 2].child = codigo->header.root;
    ASSERT_TRUE(EncodeCdxNode(root, shape, page));
    ASSERT_TRUE(file->WritePage(nombre->header.root, page));
    ASSERT_TRUE(file->Close());
  }
  WorkArea& b = Reopen({.shared = false});
  ASSERT_TRUE(OrderSetFocus(b, "NOMBRE"));
  // A seek under the spoiled entry finds the damage; the tag is rebuilt in place.
  for (uint32_t n = 0; n < 400; n += 7) {
    std::string name = std::to_string(n);
    name = "N" + std::string(4 - name.size(), '0') + name;
    ASSERT_TRUE(b.Seek(Value(name))) << name;
    ASSERT_EQ(b.RecNo(), by_name[n]) << name;
  }
  EXPECT_EQ(Walk(b, 500), by_name);
  TakeErrors();
  // New keys take pages from the free list: none of them may be one of CODIGO's.
  for (uint32_t i = 0; i < 300; ++i) {
    ASSERT_TRUE(b.AppendBlank());
    std::string code = std::to_string(401 + i);
    ASSERT_TRUE(b.FieldPut(1, Value(code)));
    ASSERT_TRUE(b.FieldPut(2, Value("M" + code)));
  }
  ASSERT_TRUE(b.Flush());
  // Only the spoiled tag was ever found damaged (CODIGO would be, and mended, had its pages
  // been handed out).
  const std::vector<OrderInfo> damaged = OrderDamaged(b);
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_EQ(damaged[0].name, "NOMBRE");
  Areas().CloseAll();
  WorkArea& c = Reopen({.shared = false});
  ASSERT_TRUE(OrderSetFocus(c, "CODIGO"));
  std::vector<uint32_t> all(700);
  for (uint32_t r = 1; r <= 700; ++r) all[r - 1] = r;
  EXPECT_EQ(Walk(c, 800), all);
  EXPECT_TRUE(OrderDamaged(c).empty());
  EXPECT_TRUE(TakeErrors().empty());
}

// A step that finds the tag damaged mends it before it steps again. The first leaf of NOMBRE links
// to a page past the file, and its last record no longer meets the tag's FOR (its CODIGO changed
// behind the index): made again from that record, whose place the FOR no longer gives, the step
// started over at the top of the order and came round to the bad link without end. The tag is
// rebuilt and the walk goes on after the record's key, each record seen once.
TEST_F(CdxForeignOrdersTest, StepFindingDamageRebuildsTheTagAndTheWalkEnds) {
  const std::vector<uint32_t> by_name = MakeNumberedPueblos(400);
  WorkArea& a = Areas().Current();
  ASSERT_TRUE(OrderCreate(a, "NOMBRE", "NOMBRE", {.for_text = "CODIGO <> '0000'"}));
  Areas().CloseAll();
  uint32_t left_out = 0;
  ChangeLeaf("NOMBRE", false, [&](CdxNode& node) {
    ASSERT_NE(node.right, kCdxNoPage);  // a tree of several leaves
    left_out = node.entries.back().recno;
    node.right = 0x00FFFE00;
  });
  ASSERT_FALSE(HasFatalFailure());
  {
    std::unique_ptr<DbfTable> table = DbfTable::Open(Path("PUEBLOS.DBF"), {.shared = false});
    ASSERT_TRUE(table);
    std::vector<uint8_t> record(table->RecordLength());
    ASSERT_TRUE(table->ReadRecord(left_out, record));
    ASSERT_TRUE(table->PutValue(record, 0, Value("0000")));
    ASSERT_TRUE(table->WriteRecord(left_out, record));
    ASSERT_TRUE(table->Close());
  }
  WorkArea& b = Reopen({.shared = false});
  ASSERT_TRUE(OrderSetFocus(b, "NOMBRE"));
  EXPECT_EQ(Walk(b, 800), by_name);
  const std::vector<OrderInfo> damaged = OrderDamaged(b);
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_EQ(damaged[0].name, "NOMBRE");
  EXPECT_NE(damaged[0].fault.find("rebuilt"), std::string::npos) << damaged[0].fault;
  // The rebuilt tag leaves the record out, both ways.
  std::vector<uint32_t> kept = by_name;
  std::erase(kept, left_out);
  EXPECT_EQ(Walk(b, 800), kept);
  EXPECT_EQ(WalkBack(b, 800), kept);
  TakeErrors();
}

// ---- Keys of varying length ----

TEST_F(CdxForeignOrdersTest, KeysOfVaryingLengthArePaddedOrCut) {
  MakePueblos({"Soria", "Avila", "Leon", "Avila"});
  WorkArea& a = Areas().Current();
  a.GoTo(1);
  ASSERT_TRUE(a.FieldPut(1, Value("AB")));
  a.GoTo(3);
  ASSERT_TRUE(a.FieldPut(1, Value("ABCD")));
  a.GoTo(4);
  ASSERT_TRUE(a.FieldPut(1, Value("")));
  ASSERT_TRUE(a.Flush());
  // On a blank record the key is 10 bytes (the name alone): "AB"+"Soria     " is cut to 10.
  ASSERT_TRUE(OrderCreate(a, "MIXTO", "TRIM(CODIGO)+NOMBRE"));
  EXPECT_EQ(OrderList(a)[0].key, "TRIM(CODIGO)+NOMBRE");
  // Keys: "ABSoria   " (1), "0002Avila " (2), "ABCDLeon  " (3), "Avila     " (4).
  EXPECT_EQ(OrderRecords(a), (std::vector<uint32_t>{2, 3, 1, 4}));
  ASSERT_TRUE(a.Seek(Value("ABCDLeon")));
  EXPECT_EQ(a.RecNo(), 3u);
  // A change to a key longer than the tag's keeps the tag current.
  a.GoTo(4);
  ASSERT_TRUE(a.FieldPut(1, Value("0000")));
  ASSERT_TRUE(a.Flush());
  EXPECT_EQ(OrderRecords(a), (std::vector<uint32_t>{4, 2, 3, 1}));
  ASSERT_TRUE(a.Seek(Value("0000Avila")));
  EXPECT_EQ(a.RecNo(), 4u);
  EXPECT_TRUE(OrderDamaged(a).empty());
  EXPECT_TRUE(TakeErrors().empty());
}

// ---- Unique tags ----

TEST_F(CdxForeignOrdersTest, UniqueTagPassesAKeyToItsNextHolder) {
  MakePueblos({"Ana", "Bea", "Ana", "Ana", "Bea", "Cris"});
  WorkArea& a = Areas().Current();
  ASSERT_TRUE(OrderCreate(a, "UNICO", "NOMBRE", {.unique = true}));
  EXPECT_EQ(OrderRecords(a), (std::vector<uint32_t>{1, 2, 6}));
  struct Change {
    uint32_t recno;
    const char* name;
    std::vector<uint32_t> order;  // the tag afterwards
  };
  const Change changes[] = {
      {1, "Dora", {3, 2, 6, 1}},    // the holder of "Ana" loses it: record 3 takes over
      {4, "Eva", {3, 2, 6, 1, 4}},  // not a holder: nothing moves but its new key
      {3, "Bea", {2, 6, 1, 4}},     // "Ana" has no other holder; record 3 is not "Bea"'s holder
      {2, "Ana", {2, 3, 6, 1, 4}},  // record 2 holds "Ana"; "Bea" passes to record 3
      {2, "Cris", {3, 2, 1, 4}},    // "Ana" has no other holder; record 2 takes "Cris" from 6
  };
  for (const Change& c : changes) {
    a.GoTo(c.recno);
    ASSERT_TRUE(a.FieldPut(2, Value(c.name)));
    ASSERT_TRUE(a.Flush());
    EXPECT_EQ(OrderRecords(a), c.order) << c.recno << " " << c.name;
  }
  EXPECT_TRUE(TakeErrors().empty());
}

// Shared, the holders one area knows go stale when another area (or process) writes: the next
// holder is the one the table has now.
TEST_F(CdxForeignOrdersTest, UniqueTagNextHolderSeesAnotherAreasWrites) {
  MakePueblos({"Ana", "Bea", "Cris", "Ana"});
  ASSERT_TRUE(OrderCreate(Areas().Current(), "UNICO", "NOMBRE", {.unique = true}));
  Areas().CloseAll();
  ASSERT_TRUE(Areas().Use(Path("PUEBLOS.DBF"), true, {.alias = "UNO", .shared = true}));
  WorkArea& one = Areas().Current();
  ASSERT_TRUE(Areas().Use(Path("PUEBLOS.DBF"), true, {.alias = "DOS", .shared = true}));
  WorkArea& two = Areas().Current();
  auto put = [](WorkArea& a, uint32_t recno, const char* name) {
    a.GoTo(recno);
    ASSERT_TRUE(a.RLock(recno));
    ASSERT_TRUE(a.FieldPut(2, Value(name)));
    ASSERT_TRUE(a.Commit());
    ASSERT_TRUE(a.Unlock());
  };
  ASSERT_TRUE(OrderSetFocus(one, "UNICO"));
  put(one, 1, "Dora");  // "Ana" passes to record 4
  EXPECT_EQ(OrderRecords(one), (std::vector<uint32_t>{4, 2, 3, 1}));
  put(two, 3, "Bea");  // record 2 keeps "Bea"
  put(one, 2, "Eva");  // "Bea" passes to record 3, written by the other area
  EXPECT_EQ(OrderRecords(one), (std::vector<uint32_t>{4, 3, 1, 2}));
  ASSERT_TRUE(OrderSetFocus(two, "UNICO"));
  EXPECT_EQ(OrderRecords(two), (std::vector<uint32_t>{4, 3, 1, 2}));
  EXPECT_TRUE(TakeErrors().empty());
}

// ---- The file's size ----

TEST_F(CdxForeignOrdersTest, ReindexAfterPackWritesACompactFile) {
  MakeNumberedPueblos(600);
  WorkArea& a = Areas().Current();
  ASSERT_TRUE(OrderCreate(a, "CODIGO", "CODIGO"));
  ASSERT_TRUE(OrderCreate(a, "NOMBRE", "UPPER(NOMBRE)+CODIGO", {.for_text = "CODIGO > '0100'"}));
  // Changes and deletions leave free and half-empty pages behind; PACK rebuilds the tags.
  for (uint32_t r = 1; r <= 600; ++r) {
    a.GoTo(r);
    ASSERT_TRUE(a.FieldPut(2, Value("X" + std::to_string(r * 7919 % 600))));
    if (r % 3 != 0) {
      ASSERT_TRUE(a.Delete());
    }
  }
  ASSERT_TRUE(a.Pack());
  ASSERT_EQ(a.RecCount(), 200u);
  ASSERT_TRUE(OrderReindex(a));
  const std::vector<uint32_t> packed = OrderRecords(a);
  Areas().CloseAll();
  const size_t reindexed = file_test::ReadAll(Path("PUEBLOS.cdx")).size();
  // A fresh build of the same tags over the same records.
  ASSERT_TRUE(EraseFile(Path("PUEBLOS.cdx")).ok());
  WorkArea& b = Reopen({.shared = false});
  ASSERT_TRUE(OrderCreate(b, "CODIGO", "CODIGO"));
  ASSERT_TRUE(OrderCreate(b, "NOMBRE", "UPPER(NOMBRE)+CODIGO", {.for_text = "CODIGO > '0100'"}));
  EXPECT_EQ(OrderRecords(b), packed);
  Areas().CloseAll();
  const size_t fresh = file_test::ReadAll(Path("PUEBLOS.cdx")).size();
  EXPECT_LE(reindexed, fresh);
  // No file is left beside it.
  std::vector<DirEntry> entries;
  ASSERT_TRUE(ListDirectory(Path("*"), &entries).ok());
  EXPECT_EQ(entries.size(), 2u);
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(CdxForeignOrdersTest, IndexOfAnotherTableLeavesItsTagsUnusableNotAnError) {
  // An index whose tag cannot be worked out on the table it was copied beside (a copy mixed up
  // by hand): its key names a field the table has not, or takes a date the table keeps as text.
  struct Case {
    const char* what;
    DbfFieldSpec indexed;  // the field of the table the index was made for
    const char* key;
    DbfFieldSpec kept;  // the field of the table it is copied beside
  };
  const Case cases[] = {
      {"field missing", {"CCODPRO", 'C', 6, 0}, "CCODPRO", {"CCODCLI", 'C', 6, 0}},
      {"date kept as text", {"DFECHA", 'D', 8, 0}, "DToS( dFecha )", {"DFECHA", 'C', 8, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Areas().CloseAll();
    ASSERT_TRUE(DbfTable::Create(Path("OTRA.DBF"), {c.indexed}));
    ASSERT_TRUE(Areas().Use(Path("OTRA.DBF"), true, {.shared = false}));
    ASSERT_TRUE(OrderCreate(Areas().Current(), "OTRA", c.key));
    Areas().CloseAll();
    ASSERT_TRUE(DbfTable::Create(Path("PUEBLOS.DBF"), {c.kept}));
    {
      auto table = DbfTable::Open(Path("PUEBLOS.DBF"), {.shared = false});
      ASSERT_TRUE(table);
      std::vector<uint8_t> record(table->RecordLength());
      table->BlankRecord(record);
      for (int i = 0; i < 3; ++i) ASSERT_NE(table->AppendRecord(record), 0u);
      ASSERT_TRUE(table->SetStructuralIndexFlag(true));
      ASSERT_TRUE(table->Close());
    }
    ASSERT_TRUE(CopyFileTo(Path("OTRA.cdx"), Path("PUEBLOS.cdx")));
    (void)TakeErrors();
    // With no handler, an error would leave the open as an exception.
    const ErrorHandler recording = SetErrorHandler({});
    for (const bool read_only : {true, false}) {
      SCOPED_TRACE(read_only ? "read-only" : "exclusive");
      WorkArea& a = Reopen({.shared = false, .read_only = read_only});
      ASSERT_TRUE(a.Used());
      const std::vector<OrderInfo> damaged = OrderDamaged(a);
      ASSERT_EQ(damaged.size(), 1u);
      EXPECT_EQ(damaged[0].name, "OTRA");
      EXPECT_EQ(damaged[0].fault, "its key cannot be worked out on this table");
      EXPECT_EQ(Walk(a, 10), (std::vector<uint32_t>{1, 2, 3}));
    }
    SetErrorHandler(recording);
    Areas().CloseAll();
    ASSERT_TRUE(EraseFile(Path("PUEBLOS.cdx")));
  }
}

}  // namespace
}  // namespace xb::table_test
