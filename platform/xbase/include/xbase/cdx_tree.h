// CdxTree: one B-tree of a compound index (a tag, or the bag's tree of tag names) over a source
// of 512-byte pages: a cursor (first, last, next, previous, seeks), insert and erase with page
// splits and removal of empty pages, and a bottom-up build from keys in order.
//
// Entries are ordered by key, then record number. Every page walk is guarded: offsets outside the
// file, a descent deeper than kCdxMaxDepth, and entries out of order (the sign of a cycle) stop
// with a fault instead of looping. Changes keep pages at least half full at any key length: an
// overflowing interior page first shares its entries with a sibling that has room.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/cdx_format.h"

namespace xb {

inline constexpr size_t kCdxMaxDepth = 32;

// Debug builds check the trees' invariants as they go (order within a page, key counts, sibling
// links, the cursor's place) and abort at a broken one: that is a fault of this code, never of a
// file, whose damage is a fault() as above. Release builds compile the checks out (the data
// core's one switch, kInvariantChecks).

// How the keys of a tree compare: by "ESWIN" weights (character keys) or by bytes.
struct CdxKeyOrder {
  CdxKeyShape shape;
  bool collate = false;
  bool SameAs(const CdxKeyOrder& o) const {
    return shape.length == o.shape.length && shape.fill == o.shape.fill && collate == o.collate;
  }
};

// A node page as decoded for a tree of that key order: an interior page's entries in `node`, a
// leaf's held flat in `leaf` (its node then has the header fields only); and whether its entries
// were found in order (the check a leaf must pass before it is used).
struct CdxDecodedPage {
  CdxNode node;
  CdxFlatLeaf leaf;
  CdxKeyOrder order;
  bool ordered = false;
  // Set by a source that keeps decodings: a number of its own for each decoding it keeps (0:
  // none), so that a copy made of it is known for the same while the source keeps it.
  uint64_t stamp = 0;
  bool Fits(const CdxKeyOrder& o) const { return order.SameAs(o); }
};

// A leaf as the last change of it left it, kept for the next change of the same leaf (a run of
// inserts goes mostly to the leaves it went to before): the page's bytes and its entries flat.
// What it holds is trusted only while `bytes` are the bytes the source gives for the page now.
struct CdxKeptLeaf {
  uint32_t page = 0;  // 0: holds none
  CdxKeyOrder order;
  CdxPage bytes{};
  CdxFlatLeaf leaf;
  bool ordered = false;    // each entry before the next
  bool canonical = false;  // `bytes` are what EncodeCdxNode writes for `leaf`
};

// One level of a change's path from the root: the page, its node, and the entry followed down.
struct CdxChangeStep {
  uint32_t page = 0;
  CdxNode node;
  size_t index = 0;
  // The entries that replaced entry `index` when its child was split (kept on one page).
  size_t split_from = 0;
  size_t split_to = 0;
  // A leaf whose entries are held flat in the tree's leaf room (node has the header fields only).
  bool flat = false;
  // The stamp of the source's decoding `node` is an unchanged copy of (0: none), so that the
  // next change through the page need not copy it again.
  uint64_t stamp = 0;
};

// What a change works in, kept from one change to the next so that its nodes are written over
// instead of made anew (a tree is mostly made for one change): the steps of the path (those past
// the last change's depth kept for their room), key strings of entries dropped, and a sibling.
struct CdxChangeRoom {
  std::vector<CdxChangeStep> path;
  std::vector<std::string> spare_keys;
  CdxNode side;
  // A split's runs: their sizes, their pages, and room for the work.
  std::vector<size_t> sizes;
  std::vector<uint32_t> offsets;
  std::vector<size_t> group;
  CdxDecodedPage offered;  // an interior page's decoding offered to the source
};

// Where the pages of a tree live (the index file, or memory in tests and the fuzz target).
class CdxPages {
 public:
  virtual ~CdxPages() = default;
  // False when the offset is not a page of the file or the read failed.
  virtual bool ReadPage(uint32_t offset, CdxPage& page) = 0;
  virtual bool WritePage(uint32_t offset, const CdxPage& page) = 0;
  // Writes `count` pages lying end to end from `offset` (a source may do it in one OS write).
  virtual bool WritePages(uint32_t offset, const CdxPage* pages, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      if (!WritePage(offset + static_cast<uint32_t>(i * kCdxPageSize), pages[i])) return false;
    }
    return true;
  }
  // A page to write (from the free list or at the end); 0 when none could be had.
  virtual uint32_t AllocatePage() = 0;
  virtual void FreePage(uint32_t offset) = 0;
  // A page decoded before, kept while its copy may be trusted (as the source keeps its page
  // copies); nullptr when none is kept. The pointer holds until the next call on the source.
  virtual const CdxDecodedPage* FindDecoded(uint32_t /*offset*/) { return nullptr; }
  // Offers the decoding of a page just read, for FindDecoded (a source keeps a copy of it).
  virtual void KeepDecoded(uint32_t /*offset*/, const CdxDecodedPage& /*decoded*/) {}
  // The room a source keeps the decoding of the page at `offset` in, for the caller to write
  // the decoding over (in place of KeepDecoded's copy); nullptr when it keeps none for the page.
  // Holds until the next call on the source.
  virtual CdxDecodedPage* DecodedRoom(uint32_t /*offset*/) { return nullptr; }
  // Whether the page's entries were found in order for a tree of `order` since the source's copy
  // of it was made (false when it keeps none), and the note that they were.
  virtual bool InOrder(uint32_t /*offset*/, const CdxKeyOrder& /*order*/) { return false; }
  virtual void NoteInOrder(uint32_t /*offset*/, const CdxKeyOrder& /*order*/) {}
  // The source's own copy of the page at `offset`, when it holds one now, with whether its entries
  // were found in order for a tree of `order` since the copy was made (InOrder, in the same
  // look-up); nullptr when it holds none (the caller reads the page). Holds until the next call
  // on the source.
  virtual const CdxPage* ViewCopy(uint32_t /*offset*/, const CdxKeyOrder& /*order*/,
                                  bool* /*in_order*/) {
    return nullptr;
  }
  // The page at `offset` is about to be read, and most likely its neighbours after it in the file
  // (`forward`: a tag is written in sequence) or before it (a walk backwards through leaves): a
  // source may read them at once.
  virtual void Prefetch(uint32_t /*offset*/, bool /*forward*/) {}
  // The page at `offset` is wanted soon (the next level of a descent): a source may ask for the
  // memory of its copy now, so that its misses overlap the work before the look-up.
  virtual void WantCopy(uint32_t /*offset*/) {}
  // Room where a change keeps the leaf at `offset` for the next change of it: the room that held
  // it last, or one taken over (what it holds is checked against the page before it is used).
  // nullptr when the source keeps none (the tree then keeps its own while it lives).
  virtual CdxKeptLeaf* LeafRoom(uint32_t /*offset*/) { return nullptr; }
  // Room a change of any tree of the source works in (one change at a time); nullptr when the
  // source keeps none (the tree then uses its own while it lives).
  virtual CdxChangeRoom* ChangeRoom() { return nullptr; }
};

class CollationTable;

class CdxTree {
 public:
  CdxTree(CdxPages& pages, uint32_t root, CdxKeyOrder order)
      : pages_(pages), root_(root), order_(order), weights_(&WeightsOf(order)) {}

  // Full-key comparison, and comparison over the length of `sought` when it is shorter.
  int Compare(std::string_view a, std::string_view b) const;
  int ComparePrefix(std::string_view key, std::string_view sought) const;

  // Cursor moves: true when positioned on an entry (Current()); false at either end or on a
  // fault (see fault()).
  bool First();
  bool Last();
  bool Next();
  bool Previous();
  // The first entry whose key compares (over the sought length) >= / > `sought`.
  bool SeekFirst(std::string_view sought, bool greater = false);
  // The last entry whose key compares (over the sought length) <= `sought`.
  bool SeekLast(std::string_view sought);
  // The first entry at or after (key, recno); Locate: that entry itself.
  bool SeekEntry(std::string_view key, uint32_t recno);
  bool Locate(std::string_view key, uint32_t recno);
  // Moves to the last entry before the position of a failed forward seek (the last entry when
  // the seek ran past the end).
  bool BackFromSeek() { return positioned_ ? SettleBackward() : (fault_.empty() && Last()); }
  // The entry the cursor is on (valid until the next call on the tree).
  const CdxEntry& Current() const;
  // Its key (a view into the cursor's leaf, valid until the cursor moves) and record, no copy.
  std::string_view CurrentKey() const {
    return index_ < leaf_.size() ? leaf_.Key(index_, order_.shape.length) : std::string_view();
  }
  uint32_t CurrentRecno() const { return index_ < leaf_.size() ? leaf_.recnos[index_] : 0; }
  bool Positioned() const { return positioned_; }
  // Whether the next move in that direction stays in the leaf page already read (no page read).
  bool StaysInLeaf(bool forward) const {
    return positioned_ && (forward ? index_ + 1 < leaf_.size() : index_ > 0);
  }
  // Levels from the root to the leaf of the last descent.
  size_t depth() const { return depth_; }

  // Changes (false on a fault: the page could not be read, written or allocated).
  bool Insert(std::string_view key, uint32_t recno);
  // False (without fault) when the entry is not in the tree.
  bool Erase(std::string_view key, uint32_t recno);

  // Frees every page of the tree (before a rebuild or a deleted tag).
  void FreeAll();

  // Points the cursor at another tree of the same pages, keeping its buffers for reuse.
  void Retarget(uint32_t root, CdxKeyOrder order) {
    root_ = root;
    order_ = order;
    weights_ = &WeightsOf(order);
    levels_ = 0;
    positioned_ = false;
    fault_.clear();
  }
  bool Reads(const CdxPages& pages) const { return &pages_ == &pages; }

  uint32_t root() const { return root_; }
  const std::string& fault() const { return fault_; }

 private:
  // The weights keys are compared by: "ESWIN" for a collated order, else the bytes themselves.
  static const CollationTable& WeightsOf(const CdxKeyOrder& order);
  using Step = CdxChangeStep;
  int CompareEntry(const CdxEntry& e, std::string_view key, uint32_t recno) const;
  int CompareEntry(std::string_view a, uint32_t a_recno, std::string_view key,
                   uint32_t recno) const;
  bool Ordered(const CdxNode& node) const;
  bool Ordered(const CdxFlatLeaf& leaf) const;
  bool Ordered(const CdxInteriorView& view) const;
  // Whether no entry comes before the one before it (equal entries may follow each other: an
  // entry inserted twice).
  bool NotDescending(const std::vector<CdxEntry>& entries) const;
  // Whether a leaf page of `count` entries decodes whole, its entries in order.
  bool LeafPageOrdered(const CdxPage& page, size_t count) const;
  // Whether the cursor's index is an entry of its leaf already read.
  bool OnEntry() const;
  // Reads and decodes a node (the source's decoded copy when it keeps one); *ordered tells whether
  // its entries are in order.
  bool ReadNode(uint32_t offset, CdxNode& node, bool* ordered = nullptr);
  // ReadNode's two halves: the node from the source's decoded pages (false when it keeps none
  // for this order), and the page's bytes read from the source (reported when it cannot).
  bool ReadKept(uint32_t offset, CdxNode& node, bool* ordered);
  // Gives `entries` `count` entries, the strings of those it drops kept among the room's spare
  // keys and those it adds taking them from there: the nodes of a change are written over.
  void ResizeEntries(std::vector<CdxEntry>& entries, size_t count);
  // A copy of `from` written over `to` (its keys over the strings `to` holds).
  void CopyNode(const CdxNode& from, CdxNode& to);
  bool ReadRaw(uint32_t offset, CdxPage& page);
  // The page decoded, a leaf held flat, without a copy: the source's decoding, or scratch_
  // decoded anew (and offered to the source). Holds until the next call on the source or on this
  // tree; nullptr on a fault.
  const CdxDecodedPage* ViewPage(uint32_t offset);
  // Makes the leaf ViewPage answered the cursor's leaf.
  void TakeLeaf(const CdxDecodedPage* view);
  bool WriteNode(uint32_t offset, const CdxNode& node);
  // Offers the source the decoding of an interior page just read or written: `node`, whose keys
  // are all of the key length (what decoding the page gives; a page written from other keys is
  // left to be decoded when read).
  // Answers the stamp of the source's decoding (0 when it keeps none, or keeps it as a copy).
  uint64_t KeepInterior(uint32_t offset, const CdxNode& node, bool ordered);
  // The same for a node just written as `page` (its order checked).
  uint64_t KeptWritten(uint32_t offset, const CdxPage& page, const CdxNode& node);
  // The nodes of the path's steps `level` and the one above may change: they are no longer
  // copies of the source's decodings.
  void StepsChange(size_t level);
  // The node of `step.page` for a change: a leaf into the room kept for it (step.flat; decoded
  // only when the room does not hold the page's bytes), an interior page as ReadNode reads it.
  bool ReadForChange(Step& step, bool* ordered);
  // Decodes the node page read at `offset` (as ReadNode).
  bool DecodeNode(uint32_t offset, const CdxPage& page, CdxNode& node, bool* ordered);
  // Makes the change in the flat leaf at the end of the path and writes it: in the page's bytes
  // where the room holds them as this code writes them, else encoded anew from the entries; a
  // leaf left empty or too full for its page goes the way of every node (Store).
  bool ChangeLeaf(const CdxLeafChange& change);
  // The flat leaf's entries into the step's node, the way of the other nodes.
  void TakeFlatEntries(Step& step);
  // Descends choosing, at each level, the first entry for which `stop(key, recno)` holds (the
  // last when none does; found by halving when the node is in order); when `change`, fills the path
  // from the root to a leaf with the nodes themselves (Store rewrites them), else notes only the
  // levels passed (depth_). `stop` is a search for `sought` as CdxLeafReader::Search says (""
  // when it tests no key against one: `stop` then answers the same for every key).
  template <typename Stop>
  bool Descend(std::string_view sought, Stop stop, bool change = false);
  // Descend for the cursor: interior pages searched where they lie in the source's copies, and
  // a leaf whose order was checked before read only up to the entry the search stops at (the
  // rest when a move needs it, FinishLeaf), building only the keys the search tests (those it
  // passed when a move needs them, ReadPassedKeys).
  template <typename Stop>
  bool DescendView(std::string_view sought, Stop stop);
  bool FinishLeaf();
  bool ReadPassedKeys();
  bool SettleForward();
  bool SettleBackward();
  bool Store(size_t level);
  bool Redistribute(size_t level);
  bool Faulted(std::string text);

  friend class CdxTreeBuilder;

  CdxPages& pages_;
  uint32_t root_;
  CdxKeyOrder order_;
  const CollationTable* weights_;
  // What the change under way works in: the source's room (room_), or own_room_ when it keeps
  // none. Its path from the root is path[0, levels_).
  CdxChangeRoom& Room() { return room_ ? *room_ : own_room_; }
  CdxChangeRoom* room_ = nullptr;
  CdxChangeRoom own_room_;
  size_t levels_ = 0;
  static constexpr size_t kSpareKeys = 256;  // spare key strings kept at most
  size_t depth_ = 0;                         // levels of the last descent
  size_t last_depth_ = 0;  // levels of the descent before it (where the leaves were)
  // The cursor's leaf: its entries flat, and its neighbours. When leaf_partial_, only the first
  // leaf_reader_.read() entries are read yet, from leaf_bytes_ (the page).
  CdxFlatLeaf leaf_;
  CdxPage leaf_bytes_;
  CdxLeafReader leaf_reader_;
  bool leaf_partial_ = false;
  bool leaf_passed_ = false;  // the keys before the cursor's entry are not read yet
  uint32_t leaf_left_ = kCdxNoPage;
  uint32_t leaf_right_ = kCdxNoPage;
  CdxDecodedPage scratch_;  // a page decoded by ViewPage
  // The leaf of the change under way: the source's room for it, or own_leaf_.
  CdxKeptLeaf* leaf_room_ = nullptr;
  CdxKeptLeaf own_leaf_;
  mutable CdxEntry current_;  // what Current() answered last
  uint32_t leaf_page_ = 0;
  size_t index_ = 0;
  bool positioned_ = false;
  std::string fault_;
};

// Writes a tree bottom up from entries given one by one in order: leaves filled as the entries
// come (each key compressed once, the entries checked to follow each other on the way), pages
// written in runs (the pages of a build mostly lie one after another at the end of the file),
// the interior levels at the end. A tree whose entries all followed each other is noted in
// order page by page, so that it is not checked again when first read.
class CdxTreeBuilder {
 public:
  // `max_recno` bounds the record numbers (the leaves' room is weighed with their widths).
  CdxTreeBuilder(CdxPages& pages, CdxKeyOrder order, uint32_t max_recno);
  // False on a fault (a key not of the key length, a page not allocated or written): the
  // builder then takes no more entries and Finish answers 0.
  bool Add(std::string_view key, uint32_t recno) {
    return (!failed_ && leaf_.Add(key, recno)) || AddToNextLeaf(key, recno);
  }
  // Writes the last leaf and the levels above it and answers the root page (0 on a fault).
  uint32_t Finish();
  const std::string& fault() const { return fault_; }

 private:
  bool Failed(std::string text);
  // Add when the entry does not go in the leaf being filled: the leaf is written and the entry
  // starts the next one.
  bool AddToNextLeaf(std::string_view key, uint32_t recno);
  // The place of the page to write at `offset` in the run (the run written first when the page
  // does not follow it); nullptr when a write failed.
  CdxPage* Place(uint32_t offset);
  bool Flush();
  bool WriteLeaf(uint16_t attributes, uint32_t right);

  CdxPages& pages_;
  CdxKeyOrder order_;
  CdxLeafWriter leaf_;  // notes whether the entries followed each other
  uint32_t page_ = 0;   // the leaf being filled
  uint32_t left_ = kCdxNoPage;
  bool failed_ = false;
  std::vector<CdxPage> run_;
  size_t run_size_ = 0;
  uint32_t run_first_ = 0;
  std::vector<uint32_t> written_;
  std::vector<CdxEntry> level_;  // the greatest entry of each page written, and the page
  std::string fault_;
};

}  // namespace xb
