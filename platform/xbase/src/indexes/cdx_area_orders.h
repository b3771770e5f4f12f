// The order module of a work area over compound CDX bags (private to the engine): CdxOrders
// implements the work area's AreaOrder over the open bags and their tags. Navigation, seeks and
// bags are in cdx_area_orders.cpp, keeping tags current and building them in cdx_order_build.cpp,
// the public functions (cdx_orders.h) in cdx_orders.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cdx_key_holders.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_file.h"
#include "xbase/cdx_orders.h"
#include "cdx_sort.h"
#include "xbase/cdx_tree.h"
#include "tables/dbf_error.h"
#include "xbase/expression.h"
#include "tables/record_keys.h"
#include "xbase/work_area.h"
#include "tables/work_area_functions.h"
#include "xbase/temporary_names.h"

namespace xb {

// A named bag's path (".cdx" added, beside the table when no folder is given); the structural
// bag is StructuralIndexPathOf (dbf_table.h).
std::string BagPathFor(WorkArea& area, std::string_view bag);

// Makes `area` current and gives it `bytes` as its record while it lives, so that key and FOR
// blocks read that record's fields.
class RecordScope {
 public:
  // The area's buffer (these bytes while the scope lives); a scan may read record after record
  // into it, each under a ScopedRecNo of its own.
  std::vector<uint8_t>& bytes() { return area_.record_buffer(); }
  // `spare`, when given, is a buffer kept from one scope to the next: the bytes go into its room
  // instead of a new one, and it is given back when the scope ends (a scope opened inside
  // another finds it taken and makes its own).
  RecordScope(WorkArea& area, std::span<const uint8_t> bytes, uint32_t recno,
              std::vector<uint8_t>* spare = nullptr)
      : area_(area),
        in_(area.number()),
        recno_(area.number(), recno),
        spare_(spare),
        saved_(spare ? std::exchange(*spare, {}) : std::vector<uint8_t>()) {
    saved_.assign(bytes.begin(), bytes.end());
    area.SwapRecordBuffer(saved_, read_);
  }
  ~RecordScope() {
    area_.SwapRecordBuffer(saved_, read_);
    if (spare_ && spare_->capacity() < saved_.capacity()) *spare_ = std::move(saved_);
  }
  RecordScope(const RecordScope&) = delete;
  RecordScope& operator=(const RecordScope&) = delete;

 private:
  WorkArea& area_;
  AreaGuard in_;
  ScopedRecNo recno_;
  std::vector<uint8_t>* spare_;
  std::vector<uint8_t> saved_;
  bool read_ = true;
};

// Holds the index lock of a shared bag while it lives, so that a reader never sees a tree
// half-changed by another process (a no-op for exclusive bags).
class BagLock {
 public:
  explicit BagLock(CdxIndexFile* file, std::string_view operation = "DBSKIP")
      : file_(file && file->shared() ? file : nullptr) {
    if (file_ && !file_->Lock()) {
      RaiseTableError(GenCode::Lock, file_->path(), "the index could not be locked", 0, operation);
      file_ = nullptr;
      failed_ = true;
    }
  }
  ~BagLock() {
    if (file_) file_->Unlock();
  }
  BagLock(const BagLock&) = delete;
  BagLock& operator=(const BagLock&) = delete;
  bool failed() const { return failed_; }

 private:
  CdxIndexFile* file_;
  bool failed_ = false;
};

inline constexpr size_t kNoBag = static_cast<size_t>(-1);

// The damage of a tag that holds record `recno` of a table of `count` records.
std::string PastTheEnd(uint32_t recno, uint32_t count);

struct Bag {
  std::unique_ptr<CdxIndexFile> file;
  bool structural = false;
  // A temporary bag (erased when the orders end) holding rebuilt copies of damaged tags of a
  // bag that cannot be written; `shadow` is the index of that bag, kNoBag when none.
  bool temporary = false;
  size_t shadow = kNoBag;
  // A temporary bag standing for the structural index a read-only table lacks (StandIn): listed
  // as that index would be.
  bool stand_in = false;
  // How the file stood against the table when it was opened (CdxIndexFile::StandingFor).
  CdxIndexFile::Standing found = CdxIndexFile::Standing::kUnknown;
  // Found whole with the table at the open (or, written whole with fewer records, the records
  // appended since were found under their keys): not walked, and this session may mark it whole
  // again once it has written it.
  bool found_whole = false;
  // The table as it stood when the bag was last found or marked whole (a table header written
  // since, with nothing of the index, needs the mark again).
  std::optional<CdxTableEvidence> table_when_whole;
  // Why every tag of it was taken as behind the table at the open ("" when none was).
  std::string behind;
  // Tags rebuilt whole in place by this session: a bag whose every tag was (or cannot be kept
  // up at all) may be marked whole too.
  std::set<std::string> rebuilt;
  // Tags refused in this session as behind their table (shared, nothing rebuilt): name -> why.
  // They stay refused until this session rebuilds them.
  std::map<std::string, std::string> refused;
  // Tags of this bag found damaged and rebuilt (in place, or into the shadow): name -> what was
  // found. Each is rebuilt once; damage found again makes the tag unusable.
  std::map<std::string, std::string> repaired;
  // The tree the changes of this bag's tags are made through (CdxOrders::TreeOf), pointed at each
  // tag's tree in turn: a write changes a key of every tag, and its buffers serve every change
  // instead of being made for each one. Goes before `file` does.
  std::unique_ptr<CdxTree> tree;
};

// What Compile makes of a tag's key and FOR texts: each text is parsed once (ParseOnce; nullptr
// for a text holding a macro or not parsing), and the tree is compiled and read for the fields
// and the plans below. A tag of the same texts takes it whole (see CompiledAlike).
struct TagCompile {
  std::shared_ptr<const ParsedExpression> key_tree;
  std::shared_ptr<const ParsedExpression> for_tree;
  CompiledBlockPtr key;
  CompiledBlockPtr for_block;
  char type = 'C';
  CdxKeyOrder order;
  // The record bytes (offset, length) of the fields its key and FOR read, when nothing else can
  // change them (see NoteReads): a write that leaves those bytes alone leaves its key alone. Judged
  // under the function registry's generation `reads_generation`; `reads_known` false: always
  // worked out.
  std::vector<std::pair<uint32_t, uint32_t>> reads;
  bool reads_known = false;
  uint64_t reads_generation = 0;
  // The key and FOR made straight from the record's bytes, when both are of the simple forms
  // (KeyPlansOf), judged with `reads` under the same generation.
  std::optional<RecordKeyPlan> key_plan;
  std::optional<RecordConditionPlan> for_plan;
};

struct Tag : TagCompile {
  size_t bag = 0;     // the bag its tree is read from
  size_t origin = 0;  // the bag it is listed under (differs when served from a shadow)
  CdxTagInfo info;
  std::string fault;  // the header's fault, or a text that does not compile: not usable
  // Not usable whatever the index holds (its header, or texts that do not work on this table):
  // no change keeps it up, and a bag marked whole names it among those not kept up.
  bool unusable = false;
  std::string damage;  // damage found and repaired (the tag is usable)
};

// The plans of a tag's key and FOR made straight from record bytes, under `functions`: the key's
// empty unless it is of the simple forms, of the tag's type, and its FOR, if any, is of them too.
void KeyPlansOf(const Tag& tag, const DbfTable& table, const FunctionRegistry& functions,
                std::optional<RecordKeyPlan>* key_plan,
                std::optional<RecordConditionPlan>* for_plan);
// The same with the key's plan already made (in `key_plan`, unchecked): it is kept when it fits
// the tag as KeyPlansOf's would, and the FOR's plan is made.
void ForPlanOf(const Tag& tag, const DbfTable& table, const FunctionRegistry& functions,
               std::optional<RecordKeyPlan>* key_plan,
               std::optional<RecordConditionPlan>* for_plan);

class CdxOrders : public AreaOrder {
 public:
  explicit CdxOrders(WorkArea& area) : area_(area) {}
  ~CdxOrders() override;
  CdxOrders(const CdxOrders&) = delete;
  CdxOrders& operator=(const CdxOrders&) = delete;

  // ---- AreaOrder ----
  bool Active() const override { return focus_ > 0; }
  uint32_t First() override { return Edge(true); }
  uint32_t Last() override { return Edge(false); }
  uint32_t Next(uint32_t recno) override { return Step(recno, true); }
  uint32_t Previous(uint32_t recno) override { return Step(recno, false); }
  uint32_t Seek(const Value& key, bool soft, bool last, bool* found) override;
  bool KeyMatches(uint32_t recno, const Value& key) override;
  void RecordWritten(uint32_t recno, std::span<const uint8_t> before,
                     std::span<const uint8_t> after) override;
  void TableRebuilt() override {
    left_recno_ = 0;
    cursor_recno_ = 0;
    Reindex({});
  }
  // WritePages, then MarkWhole.
  bool FlushPages() override { return WritePages() && MarkWhole(false); }
  // Every bag's pages written behind (after the table's records: see WritesAfterTable); a
  // failure is raised naming the bag with the OS's code.
  bool WritePages() override;
  // Every bag but the temporary ones written whole (FlushPages) and closed; a failure is raised
  // like a flush's.
  bool Close() override;
  // Every bag open for writing marked as being changed (CdxIndexFile::MarkChanging); a failure
  // is raised naming the bag.
  bool TableWriting() override;
  // Once closed: false while an index open exclusively for writing does not hold the mark that it
  // may not be whole (its counter may say whole with the table the disk holds).
  bool TableMayWrite() const override;

  // ---- Bags and tags ----
  bool OpenBag(const std::string& path, bool structural, bool create, bool raise);
  size_t BagIndex(const std::string& path) const;
  // Lists the tags of every bag again (compiled, each checked by a first descent; every tag of a
  // read-only table, and those of bag `opened` of a table open exclusively, walked whole unless
  // the bag was found whole with the table) and repairs those found damaged: every tag of bag
  // `opened` when it was found behind its table (Bag::behind).
  void Refresh(size_t opened = kNoBag);
  // Shared bags: reads the tag lists again and refreshes the orders when another process (or
  // area) created, replaced, rebuilt or deleted a tag.
  void SyncShared();
  bool Create(std::string_view name, std::string_view key, const OrderCreateOptions& options);
  // The tags `model` lists, made over the records of a read-only table that has none into a
  // temporary bag standing for its structural index (see OrderBagStandIn).
  bool StandIn(const std::string& model, const std::function<void(uint32_t, uint32_t)>& progress);
  // The same with the tags given by their definitions (name, key, FOR, unique, descending).
  bool StandIn(const std::vector<OrderInfo>& listed,
               const std::function<void(uint32_t, uint32_t)>& progress);
  bool Destroy(std::string_view name);
  // `damaged`: the tag's old tree is not walked to free its pages (see CdxIndexFile::PutTag).
  bool Rebuild(Tag& tag, const std::function<void(uint32_t, uint32_t)>& progress, uint32_t every,
               bool damaged = false);
  bool Reindex(const std::function<void(uint32_t, uint32_t)>& progress);
  // Rebuilds every tag of a bag into a new file that then takes the old one's place (the old
  // file stays until the new one is complete). False when that cannot be done (nothing changed).
  bool Compact(size_t bag, const std::function<void(uint32_t, uint32_t)>& progress);
  bool EraseStructural();
  // Removes a bag from the list (its file already closed).
  void EraseBag(size_t index);
  bool SetFocus(int number);
  int Find(std::string_view name) const;
  int focus() const { return focus_; }
  const std::vector<Tag>& tags() const { return tags_; }
  const std::vector<Bag>& bags() const { return bags_; }
  std::vector<Tag>& tags() { return tags_; }
  bool SetScope(std::optional<Value> top, std::optional<Value> bottom);
  uint32_t CountInScope();
  std::vector<OrderInfo> Damaged() const;
  std::string bag_fault_;  // a bag that could not be read at all

 private:
  Tag* Focused() { return focus_ > 0 ? &tags_[static_cast<size_t>(focus_ - 1)] : nullptr; }
  // The tree of a tag, for its changes and the walk of its listing; for a shared bag (whose lock
  // the caller holds) from the root its header names now. It is the bag's own tree (Bag::tree)
  // pointed at the tag: valid until the next call for a tag of that bag.
  CdxTree& TreeOf(Tag& tag);
  // The root of a tag's tree: for a shared bag (whose lock the caller holds) the one its header
  // names now.
  uint32_t RootOf(Tag& tag) {
    CdxIndexFile& file = *bags_[tag.bag].file;
    if (file.shared()) {
      const uint32_t root = file.ReadTagRoot(tag.info.header_offset);
      if (root != 0) tag.info.header.root = root;
    }
    return tag.info.header.root;
  }
  // Points cursor_ at the tag's tree (TreeOf), reusing the cursor when it reads the same file.
  void AimCursor(Tag& tag);
  bool Compile(Tag& tag);
  // The tag of those texts on this table, compiled (its key length from its key on a blank
  // record); false, with the error's code and text, when they do not make a tag here. `quiet`:
  // an error of the key's evaluation is not raised either (the key does not work here).
  bool TagFromTexts(std::string_view name, std::string_view key, const OrderCreateOptions& options,
                    bool quiet, Tag* tag, GenCode* code, std::string* why);
  // A tag among `tags` whose compile (TagCompile) `tag` can take instead of compiling its
  // texts again: the same texts and key length, compiled under the function registry of now, and
  // reading nothing but the table's fields (so that every compile of them gives the same).
  static const Tag* CompiledAlike(const std::vector<Tag>& tags, const Tag& tag);
  // Notes in the tag the fields its key and FOR read (Tag::reads) and their plans, under the
  // registry now; `key_plan`, when given, is the key's plan made under it (RecordKeyPlan::Of).
  void NoteReads(Tag& tag, std::optional<RecordKeyPlan> key_plan = std::nullopt);
  // NoteReads again when a function was registered since the tag's were noted.
  void RenoteReads(Tag& tag);
  // Whether a write from `before` to `after` leaves the tag's key of the record as it was
  // without working it out: the fields it reads are unchanged and nothing else can change it.
  // (A record's entry made by another engine keeps its stored key, as when it is not written.)
  bool KeyUntouched(Tag& tag, std::span<const uint8_t> before, std::span<const uint8_t> after);
  // Evaluates the key on the record bytes; false when the evaluation raised an error.
  bool EvaluatesOnTable(CompiledBlock& key, std::span<const uint8_t> record, Value* value);
  // The key of a record (false when it does not go into the tag); raises on a bad key.
  enum class KeyResult { kIn, kOut, kBad };
  KeyResult KeyOf(Tag& tag, std::span<const uint8_t> record, uint32_t recno, std::string* key);
  // The same for the record the area holds now (inside a RecordScope).
  KeyResult KeyOfCurrent(Tag& tag, std::string* key);
  std::optional<std::string> Sought(const Tag& tag, const Value& value, bool pad) const;
  // The same without a copy of a text that needs no padding: a view into the value's text, or
  // into `room` (which holds the key made), valid while both live.
  std::optional<std::string_view> SoughtView(const Tag& tag, const Value& value, bool pad,
                                             std::string* room) const;
  bool InsertKey(Tag& tag, const std::string& key, uint32_t recno,
                 std::span<const uint8_t> written);
  bool EraseKey(Tag& tag, const std::string& key, uint32_t recno, std::span<const uint8_t> written);
  // Physical moves within the scopes.
  bool InLo(const std::string& key);
  bool InHi(const std::string& key);
  uint32_t Edge(bool top);
  uint32_t Step(uint32_t recno, bool forward);
  // The record the cursor is on after a move (0 at an end, outside the scopes, or on damage,
  // noted in damage_); `same_counter`: the bag's change counter is known unchanged.
  uint32_t Result(bool ok, bool same_counter = false);
  bool Position(uint32_t recno);
  bool Locate(CdxTree& tree, const std::string& key, uint32_t recno);
  // Runs a move of the current order; when it found the tag damaged, repairs the tag and runs
  // the move once more, else reports the damage (Fault).
  template <typename Move>
  uint32_t Guarded(Move move);
  // The move once the current order was found damaged (damage_): the tag repaired, the move run
  // once more, else the damage reported (Fault). `on`: the record whose entry, under
  // cursor_key_, the cursor was on; a move from it, should the repaired tag not hold it, moves
  // from that key's place (left_recno_).
  template <typename Move>
  uint32_t Repaired(Move move, uint32_t on = 0);
  // Table open exclusively for writing: the records, the count and the header it holds unwritten
  // go to its file, and each bag whose pages are all written is marked whole with the table
  // (CdxIndexFile::MarkWhole) when this session may tell it whole (Trusted); at the close, a bag
  // marked as changing that it may not is marked finished (CdxIndexFile::MarkFinished). False when
  // a write failed (raised).
  bool MarkWhole(bool closing);
  // Whether this session may tell bag `b` whole: every tag that can be kept up is usable, and was
  // found whole at the open or rebuilt since.
  bool Trusted(size_t b) const;
  // The names of the tags of bag `b` that cannot be kept up, as CdxTagsHash gives them.
  uint32_t UnusableOf(size_t b) const;
  // The table's side of the whole mark (its records, size and last-write time).
  CdxTableEvidence TableEvidence();
  // Whether the records past `whole` (those appended since the bag was whole) are each under its
  // key in every usable tag of bag `b`; `why` tells the first that is not.
  bool AppendedUnderTheirKeys(size_t b, uint32_t whole, std::string* why);
  // A tag found damaged while in use: rebuilt in place when the table is open exclusively, into
  // the bag's shadow when it is open read-only, else marked unusable. True when it is usable.
  bool Repair(size_t index, const std::string& why);
  size_t ShadowOf(size_t bag);
  // Makes every write of the index file wait for the records and the header count the table
  // holds unwritten (DbfTable::Flush), so that the file never holds a key of a record that the
  // table on disk lacks, and, open exclusively, for the mark that it may not be whole
  // (CdxIndexFile::GuardWhole).
  void WritesAfterTable(CdxIndexFile& file);
  // A new empty index file in `folder` under a unique name, listed as a temporary bag (erased
  // when the orders end); its index, kNoBag when it could not be made.
  size_t AddTemporaryBag(std::string_view folder, const TemporaryName& name);
  uint32_t Fault(Tag& tag, std::string why);
  KeyHolders* HoldersOf(Tag& tag);
  void NoteHolders(Tag& tag, bool old_in, const std::string& old_key, bool new_in,
                   const std::string& new_key, uint32_t recno);

  WorkArea& area_;
  std::vector<Bag> bags_;
  std::vector<Tag> tags_;
  int focus_ = 0;
  std::optional<std::string> top_, bottom_;  // the scopes of the current order (sought keys)
  // The positional cursor of the current order: it stays on the entry of cursor_recno_ (whose
  // stored key is cursor_key_) and steps from there; a shared bag's change counter tells whether
  // the leaf it holds is still the file's.
  std::unique_ptr<CdxTree> cursor_;
  // The key sorters' blocks, kept from one tag build to the next (tags are mostly built in a
  // row) and given back at the next move, seek or write through the orders.
  CdxSortBufferPool sort_pool_;
  // The buffer the records whose keys are worked out are copied into (RecordScope's spare).
  std::vector<uint8_t> key_record_;
  // What a record write works in (the record's bytes before and after, the keys, the tags and
  // bags it touches, the locks it holds), kept from one write to the next so that a write takes
  // no new memory once they have grown. A write made while another runs (from an error handler)
  // finds them lent and makes its own.
  struct WriteRoom {
    std::vector<uint8_t> before;
    std::vector<uint8_t> after;
    std::vector<bool> untouched;
    std::vector<bool> held;
    std::vector<bool> changed;
    std::vector<CdxIndexFile*> locked;
    std::string old_key;
    std::string new_key;
  };
  std::unique_ptr<WriteRoom> write_room_;
  uint32_t cursor_recno_ = 0;
  std::string cursor_key_;
  uint32_t cursor_counter_ = 0;
  std::string damage_;  // damage a move found in the current order, for Guarded
  std::map<std::pair<size_t, std::string>, KeyHolders> holders_;
  // The key a record had in the current order before a write took it out (its FOR no longer
  // true), so that a skip from it moves from that key position.
  uint32_t left_recno_ = 0;
  std::string left_key_;
};

}  // namespace xb
