// CdxOrders: keeping every tag current on record writes, and building, replacing, deleting and
// rebuilding tags.
#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "cdx_area_orders.h"
#include "cdx_sort.h"
#include "xbase/collation.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "tables/record_keys.h"
#include "xbase/registry.h"

namespace xb {
namespace {

bool ValidTagName(std::string_view name) {
  if (name.empty() || name.size() > kCdxTagNameLength) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
  }
  return true;
}

// The records of a table read in runs of many at a time, for a scan in record order (the keys of
// a build made straight from the bytes read). A run ends where a progress call falls, so that
// the records after the call are read after it.
class BuildRecordRuns {
 public:
  BuildRecordRuns(DbfTable& table, uint32_t count, uint32_t every)
      : table_(table),
        length_(table.RecordLength()),
        count_(count),
        every_(every),
        // No more room than the table's records need: a small table's build takes a little of
        // the heap, not a fresh quarter megabyte cleared and given back at each build.
        most_(static_cast<uint32_t>(
            std::max<size_t>(1, std::min<size_t>(kRunBytes / length_, count)))) {}

  // Record `r`'s bytes (r from 1 up, taken in order); an empty span when they could not be read.
  std::span<const uint8_t> At(uint32_t r) {
    if (r - first_ >= size_ && !Read(r)) return {};
    return {bytes_.data() + static_cast<size_t>(r - first_) * length_, length_};
  }

 private:
  static constexpr size_t kRunBytes = size_t{256} << 10;
  bool Read(uint32_t r) {
    uint32_t n = std::min(most_, count_ - r + 1);
    if (every_ > 0) n = std::min(n, every_ - (r - 1) % every_);
    bytes_.resize(static_cast<size_t>(most_) * length_);
    if (!table_.ReadRecords(r, n, bytes_)) {
      size_ = 0;
      return false;
    }
    first_ = r;
    size_ = n;
    return true;
  }

  DbfTable& table_;
  size_t length_;
  uint32_t count_;
  uint32_t every_;
  uint32_t most_;
  std::vector<uint8_t> bytes_;
  uint32_t first_ = 0;
  uint32_t size_ = 0;
};

}  // namespace

// ---- Keeping tags current ----

KeyHolders* CdxOrders::HoldersOf(Tag& tag) {
  CdxIndexFile& file = *bags_[tag.bag].file;
  const auto id = std::make_pair(tag.bag, tag.info.name);
  auto it = holders_.find(id);
  if (it != holders_.end() && (!file.shared() || it->second.counter == file.Counter())) {
    return &it->second;
  }
  // Built once from the table (as it is now: the record being written is already there).
  KeyHolders holders;
  DbfTable& table = *area_.table();
  std::vector<uint8_t> record(table.RecordLength());
  const uint32_t count = table.RecordCount();
  holders.Reserve(count);
  std::string key;
  for (uint32_t r = 1; r <= count; ++r) {
    if (!table.ReadRecord(r, record)) return nullptr;
    key.clear();
    if (KeyOf(tag, record, r, &key) == KeyResult::kIn) holders.Add(key, r);
  }
  if (file.shared()) holders.counter = file.Counter();
  return &(holders_[id] = std::move(holders));
}

void CdxOrders::NoteHolders(Tag& tag, bool old_in, const std::string& old_key, bool new_in,
                            const std::string& new_key, uint32_t recno) {
  auto it = holders_.find(std::make_pair(tag.bag, tag.info.name));
  if (it == holders_.end()) return;
  KeyHolders& holders = it->second;
  if (old_in && new_in) {
    holders.Move(old_key, new_key, recno);
  } else if (old_in) {
    holders.Remove(old_key, recno);
  } else if (new_in) {
    holders.Add(new_key, recno);
  }
}

bool CdxOrders::InsertKey(Tag& tag, const std::string& key, uint32_t recno,
                          std::span<const uint8_t>) {
  CdxTree& tree = TreeOf(tag);
  if ((tag.info.header.options & kCdxUnique) != 0) {
    if (tree.SeekFirst(key) && tree.Compare(tree.Current().key, key) == 0) {
      const uint32_t holder = tree.Current().recno;
      if (holder <= recno) return true;
      if (!tree.Erase(key, holder)) return tree.fault().empty();
    } else if (!tree.fault().empty()) {
      return false;
    }
  }
  if (!tree.Insert(key, recno)) return false;
  return true;
}

bool CdxOrders::EraseKey(Tag& tag, const std::string& key, uint32_t recno,
                         std::span<const uint8_t>) {
  CdxTree& tree = TreeOf(tag);
  const bool unique = (tag.info.header.options & kCdxUnique) != 0;
  if (!tree.Erase(key, recno)) {
    if (!tree.fault().empty()) return false;
    // A unique tag need not hold the record; any other tag must.
    if (!unique) {
      damage_ = "record " + std::to_string(recno) + " is not under the key its expression gave";
    }
    return true;
  }
  if (!unique) return true;
  // The record with the lowest number among those with this key takes its place.
  KeyHolders* holders = HoldersOf(tag);
  if (!holders) return false;
  const uint32_t other = holders->LowestOtherThan(key, recno);
  return other == 0 || tree.Insert(key, other);
}

void CdxOrders::RecordWritten(uint32_t recno, std::span<const uint8_t> before_bytes,
                              std::span<const uint8_t> after_bytes) {
  SyncShared();
  // Which tags the write leaves alone (or cannot be kept: their fault). A write that leaves
  // every tag's fields alone changes no leaf: the cursor stays on its entry (judged before any
  // room is taken, as most writes are such).
  const auto left_alone = [&](Tag& tag) {
    return !tag.fault.empty() || KeyUntouched(tag, before_bytes, after_bytes);
  };
  const auto first_touched = std::find_if_not(tags_.begin(), tags_.end(), left_alone);
  if (first_touched == tags_.end()) return;
  // The tags before the first touched one were judged by the search.
  const auto first = static_cast<size_t>(first_touched - tags_.begin());
  // The room is lent for the write, and the locks taken below released, however this ends (an
  // error handler may unwind).
  struct Lent {
    std::unique_ptr<WriteRoom>& home;
    std::unique_ptr<WriteRoom> room;
    ~Lent() {
      for (CdxIndexFile* f : room->locked) f->Unlock();
      room->locked.clear();
      if (!home) home = std::move(room);
    }
  } lent{write_room_, write_room_ ? std::move(write_room_) : std::make_unique<WriteRoom>()};
  WriteRoom& room = *lent.room;
  std::vector<bool>& untouched = room.untouched;
  untouched.assign(tags_.size(), true);
  untouched[first] = false;
  for (size_t index = first + 1; index < tags_.size(); ++index)
    untouched[index] = left_alone(tags_[index]);
  const std::vector<uint8_t>& before = room.before;
  const std::vector<uint8_t>& after = room.after;
  room.before.assign(before_bytes.begin(), before_bytes.end());
  room.after.assign(after_bytes.begin(), after_bytes.end());
  cursor_.reset();  // its leaf may change; it finds its entry again by the key it read
  std::vector<std::pair<size_t, std::string>> damaged;
  std::vector<bool>& held = room.held;
  std::vector<bool>& changed = room.changed;
  held.assign(bags_.size(), false);
  changed.assign(bags_.size(), false);
  for (size_t index = 0; index < tags_.size(); ++index) {
    Tag& tag = tags_[index];
    if (!tag.fault.empty()) continue;
    if (index < untouched.size() && untouched[index]) continue;
    CdxIndexFile& file = *bags_[tag.bag].file;
    std::string& old_key = room.old_key;
    std::string& new_key = room.new_key;
    old_key.clear();
    new_key.clear();
    const KeyResult old_in = before.empty() ? KeyResult::kOut : KeyOf(tag, before, recno, &old_key);
    const KeyResult new_in = KeyOf(tag, after, recno, &new_key);
    if (old_in == KeyResult::kBad || new_in == KeyResult::kBad) continue;
    const bool focused = &tag == Focused();
    // The current record's entry in the current order has the key the cursor read (another
    // engine's or another collation's key may differ from the one computed now).
    if (focused && old_in == KeyResult::kIn && cursor_recno_ == recno &&
        cursor_key_.size() == old_key.size()) {
      old_key = cursor_key_;
    }
    if (focused && old_in == KeyResult::kIn && new_in == KeyResult::kOut) {
      left_recno_ = recno;
      left_key_ = old_key;
    }
    if (focused && cursor_recno_ == recno) {
      if (new_in == KeyResult::kIn) {
        cursor_key_ = new_key;
      } else {
        cursor_recno_ = 0;
      }
    }
    if (old_in == new_in && old_key == new_key) continue;
    // Each bag is locked once for the whole write and its change counter bumped once at the end.
    if (!held[tag.bag]) {
      if (!file.Lock()) {
        RaiseTableError(GenCode::Lock, file.path(), "the index could not be locked", 0, "DBCOMMIT");
        continue;
      }
      held[tag.bag] = true;
      room.locked.push_back(&file);
      // Key holders another process's changes made stale are dropped (built again when needed).
      if (file.shared()) {
        const uint32_t counter = file.Counter();
        std::erase_if(holders_, [&](const auto& h) {
          return h.first.first == tag.bag && h.second.counter != counter;
        });
      }
    }
    changed[tag.bag] = true;
    const bool unique = (tag.info.header.options & kCdxUnique) != 0;
    if (unique) {
      NoteHolders(tag, old_in == KeyResult::kIn, old_key, new_in == KeyResult::kIn, new_key, recno);
    }
    damage_.clear();
    bool ok = true;
    if (old_in == KeyResult::kIn) ok = EraseKey(tag, old_key, recno, after);
    if (ok && new_in == KeyResult::kIn) ok = InsertKey(tag, new_key, recno, after);
    if (!damage_.empty()) damaged.emplace_back(index, damage_);
    damage_.clear();
    if (!ok) {
      tag.fault = "a page could not be read or written";
      RaiseTableError(GenCode::Write, bags_[tag.origin].file->path(),
                      "tag " + tag.info.name + " could not be updated; rebuild it",
                      bags_[tag.origin].file->os_code(), "DBCOMMIT");
    }
  }
  for (size_t b = 0; b < bags_.size(); ++b) {
    if (!held[b]) continue;
    CdxIndexFile& file = *bags_[b].file;
    if (changed[b] && !file.Touch()) {
      RaiseTableError(GenCode::Write, file.path(), "the index header could not be written",
                      file.os_code(), "DBCOMMIT");
    }
    if (file.shared()) {
      const uint32_t counter = file.Counter();
      for (auto& [id, holders] : holders_) {
        if (id.first == b) holders.counter = counter;
      }
    }
  }
  for (CdxIndexFile* f : room.locked) f->Unlock();
  room.locked.clear();
  // A tag whose entry for the record was not under its key is rebuilt (or marked damaged).
  for (const auto& [index, why] : damaged) {
    if (index < tags_.size() && tags_[index].fault.empty() && !Repair(index, why)) {
      RaiseTableError(GenCode::Corruption, bags_[tags_[index].origin].file->path(),
                      "tag " + tags_[index].info.name + " is damaged (" + why + "); rebuild it", 0,
                      "DBCOMMIT");
    }
  }
}

bool CdxOrders::Repair(size_t index, const std::string& why) {
  Tag& tag = tags_[index];
  const size_t origin = tag.origin;
  const std::string name = tag.info.name;
  DbfTable& table = *area_.table();
  if (!tag.key || bags_[origin].repaired.count(name) != 0) {
    tag.fault = why;
    return false;
  }
  cursor_.reset();
  cursor_recno_ = 0;
  std::string note;
  if (!table.shared() && !table.read_only() && !bags_[origin].file->read_only()) {
    Tag copy = tag;
    copy.bag = origin;
    if (!Rebuild(copy, {}, 0, true)) {
      tag.fault = why;
      return false;
    }
    note = why + "; rebuilt";
  } else if (table.read_only() || bags_[origin].file->read_only()) {
    const size_t shadow = ShadowOf(origin);
    Tag copy = tags_[index];
    copy.bag = shadow;
    if (shadow == kNoBag || !Rebuild(copy, {}, 0)) {
      tags_[index].fault = why;
      return false;
    }
    note = why + "; read from a temporary rebuild";
  } else {
    // Shared and writable: refused for the rest of the session (a refresh of the tags keeps it
    // so), unless this session rebuilds it.
    tag.fault = why;
    bags_[origin].refused[name] = why;
    return false;
  }
  bags_[origin].repaired[name] = note;
  Refresh();
  return true;
}

size_t CdxOrders::AddTemporaryBag(std::string_view folder, const TemporaryName& name) {
  std::string path;
  if (!CreateTempFile(folder, name, &path).ok()) return kNoBag;
  std::string fault;
  int os_code = 0;
  std::unique_ptr<CdxIndexFile> file = CdxIndexFile::Create(path, false, &fault, &os_code);
  if (!file) {
    (void)EraseFile(path);
    return kNoBag;
  }
  WritesAfterTable(*file);
  bags_.push_back({std::move(file), false, true});
  return bags_.size() - 1;
}

bool CdxOrders::StandIn(const std::string& model,
                        const std::function<void(uint32_t, uint32_t)>& progress) {
  if (!area_.table()->read_only() || !tags_.empty()) return false;
  // The model's tag list, read without keeping its file (nor keeping others from it).
  std::vector<OrderInfo> listed;
  {
    std::string fault;
    int os_code = 0;
    std::unique_ptr<CdxIndexFile> file = CdxIndexFile::Open(model, true, true, &fault, &os_code);
    BagLock lock(file.get());
    if (!file || lock.failed() || !file->LoadTags(&fault)) return false;
    for (const CdxTagInfo& tag : file->tags()) {
      // A tag the model cannot tell whole is not one to stand in with.
      if (!tag.fault.empty()) return false;
      listed.push_back({.name = tag.name,
                        .key = tag.header.key_text,
                        .for_text = tag.header.for_text,
                        .unique = (tag.header.options & kCdxUnique) != 0,
                        .descending = tag.header.descending});
    }
  }
  return StandIn(listed, progress);
}

bool CdxOrders::StandIn(const std::vector<OrderInfo>& listed,
                        const std::function<void(uint32_t, uint32_t)>& progress) {
  if (!area_.table()->read_only() || !tags_.empty() || listed.empty()) return false;
  // Every tag must work on this table: a tag left out would move the numbers of the orders after
  // it, and a table on which the model's keys do not work is not of the model's kind.
  std::vector<Tag> tags(listed.size());
  for (size_t i = 0; i < listed.size(); ++i) {
    const OrderCreateOptions options{.for_text = listed[i].for_text,
                                     .unique = listed[i].unique,
                                     .descending = listed[i].descending};
    GenCode code = GenCode::None;
    std::string why;
    if (!TagFromTexts(listed[i].name, listed[i].key, options, true, &tags[i], &code, &why)) {
      return false;
    }
  }
  const size_t bag = AddTemporaryBag(TempFolder(), kWorkIndexName);
  if (bag == kNoBag) return false;
  bags_[bag].structural = true;
  bags_[bag].stand_in = true;
  for (Tag& tag : tags) {
    tag.bag = bag;
    tag.origin = bag;
    if (Rebuild(tag, progress, 1000)) continue;
    const std::string path = bags_[bag].file->path();
    bags_[bag].file->Close();
    EraseBag(bag);
    (void)EraseFile(path);
    Refresh();
    return false;
  }
  Refresh();
  return true;
}

size_t CdxOrders::ShadowOf(size_t bag) {
  if (bags_[bag].shadow == kNoBag)
    bags_[bag].shadow = AddTemporaryBag(TempFolder(), kWorkIndexName);
  return bags_[bag].shadow;
}

CdxOrders::~CdxOrders() {
  for (Bag& bag : bags_) {
    if (!bag.temporary) continue;
    const std::string path = bag.file->path();
    bag.file->Close();
    (void)EraseFile(path);
  }
}

// ---- Building ----

bool CdxOrders::Rebuild(Tag& tag, const std::function<void(uint32_t, uint32_t)>& progress,
                        uint32_t every, bool damaged) {
  CdxIndexFile& file = *bags_[tag.bag].file;
  // A shared bag stays locked from the first record read to the new header, so that no write of
  // another process falls between the scan and the tree.
  BagLock lock(&file, "ORDCREATE");
  if (lock.failed()) return false;
  DbfTable& table = *area_.table();
  const uint32_t count = table.RecordCount();
  CdxKeySorter sorter(tag.order, TagSortMemory(), &sort_pool_, std::max<uint32_t>(count, 1));
  // A key (and FOR condition) of the simple forms is made from the record's bytes, straight into
  // the sorter's room; any other is evaluated, each record read straight into the buffer the key
  // expression reads (lent by the area, which gets its own back around the progress calls).
  std::optional<RecordKeyPlan> key_plan;
  std::optional<RecordConditionPlan> for_plan;
  auto plan = [&] {
    const FunctionRegistry& functions =
        DefaultBinding().functions ? *DefaultBinding().functions : Functions();
    KeyPlansOf(tag, table, functions, &key_plan, &for_plan);
    if (key_plan) key_plan->Weigh(sorter.weights());
  };
  plan();
  const size_t key_length = tag.order.shape.length;  // the sorter's room for a key
  BuildRecordRuns runs(table, count, progress ? every : 0);
  std::vector<uint8_t> blank(table.RecordLength());
  table.BlankRecord(blank);
  std::optional<RecordScope> scope;
  std::string key;
  auto sort_failed = [&] {
    RaiseTableError(GenCode::Write, file.path(), "the keys could not be sorted", 0, "ORDCREATE");
    return false;
  };
  for (uint32_t r = 1; r <= count; ++r) {
    if (key_plan) {
      const std::span<const uint8_t> record = runs.At(r);
      if (record.empty()) return false;
      if ((!for_plan || for_plan->Holds(record)) && !sorter.AddWeighed(r, [&](char* out) {
            return key_plan->MakeWeighedKeyInto(record, key_length, out);
          })) {
        return sort_failed();
      }
    } else {
      if (!scope) scope.emplace(area_, blank, 0, &key_record_);
      if (!table.ReadRecord(r, scope->bytes())) return false;
      const ScopedRecNo at(area_.number(), r);
      const KeyResult in = KeyOfCurrent(tag, &key);
      if (in == KeyResult::kBad) return false;
      if (in == KeyResult::kIn && !sorter.Add(key, r)) return sort_failed();
    }
    if (progress && every > 0 && r % every == 0) {
      scope.reset();
      progress(r, count);
      plan();  // what the progress call did may have replaced a function
    }
  }
  scope.reset();
  if (!sorter.Finish()) return sort_failed();
  const bool unique = (tag.info.header.options & kCdxUnique) != 0;
  CdxTreeBuilder builder(file, tag.order, std::max<uint32_t>(count, 1));
  std::string previous;
  bool any = false;
  std::string_view sorted;
  uint32_t recno = 0;
  while (sorter.Next(&sorted, &recno)) {
    if (unique) {
      if (any && sorted == previous) continue;
      previous.assign(sorted);
      any = true;
    }
    if (!builder.Add(sorted, recno)) break;
  }
  if (sorter.failed()) return sort_failed();  // a run read back short would lose keys
  const uint32_t root = builder.Finish();
  std::string fault = builder.fault();
  CdxTagHeader header = tag.info.header;
  header.root = root;
  const CdxTagInfo* existing = file.FindTag(tag.info.name);
  header.counter = (existing ? existing->header.counter : header.counter) + 1;
  const bool ok = root != 0 && file.PutTag(tag.info.name, header, &fault, !damaged);
  if (progress) progress(count, count);
  if (!ok) {
    RaiseTableError(GenCode::Write, file.path(), "tag " + tag.info.name + ": " + fault,
                    file.os_code(), "ORDCREATE");
    return false;
  }
  bags_[tag.bag].rebuilt.insert(tag.info.name);
  bags_[tag.bag].refused.erase(tag.info.name);
  return true;
}

bool CdxOrders::TagFromTexts(std::string_view name, std::string_view key,
                             const OrderCreateOptions& options, bool quiet, Tag* tag, GenCode* code,
                             std::string* why) {
  auto refused = [&](GenCode c, std::string text) {
    *code = c;
    *why = std::move(text);
    return false;
  };
  if (!ValidTagName(name)) return refused(GenCode::Argument, "bad tag name " + std::string(name));
  if (key.size() + options.for_text.size() + 2 > kCdxPageSize) {
    return refused(GenCode::Argument, "key and FOR texts too long");
  }
  *tag = Tag();
  tag->info.name = std::string(name);
  for (char& c : tag->info.name) c = AsciiUpper(c);
  tag->info.header.key_text = std::string(key);
  tag->info.header.for_text = options.for_text;
  tag->info.header.descending = options.descending;
  if (options.unique) tag->info.header.options |= kCdxUnique;
  if (!options.for_text.empty()) tag->info.header.options |= kCdxHasFor;
  // The key's type and length from a blank record.
  tag->info.header.key_length = 1;
  const Binding binding{.areas = &Areas()};
  std::optional<CompileError> error;
  CompiledBlockPtr block;
  Value v;
  {
    const AreaGuard in(area_.number());
    block = TryCompile(key, binding, error);
    if (block && !options.for_text.empty() && !TryCompile(options.for_text, binding, error)) {
      block.reset();
    }
    if (block) {
      std::vector<uint8_t> blank(area_.table()->RecordLength());
      area_.table()->BlankRecord(blank);
      if (quiet) {
        if (!EvaluatesOnTable(*block, blank, &v)) {
          return refused(GenCode::DataType, "its key cannot be worked out on this table");
        }
      } else {
        RecordScope scope(area_, blank, 0);
        v = block->Eval();
      }
    }
  }
  if (!block) {
    return refused(GenCode::Syntax,
                   "the key or FOR expression does not compile" +
                       (error ? ": " + std::string(error->what()) : std::string()));
  }
  if (v.IsText()) {
    if (v.AsText().empty() || v.AsText().size() > kCdxMaxKeyLength) {
      return refused(GenCode::DataWidth, "key " + std::string(key) + " is " +
                                             std::to_string(v.AsText().size()) +
                                             " bytes long (1 to 240 allowed)");
    }
    tag->info.header.key_length = static_cast<uint16_t>(v.AsText().size());
  } else if (v.IsNumber() || v.IsDate()) {
    tag->info.header.key_length = 8;
  } else if (!v.IsLogical()) {
    return refused(GenCode::DataType,
                   "key " + std::string(key) + " is not a text, number, date or logical");
  }
  if (!Compile(*tag)) return refused(GenCode::DataType, tag->fault);
  if (quiet && tag->for_block) {
    std::vector<uint8_t> blank(area_.table()->RecordLength());
    area_.table()->BlankRecord(blank);
    if (!EvaluatesOnTable(*tag->for_block, blank, &v)) {
      return refused(GenCode::DataType, "its FOR condition cannot be worked out on this table");
    }
  }
  return true;
}

bool CdxOrders::Create(std::string_view name, std::string_view key,
                       const OrderCreateOptions& options) {
  const std::string path = options.bag.empty() ? StructuralIndexPathOf(area_.table()->path())
                                               : BagPathFor(area_, options.bag);
  if (SameFileName(ExtensionOf(path), ".ntx")) {
    RaiseTableError(GenCode::Unsupported, path, "NTX index files are not provided", 0, "ORDCREATE");
    return false;
  }
  Tag tag;
  GenCode code = GenCode::None;
  std::string why;
  if (!TagFromTexts(name, key, options, false, &tag, &code, &why)) {
    RaiseTableError(code, path, why, 0, "ORDCREATE");
    return false;
  }
  const bool exists = FileExists(path);
  if (!OpenBag(path, options.bag.empty(), !exists && BagIndex(path) == bags_.size(), true)) {
    return false;
  }
  tag.bag = BagIndex(path);
  tag.origin = tag.bag;
  if (!Rebuild(tag, options.progress, options.progress_every)) {
    if (!exists && bags_[tag.bag].file->tags().empty()) {  // nothing half-created
      bags_[tag.bag].file->Close();
      EraseBag(tag.bag);
      (void)EraseFile(path);
    }
    Refresh();
    return false;
  }
  // The flag announces an index that is on disk.
  if (bags_[tag.bag].structural && FlushPages()) area_.table()->SetStructuralIndexFlag(true);
  bags_[tag.bag].repaired.erase(tag.info.name);
  Refresh();
  for (size_t i = 0; i < tags_.size(); ++i) {
    if (tags_[i].bag == tag.bag && tags_[i].info.name == tag.info.name) {
      return SetFocus(static_cast<int>(i + 1));
    }
  }
  return false;
}

bool CdxOrders::Destroy(std::string_view name) {
  const int n = Find(name);
  if (n == 0) {
    RaiseTableError(GenCode::Argument, area_.table()->path(), "no tag " + std::string(name), 0,
                    "ORDDESTROY");
    return false;
  }
  const Tag tag = tags_[static_cast<size_t>(n - 1)];
  CdxIndexFile& file = *bags_[tag.origin].file;
  bags_[tag.origin].repaired.erase(tag.info.name);
  bags_[tag.origin].rebuilt.erase(tag.info.name);
  bags_[tag.origin].refused.erase(tag.info.name);
  if (focus_ == n) SetFocus(0);
  std::string fault;
  const bool ok = file.Lock() && file.RemoveTag(tag.info.name, &fault);
  file.Unlock();
  Refresh();
  if (!ok) RaiseTableError(GenCode::Write, file.path(), fault, file.os_code(), "ORDDESTROY");
  return ok;
}

bool CdxOrders::Reindex(const std::function<void(uint32_t, uint32_t)>& progress) {
  bool ok = true;
  std::vector<bool> done(bags_.size(), false);
  const DbfTable& table = *area_.table();
  // Open exclusively, each bag is written anew (a compact file); shared, its tags are rebuilt in
  // place (other processes have the file open).
  if (!table.shared() && !table.read_only()) {
    for (size_t b = 0; b < bags_.size(); ++b) {
      if (!bags_[b].temporary && !bags_[b].file->read_only()) done[b] = Compact(b, progress);
    }
  }
  for (size_t i = 0; i < tags_.size(); ++i) {
    Tag tag = tags_[i];
    if (done[tag.origin] || !tag.key) continue;  // a tag whose texts are unknown or do not compile
    const bool damaged = !tag.fault.empty() || bags_[tag.origin].repaired.count(tag.info.name) != 0;
    tag.fault.clear();
    tag.bag = tag.origin;
    ok = Rebuild(tag, progress, 1000, damaged) && ok;
  }
  for (Bag& bag : bags_) bag.repaired.clear();
  Refresh();
  return ok;
}

bool CdxOrders::Compact(size_t b, const std::function<void(uint32_t, uint32_t)>& progress) {
  std::vector<Tag> tags;
  for (const Tag& t : tags_) {
    if (t.origin != b) continue;
    if (!t.key) return false;  // a tag that cannot be rebuilt keeps the file as it is
    tags.push_back(t);
  }
  const std::string path = bags_[b].file->path();
  // The new file is built as a bag of its own, in the tags' order of creation.
  const size_t built = AddTemporaryBag(FolderOf(path), kIndexBuildName);
  if (built == kNoBag) return false;
  const std::string fresh = bags_[built].file->path();
  std::string fault;
  int os_code = 0;
  bool ok = true;
  for (Tag& tag : tags) {
    tag.bag = built;
    tag.fault.clear();
    if (!Rebuild(tag, progress, 1000)) {
      ok = false;
      break;
    }
  }
  std::unique_ptr<CdxIndexFile> replacement = std::move(bags_[built].file);
  bags_.pop_back();
  ok = replacement->Close() && ok;
  if (!ok) {
    (void)EraseFile(fresh);
    return false;
  }
  // The complete new file takes the old one's place in one step: a crash at any moment leaves
  // either the old index or the new one under the index's name.
  bags_[b].file->Close();
  const bool placed = MoveFileOver(fresh, path).ok();
  if (!placed) (void)EraseFile(fresh);
  std::unique_ptr<CdxIndexFile> reopened = CdxIndexFile::Open(path, false, false, &fault, &os_code);
  if (!reopened || !reopened->LoadTags(&fault)) {
    RaiseTableError(GenCode::Open, path, fault, os_code, "ORDLISTREBUILD");
    return false;
  }
  WritesAfterTable(*reopened);
  bags_[b].file = std::move(reopened);
  if (placed) {
    for (const Tag& tag : tags) {
      bags_[b].rebuilt.insert(tag.info.name);
      bags_[b].refused.erase(tag.info.name);
    }
  }
  return placed;
}

void CdxOrders::EraseBag(size_t index) {
  bags_.erase(bags_.begin() + static_cast<std::ptrdiff_t>(index));
  for (Bag& bag : bags_) {
    if (bag.shadow != kNoBag && bag.shadow > index) --bag.shadow;
  }
}

bool CdxOrders::EraseStructural() {
  for (size_t i = 0; i < bags_.size(); ++i) {
    if (!bags_[i].structural) continue;
    const std::string path = bags_[i].file->path();
    SetFocus(0);
    bags_[i].file->Close();
    EraseBag(i);
    Refresh();
    const OsStatus st = EraseFile(path);
    if (!st.ok()) {
      RaiseTableError(GenCode::Write, path, "cannot be erased", st.code(), "ORDBAGCLEAR");
      return false;
    }
    break;
  }
  return area_.table()->SetStructuralIndexFlag(false);
}

}  // namespace xb
