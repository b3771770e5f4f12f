// Index pages of a bag open exclusively are written behind: REPLACEs and appends under a tag take
// a few writes of the index (not one or more a record), a page waiting reads back (also once the
// cache has let its copy go), a flush writes new pages before the others and neighbours in one
// write, a full disk at the deferred write is raised naming the index file with the OS's code,
// and after every single write the files hold what a crash there may leave: no key in the index
// on disk of a record the table on disk lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dbf_table_test_support.h"
#include "fault_file_system.h"
#include "named_memory_file_system.h"
#include "xbase/cdx_file.h"
#include "xbase/cdx_format.h"
#include "xbase/cdx_orders.h"
#include "xbase/cdx_tree.h"
#include "xbase/dbf_table.h"
#include "xbase/work_area.h"
#include "xbase_testing/memory_file_system.h"

namespace xb::table_test {
namespace {

using file_test::ScopedFileSystem;

// Counts the writes to one file, and refuses them (a full disk) while `full` is set; `offsets`
// keeps where each write to it began.
class WatchedFile : public file_test::NamedMemoryFileSystem {
 public:
  explicit WatchedFile(std::string watched) : watched_(std::move(watched)) {}
  int WriteAt(Descriptor descriptor, int64_t offset, const void* data, size_t size) override {
    if (PathOf(descriptor) == watched_) {
      if (full) return kOsDiskFull;
      ++writes;
      offsets.push_back(offset);
    }
    return MemoryFileSystem::WriteAt(descriptor, offset, data, size);
  }
  int writes = 0;
  std::vector<int64_t> offsets;
  bool full = false;

 private:
  std::string watched_;
};

constexpr char kTable[] = "/mem/claves.dbf";
constexpr char kIndex[] = "/mem/claves.cdx";
constexpr size_t kCodeLength = 8;

std::string Code(uint32_t n, char prefix = 'A') {
  std::string digits = std::to_string(n);
  return prefix + std::string(kCodeLength - 1 - digits.size(), '0') + digits;
}

// CLAVES: CODIGO C8 (the tag's key) and sixteen fields RELLENOnn C250 (4 KB a record), so that
// the table's window of records holds about 260 and appends flush it on the way; the tag CODIGO
// in the structural bag.
void MakeIndexedTable(uint32_t count) {
  std::vector<DbfFieldSpec> fields = {{"CODIGO", 'C', kCodeLength, 0}};
  for (int i = 1; i <= 16; ++i) fields.push_back({"RELLENO" + std::to_string(i), 'C', 250, 0});
  ASSERT_TRUE(DbfTable::Create(kTable, fields));
  ASSERT_TRUE(Areas().Use(kTable, false, {.alias = "CLAVES", .shared = false}));
  WorkArea& area = Areas().Current();
  for (uint32_t r = 1; r <= count; ++r) {
    ASSERT_TRUE(area.AppendBlank());
    ASSERT_TRUE(area.FieldPut(1, Value(Code(r))));
  }
  ASSERT_TRUE(OrderCreate(area, "CODIGO", "CODIGO"));
  ASSERT_TRUE(area.Close());
}

void AppendCodes(WorkArea& area, uint32_t from, uint32_t to) {
  for (uint32_t r = from; r <= to; ++r) {
    ASSERT_TRUE(area.AppendBlank());
    ASSERT_TRUE(area.FieldPut(1, Value(Code(r))));
  }
}

// Every record of the table reopened is found under its code in the tag, and the tag holds
// nothing else.
void ExpectIndexComplete(const std::map<uint32_t, std::string>& codes) {
  ASSERT_TRUE(Areas().Use(kTable, false, {.alias = "CLAVES", .shared = false}));
  WorkArea& area = Areas().Current();
  ASSERT_EQ(area.RecCount(), codes.size());
  ASSERT_TRUE(OrderSetFocus(area, "CODIGO"));
  size_t walked = 0;
  for (area.GoTop(); !area.Eof(); area.Skip()) ++walked;
  EXPECT_EQ(walked, codes.size());
  for (const auto& [recno, code] : codes) {
    ASSERT_TRUE(area.Seek(Value(code))) << code;
    EXPECT_EQ(area.RecNo(), recno) << code;
  }
  EXPECT_TRUE(OrderDamaged(area).empty());
  ASSERT_TRUE(area.Close());
}

// A new index file open exclusively for writing (its pages written behind); nullptr, said, when
// it could not be made.
std::unique_ptr<CdxIndexFile> CreateBag() {
  std::string fault;
  int os_code = 0;
  std::unique_ptr<CdxIndexFile> bag = CdxIndexFile::Create(kIndex, false, &fault, &os_code);
  EXPECT_NE(bag, nullptr) << fault << " (" << os_code << ")";
  return bag;
}

using CdxWriteBehindTest = TableTest;

TEST_F(CdxWriteBehindTest, ReplacesAndAppendsTakeAFewWritesOfTheIndex) {
  WatchedFile files(kIndex);
  ScopedFileSystem installed(files);
  constexpr uint32_t kCount = 2000;
  MakeIndexedTable(kCount);
  std::map<uint32_t, std::string> codes;
  for (uint32_t r = 1; r <= kCount; ++r) codes[r] = Code(r);
  ASSERT_TRUE(Areas().Use(kTable, false, {.alias = "CLAVES", .shared = false}));
  WorkArea& area = Areas().Current();

  // Every key changes, in the table's order (written one page or more a record, 2,000 writes
  // and more).
  int before = files.writes;
  for (area.GoTop(); !area.Eof(); area.Skip()) {
    codes[area.RecNo()] = Code(area.RecNo(), 'B');
    ASSERT_TRUE(area.FieldPut(1, Value(codes[area.RecNo()])));
  }
  ASSERT_TRUE(area.Commit());
  EXPECT_LT(files.writes - before, 200) << "REPLACE";

  before = files.writes;
  AppendCodes(area, kCount + 1, 2 * kCount);
  for (uint32_t r = kCount + 1; r <= 2 * kCount; ++r) codes[r] = Code(r);
  ASSERT_TRUE(area.Commit());
  EXPECT_LT(files.writes - before, 100) << "appends";

  // Changes read in the tag's order (records out of the table's order), each written on its own.
  ASSERT_TRUE(OrderSetFocus(area, "CODIGO"));
  before = files.writes;
  int changed = 0;
  for (area.GoTop(); !area.Eof() && changed < 500; area.Skip(7), ++changed) {
    codes[area.RecNo()] = Code(area.RecNo(), 'C');
    ASSERT_TRUE(area.FieldPut(1, Value(codes[area.RecNo()])));
  }
  ASSERT_TRUE(area.Close());
  EXPECT_LT(files.writes - before, 100) << "changes in index order";
  EXPECT_TRUE(errors_.empty());
  ExpectIndexComplete(codes);
}

// Appends of long keys in random order change pages all over the tag: the index is flushed once
// for each window of records written (up to 1 MB of records), not once every 64 KB.
TEST_F(CdxWriteBehindTest, WideRecordsAppendedFlushTheIndexOncePerWindow) {
  constexpr char kLong[] = "/mem/largas.dbf";
  WatchedFile files("/mem/largas.cdx");
  ScopedFileSystem installed(files);
  ASSERT_TRUE(DbfTable::Create(kLong, {{"CLAVE", 'C', 240, 0}}));
  ASSERT_TRUE(Areas().Use(kLong, false, {.alias = "LARGAS", .shared = false}));
  WorkArea& area = Areas().Current();
  ASSERT_TRUE(OrderCreate(area, "CLAVE", "CLAVE"));
  const int before = files.writes;
  std::mt19937 random(11);
  constexpr uint32_t kCount = 3000;  // 723 KB of records
  for (uint32_t r = 1; r <= kCount; ++r) {
    std::string key(240, ' ');
    for (char& c : key) c = static_cast<char>('A' + random() % 26);
    ASSERT_TRUE(area.AppendBlank());
    ASSERT_TRUE(area.FieldPut(1, Value(key)));
  }
  ASSERT_TRUE(area.Commit());
  EXPECT_LT(files.writes - before, 300);
  EXPECT_EQ(OrderKeyCount(area), kCount);
  EXPECT_TRUE(OrderDamaged(area).empty());
  ASSERT_TRUE(area.Close());
  EXPECT_TRUE(errors_.empty());
}

// The keys of tag CODIGO on disk: (key, record) of every entry, or nullopt when the tree on disk
// cannot be walked (damage the next open finds and rebuilds).
std::optional<std::set<std::pair<std::string, uint32_t>>> KeysOnDisk(const std::string& bytes) {
  auto le32 = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
    return v;
  };
  if (bytes.size() < 2 * kCdxHeaderSize) return std::nullopt;
  CdxMemoryPages pages(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  CdxTree bag(pages, le32(0), {{kCdxTagNameLength, ' '}, false});
  if (!bag.First()) return std::nullopt;
  const uint32_t at = bag.Current().recno;
  if (at + kCdxHeaderSize > bytes.size()) return std::nullopt;
  std::array<uint8_t, kCdxHeaderSize> header_bytes;
  std::copy_n(bytes.begin() + at, kCdxHeaderSize, header_bytes.begin());
  CdxTagHeader header;
  std::string fault;
  if (!DecodeCdxTagHeader(header_bytes, &header, &fault)) return std::nullopt;
  CdxTree tag(pages, header.root, {{header.key_length, ' '}, true});
  std::set<std::pair<std::string, uint32_t>> keys;
  for (bool ok = tag.First(); ok; ok = tag.Next()) {
    keys.emplace(tag.Current().key, tag.Current().recno);
    if (keys.size() > 100000) return std::nullopt;
  }
  if (!tag.fault().empty()) return std::nullopt;
  return keys;
}

// After every write to the table or its index, checks that each key in the index on disk is that
// of a record the table on disk counts, as a crash just after that write would leave them: under
// a code that record has been given (the code on disk, or one it had before: a change reaches the
// table first, and its keys follow). The index may lack the keys of records written last.
class CheckedAtEveryWrite : public file_test::NamedMemoryFileSystem {
 public:
  int WriteAt(Descriptor descriptor, int64_t offset, const void* data, size_t size) override {
    const int code = MemoryFileSystem::WriteAt(descriptor, offset, data, size);
    const std::string& path = PathOf(descriptor);
    if (code == kOsOk && checking && (path == kTable || path == kIndex)) Check();
    return code;
  }
  bool checking = false;
  std::map<uint32_t, std::set<std::string>> codes;  // every code each record was given (noted
                                                    // before it is written)
  int checks = 0;
  // Checks that found the tree on disk unreadable (rebuilt at the next open): between the
  // writes of one flush of the index, and while a page freed (written at once) is still named by
  // a page on disk. The index is flushed at the commit and the close only, so that these fall in
  // a larger share of the checks than when each window of records flushed it.
  int damaged = 0;
  std::vector<std::string> faults;

 private:
  void Check() {
    ++checks;
    const std::string dbf = Get(kTable);
    const std::optional<std::set<std::pair<std::string, uint32_t>>> keys = KeysOnDisk(Get(kIndex));
    if (!keys) {
      ++damaged;
      return;
    }
    uint32_t counted = 0;
    for (int i = 7; i >= 4; --i) counted = counted << 8 | static_cast<uint8_t>(dbf[i]);
    for (const auto& [key, recno] : *keys) {
      std::string why;
      if (recno > counted) {
        why = "is past the end of the table on disk (" + std::to_string(counted) + " records)";
      } else if (codes[recno].count(key) == 0) {
        why = "is under a code it never had";
      }
      if (!why.empty() && faults.size() < 5) {
        faults.push_back("write " + std::to_string(checks) + ": the key " + key + " of record " +
                         std::to_string(recno) + " " + why);
      }
    }
  }
};

TEST_F(CdxWriteBehindTest, EveryWriteLeavesNoKeyOfARecordNotOnDisk) {
  CheckedAtEveryWrite files;
  ScopedFileSystem installed(files);
  constexpr uint32_t kCount = 600;
  MakeIndexedTable(kCount);
  std::map<uint32_t, std::string> codes;
  for (uint32_t r = 1; r <= kCount; ++r) codes[r] = Code(r);
  for (uint32_t r = 1; r <= kCount + 900; ++r) files.codes[r].insert(Code(r));
  files.checking = true;
  ASSERT_TRUE(Areas().Use(kTable, false, {.alias = "CLAVES", .shared = false}));
  WorkArea& area = Areas().Current();
  // Appends (the window flushed on the way), changes in the table's order, changes of records
  // far from the window (each waiting alone in it), a commit, more appends and the close.
  AppendCodes(area, kCount + 1, kCount + 700);
  for (uint32_t r = kCount + 1; r <= kCount + 700; ++r) codes[r] = Code(r);
  for (area.GoTo(100); !area.Eof() && area.RecNo() < 500; area.Skip()) {
    codes[area.RecNo()] = Code(area.RecNo(), 'B');
    files.codes[area.RecNo()].insert(codes[area.RecNo()]);
    ASSERT_TRUE(area.FieldPut(1, Value(codes[area.RecNo()])));
  }
  for (const uint32_t r : {5u, 1200u, 30u, 640u, 2u}) {
    area.GoTo(r);
    codes[r] = Code(r, 'C');
    files.codes[r].insert(codes[r]);
    ASSERT_TRUE(area.FieldPut(1, Value(codes[r])));
  }
  ASSERT_TRUE(area.Commit());
  AppendCodes(area, kCount + 701, kCount + 900);
  for (uint32_t r = kCount + 701; r <= kCount + 900; ++r) codes[r] = Code(r);
  ASSERT_TRUE(area.Close());
  files.checking = false;
  EXPECT_GT(files.checks, 20);
  EXPECT_LT(files.damaged, files.checks / 2);
  for (const std::string& fault : files.faults) ADD_FAILURE() << fault;
  EXPECT_TRUE(errors_.empty());
  ExpectIndexComplete(codes);
}

TEST_F(CdxWriteBehindTest, AFullDiskAtTheDeferredWriteIsRaisedNamingTheIndex) {
  WatchedFile files(kIndex);
  ScopedFileSystem installed(files);
  MakeIndexedTable(100);
  ASSERT_TRUE(Areas().Use(kTable, false, {.alias = "CLAVES", .shared = false}));
  WorkArea& area = Areas().Current();
  files.full = true;
  AppendCodes(area, 101, 150);
  EXPECT_TRUE(errors_.empty()) << "nothing is written yet";
  EXPECT_FALSE(area.Commit());
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].gen_code, GenCode::Write);
  EXPECT_EQ(errors_[0].os_code, kOsDiskFull);
  EXPECT_EQ(errors_[0].file_name, kIndex);
  errors_.clear();
  // The mark that the index may lack keys could not be written: nothing of the table reaches
  // its file either (the index on disk still says it is whole with it). Records and keys wait.
  const std::string dbf = files.Get(kTable);
  EXPECT_EQ(static_cast<uint8_t>(dbf[4]) | static_cast<uint8_t>(dbf[5]) << 8, 100);
  const std::optional<std::set<std::pair<std::string, uint32_t>>> keys =
      KeysOnDisk(files.Get(kIndex));
  ASSERT_TRUE(keys.has_value());
  EXPECT_EQ(keys->size(), 100u);
  // With room again, the pages kept are written.
  files.full = false;
  ASSERT_TRUE(area.Commit());
  ASSERT_TRUE(area.Close());
  EXPECT_TRUE(errors_.empty());
  std::map<uint32_t, std::string> codes;
  for (uint32_t r = 1; r <= 150; ++r) codes[r] = Code(r);
  ExpectIndexComplete(codes);
}

// The bag itself: a page waiting reads back, also once the cache has let its copy go; a flush
// writes the pages taken since the last one first, neighbours in one write.
TEST_F(CdxWriteBehindTest, PagesWaitingReadBackAndGoInRuns) {
  WatchedFile files(kIndex);
  ScopedFileSystem installed(files);
  std::unique_ptr<CdxIndexFile> bag = CreateBag();
  ASSERT_NE(bag, nullptr);
  ASSERT_TRUE(bag->WritesBehind());
  // Twice as many pages as the cache holds, written through in runs (as a tag build writes them).
  const size_t count = 2 * CdxPageCache::kDefaultCapacity + 1000;
  const uint32_t first = bag->AllocatePage();
  auto offset_of = [&](size_t i) { return first + static_cast<uint32_t>(i * kCdxPageSize); };
  std::vector<CdxPage> run(1000);
  for (size_t at = 0; at < count; at += run.size()) {
    for (size_t i = 0; i < run.size(); ++i) run[i].fill(static_cast<uint8_t>(at + i));
    ASSERT_TRUE(bag->WritePages(offset_of(at), run.data(), std::min(run.size(), count - at)));
  }
  ASSERT_TRUE(bag->FlushPages());
  auto on_disk = [&](uint32_t offset) {
    const std::string bytes = files.Get(kIndex);
    return static_cast<uint8_t>(bytes.at(offset));
  };

  // Three neighbours and one apart change; nothing reaches the file.
  CdxPage changed;
  changed.fill(0xEE);
  const int writes = files.writes;
  for (const size_t i : {10u, 11u, 12u, 500u}) ASSERT_TRUE(bag->WritePage(offset_of(i), changed));
  EXPECT_EQ(files.writes, writes);
  EXPECT_EQ(bag->UnwrittenPages(), 4u);
  EXPECT_EQ(on_disk(offset_of(11)), 11u);
  // Reads see the new bytes, also after more pages than the cache holds were read past them.
  CdxPage read;
  for (size_t i = 0; i < count; ++i) {
    ASSERT_TRUE(bag->ReadPage(offset_of(i), read));
    ASSERT_EQ(read[0], i == 10 || i == 11 || i == 12 || i == 500 ? 0xEE : static_cast<uint8_t>(i))
        << i;
  }
  for (const size_t i : {10u, 11u, 12u, 500u}) {
    ASSERT_TRUE(bag->ReadPage(offset_of(i), read));
    EXPECT_EQ(read[0], 0xEE) << i;
  }
  // A page taken now (at the end) goes before the pages that may point to it.
  const uint32_t fresh = bag->AllocatePage();
  ASSERT_TRUE(bag->WritePage(fresh, changed));
  files.offsets.clear();
  ASSERT_TRUE(bag->FlushPages());
  EXPECT_EQ(files.offsets,
            (std::vector<int64_t>{fresh, offset_of(10), offset_of(500)}));  // 10 to 12: one write
  for (const size_t i : {10u, 11u, 12u, 500u}) EXPECT_EQ(on_disk(offset_of(i)), 0xEE) << i;
  EXPECT_EQ(on_disk(fresh), 0xEE);
  EXPECT_EQ(on_disk(offset_of(13)), 13u);
  EXPECT_EQ(bag->UnwrittenPages(), 0u);
  ASSERT_TRUE(bag->Close());
}

// A page freed and taken again before the next flush forces no flush: until then the file holds
// it as freed (what the pages on disk that still point to it find), and the flush writes it last,
// after the pages that pointed to it.
TEST_F(CdxWriteBehindTest, APageFreedAndTakenAgainWaitsAndGoesLast) {
  WatchedFile files(kIndex);
  ScopedFileSystem installed(files);
  std::unique_ptr<CdxIndexFile> bag = CreateBag();
  ASSERT_NE(bag, nullptr);
  CdxPage bytes;
  std::vector<uint32_t> pages;
  for (uint8_t fill = 1; fill <= 3; ++fill) {
    pages.push_back(bag->AllocatePage());
    bytes.fill(fill);
    ASSERT_TRUE(bag->WritePage(pages.back(), bytes));
  }
  ASSERT_TRUE(bag->FlushPages());
  auto on_disk = [&](uint32_t offset) {
    const std::string file = files.Get(kIndex);
    return static_cast<uint8_t>(file.at(offset + 8));  // past a free page's link
  };

  // The first page stops pointing to the second, which is freed (written as such at once) and
  // taken again for new bytes; a page taken at the end points to it; the third changes too.
  bytes.fill(0xA1);
  ASSERT_TRUE(bag->WritePage(pages[0], bytes));
  bytes.fill(0xA3);
  ASSERT_TRUE(bag->WritePage(pages[2], bytes));
  const int writes = files.writes;
  bag->FreePage(pages[1]);
  EXPECT_EQ(files.writes, writes + 1);
  ASSERT_EQ(bag->AllocatePage(), pages[1]);
  bytes.fill(0xB2);
  ASSERT_TRUE(bag->WritePage(pages[1], bytes));
  const uint32_t fresh = bag->AllocatePage();
  bytes.fill(0xC3);
  ASSERT_TRUE(bag->WritePage(fresh, bytes));
  EXPECT_EQ(files.writes, writes + 1) << "no flush before the freed page is taken again";
  EXPECT_EQ(on_disk(pages[1]), 0u) << "held as freed";
  CdxPage read;
  ASSERT_TRUE(bag->ReadPage(pages[1], read));
  EXPECT_EQ(read[8], 0xB2);

  // The header (the list no longer names the page), the new page, the pages that pointed to it
  // (the first and the third apart: a run never goes over the page taken again), then that page.
  files.offsets.clear();
  ASSERT_TRUE(bag->FlushPages());
  EXPECT_EQ(files.offsets, (std::vector<int64_t>{0, fresh, pages[0], pages[2], pages[1]}));
  EXPECT_EQ(on_disk(pages[0]), 0xA1);
  EXPECT_EQ(on_disk(pages[1]), 0xB2);
  EXPECT_EQ(on_disk(pages[2]), 0xA3);
  EXPECT_EQ(on_disk(fresh), 0xC3);
  ASSERT_TRUE(bag->Close());
}

}  // namespace
}  // namespace xb::table_test
