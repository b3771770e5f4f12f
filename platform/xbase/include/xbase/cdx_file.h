// CdxIndexFile: one compound index file (a "bag" of tags): its pages, the free list, the bag's
// tree of tag names and the tag headers. Tags are listed in creation order (the order of their
// header offsets: a new tag's header goes to the end of the file, a replaced tag keeps its own).
//
// Freed pages are chained through the bag header's free-list field: the first 4 bytes of a free
// page hold the next free page (0 ends the list).
//
// Pages read are kept in a bounded page cache and pages written go through it; the decodings of
// some of them are kept beside their copies and go with them. Opened exclusively
// the copies always hold, and the index lock costs nothing (no OS lock is taken). Opened shared,
// a copy is used only under the index lock: taking the lock re-reads the bag header, and when its
// change counter is not the one the copies were read under (another process changed the file),
// every copy is dropped; reads without the lock go to the file. Every change we make bumps the
// counter (Touch), as other engines do, so that their copies are dropped in turn. Opened
// exclusively, nobody else reads the counter while the file is ours: a bump is kept in memory and
// written with the next write of the bag header, at the latest when the file closes.
//
// Opened exclusively for writing, changed pages are written behind: each stays in memory (with
// its copy in the cache, which reads see) until FlushPages writes them all. Every write of the
// file first asks its table (SetBeforeWrite) to write the records and the header count it holds
// unwritten, so that the index on disk never holds the key of a record the table on disk lacks:
// it may lack the keys of the last records written, or hold a record under the key it had
// before, which is found as damage and rebuilt. Pages new since the last flush go first, then the
// pages that may point to them, each group in runs of neighbouring pages, one OS write a run; at
// most kUnwrittenPages wait (one more flushes them all). A write of a tag header flushes the
// pages first, and so do the close and every write of bytes that are not a page. The free list
// keeps its order on disk: a freed page is written at once (its link to the head before it), and
// the header that names it, or that no longer names a page taken from the list, goes first at the
// next flush; a page freed since the last flush and taken from the list again goes last at the
// next flush, after the pages that pointed to it (until then the file holds it as freed). A flush
// that fails keeps its pages for the next one and tells the OS's code (os_code()).
//
// The change counter and the evidence block (bag header bytes 16-31) tell the next opener how the
// index stands against its table.
// - Opened exclusively for writing, the file takes the mark kCdxChangingCounter before anything of
//   the table or the index is written (MarkChanging, at the first write: an open that writes
//   nothing leaves the file as it found it). A stop or a failed write leaves the mark; other
//   engines' shared writers add 1 to the counter read big-endian, which leaves its low two bytes
//   (IsCdxChangingCounter) alone for 65,535 changes, so the mark survives them.
// - Once the records, the table's header and every page are on disk, a session that found the
//   index whole or rebuilt every tag of it writes the evidence (MarkWhole): the table's record
//   count and a stamp of the sizes and last-write times of both files, and a counter made from the
//   stamp; the last-write times are then set a tick before the last write, a time no later write
//   can take. Every writer changes the last-write time of the file it writes (the OS does it,
//   also for a writer stopped half-way, and whatever engine it is), so a write of either file
//   after the mark leaves the stamp unmatched. Another engine that writes the header anew clears
//   the evidence; one that bumps the counter leaves it unmatched.
// - A session that could not tell the index whole (another engine's, found and walked) writes a
//   counter that is neither (MarkFinished): the next opener checks it as it checks another
//   engine's index.
// Opened shared for writing, the first write of the table bumps the counter (MarkChanging) so
// that a whole index is no longer known as such.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/cdx_format.h"
#include "xbase/cdx_page_cache.h"
#include "xbase/cdx_tree.h"
#include "xbase/cdx_waiting_pages.h"
#include "xbase/file_handle.h"

namespace xb {

struct CdxTagInfo {
  std::string name;  // upper case, at most 10 characters
  uint32_t header_offset = 0;
  CdxTagHeader header;
  std::string fault;  // why the tag cannot be used ("" when it can)
};

// The mark of a file whose writer has not made it whole, and the marks other engines' shared
// writers make of it (big-endian increments, which leave its low two bytes alone for 65,535
// changes: its high two bytes, where they count, start at 0). The earlier mark 0xACA632DF is one.
inline constexpr uint32_t kCdxChangingCounter = 0x000032DFu;
constexpr bool IsCdxChangingCounter(uint32_t counter) {
  return (counter & 0xFFFFu) == (kCdxChangingCounter & 0xFFFFu);
}
// The counter another engine's shared writer leaves after `changes` changes from `counter` (it
// reads the four bytes big-endian and adds 1 a change).
uint32_t CdxCounterBumpedBigEndian(uint32_t counter, uint32_t changes);

// What the whole mark is made of besides the index file itself: the table's records, the size and
// last-write time of its file, and the tags of the bag that could not be kept up (CdxTagsHash of
// their names: 0 when none).
struct CdxTableEvidence {
  uint32_t records = 0;
  int64_t table_size = 0;
  int64_t table_ticks = 0;
  uint32_t unusable = 0;
};
uint32_t CdxTagsHash(const std::vector<std::string>& names);

class CdxIndexFile : public CdxPages {
 public:
  // How the index stands against its table now (the table's side in `table`).
  enum class Standing {
    kWhole,     // written whole by this engine, and neither file written since
    kChanging,  // a writer began and did not make it whole: keys of records on disk may lack
    kFewer,     // written whole with fewer records (whole_records()); since then the table grew
                // and nothing but other engines' writes came (no mark of ours)
    kUnknown,   // written by another engine, or changed since by anyone: to be checked
  };
  Standing StandingFor(const CdxTableEvidence& table) const;
  // The records the evidence block says the index was whole with (0 when it has none).
  uint32_t whole_records() const;
  // The tags the evidence block says could not be kept up (CdxTagsHash).
  uint32_t whole_unusable() const;
  // The change counter as the open read it.
  uint32_t opened_counter() const { return opened_counter_; }

  // Opens an existing index file, or creates an empty one. nullptr with `fault` (and the OS code)
  // set when that failed; nothing is raised here.
  static std::unique_ptr<CdxIndexFile> Open(std::string_view path, bool shared, bool read_only,
                                            std::string* fault, int* os_code);
  static std::unique_ptr<CdxIndexFile> Create(std::string_view path, bool shared,
                                              std::string* fault, int* os_code);

  const std::string& path() const { return path_; }
  bool shared() const { return shared_; }
  bool read_only() const { return read_only_; }
  // Reads the bag: every tag, a damaged one with its fault. False when the bag itself is damaged.
  bool LoadTags(std::string* fault);
  const std::vector<CdxTagInfo>& tags() const { return tags_; }
  const CdxTagInfo* FindTag(std::string_view name) const;

  // Writes a tag's header (root already built): over the existing tag of that name (whose old
  // pages are freed, unless `free_old` is false: a damaged tree's page links cannot be trusted
  // to name only its own pages, so its pages are left unused until the file is written anew),
  // or as a new tag at the end of the file. Reloads the tag list.
  bool PutTag(std::string_view name, const CdxTagHeader& header, std::string* fault,
              bool free_old = true);
  bool RemoveTag(std::string_view name, std::string* fault);
  // The root page a tag's header names now (shared files: another process may have rebuilt the
  // tag); 0 when it cannot be read.
  uint32_t ReadTagRoot(uint32_t header_offset);
  // Rewrites a tag's header (its root or counter changed).
  bool WriteTagHeader(uint32_t offset, const CdxTagHeader& header);
  // The change counter of the file (bumped by Touch on every change).
  uint32_t Counter();
  bool Touch();

  // The index lock of shared files, held around every change and every batch of reads
  // (non-blocking tries, bounded wait). Calls nest: only the outermost takes and releases the OS
  // lock. Free for a file open exclusively.
  bool Lock();
  void Unlock();
  // True while this handle holds the OS lock of the index.
  bool HoldsOsLock() const;
  const CdxPageCache& cache() const { return cache_; }

  bool ReadPage(uint32_t offset, CdxPage& page) override;
  bool WritePage(uint32_t offset, const CdxPage& page) override;
  bool WritePages(uint32_t offset, const CdxPage* pages, size_t count) override;
  uint32_t AllocatePage() override;
  void FreePage(uint32_t offset) override;
  const CdxDecodedPage* FindDecoded(uint32_t offset) override {
    return CacheUsable() ? cache_.FindDecoded(offset) : nullptr;
  }
  void KeepDecoded(uint32_t offset, const CdxDecodedPage& decoded) override {
    if (CacheUsable()) cache_.PutDecoded(offset, decoded);
  }
  CdxDecodedPage* DecodedRoom(uint32_t offset) override {
    return CacheUsable() ? cache_.DecodedRoom(offset) : nullptr;
  }
  bool InOrder(uint32_t offset, const CdxKeyOrder& order) override {
    return CacheUsable() && cache_.InOrder(offset, order);
  }
  const CdxPage* ViewCopy(uint32_t offset, const CdxKeyOrder& order, bool* in_order) override {
    return CacheUsable() ? cache_.Find(offset, order, in_order) : nullptr;
  }
  void NoteInOrder(uint32_t offset, const CdxKeyOrder& order) override {
    if (CacheUsable()) cache_.NoteInOrder(offset, order);
  }
  void WantCopy(uint32_t offset) override {
    if (CacheUsable()) cache_.WantCopy(offset);
  }
  CdxKeptLeaf* LeafRoom(uint32_t offset) override;
  CdxChangeRoom* ChangeRoom() override { return &change_room_; }
  // Leaves kept between changes: enough for a record's keys in every tag of a table.
  static constexpr size_t kLeafRooms = 16;
  // Reads the run of kReadAhead pages from `offset` on (or ending at it) into the cache when the
  // page is not there: a tag is written in sequence, so a walk through its leaves costs one OS
  // read a run, and seeks soon have its pages in memory.
  void Prefetch(uint32_t offset, bool forward) override;
  static constexpr size_t kReadAhead = 32;

  // What must reach the disk before any byte of this file does (the records and the header
  // count of the table the index belongs to): called before each write; false holds the write
  // back (the hook raised the error), and the write fails as a failed OS write does.
  void SetBeforeWrite(std::function<bool()> hook) { before_write_ = std::move(hook); }
  // Whether the last write that failed was held back by that hook (its error already raised).
  bool HeldBack() const { return held_back_; }

  // Whether changed pages are written behind (open exclusively for writing).
  bool WritesBehind() const { return !shared_ && !read_only_; }
  // Writes the pages changed and not yet written (see above); true when none wait. On failure
  // they wait on, and os_code() tells why.
  bool FlushPages();
  size_t UnwrittenPages() const { return unwritten_.size(); }
  static constexpr size_t kUnwrittenPages = 16384;  // 8 MB, half the cache
  // The OS's code of the last write that failed (0 when none did).
  int os_code() const { return os_code_; }

  // From now on nothing is written to the file (open exclusively for writing) before the mark
  // that it may not be whole is on disk (MarkChanging, made first when it is not).
  void GuardWhole() { guarded_ = true; }
  // Exclusive for writing: writes the mark kCdxChangingCounter (once: true when it is on disk).
  // Shared for writing: bumps the counter (once), under the index lock. Nothing for read-only.
  bool MarkChanging();
  // Exclusive for writing, every page written (FlushPages) and the table's last write made (its
  // last-write time already set as `table` tells): writes the evidence that the index is whole
  // with the table, and sets the file's last-write time. False when it could not be written (the
  // mark stays).
  bool MarkWhole(const CdxTableEvidence& table);
  // Exclusive for writing, marked and every page written: writes a counter that says neither
  // "changing" nor "whole" (the next opener checks the index). False when it could not be written.
  bool MarkFinished();
  // Whether the mark that the file may not be whole is on disk (written, or found at the open).
  bool Marked() const { return marked_; }
  // Whether nothing was written since the file was marked whole (or found so at the open), so
  // that MarkWhole has nothing to write.
  bool KnownWhole() const { return !marked_ && !counter_unwritten_ && unwritten_.empty(); }

  // Writes the pages waiting and a change counter still held in memory, then closes.
  bool Close();
  ~CdxIndexFile();
  CdxIndexFile(const CdxIndexFile&) = delete;
  CdxIndexFile& operator=(const CdxIndexFile&) = delete;

 private:
  CdxIndexFile() = default;
  static std::unique_ptr<CdxIndexFile> OpenHandle(std::string_view path, bool shared,
                                                  bool read_only, bool create, std::string* fault,
                                                  int* os_code);
  bool ReadBagHeader();
  bool WriteBagHeader();
  // Writes bytes that are not a whole page (headers, new space), forgetting the pages they cover;
  // the pages waiting go first.
  bool WriteBytes(int64_t offset, const uint8_t* data, size_t size);
  // Writes the change counter alone (the mark or the whole counter), keeping the OS's code.
  bool WriteCounter(uint32_t counter);
  // One OS write, keeping its code when it fails; `keys` false: bytes that hold no key (a free
  // page), which need not wait for the table's records (SetBeforeWrite).
  bool WriteAt(int64_t offset, const uint8_t* data, size_t size, bool keys = true);
  // Writes the waiting pages among `offsets` (ascending), one OS write a run of neighbours; a
  // run goes on over a gap of at most kGapPages pages whose copies the cache holds (they are
  // what the file holds: written again, they change nothing), up to kRunPages pages.
  bool WriteRuns(const std::vector<uint32_t>& offsets);
  static constexpr size_t kGapPages = 4;
  static constexpr size_t kRunPages = 1024;
  // Whether page copies may be used now (exclusive, or shared under the lock).
  bool CacheUsable() const { return !shared_ || lock_depth_ > 0; }
  uint32_t AllocateAtEnd(size_t pages);
  CdxTree BagTree() { return CdxTree(*this, bag_.root, {{kCdxTagNameLength, ' '}, false}); }

  std::string path_;
  FileHandle file_;
  bool shared_ = false;
  bool read_only_ = false;
  int64_t size_ = 0;      // the file's size, pages waiting to be written included
  int64_t file_end_ = 0;  // the size of what is on disk (as far as this handle wrote or read it)
  int lock_depth_ = 0;
  std::vector<uint8_t> read_ahead_;  // Prefetch's room
  CdxTagHeader bag_;
  std::vector<CdxTagInfo> tags_;
  CdxPageCache cache_;
  std::array<CdxKeptLeaf, kLeafRooms> leaf_rooms_;
  CdxChangeRoom change_room_;
  std::array<uint64_t, kLeafRooms> leaf_room_used_{};  // leaf_room_uses_ when last handed out
  uint64_t leaf_room_uses_ = 0;
  uint32_t cache_counter_ = 0;      // shared: the change counter the cached copies were read under
  bool counter_unwritten_ = false;  // exclusive: bag_.counter bumped since the header was written
  uint32_t opened_counter_ = 0;     // the counter as the open read it
  // The evidence block (kCdxEvidenceAt) as the file holds it: written with every bag header.
  std::array<uint8_t, kCdxEvidenceSize> evidence_{};
  // Writes the counter and the evidence block in one write (bytes 8-31).
  bool WriteCounterAndEvidence(uint32_t counter,
                               const std::array<uint8_t, kCdxEvidenceSize>& block);
  // The stamp of the evidence made with this file's size and last-write time `ticks`.
  uint64_t StampOf(const CdxTableEvidence& table, int64_t ticks) const;
  bool marked_ = false;            // MarkChanging's mark is on disk (or was read there)
  bool guarded_ = false;           // GuardWhole
  bool header_unwritten_ = false;  // written behind: the free list changed since then
  // Written behind: the pages changed and not yet written.
  CdxWaitingPages unwritten_;
  std::set<uint32_t> taken_;   // pages allocated since the last flush
  std::set<uint32_t> freed_;   // pages freed since the last flush
  std::set<uint32_t> reused_;  // pages of freed_ taken again since the last flush
  std::vector<uint8_t> run_;   // WriteRuns's room
  int os_code_ = 0;
  std::function<bool()> before_write_;
  bool held_back_ = false;
};

// Pages in memory (tests and the fuzz target).
class CdxMemoryPages : public CdxPages {
 public:
  explicit CdxMemoryPages(std::vector<uint8_t> bytes = {}) : bytes_(std::move(bytes)) {}
  bool ReadPage(uint32_t offset, CdxPage& page) override;
  bool WritePage(uint32_t offset, const CdxPage& page) override;
  uint32_t AllocatePage() override;
  void FreePage(uint32_t offset) override { freed_.push_back(offset); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  std::vector<uint32_t> freed_;
};

}  // namespace xb
