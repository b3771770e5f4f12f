// CdxIndexFile: pages, free list, tag bag and tag headers of one compound index file.
#include "xbase/cdx_file.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "xbase/dbf_bytes.h"
#include "tables/dbf_locks.h"

namespace xb {
namespace {

std::string UpperName(std::string_view name) {
  std::string out(name.substr(0, kCdxTagNameLength));
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

std::string PaddedName(std::string_view name) {
  std::string key = UpperName(name);
  key.resize(kCdxTagNameLength, ' ');
  return key;
}

// A 64-bit mix of one value into a running stamp (the finaliser of splitmix64).
uint64_t Mixed(uint64_t stamp, uint64_t value) {
  uint64_t z = stamp ^ (value + 0x9E3779B97F4A7C15u + (stamp << 6) + (stamp >> 2));
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// The counter of an index made whole under `stamp`: its first byte never the mark's, so that no
// number of other engines' big-endian increments below 2^24 makes a mark of it.
uint32_t WholeCounterOf(uint64_t stamp) {
  uint32_t counter = static_cast<uint32_t>(stamp);
  if ((counter & 0xFFu) == (kCdxChangingCounter & 0xFFu)) counter ^= 0x80u;
  return counter;
}

uint32_t BigEndianOf(uint32_t counter) {
  return (counter >> 24) | ((counter >> 8) & 0xFF00u) | ((counter << 8) & 0xFF0000u) |
         (counter << 24);
}

}  // namespace

uint32_t CdxCounterBumpedBigEndian(uint32_t counter, uint32_t changes) {
  return BigEndianOf(BigEndianOf(counter) + changes);
}

uint32_t CdxTagsHash(const std::vector<std::string>& names) {
  if (names.empty()) return 0;
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  uint64_t stamp = sorted.size();
  for (const std::string& name : sorted) {
    for (const char c : name) stamp = Mixed(stamp, static_cast<uint8_t>(c));
    stamp = Mixed(stamp, 0x100);
  }
  const uint32_t hash = static_cast<uint32_t>(stamp);
  return hash != 0 ? hash : 1;
}

// A file object with its handle open (nullptr with the fault and the OS code when not).
std::unique_ptr<CdxIndexFile> CdxIndexFile::OpenHandle(std::string_view path, bool shared,
                                                       bool read_only, bool create,
                                                       std::string* fault, int* os_code) {
  std::unique_ptr<CdxIndexFile> f(new CdxIndexFile());
  f->path_ = std::string(path);
  f->shared_ = shared;
  f->read_only_ = read_only;
  const OsStatus s = f->file_.Open(
      path,
      {.access = read_only ? FileAccess::kRead : FileAccess::kReadWrite,
       .share = shared ? FileShare::kDenyNone : FileShare::kDenyAll,
       .disposition = create ? FileDisposition::kCreateAlways : FileDisposition::kOpenExisting});
  if (!s.ok()) {
    if (os_code) *os_code = s.code();
    CdxFault(fault, create ? "cannot be created" : "cannot be opened");
    return nullptr;
  }
  return f;
}

std::unique_ptr<CdxIndexFile> CdxIndexFile::Open(std::string_view path, bool shared, bool read_only,
                                                 std::string* fault, int* os_code) {
  std::unique_ptr<CdxIndexFile> f = OpenHandle(path, shared, read_only, false, fault, os_code);
  if (!f) return nullptr;
  if (!f->file_.GetSize(&f->size_).ok() || f->size_ < static_cast<int64_t>(kCdxHeaderSize)) {
    CdxFault(fault, "too short for an index file");
    return nullptr;
  }
  f->file_end_ = f->size_;
  if (!f->ReadBagHeader()) {
    CdxFault(fault, "the header of the tag bag cannot be read");
    return nullptr;
  }
  f->opened_counter_ = f->bag_.counter;
  f->marked_ = IsCdxChangingCounter(f->bag_.counter);
  return f;
}

std::unique_ptr<CdxIndexFile> CdxIndexFile::Create(std::string_view path, bool shared,
                                                   std::string* fault, int* os_code) {
  std::unique_ptr<CdxIndexFile> f = OpenHandle(path, shared, false, true, fault, os_code);
  if (!f) return nullptr;
  f->bag_.key_length = kCdxTagNameLength;
  f->bag_.options = kCdxBagOptions;
  f->bag_.key_text = "";
  f->bag_.root = static_cast<uint32_t>(kCdxHeaderSize);
  f->size_ = static_cast<int64_t>(kCdxHeaderSize + kCdxPageSize);
  CdxNode root;
  CdxPage page;
  if (!EncodeCdxNode(root, {kCdxTagNameLength, ' '}, page) || !f->WriteBagHeader() ||
      !f->WritePage(f->bag_.root, page)) {
    if (os_code) *os_code = f->os_code_;  // a full disk is told as such, not as damage
    CdxFault(fault, "cannot be written");
    return nullptr;
  }
  return f;
}

bool CdxIndexFile::ReadBagHeader() {
  std::array<uint8_t, kCdxHeaderSize> bytes;
  if (!file_.ReadExactAt(0, bytes.data(), bytes.size()).ok()) return false;
  // The bag header has no key expression: only its fixed fields are read.
  bag_ = CdxTagHeader();
  DecodeCdxHeaderFields(bytes, &bag_);
  std::copy_n(bytes.begin() + kCdxEvidenceAt, kCdxEvidenceSize, evidence_.begin());
  return bag_.key_length == kCdxTagNameLength;
}

bool CdxIndexFile::WriteBagHeader() {
  // The mark first: the header written carries it.
  if (guarded_ && WritesBehind() && !marked_ && !MarkChanging()) return false;
  std::array<uint8_t, kCdxHeaderSize> bytes;
  EncodeCdxTagHeader(bag_, bytes);
  std::copy(evidence_.begin(), evidence_.end(), bytes.begin() + kCdxEvidenceAt);
  cache_.Drop(0, static_cast<int64_t>(bytes.size()));
  if (!WriteAt(0, bytes.data(), bytes.size())) return false;
  counter_unwritten_ = false;
  header_unwritten_ = false;
  return true;
}

bool CdxIndexFile::WriteBytes(int64_t offset, const uint8_t* data, size_t size) {
  if (!FlushPages()) return false;
  cache_.Drop(offset, static_cast<int64_t>(size));
  return WriteAt(offset, data, size);
}

bool CdxIndexFile::WriteAt(int64_t offset, const uint8_t* data, size_t size, bool keys) {
  held_back_ = keys && before_write_ && !before_write_();
  if (held_back_) return false;
  // Nothing changes the file before the mark that it is not whole is on disk.
  if (guarded_ && WritesBehind() && !marked_ && !MarkChanging()) return false;
  const OsStatus st = file_.WriteAt(offset, data, size);
  if (!st.ok()) {
    os_code_ = st.code();
    return false;
  }
  file_end_ = std::max(file_end_, offset + static_cast<int64_t>(size));
  return true;
}

bool CdxIndexFile::FlushPages() {
  if (unwritten_.empty() && !header_unwritten_) {
    taken_.clear();
    freed_.clear();
    reused_.clear();
    return true;
  }
  // The bag header first when the free list changed: it no longer names the pages taken from the
  // list (which are about to be written), and names only freed pages already written as such.
  // Then the pages taken since the last flush: nothing on disk points to them yet. Then the pages
  // that may point to them. Last the pages freed and taken again since the last flush: pages on
  // disk may still point to them (until the pages before them are written) and meanwhile must
  // find them as they were freed (a free page, which reads as damage), never with new keys.
  if (header_unwritten_ && !WriteBagHeader()) return false;
  std::vector<uint32_t> fresh, old, reused;
  unwritten_.ForEach([&](const CdxWaitingPages::Page& waiting) {
    (waiting.reused ? reused : waiting.fresh ? fresh : old).push_back(waiting.offset);
  });
  for (std::vector<uint32_t>* group : {&fresh, &old, &reused})
    std::sort(group->begin(), group->end());
  if (!WriteRuns(fresh) || !WriteRuns(old) || !WriteRuns(reused)) return false;
  taken_.clear();
  freed_.clear();
  reused_.clear();
  return true;
}

bool CdxIndexFile::WriteRuns(const std::vector<uint32_t>& offsets) {
  // Whether the pages in [from, to) lie in the cache, so that a run may go on over them (never
  // over a page taken again after it was freed: it goes last).
  auto cached = [&](uint32_t from, uint32_t to) {
    for (uint32_t at = from; at < to; at += kCdxPageSize) {
      if (cache_.Peek(at) == nullptr) return false;
      const CdxWaitingPages::Page* waiting = unwritten_.Find(at);
      if (waiting != nullptr && waiting->reused) return false;
    }
    return true;
  };
  for (size_t first = 0; first < offsets.size();) {
    const uint32_t start = offsets[first];
    size_t end = first + 1;
    while (end < offsets.size()) {
      const uint32_t gap_from = offsets[end - 1] + kCdxPageSize;
      const uint32_t gap = (offsets[end] - gap_from) / kCdxPageSize;
      if (gap > kGapPages || (offsets[end] - start) / kCdxPageSize >= kRunPages ||
          !cached(gap_from, offsets[end])) {
        break;
      }
      ++end;
    }
    const size_t count = (offsets[end - 1] - start) / kCdxPageSize + 1;
    const uint8_t* bytes = unwritten_.Find(start)->page.data();
    if (count > 1) {
      run_.resize(count * kCdxPageSize);
      for (size_t i = 0; i < count; ++i) {
        const uint32_t at = start + static_cast<uint32_t>(i * kCdxPageSize);
        const CdxWaitingPages::Page* waiting = unwritten_.Find(at);
        const CdxPage* page = waiting != nullptr ? &waiting->page : cache_.Peek(at);
        std::memcpy(run_.data() + i * kCdxPageSize, page->data(), kCdxPageSize);
      }
      bytes = run_.data();
    }
    // A run that fails waits on whole (the file may hold part of it: it is written again).
    if (!WriteAt(start, bytes, count * kCdxPageSize)) return false;
    for (size_t i = first; i < end; ++i) unwritten_.Erase(offsets[i]);
    first = end;
  }
  return true;
}

bool CdxIndexFile::ReadPage(uint32_t offset, CdxPage& page) {
  if (offset % kCdxPageSize != 0 || offset < kCdxHeaderSize) return false;
  const bool cached = CacheUsable();
  if (cached) {
    if (const CdxPage* copy = cache_.Find(offset)) {
      page = *copy;
      return true;
    }
    if (const CdxWaitingPages::Page* waiting = unwritten_.Find(offset)) {
      page = waiting->page;
      cache_.PutRead(offset, page);
      return true;
    }
  }
  if (static_cast<int64_t>(offset) + static_cast<int64_t>(kCdxPageSize) > size_) {
    if (!shared_ || !file_.GetSize(&size_).ok() ||
        static_cast<int64_t>(offset) + static_cast<int64_t>(kCdxPageSize) > size_) {
      return false;
    }
  }
  if (!file_.ReadExactAt(offset, page.data(), page.size()).ok()) return false;
  if (cached) cache_.PutRead(offset, page);
  return true;
}

void CdxIndexFile::Prefetch(uint32_t offset, bool forward) {
  if (!CacheUsable() || offset % kCdxPageSize != 0 || offset < kCdxHeaderSize ||
      cache_.Find(offset) != nullptr) {
    return;
  }
  const int64_t page = static_cast<int64_t>(kCdxPageSize);
  const int64_t run = static_cast<int64_t>(kReadAhead) * page;
  const int64_t first = forward ? offset : std::max<int64_t>(kCdxHeaderSize, offset + page - run);
  // Only what is on disk: pages beyond it wait to be written and are read from memory.
  const int64_t end = std::min<int64_t>(file_end_, first + run) / page * page;
  if (end <= first || end < static_cast<int64_t>(offset) + page) return;
  // Read into room kept from one run to the next (a run is at most kReadAhead pages).
  read_ahead_.resize(static_cast<size_t>(end - first));
  std::vector<uint8_t>& bytes = read_ahead_;
  if (!file_.ReadExactAt(first, bytes.data(), bytes.size()).ok()) return;
  CdxPage copy;
  for (int64_t at = first; at < end; at += page) {
    const auto o = static_cast<uint32_t>(at);
    if (o != offset && cache_.Find(o) != nullptr) continue;  // the copy held is the file's
    if (const CdxWaitingPages::Page* waiting = unwritten_.Find(o)) {
      copy = waiting->page;  // newer than the file's
    } else {
      std::memcpy(copy.data(), bytes.data() + (at - first), kCdxPageSize);
    }
    cache_.PutRead(o, copy);
  }
}

CdxKeptLeaf* CdxIndexFile::LeafRoom(uint32_t offset) {
  // The room that held the page last, else the one handed out longest ago.
  size_t pick = 0;
  for (size_t i = 0; i < kLeafRooms; ++i) {
    if (leaf_rooms_[i].page == offset) {
      pick = i;
      break;
    }
    if (leaf_room_used_[i] < leaf_room_used_[pick]) pick = i;
  }
  leaf_room_used_[pick] = ++leaf_room_uses_;
  return &leaf_rooms_[pick];
}

bool CdxIndexFile::WritePage(uint32_t offset, const CdxPage& page) {
  if (read_only_ || offset % kCdxPageSize != 0 || offset < kCdxHeaderSize) return false;
  if (WritesBehind()) {
    CdxWaitingPages::Page& waiting = unwritten_.Take(offset);
    waiting.page = page;
    waiting.fresh = waiting.fresh || taken_.count(offset) != 0;
    waiting.reused = waiting.reused || reused_.count(offset) != 0;
    size_ = std::max(size_, static_cast<int64_t>(offset) + static_cast<int64_t>(kCdxPageSize));
    cache_.Put(offset, page);
    // Past the bound all go now; a failure leaves them waiting, to be raised by the next flush
    // that must succeed (before the table's records).
    if (unwritten_.size() > kUnwrittenPages) (void)FlushPages();
    return true;
  }
  if (!WriteAt(offset, page.data(), page.size())) {
    cache_.Drop(offset, kCdxPageSize);  // what the file holds now is unknown
    return false;
  }
  size_ = std::max(size_, static_cast<int64_t>(offset) + static_cast<int64_t>(kCdxPageSize));
  if (CacheUsable()) {
    cache_.Put(offset, page);
  } else {
    cache_.Drop(offset, kCdxPageSize);
  }
  return true;
}

bool CdxIndexFile::WritePages(uint32_t offset, const CdxPage* pages, size_t count) {
  if (count == 1) return WritePage(offset, pages[0]);
  const int64_t bytes = static_cast<int64_t>(count * kCdxPageSize);
  if (read_only_ || offset % kCdxPageSize != 0 || offset < kCdxHeaderSize) return false;
  static_assert(sizeof(CdxPage) == kCdxPageSize);  // the pages lie end to end in memory too
  // A run (a tag being built, in pages taken at the end of the file) goes now, in one write:
  // nothing on disk points to its pages yet. Copies of them still waiting are older.
  unwritten_.EraseRange(offset, offset + static_cast<uint32_t>(bytes));
  if (!WriteAt(offset, pages[0].data(), static_cast<size_t>(bytes))) {
    cache_.Drop(offset, bytes);  // what the file holds now is unknown
    return false;
  }
  size_ = std::max(size_, static_cast<int64_t>(offset) + bytes);
  if (!CacheUsable()) {
    cache_.Drop(offset, bytes);
    return true;
  }
  for (size_t i = 0; i < count; ++i) {
    cache_.Put(offset + static_cast<uint32_t>(i * kCdxPageSize), pages[i]);
  }
  return true;
}

uint32_t CdxIndexFile::AllocateAtEnd(size_t pages) {
  if (shared_) file_.GetSize(&size_).ok();
  const int64_t offset = (size_ + static_cast<int64_t>(kCdxPageSize) - 1) /
                         static_cast<int64_t>(kCdxPageSize) * static_cast<int64_t>(kCdxPageSize);
  if (offset + static_cast<int64_t>(pages * kCdxPageSize) >= kLockRangeEnd) return 0;
  const size_t bytes = pages * kCdxPageSize;
  if (shared_) {
    // Other processes learn of the space from the file's size: write it now.
    std::vector<uint8_t> zero(bytes, 0);
    if (!WriteBytes(offset, zero.data(), zero.size())) return 0;
  } else {
    cache_.Drop(offset, static_cast<int64_t>(bytes));  // the caller writes the space next
  }
  size_ = offset + static_cast<int64_t>(bytes);
  return static_cast<uint32_t>(offset);
}

uint32_t CdxIndexFile::AllocatePage() {
  if (read_only_) return 0;
  if (bag_.free_list != 0) {
    const uint32_t offset = bag_.free_list;
    CdxPage page;
    if (ReadPage(offset, page)) {
      const uint32_t next = ReadLe32(page.data() + kCdxFreeNextAt);
      CdxPage check;
      bag_.free_list = (next != 0 && ReadPage(next, check)) ? next : 0;
      if (WritesBehind()) {
        // The header goes at the next flush, before the page's new bytes. A page freed since
        // the last flush may still be pointed to by pages on disk: its new bytes go after theirs.
        header_unwritten_ = true;
        taken_.insert(offset);
        if (freed_.count(offset) != 0) reused_.insert(offset);
        return offset;
      }
      if (WriteBagHeader()) return offset;
    }
    bag_.free_list = 0;  // a damaged list is dropped, never followed
  }
  const uint32_t offset = AllocateAtEnd(1);
  if (offset != 0 && WritesBehind()) taken_.insert(offset);
  return offset;
}

void CdxIndexFile::FreePage(uint32_t offset) {
  CdxPage page{};
  WriteLe32(page.data() + kCdxFreeNextAt, bag_.free_list);
  if (WritesBehind()) {
    // The freed page is written now, as the list's new head (its link to the old head on disk);
    // the header that names it follows at the next flush (until then the page is only unused).
    if (offset % kCdxPageSize != 0 || offset < kCdxHeaderSize) return;
    unwritten_.Erase(offset);
    taken_.erase(offset);
    reused_.erase(offset);
    // A free page holds no key: the table's records need not go before it.
    if (!WriteAt(offset, page.data(), page.size(), false)) {
      cache_.Drop(offset, kCdxPageSize);  // what the file holds now is unknown; the page stays out
      return;
    }
    size_ = std::max(size_, static_cast<int64_t>(offset) + static_cast<int64_t>(kCdxPageSize));
    cache_.Put(offset, page);
    bag_.free_list = offset;
    header_unwritten_ = true;
    freed_.insert(offset);
    return;
  }
  if (WritePage(offset, page)) {
    bag_.free_list = offset;
    (void)WriteBagHeader();
  }
}

bool CdxIndexFile::LoadTags(std::string* fault) {
  tags_.clear();
  if (shared_ && !ReadBagHeader())
    return CdxFault(fault, "the header of the tag bag cannot be read");
  CdxTree bag = BagTree();
  for (bool ok = bag.First(); ok; ok = bag.Next()) {
    CdxTagInfo info;
    std::string name = bag.Current().key;
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
    info.name = UpperName(name);
    info.header_offset = bag.Current().recno;
    std::array<uint8_t, kCdxHeaderSize> bytes;
    if (info.header_offset % kCdxPageSize != 0 || info.header_offset < kCdxHeaderSize ||
        static_cast<int64_t>(info.header_offset) + static_cast<int64_t>(kCdxHeaderSize) > size_ ||
        !file_.ReadExactAt(info.header_offset, bytes.data(), bytes.size()).ok()) {
      info.fault = "its header is outside the file";
    } else if (!DecodeCdxTagHeader(bytes, &info.header, &info.fault)) {
      info.fault = "its header is damaged (" + info.fault + ")";
    }
    tags_.push_back(std::move(info));
    if (tags_.size() > 4096) return CdxFault(fault, "too many tags");
  }
  if (!bag.fault().empty()) return CdxFault(fault, "the tag bag is damaged: " + bag.fault());
  std::stable_sort(tags_.begin(), tags_.end(), [](const CdxTagInfo& a, const CdxTagInfo& b) {
    return a.header_offset < b.header_offset;
  });
  return true;
}

const CdxTagInfo* CdxIndexFile::FindTag(std::string_view name) const {
  const std::string wanted = UpperName(name);
  for (const CdxTagInfo& t : tags_) {
    if (t.name == wanted) return &t;
  }
  return nullptr;
}

bool CdxIndexFile::WriteTagHeader(uint32_t offset, const CdxTagHeader& header) {
  std::array<uint8_t, kCdxHeaderSize> bytes;
  if (!EncodeCdxTagHeader(header, bytes)) return false;
  return WriteBytes(offset, bytes.data(), bytes.size());
}

bool CdxIndexFile::PutTag(std::string_view name, const CdxTagHeader& header, std::string* fault,
                          bool free_old) {
  const CdxTagInfo* old = FindTag(name);
  if (old) {
    const uint32_t offset = old->header_offset;
    if (free_old && old->fault.empty() && old->header.root != header.root) {
      CdxTree(*this, old->header.root, {{old->header.key_length, ' '}, false}).FreeAll();
    }
    if (!WriteTagHeader(offset, header)) return CdxFault(fault, "the tag header cannot be written");
  } else {
    const uint32_t offset = AllocateAtEnd(2);
    if (offset == 0 || !WriteTagHeader(offset, header)) {
      return CdxFault(fault, "the tag header cannot be written");
    }
    CdxTree bag = BagTree();
    if (!bag.Insert(PaddedName(name), offset)) {
      return CdxFault(fault, "the tag bag cannot be written: " + bag.fault());
    }
  }
  Touch();
  return LoadTags(fault);
}

bool CdxIndexFile::RemoveTag(std::string_view name, std::string* fault) {
  const CdxTagInfo* old = FindTag(name);
  if (!old) return CdxFault(fault, "no such tag");
  const CdxTagInfo tag = *old;
  CdxTree bag = BagTree();
  if (!bag.Erase(PaddedName(tag.name), tag.header_offset)) {
    return CdxFault(
        fault, "the tag bag cannot be written" + (bag.fault().empty() ? "" : ": " + bag.fault()));
  }
  if (tag.fault.empty()) {
    CdxTree(*this, tag.header.root, {{tag.header.key_length, ' '}, false}).FreeAll();
  }
  Touch();
  return LoadTags(fault);
}

uint32_t CdxIndexFile::ReadTagRoot(uint32_t header_offset) {
  uint8_t p[4] = {};
  if (!file_.ReadExactAt(header_offset + kCdxRootAt, p, 4).ok()) return 0;
  return ReadLe32(p);
}

uint32_t CdxIndexFile::Counter() {
  // Exclusive, or under the lock: the counter read when the lock was taken (or bumped since).
  if (!shared_ || lock_depth_ > 0) return bag_.counter;
  uint8_t p[4] = {};
  if (!file_.ReadExactAt(kCdxCounterAt, p, 4).ok()) return bag_.counter;
  return ReadLe32(p);
}

bool CdxIndexFile::Touch() {
  // Exclusive, the mark stands for every change until the file is made whole.
  if (!shared_ && marked_) return true;
  // A mark stays one (bumped as other engines bump it); any other counter never becomes one.
  const uint32_t before = bag_.counter;
  if (IsCdxChangingCounter(before)) {
    bag_.counter = CdxCounterBumpedBigEndian(before, 1);
  } else if (IsCdxChangingCounter(++bag_.counter)) {
    ++bag_.counter;
  }
  if (!shared_) {  // written with the next header write or at the close (one write, not one a
                   // change)
    counter_unwritten_ = true;
    return true;
  }
  // Our own copies stay true: every page we wrote went through the cache.
  if (lock_depth_ > 0) cache_counter_ = bag_.counter;
  return WriteBagHeader();
}

uint32_t CdxIndexFile::whole_records() const { return ReadLe32(evidence_.data()); }

uint32_t CdxIndexFile::whole_unusable() const { return ReadLe32(evidence_.data() + 4); }

uint64_t CdxIndexFile::StampOf(const CdxTableEvidence& table, int64_t ticks) const {
  uint64_t stamp = 0x43445857484F4C45u;  // any start
  for (const uint64_t value :
       {uint64_t{table.records}, uint64_t{table.unusable}, static_cast<uint64_t>(table.table_size),
        static_cast<uint64_t>(table.table_ticks), static_cast<uint64_t>(size_),
        static_cast<uint64_t>(ticks)}) {
    stamp = Mixed(stamp, value);
  }
  return stamp != 0 ? stamp : 1;
}

CdxIndexFile::Standing CdxIndexFile::StandingFor(const CdxTableEvidence& table) const {
  if (IsCdxChangingCounter(opened_counter_)) return Standing::kChanging;
  const uint64_t stamp =
      ReadLe32(evidence_.data() + 8) | (uint64_t{ReadLe32(evidence_.data() + 12)} << 32);
  if (stamp == 0) return Standing::kUnknown;  // no evidence: another engine's, or cleared
  const uint32_t counter = WholeCounterOf(stamp);
  const uint32_t records = whole_records();
  int64_t ticks = 0;
  if (opened_counter_ == counter && records == table.records && file_.GetWriteTicks(&ticks).ok()) {
    CdxTableEvidence claimed = table;
    claimed.unusable = whole_unusable();
    if (StampOf(claimed, ticks) == stamp) return Standing::kWhole;
  }
  // The table grew since the index was whole, and the counter is ours or was bumped by other
  // engines' shared writers only (ours bump it otherwise).
  const uint32_t bumps = BigEndianOf(opened_counter_) - BigEndianOf(counter);
  if (records < table.records && bumps < 0x10000u) return Standing::kFewer;
  return Standing::kUnknown;
}

bool CdxIndexFile::WriteCounterAndEvidence(uint32_t counter,
                                           const std::array<uint8_t, kCdxEvidenceSize>& block) {
  std::array<uint8_t, kCdxEvidenceAt + kCdxEvidenceSize - kCdxCounterAt> bytes{};
  WriteLe32(bytes.data(), counter);
  WriteLe16(bytes.data() + (kCdxKeyLengthAt - kCdxCounterAt), bag_.key_length);
  bytes[kCdxOptionsAt - kCdxCounterAt] = bag_.options;
  bytes[kCdxSignatureAt - kCdxCounterAt] = kCdxSignature;
  std::copy(block.begin(), block.end(), bytes.begin() + (kCdxEvidenceAt - kCdxCounterAt));
  cache_.Drop(0, static_cast<int64_t>(kCdxHeaderSize));
  const OsStatus st = file_.WriteAt(kCdxCounterAt, bytes.data(), bytes.size());
  if (!st.ok()) {
    os_code_ = st.code();
    return false;
  }
  bag_.counter = counter;
  evidence_ = block;
  counter_unwritten_ = false;
  return true;
}

bool CdxIndexFile::WriteCounter(uint32_t counter) {
  uint8_t bytes[4];
  WriteLe32(bytes, counter);
  cache_.Drop(0, static_cast<int64_t>(kCdxHeaderSize));
  const OsStatus st = file_.WriteAt(kCdxCounterAt, bytes, sizeof bytes);
  if (!st.ok()) {
    os_code_ = st.code();
    return false;
  }
  file_end_ = std::max<int64_t>(file_end_, kCdxCounterAt + sizeof bytes);
  return true;
}

bool CdxIndexFile::MarkChanging() {
  if (read_only_ || marked_) return true;
  if (shared_) {
    // Another writer may have made the file whole meanwhile: a bump under the lock says it no
    // longer is (and drops the copies of the other processes, as any change does).
    if (!Lock()) return false;
    const bool bumped = Touch();
    Unlock();
    marked_ = bumped;
    return bumped;
  }
  if (!WriteCounter(kCdxChangingCounter)) return false;
  bag_.counter = kCdxChangingCounter;
  counter_unwritten_ = false;
  marked_ = true;
  return true;
}

bool CdxIndexFile::MarkWhole(const CdxTableEvidence& table) {
  if (!WritesBehind()) return false;
  if (!unwritten_.empty() || header_unwritten_) return false;
  // The file's last-write time is set, after the write below, to a tick before the time its last
  // write gave it: any later write, ours or another program's, gives a later one.
  int64_t ticks = 0;
  if (const OsStatus st = file_.GetWriteTicks(&ticks); !st.ok()) {
    os_code_ = st.code();
    return false;
  }
  const int64_t set = ticks - 1;
  const uint64_t stamp = StampOf(table, set);
  std::array<uint8_t, kCdxEvidenceSize> block{};
  WriteLe32(block.data(), table.records);
  WriteLe32(block.data() + 4, table.unusable);
  WriteLe32(block.data() + 8, static_cast<uint32_t>(stamp));
  WriteLe32(block.data() + 12, static_cast<uint32_t>(stamp >> 32));
  if (!WriteCounterAndEvidence(WholeCounterOf(stamp), block)) return false;
  marked_ = false;
  // A file system that cannot keep the time leaves a stamp no opener matches: the index is then
  // checked as another engine's is.
  (void)file_.SetWriteTicks(set);
  return true;
}

bool CdxIndexFile::MarkFinished() {
  if (!WritesBehind() || !marked_) return true;
  if (!unwritten_.empty() || header_unwritten_) return false;
  uint32_t counter = bag_.counter;
  do {
    ++counter;
  } while (IsCdxChangingCounter(counter));
  if (!WriteCounterAndEvidence(counter, {})) return false;
  marked_ = false;
  return true;
}

bool CdxIndexFile::Lock() {
  if (!shared_ || lock_depth_++ > 0) return true;
  for (int attempt = 0; attempt < 5000; ++attempt) {
    if (file_.Lock(kDbfHeaderLockOffset, 1).ok()) {
      if (ReadBagHeader()) {
        if (bag_.counter != cache_counter_) {
          cache_.Clear();
          cache_counter_ = bag_.counter;
        }
        return true;
      }
      (void)file_.Unlock(kDbfHeaderLockOffset, 1);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  lock_depth_ = 0;
  return false;
}

bool CdxIndexFile::HoldsOsLock() const { return file_.HoldsLock(kDbfHeaderLockOffset, 1); }

void CdxIndexFile::Unlock() {
  if (!shared_ || lock_depth_ == 0 || --lock_depth_ > 0) return;
  (void)file_.Unlock(kDbfHeaderLockOffset, 1);
}

bool CdxIndexFile::Close() {
  if (!file_.IsOpen()) return true;
  const bool flushed = FlushPages();
  const bool counted = flushed && (!counter_unwritten_ || WriteBagHeader());
  header_unwritten_ = false;
  counter_unwritten_ = false;
  unwritten_.Clear();  // what could not be written is lost with the handle
  taken_.clear();
  freed_.clear();
  reused_.clear();
  return file_.Close().ok() && counted;
}

CdxIndexFile::~CdxIndexFile() { (void)Close(); }

bool CdxMemoryPages::ReadPage(uint32_t offset, CdxPage& page) {
  if (offset % kCdxPageSize != 0 ||
      static_cast<uint64_t>(offset) + kCdxPageSize > static_cast<uint64_t>(bytes_.size())) {
    return false;
  }
  std::memcpy(page.data(), bytes_.data() + offset, kCdxPageSize);
  return true;
}

bool CdxMemoryPages::WritePage(uint32_t offset, const CdxPage& page) {
  if (offset % kCdxPageSize != 0) return false;
  if (static_cast<uint64_t>(offset) + kCdxPageSize > (uint64_t{1} << 26)) {
    return false;  // pages in memory stay small (tests and fuzzing)
  }
  if (bytes_.size() < static_cast<size_t>(offset) + kCdxPageSize) {
    bytes_.resize(static_cast<size_t>(offset) + kCdxPageSize, 0);
  }
  std::memcpy(bytes_.data() + offset, page.data(), kCdxPageSize);
  return true;
}

uint32_t CdxMemoryPages::AllocatePage() {
  if (!freed_.empty()) {
    const uint32_t offset = freed_.back();
    freed_.pop_back();
    return offset;
  }
  const size_t offset =
      std::max(kCdxHeaderSize, (bytes_.size() + kCdxPageSize - 1) / kCdxPageSize * kCdxPageSize);
  bytes_.resize(offset + kCdxPageSize, 0);
  return static_cast<uint32_t>(offset);
}

}  // namespace xb
