// An index written by another engine as well as by this one. The files are written here as that
// engine writes them (as measured): its shared sessions add 1 to the change counter read
// big-endian, its exclusive sessions never write the counter (only the free-list field), PACK,
// ZAP and REINDEX write the bag header anew with a counter of 0; a session of it killed leaves
// whatever of its writes came first. The index is taken as whole only on evidence that all of
// these change; where it is not, the open checks the index, and no seek misses a record without
// the tag being named.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dbf_table_test_support.h"
#include "fault_file_system.h"
#include "xbase/cdx_file.h"
#include "xbase/cdx_orders.h"
#include "xbase/dbf_bytes.h"
#include "xbase/settings.h"

namespace xb::table_test {
namespace {

std::string CodeOf(uint32_t id) { return "C" + std::to_string(1000 + id); }

// Bytes written into a file at an offset (the other engine's writes).
void WriteInto(const std::string& path, int64_t offset, const std::string& bytes) {
  FileHandle file;
  ASSERT_TRUE(file.Open(path, {.access = FileAccess::kReadWrite}));
  ASSERT_TRUE(file.WriteAt(offset, bytes.data(), bytes.size()));
  ASSERT_TRUE(file.Close());
}

uint32_t CounterOf(const std::string& index) {
  const std::string bytes = file_test::ReadAll(index);
  return ReadLe32(reinterpret_cast<const uint8_t*>(bytes.data()) + kCdxCounterAt);
}

void PutCounter(const std::string& index, uint32_t counter) {
  std::string bytes(4, '\0');
  WriteLe32(reinterpret_cast<uint8_t*>(bytes.data()), counter);
  WriteInto(index, kCdxCounterAt, bytes);
}

// One write of the other engine: bytes at an offset of a file.
struct Write {
  std::string path;
  int64_t offset;
  std::string bytes;
};

enum class Tags {
  kPlainAndFor,    // CODE (a key of every record), UPCODE (UPPER(CODE) FOR ID > 0)
  kForAndUnique,   // UPCODE, and UCODE (CODE, unique)
  kPlainForFunky,  // CODE, UPCODE and FUNKY (LOWER(CODE), later keyed on an unknown function)
};

class CdxOtherEngineTest : public TableTest {
 protected:
  std::string table() const { return Path("CLAVES.DBF"); }
  std::string index() const { return Path("CLAVES.CDX"); }

  void MakeTable(uint32_t count, Tags tags = Tags::kPlainAndFor) {
    ASSERT_TRUE(DbfTable::Create(table(), {{"ID", 'N', 4, 0}, {"CODE", 'C', 8, 0}}));
    ASSERT_TRUE(Areas().Use(table(), true, {.shared = false}));
    WorkArea& a = Areas().Current();
    Append(a, 1, count);
    if (tags != Tags::kForAndUnique) {
      ASSERT_TRUE(OrderCreate(a, "CODE", "CODE"));
    }
    ASSERT_TRUE(OrderCreate(a, "UPCODE", "UPPER(CODE)", {.for_text = "ID > 0"}));
    if (tags == Tags::kForAndUnique) {
      ASSERT_TRUE(OrderCreate(a, "UCODE", "CODE", {.unique = true}));
    }
    if (tags == Tags::kPlainForFunky) {
      ASSERT_TRUE(OrderCreate(a, "FUNKY", "LOWER(CODE)"));
    }
    ASSERT_TRUE(a.Close());
    ASSERT_TRUE(TakeErrors().empty());
    if (tags == Tags::kPlainForFunky) {
      // The key of FUNKY names a function this program does not have (as an index written by
      // another program of the product may): same length, so the header stays as it is.
      std::string cdx = file_test::ReadAll(index());
      const size_t at = cdx.find("LOWER(CODE)");
      ASSERT_NE(at, std::string::npos);
      WriteInto(index(), static_cast<int64_t>(at), "LOWEX");
    }
  }
  static void Append(WorkArea& a, uint32_t first, uint32_t last) {
    for (uint32_t id = first; id <= last; ++id) {
      ASSERT_TRUE(a.AppendBlank());
      ASSERT_TRUE(a.FieldPut(1, Value(static_cast<double>(id))));
      ASSERT_TRUE(a.FieldPut(2, Value(CodeOf(id))));
    }
  }

  // The keys a tag holds on disk (walked in byte order, without the engine's open).
  size_t KeysOnDisk(const std::string& tag) {
    std::string fault;
    int os_code = 0;
    std::unique_ptr<CdxIndexFile> file = CdxIndexFile::Open(index(), false, true, &fault, &os_code);
    EXPECT_TRUE(file && file->LoadTags(&fault)) << fault;
    const CdxTagInfo* info = file ? file->FindTag(tag) : nullptr;
    if (info == nullptr) return 0;
    CdxTree tree(*file, info->header.root, {{info->header.key_length, ' '}, false});
    size_t keys = 0;
    for (bool ok = tree.First(); ok; ok = tree.Next()) ++keys;
    return keys;
  }

  // How the index stands against the table on disk, as an opener finds it.
  CdxIndexFile::Standing StandingNow() {
    const std::unique_ptr<DbfTable> t = DbfTable::Open(table(), {.read_only = true});
    EXPECT_NE(t, nullptr);
    std::string fault;
    int os_code = 0;
    std::unique_ptr<CdxIndexFile> file = CdxIndexFile::Open(index(), false, true, &fault, &os_code);
    EXPECT_NE(file, nullptr) << fault;
    if (!t || !file) return CdxIndexFile::Standing::kUnknown;
    CdxTableEvidence evidence;
    evidence.records = t->RecordCount();
    EXPECT_TRUE(t->SizeAndWriteTicks(&evidence.table_size, &evidence.table_ticks));
    return file->StandingFor(evidence);
  }

  // The writes of an exclusive session of the other engine making `change`, in its order: the
  // table (its record and header), then each index page it changed, then the free-list field of
  // the bag header (never the counter). Made by running the change on a copy of both files.
  std::vector<Write> OtherEnginesSession(const std::function<void(WorkArea&)>& change,
                                         const char* collation = nullptr) {
    const std::string side = Path("OTRO");
    std::filesystem::create_directory(side);
    const std::string side_table = Path("OTRO/CLAVES.DBF");
    const std::string side_index = Path("OTRO/CLAVES.CDX");
    folder_.Write("OTRO/CLAVES.DBF", file_test::ReadAll(table()));
    folder_.Write("OTRO/CLAVES.CDX", file_test::ReadAll(index()));
    const std::string ours = settings::CollationName();
    if (collation != nullptr) settings::SetCollationName(collation);
    EXPECT_TRUE(Areas().Use(side_table, true, {.alias = "OTRO", .shared = false}));
    change(Areas().Current());
    EXPECT_TRUE(Areas().Current().Close());
    settings::SetCollationName(ours);
    EXPECT_TRUE(TakeErrors().empty());
    std::vector<Write> writes{{table(), 0, file_test::ReadAll(side_table)}};
    const std::string before = file_test::ReadAll(index());
    const std::string after = file_test::ReadAll(side_index);
    for (size_t at = kCdxHeaderSize; at < after.size(); at += kCdxPageSize) {
      const std::string page = after.substr(at, kCdxPageSize);
      if (at < before.size() && before.compare(at, kCdxPageSize, page) == 0) continue;
      writes.push_back({index(), static_cast<int64_t>(at), page});
    }
    writes.push_back({index(), kCdxFreeListAt, after.substr(kCdxFreeListAt, 4)});
    return writes;
  }
  static void Apply(const std::vector<Write>& writes) {
    for (const Write& w : writes) WriteInto(w.path, w.offset, w.bytes);
  }
  void PutBack(const std::string& dbf, const std::string& cdx) {
    folder_.Write("CLAVES.DBF", dbf);
    folder_.Write("CLAVES.CDX", cdx);
  }

  // Opened as `options` says: every record is found under its key in every tag that can be
  // used (each tag holds as many keys as records it must hold; every `every`th record, and the
  // last ten, are sought), and a tag that cannot is named by the error refusing it.
  void ExpectEveryRecordFoundOrTagNamed(const UseOptions& options, uint32_t every = 1) {
    ASSERT_TRUE(Areas().Use(table(), true, options));
    WorkArea& a = Areas().Current();
    struct Row {
      uint32_t recno;
      int id;
      std::string code;
    };
    std::vector<Row> rows;
    OrderSetFocus(a, 0);
    for (uint32_t r = 1; r <= a.RecCount(); ++r) {
      a.GoTo(r);
      rows.push_back(
          {r, static_cast<int>(a.FieldGet(1).AsNumber()), std::string(a.FieldGet(2).AsText())});
    }
    for (const OrderInfo& tag : OrderList(a)) {
      SCOPED_TRACE("tag " + tag.name);
      errors_.clear();
      if (!OrderSetFocus(a, tag.name)) {
        ASSERT_FALSE(errors_.empty());
        EXPECT_NE(errors_[0].description.find("tag " + tag.name), std::string::npos)
            << errors_[0].description;
        continue;
      }
      uint32_t keys = 0;
      for (const Row& row : rows) {
        if (tag.name == "UPCODE" && row.id <= 0) continue;
        ++keys;
        if (row.recno % every != 0 && row.recno + 10 <= rows.size()) continue;
        EXPECT_TRUE(a.Seek(Value(row.code))) << row.code;
        EXPECT_EQ(a.RecNo(), row.recno) << row.code;
      }
      EXPECT_EQ(OrderKeyCount(a), keys);
    }
    ASSERT_TRUE(a.Close());
    errors_.clear();
  }
};

const UseOptions kExclusive{.shared = false};
const UseOptions kReadOnly{.shared = false, .read_only = true};
const UseOptions kShared{.shared = true};
const UseOptions kSharedReadOnly{.shared = true, .read_only = true};

// Case 1: the other engine's exclusive REPLACE killed after any of its writes leaves an index
// that no opener takes as whole (neither file is as it was when the index was marked whole), so
// the open checks it as it checks any index the other engine wrote; the state the run met (its
// record written, one index page of four: a tag with a key too many, a FOR tag whose key for the
// record is the old one) is found and rebuilt in every mode that can.
TEST_F(CdxOtherEngineTest, AnotherEnginesReplaceKilledAfterAnyWriteIsNeverTakenWhole) {
  MakeTable(2000);
  ASSERT_EQ(StandingNow(), CdxIndexFile::Standing::kWhole);
  const std::string dbf = file_test::ReadAll(table());
  const std::string cdx = file_test::ReadAll(index());
  // Record 3 moves from the start of both orders to their end.
  const std::vector<Write> writes = OtherEnginesSession([](WorkArea& a) {
    a.GoTo(3);
    ASSERT_TRUE(a.FieldPut(2, Value("Z0003")));
  });
  ASSERT_GE(writes.size(), 4u) << "the record, pages of both tags, the free list";
  for (size_t kept = 1; kept <= writes.size(); ++kept) {
    SCOPED_TRACE("killed after write " + std::to_string(kept) + " of " +
                 std::to_string(writes.size()));
    PutBack(dbf, cdx);
    Apply({writes.begin(), writes.begin() + static_cast<std::ptrdiff_t>(kept)});
    EXPECT_EQ(StandingNow(), CdxIndexFile::Standing::kUnknown);
  }
  // The record and each page alone: the one that gives CODE its new key leaves it with 2001.
  bool met = false;
  for (size_t page = 1; page + 1 < writes.size(); ++page) {
    PutBack(dbf, cdx);
    Apply({writes[0], writes[page]});
    if (KeysOnDisk("CODE") != 2001) continue;
    met = true;
    const std::string left = file_test::ReadAll(index());
    for (const UseOptions& mode : {kExclusive, kReadOnly}) {
      SCOPED_TRACE(mode.read_only ? "read-only" : "exclusive");
      folder_.Write("CLAVES.CDX", left);
      ExpectEveryRecordFoundOrTagNamed(mode);
    }
  }
  EXPECT_TRUE(met);
}

// Case 1, another collation: the other engine's session under a collation that orders accented
// letters apart leaves keys out of this engine's order; the read-only open finds them.
TEST_F(CdxOtherEngineTest, AnotherEnginesKeysInAnotherCollationAreFound) {
  struct Restored {
    std::string name = settings::CollationName();
    ~Restored() { settings::SetCollationName(name); }
  } restored;
  settings::SetCollationName("ESWIN");
  MakeTable(600);
  Apply(OtherEnginesSession(
      [](WorkArea& a) {
        for (uint32_t r = 1; r <= 600; r += 4) {
          a.GoTo(r);
          ASSERT_TRUE(a.FieldPut(
              2, Value(std::string(r % 8 == 1 ? "\xC1" : "B") + std::to_string(1000 + r))));
        }
      },
      "EN"));
  EXPECT_NE(StandingNow(), CdxIndexFile::Standing::kWhole);
  ExpectEveryRecordFoundOrTagNamed(kReadOnly);
  ExpectEveryRecordFoundOrTagNamed(kExclusive);
}

// Case 2: our exclusive appends stopped after the mark (the index lacks their keys), then the
// other engine's shared sessions bump the counter (and append): the mark is still read as one,
// whatever tags the bag holds, in every mode.
TEST_F(CdxOtherEngineTest, TheMarkOfAStoppedWriterSurvivesOtherEnginesBumps) {
  for (const Tags tags : {Tags::kPlainAndFor, Tags::kForAndUnique}) {
    for (const uint32_t bumps : {1u, 2u, 300u, 65535u}) {
      SCOPED_TRACE(std::string(tags == Tags::kPlainAndFor ? "plain and FOR" : "FOR and unique") +
                   ", bumped " + std::to_string(bumps));
      Areas().CloseAll();
      std::filesystem::remove(table());
      std::filesystem::remove(index());
      MakeTable(200, tags);
      {
        // Appends, then a stop right after the mark: the table's records reach the disk,
        // nothing more of the index does.
        struct StopAfterMark final : FileSystem {
          Descriptor index = -1;
          int index_writes = 0;
          int Open(const std::string& path, const FileOpenOptions& options,
                   Descriptor* descriptor) override {
            const int code = FileSystem::Open(path, options, descriptor);
            if (code == kOsOk && path.ends_with(".CDX")) index = *descriptor;
            return code;
          }
          int WriteAt(Descriptor d, int64_t offset, const void* data, size_t size) override {
            if (d == index && ++index_writes > 1) return kOsOk;  // lost with the process
            return FileSystem::WriteAt(d, offset, data, size);
          }
        } files;
        const file_test::ScopedFileSystem installed(files);
        ASSERT_TRUE(Areas().Use(table(), true, {.shared = false}));
        Append(Areas().Current(), 201, 260);
        (void)Areas().Current().Commit();
        Areas().CloseAll();
        errors_.clear();
      }
      ASSERT_EQ(StandingNow(), CdxIndexFile::Standing::kChanging);
      PutCounter(index(), CdxCounterBumpedBigEndian(CounterOf(index()), bumps));
      EXPECT_EQ(StandingNow(), CdxIndexFile::Standing::kChanging);
      const std::string cdx = file_test::ReadAll(index());
      for (const UseOptions& mode : {kShared, kSharedReadOnly, kReadOnly, kExclusive}) {
        SCOPED_TRACE(mode.shared.value_or(false) ? (mode.read_only ? "shared read-only" : "shared")
                                                 : (mode.read_only ? "read-only" : "exclusive"));
        ExpectEveryRecordFoundOrTagNamed(mode);
        if (mode.read_only || mode.shared.value_or(false)) {
          EXPECT_EQ(file_test::ReadAll(index()), cdx) << "nothing written";
        }
      }
      // Rebuilt by the exclusive open: whole.
      EXPECT_EQ(StandingNow(), CdxIndexFile::Standing::kWhole);
    }
  }
}

// Case 3: tags refused in a shared session stay refused after the tag list is read again (an
// INDEX ON of another tag); no session marks whole an index it neither found whole nor rebuilt,
// and an open that writes nothing leaves the file as it found it.
TEST_F(CdxOtherEngineTest, RefusedTagsStayRefusedAndNothingIsMarkedWholeUnseen) {
  MakeTable(300);
  PutCounter(index(), kCdxChangingCounter);  // a writer stopped before it was whole
  ASSERT_TRUE(Areas().Use(table(), true, kShared));
  WorkArea& a = Areas().Current();
  EXPECT_FALSE(OrderSetFocus(a, "CODE"));
  ASSERT_TRUE(OrderCreate(a, "OTRA", "STR(ID)"));
  errors_.clear();
  for (const char* tag : {"CODE", "UPCODE"}) {
    EXPECT_FALSE(OrderSetFocus(a, tag)) << tag;
    ASSERT_FALSE(errors_.empty()) << tag;
    EXPECT_NE(errors_[0].description.find(std::string("tag ") + tag), std::string::npos);
    errors_.clear();
  }
  EXPECT_TRUE(OrderSetFocus(a, "OTRA"));
  ASSERT_TRUE(a.Close());
  errors_.clear();
  EXPECT_EQ(StandingNow(), CdxIndexFile::Standing::kChanging);

  // Another engine's index (counter of its own): an exclusive open and close that writes
  // nothing leaves both files as they were, and the index is still to be checked.
  Areas().CloseAll();
  std::filesystem::remove(table());
  std::filesystem::remove(index());
  MakeTable(300);
  PutCounter(index(), 0);
  const std::string dbf = file_test::ReadAll(table());
  const std::string cdx = file_test::ReadAll(index());
  ASSERT_TRUE(Areas().Use(table(), true, kExclusive));
  ASSERT_TRUE(OrderSetFocus(Areas().Current(), "CODE"));
  EXPECT_TRUE(Areas().Current().Seek(Value(CodeOf(7))));
  ASSERT_TRUE(Areas().Current().Close());
  EXPECT_EQ(file_test::ReadAll(table()), dbf);
  EXPECT_EQ(file_test::ReadAll(index()), cdx);
  // Written without a rebuild: the close leaves a counter that is neither mark.
  ASSERT_TRUE(Areas().Use(table(), true, kExclusive));
  Append(Areas().Current(), 301, 301);
  ASSERT_TRUE(Areas().Current().Close());
  EXPECT_EQ(StandingNow(), CdxIndexFile::Standing::kUnknown);
  ExpectEveryRecordFoundOrTagNamed(kReadOnly);
  EXPECT_TRUE(TakeErrors().empty());
}

// Case 4: the mark refused by the OS at the close of a session whose index a COMMIT had made
// whole: the records it guards are not written, and the disk keeps a table and an index that
// agree.
TEST_F(CdxOtherEngineTest, AMarkThatCannotBeWrittenStopsTheWritesItGuards) {
  MakeTable(10);
  struct RefuseTheMarkOnce final : FileSystem {
    Descriptor index = -1;
    bool armed = false;
    int Open(const std::string& path, const FileOpenOptions& options,
             Descriptor* descriptor) override {
      const int code = FileSystem::Open(path, options, descriptor);
      if (code == kOsOk && path.ends_with(".CDX")) index = *descriptor;
      return code;
    }
    int WriteAt(Descriptor d, int64_t offset, const void* data, size_t size) override {
      if (armed && d == index && offset == static_cast<int64_t>(kCdxCounterAt) && size == 4) {
        armed = false;
        return kOsAccessDenied;
      }
      return FileSystem::WriteAt(d, offset, data, size);
    }
  } files;
  {
    const file_test::ScopedFileSystem installed(files);
    ASSERT_TRUE(Areas().Use(table(), true, kExclusive));
    WorkArea& a = Areas().Current();
    Append(a, 11, 12);
    ASSERT_TRUE(a.Commit());
    Append(a, 13, 15);
    files.armed = true;
    EXPECT_FALSE(a.Close());
  }
  ASSERT_FALSE(errors_.empty());
  errors_.clear();
  {
    const std::unique_ptr<DbfTable> t = DbfTable::Open(table(), {.read_only = true});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->RecordCount(), 12u);
  }
  EXPECT_EQ(StandingNow(), CdxIndexFile::Standing::kWhole);
  for (const UseOptions& mode : {kShared, kReadOnly, kExclusive})
    ExpectEveryRecordFoundOrTagNamed(mode);
}

// Case 5: one tag keyed on a function this program lacks is refused alone: the others stay in
// use in every mode, an exclusive open that writes nothing writes no byte, and one that writes
// leaves the index whole for the next opener with the same tag unusable.
TEST_F(CdxOtherEngineTest, OneUnusableTagLeavesTheOthersInUse) {
  MakeTable(400, Tags::kPlainForFunky);
  auto expect_others_used = [&](const UseOptions& mode) {
    ASSERT_TRUE(Areas().Use(table(), true, mode));
    WorkArea& a = Areas().Current();
    const std::vector<OrderInfo> damaged = OrderDamaged(a);
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged[0].name, "FUNKY");
    for (const char* tag : {"CODE", "UPCODE"}) {
      ASSERT_TRUE(OrderSetFocus(a, tag)) << tag;
      EXPECT_TRUE(a.Seek(Value(CodeOf(123)))) << tag;
      EXPECT_EQ(a.RecNo(), 123u) << tag;
    }
    ASSERT_TRUE(a.Close());
    errors_.clear();
  };
  const std::string cdx = file_test::ReadAll(index());
  expect_others_used(kExclusive);
  EXPECT_EQ(file_test::ReadAll(index()), cdx) << "an open that writes nothing";
  // Written and closed.
  ASSERT_TRUE(Areas().Use(table(), true, kExclusive));
  Append(Areas().Current(), 401, 402);
  ASSERT_TRUE(Areas().Current().Close());
  errors_.clear();
  EXPECT_NE(StandingNow(), CdxIndexFile::Standing::kChanging);
  for (const UseOptions& mode : {kShared, kSharedReadOnly, kReadOnly, kExclusive}) {
    expect_others_used(mode);
  }
  // Rebuilt (the tags it can), the bag is whole with the unusable tag named in its mark.
  ASSERT_TRUE(Areas().Use(table(), true, kExclusive));
  OrderReindex(Areas().Current());
  ASSERT_TRUE(Areas().Current().Close());
  errors_.clear();
  EXPECT_EQ(StandingNow(), CdxIndexFile::Standing::kWhole);
  expect_others_used(kShared);
}

// Case 6: one record appended by the other engine's exclusive session: the index is whole with
// fewer records, the open looks up the appended record's keys and uses the index (no rebuild,
// no walk) in every mode; a record appended without its keys is found behind.
TEST_F(CdxOtherEngineTest, AnotherEnginesAppendIsCheckedByItsKeys) {
  MakeTable(8000);
  const std::string dbf = file_test::ReadAll(table());
  const std::string cdx = file_test::ReadAll(index());
  const std::vector<Write> writes = OtherEnginesSession([](WorkArea& a) { Append(a, 8001, 8001); });
  Apply(writes);
  ASSERT_EQ(StandingNow(), CdxIndexFile::Standing::kFewer);
  // The bytes an open in `mode` reads (no damage found).
  auto reads_of_an_open = [&](const UseOptions& mode) {
    struct CountedReads final : FileSystem {
      size_t bytes = 0;
      int ReadAt(Descriptor d, int64_t offset, void* data, size_t size, size_t* read) override {
        bytes += size;
        return FileSystem::ReadAt(d, offset, data, size, read);
      }
    } files;
    const file_test::ScopedFileSystem installed(files);
    EXPECT_TRUE(Areas().Use(table(), true, mode));
    const size_t read = files.bytes;
    EXPECT_TRUE(OrderDamaged(Areas().Current()).empty());
    EXPECT_TRUE(Areas().Current().Close());
    return read;
  };
  // The same after one of the other engine's shared sessions bumped the counter.
  const std::string appended = file_test::ReadAll(index());
  for (const uint32_t bumps : {0u, 1u}) {
    for (const UseOptions& mode : {kReadOnly, kSharedReadOnly, kExclusive, kShared}) {
      SCOPED_TRACE(std::to_string(bumps) + " bumps, " +
                   (mode.shared.value_or(false) ? "shared" : "exclusive") +
                   (mode.read_only ? " read-only" : ""));
      // The walk an index of unknown standing gets (its evidence cleared, as a rewrite of its
      // header by the other engine clears it), against the look-up of the appended keys.
      folder_.Write("CLAVES.CDX", appended);
      WriteInto(index(), kCdxEvidenceAt, std::string(kCdxEvidenceSize, '\0'));
      const size_t walked = reads_of_an_open(mode);
      folder_.Write("CLAVES.CDX", appended);
      PutCounter(index(), CdxCounterBumpedBigEndian(CounterOf(index()), bumps));
      ASSERT_EQ(StandingNow(), CdxIndexFile::Standing::kFewer);
      const size_t looked_up = reads_of_an_open(mode);
      if (mode.read_only || !mode.shared.value_or(false)) {
        EXPECT_LT(looked_up + 32 * kCdxPageSize, walked) << "no walk of the tags' keys";
      }
      ExpectEveryRecordFoundOrTagNamed(mode, 97);
    }
  }
  // Appended without its keys (killed after the record): found behind and rebuilt.
  PutBack(dbf, cdx);
  Apply({writes[0]});
  ASSERT_EQ(StandingNow(), CdxIndexFile::Standing::kFewer);
  ASSERT_TRUE(Areas().Use(table(), true, kReadOnly));
  EXPECT_EQ(OrderDamaged(Areas().Current()).size(), 2u);
  ASSERT_TRUE(Areas().Current().Close());
  for (const UseOptions& mode : {kReadOnly, kExclusive}) ExpectEveryRecordFoundOrTagNamed(mode, 97);
  EXPECT_EQ(StandingNow(), CdxIndexFile::Standing::kWhole);
  // The other engine's PACK, ZAP or REINDEX writes the bag header anew (counter 0): checked.
  std::string header = file_test::ReadAll(index()).substr(0, kCdxHeaderSize);
  std::fill(header.begin() + kCdxCounterAt, header.begin() + kCdxCounterAt + 4, '\0');
  std::fill(header.begin() + kCdxEvidenceAt, header.begin() + kCdxEvidenceAt + kCdxEvidenceSize,
            '\0');
  WriteInto(index(), 0, header);
  EXPECT_EQ(StandingNow(), CdxIndexFile::Standing::kUnknown);
  EXPECT_TRUE(TakeErrors().empty());
}

// Case 6: an exclusive session that only reads writes nothing (a stop leaves no mark).
TEST_F(CdxOtherEngineTest, AnExclusiveSessionThatOnlyReadsWritesNothing) {
  MakeTable(500);
  struct CountedWrites final : FileSystem {
    int writes = 0;
    int WriteAt(Descriptor d, int64_t offset, const void* data, size_t size) override {
      ++writes;
      return FileSystem::WriteAt(d, offset, data, size);
    }
  } files;
  const file_test::ScopedFileSystem installed(files);
  ASSERT_TRUE(Areas().Use(table(), true, kExclusive));
  WorkArea& a = Areas().Current();
  ASSERT_TRUE(OrderSetFocus(a, "UPCODE"));
  EXPECT_TRUE(a.Seek(Value(CodeOf(77))));
  for (a.GoTop(); !a.Eof(); a.Skip()) {
  }
  EXPECT_EQ(files.writes, 0);
  ASSERT_TRUE(a.Close());
  EXPECT_EQ(files.writes, 0);
  EXPECT_EQ(StandingNow(), CdxIndexFile::Standing::kWhole);
}

}  // namespace
}  // namespace xb::table_test
