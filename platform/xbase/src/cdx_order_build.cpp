// CdxOrders: keeping every tag current on record writes, and building, replacing, deleting and
// rebuilding tags.
#include <algorithm>

#include "cdx_area_orders.h"
#include "xbase/cdx_sort.h"
#include "xbase/collation.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"

namespace xb {
namespace {

// Tag names follow a fixed ASCII rule, so the answer does not depend on the locale: A1 and _X
// pass, while 1A, an empty name or one longer than kCdxTagNameLength is refused.
bool ValidTagName(std::string_view name) {
  if (name.empty() || name.size() > kCdxTagNameLength) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
  }
  return true;
}

// Makes `area` current and gives it `bytes` as its record while it lives, so that key and FOR

}  // namespace

// ---- Keeping tags current ----

bool CdxOrders::InsertKey(Tag& tag, const std::string& key, uint32_t recno,
                          std::span<const uint8_t>) {
  // The caller must hold the bag's lock, because TreeOf reads the root from the file for a shared
  // bag.
  CdxTree tree = TreeOf(tag);
  if ((tag.info.header.options & kCdxUnique) != 0) {
    // A unique tag keeps one entry per key, the one with the lowest record number. With record 7
    // holding the key, adding record 9 changes nothing and counts as success, while adding record
    // 3 erases 7's entry and then inserts 3's.
    if (tree.SeekFirst(key) && tree.Compare(tree.Current().key, key) == 0) {
      const uint32_t holder = tree.Current().recno;
      if (holder <= recno) return true;
      // Erase and SeekFirst also answer false when the key is simply not there; only a non-empty
      // fault() means that the tree could not be read or written.
      if (!tree.Erase(key, holder)) return tree.fault().empty();
    } else if (!tree.fault().empty()) {
      return false;
    }
  }
  if (!tree.Insert(key, recno)) return false;
  return true;
}

bool CdxOrders::EraseKey(Tag& tag, const std::string& key, uint32_t recno,
                         std::span<const uint8_t> written) {
  CdxTree tree = TreeOf(tag);
  // Not finding the entry is success. In a unique tag this is the normal case for a record whose
  // key is held by a lower-numbered one, and no successor is then needed.
  if (!tree.Erase(key, recno)) return tree.fault().empty();
  if ((tag.info.header.options & kCdxUnique) == 0) return true;
  // The record with the lowest number among those with this key takes its place.
  DbfTable& table = *area_.table();
  std::vector<uint8_t> record(table.RecordLength());
  const uint32_t count = table.RecordCount();
  // The scan goes upwards and stops at the first match, which gives the lowest record number. When
  // no other record has the key, it reads the whole table while the caller holds the index lock.
  for (uint32_t r = 1; r <= count; ++r) {
    if (r == recno) {
      // The changed record is judged by its new bytes, so the outcome does not depend on what the
      // table would return for it at this moment.
      record.assign(written.begin(), written.end());
    } else if (!table.ReadRecord(r, record)) {
      return false;
    }
    std::string other;
    if (KeyOf(tag, record, r, &other) == KeyResult::kIn && other == key) {
      return tree.Insert(key, r);
    }
  }
  return true;
}

void CdxOrders::RecordWritten(uint32_t recno, std::span<const uint8_t> before_bytes,
                              std::span<const uint8_t> after_bytes) {
  // Own copies keep both images stable while key and FOR blocks are evaluated for one tag after
  // another.
  const std::vector<uint8_t> before(before_bytes.begin(), before_bytes.end());
  const std::vector<uint8_t> after(after_bytes.begin(), after_bytes.end());
  // This runs before the loop because it may refresh the orders, which must not happen while the
  // loop holds references into tags_.
  SyncShared();
  // The cursor holds a position in a tree that the inserts and erases below may reshape, so it is
  // dropped first.
  cursor_.reset();
  for (Tag& tag : tags_) {
    if (!tag.fault.empty()) continue;
    CdxIndexFile& file = *bags_[tag.bag].file;
    std::string old_key, new_key;
    const KeyResult old_in = before.empty() ? KeyResult::kOut : KeyOf(tag, before, recno, &old_key);
    const KeyResult new_in = KeyOf(tag, after, recno, &new_key);
    if (old_in == KeyResult::kBad || new_in == KeyResult::kBad) continue;
    if (&tag == Focused() && old_in == KeyResult::kIn && new_in == KeyResult::kOut) {
      left_recno_ = recno;
      left_key_ = old_key;
    }
    // A write that leaves this tag's key and membership alone ends here, without taking the lock
    // or touching a page.
    if (old_in == new_in && old_key == new_key) continue;
    if (!file.Lock()) {
      RaiseTableError(GenCode::Lock, file.path(), "the index could not be locked", 0, "DBCOMMIT");
      continue;
    }
    bool ok = true;
    // An appended record has no old key and is only inserted; a changed key is erased and then
    // inserted; a record whose FOR turned false is only erased.
    if (old_in == KeyResult::kIn) ok = EraseKey(tag, old_key, recno, after);
    if (ok && new_in == KeyResult::kIn) ok = InsertKey(tag, new_key, recno, after);
    // Touch stands on the left of && so that it runs even after a failed update, when pages may
    // already have changed.
    ok = file.Touch() && ok;
    file.Unlock();
    if (!ok) {
      // A tag with a fault is skipped by later writes at the top of this loop, since adding to a
      // half-updated tree would not mend it. Reindex clears the fault on its copy and builds anew.
      tag.fault = "a page could not be read or written";
      RaiseTableError(GenCode::Write, file.path(),
                      "tag " + tag.info.name + " could not be updated; rebuild it", 0, "DBCOMMIT");
    }
  }
}

// ---- Building ----

bool CdxOrders::Rebuild(Tag& tag, const std::function<void(uint32_t, uint32_t)>& progress,
                        uint32_t every) {
  CdxIndexFile& file = *bags_[tag.bag].file;
  // A shared bag stays locked from the first record read to the new header, so that no write of
  // another process falls between the scan and the tree.
  BagLock lock(&file, "ORDCREATE");
  if (lock.failed()) return false;
  DbfTable& table = *area_.table();
  const uint32_t count = table.RecordCount();
  // Keys are collected from every record, sorted, and built into a new tree in one pass. The tag's
  // header is put last, so a return during the scan or the sort leaves the bag's entry for the tag
  // as it was.
  CdxKeySorter sorter(tag.order);
  std::vector<uint8_t> record(table.RecordLength());
  for (uint32_t r = 1; r <= count; ++r) {
    if (!table.ReadRecord(r, record)) return false;
    std::string key;
    const KeyResult in = KeyOf(tag, record, r, &key);
    if (in == KeyResult::kBad) return false;
    if (in == KeyResult::kIn && !sorter.Add(key, r)) {
      RaiseTableError(GenCode::Write, file.path(), "the keys could not be sorted", 0, "ORDCREATE");
      return false;
    }
    // Testing every first avoids a division by zero. With 2500 records and every at 1000, progress
    // hears 1000 and 2000 here and 2500 from the closing call below.
    if (progress && every > 0 && r % every == 0) progress(r, count);
  }
  if (!sorter.Finish()) {
    RaiseTableError(GenCode::Write, file.path(), "the keys could not be sorted", 0, "ORDCREATE");
    return false;
  }
  const bool unique = (tag.info.header.options & kCdxUnique) != 0;
  std::string previous;
  bool any = false;
  auto next = [&](CdxEntry& e) {
    while (sorter.Next(&e.key, &e.recno)) {
      // Dropping repeats needs equal keys to arrive together, and the lowest record first to agree
      // with InsertKey. The flag any is needed because previous starts empty and would otherwise
      // swallow a first key that is empty.
      if (unique && any && e.key == previous) continue;
      previous = e.key;
      any = true;
      return true;
    }
    return false;
  };
  std::string fault;
  // An empty table still passes a count of 1; a root of 0 means that the build failed.
  const uint32_t root = CdxTree::Build(file, tag.order, std::max<uint32_t>(count, 1), next, &fault);
  CdxTagHeader header = tag.info.header;
  header.root = root;
  const CdxTagInfo* existing = file.FindTag(tag.info.name);
  // The counter goes on from the tag now in the file, even when Create replaces it with a fresh
  // header: 5 in the file becomes 6, so a replacement never repeats the value it replaces.
  header.counter = (existing ? existing->header.counter : header.counter) + 1;
  const bool ok = root != 0 && file.PutTag(tag.info.name, header, &fault);
  if (progress) progress(count, count);
  if (!ok) {
    RaiseTableError(GenCode::Write, file.path(), "tag " + tag.info.name + ": " + fault, 0,
                    "ORDCREATE");
    return false;
  }
  return true;
}

bool CdxOrders::Create(std::string_view name, std::string_view key,
                       const OrderCreateOptions& options) {
  const std::string path = options.bag.empty() ? StructuralPathOf(area_.table()->path())
                                               : BagPathFor(area_, options.bag);
  // The checks from here to Compile come before OpenBag, so a refused definition creates no file.
  if (SameFileName(ExtensionOf(path), ".ntx")) {
    RaiseTableError(GenCode::Unsupported, path, "NTX index files are not provided", 0,
                    "ORDCREATE");
    return false;
  }
  if (!ValidTagName(name)) {
    RaiseTableError(GenCode::Argument, path, "bad tag name " + std::string(name), 0, "ORDCREATE");
    return false;
  }
  if (key.size() + options.for_text.size() + 2 > kCdxPageSize) {
    RaiseTableError(GenCode::Argument, path, "key and FOR texts too long", 0, "ORDCREATE");
    return false;
  }
  Tag tag;
  tag.info.name = std::string(name);
  for (char& c : tag.info.name) c = AsciiUpper(c);
  tag.info.header.key_text = std::string(key);
  tag.info.header.for_text = options.for_text;
  tag.info.header.descending = options.descending;
  if (options.unique) tag.info.header.options |= kCdxUnique;
  if (!options.for_text.empty()) tag.info.header.options |= kCdxHasFor;
  // The key's type and length from a blank record.
  tag.info.header.key_length = 1;
  {
    const Binding binding{.areas = &Areas()};
    std::optional<CompileError> error;
    CompiledBlockPtr block;
    Value v;
    {
      // The area is made current so that field names in both texts bind to its fields, whichever
      // area the caller had selected.
      const AreaGuard in(area_.number());
      block = TryCompile(key, binding, error);
      // The FOR text is compiled here only as a check; dropping the key block sends its failure
      // down the same error path.
      if (block && !options.for_text.empty() && !TryCompile(options.for_text, binding, error)) {
        block.reset();
      }
      if (block) {
        std::vector<uint8_t> blank(area_.table()->RecordLength());
        area_.table()->BlankRecord(blank);
        RecordScope scope(area_, blank, 0);
        v = block->Eval();
      }
    }
    if (!block) {
      RaiseTableError(GenCode::Syntax, path,
                      "the key or FOR expression does not compile" +
                          (error ? ": " + std::string(error->what()) : std::string()),
                      0, "ORDCREATE");
      return false;
    }
    if (v.IsText()) {
      // The length measured on a blank record becomes the tag's key length. A ten-character field
      // gives 10, while an expression that trims it gives 0 and is refused.
      if (v.AsText().empty() || v.AsText().size() > kCdxMaxKeyLength) {
        RaiseTableError(GenCode::DataWidth, path,
                        "key " + std::string(key) + " is " + std::to_string(v.AsText().size()) +
                            " bytes long (1 to 240 allowed)",
                        0, "ORDCREATE");
        return false;
      }
      tag.info.header.key_length = static_cast<uint16_t>(v.AsText().size());
    } else if (v.IsNumber() || v.IsDate()) {
      // A logical key passes every branch without an error and keeps the length of 1 set above.
      tag.info.header.key_length = 8;
    } else if (!v.IsLogical()) {
      RaiseTableError(GenCode::DataType, path,
                      "key " + std::string(key) + " is not a text, number, date or logical", 0,
                      "ORDCREATE");
      return false;
    }
  }
  if (!Compile(tag)) {
    RaiseTableError(GenCode::DataType, path, tag.fault, 0, "ORDCREATE");
    return false;
  }
  // This is noted before OpenBag, which may create the file; the cleanup below needs to know
  // whether it was there.
  const bool exists = FileExists(path);
  // BagIndex answers bags_.size() for a bag that is not open, so creation is asked for only when
  // the file is neither on disk nor open.
  if (!OpenBag(path, options.bag.empty(), !exists && BagIndex(path) == bags_.size(), true)) {
    return false;
  }
  tag.bag = BagIndex(path);
  if (!Rebuild(tag, options.progress, options.progress_every)) {
    if (!exists && bags_[tag.bag].file->tags().empty()) {  // nothing half-created
      bags_[tag.bag].file->Close();
      // Removing an entry moves later bags down by one while tags hold bag indexes, so Refresh has
      // to follow before tags_ is used again.
      bags_.erase(bags_.begin() + static_cast<std::ptrdiff_t>(tag.bag));
      (void)EraseFile(path);
    }
    Refresh();
    return false;
  }
  if (bags_[tag.bag].structural) area_.table()->SetStructuralIndexFlag(true);
  Refresh();
  // The tag built here is a local, so its place is looked up in the refreshed list. Order numbers
  // start at 1: index 2 is selected as order 3.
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
  // A copy, so that the name and bag index survive changes to tags_ made by the calls below.
  const Tag tag = tags_[static_cast<size_t>(n - 1)];
  CdxIndexFile& file = *bags_[tag.bag].file;
  if (focus_ == n) SetFocus(0);
  std::string fault;
  const bool ok = file.Lock() && file.RemoveTag(tag.info.name, &fault);
  file.Unlock();
  Refresh();
  if (!ok) RaiseTableError(GenCode::Write, file.path(), fault, 0, "ORDDESTROY");
  return ok;
}

bool CdxOrders::Reindex(const std::function<void(uint32_t, uint32_t)>& progress) {
  bool ok = true;
  for (size_t i = 0; i < tags_.size(); ++i) {
    // Working on a copy lets the fault be cleared for the attempt while the listed tag keeps it
    // until Refresh.
    Tag tag = tags_[i];
    if (!tag.key) continue;  // a tag whose texts are unknown or do not compile cannot be rebuilt
    tag.fault.clear();
    // Rebuild is called before ok is tested, so one failed tag does not keep the rest from being
    // rebuilt.
    ok = Rebuild(tag, progress, 1000) && ok;
  }
  Refresh();
  return ok;
}

bool CdxOrders::EraseStructural() {
  for (size_t i = 0; i < bags_.size(); ++i) {
    if (!bags_[i].structural) continue;
    const std::string path = bags_[i].file->path();
    // The order is deselected before its file closes, so that navigation no longer relies on a tag
    // of this bag.
    SetFocus(0);
    bags_[i].file->Close();
    bags_.erase(bags_.begin() + static_cast<std::ptrdiff_t>(i));
    Refresh();
    const OsStatus st = EraseFile(path);
    if (!st.ok()) {
      RaiseTableError(GenCode::Write, path, "cannot be erased", st.code(), "ORDBAGCLEAR");
      return false;
    }
    break;
  }
  // Reached also when no structural bag was open, so the table's flag is cleared either way; after
  // a failed erase it stays set, as the file is still there.
  return area_.table()->SetStructuralIndexFlag(false);
}


}  // namespace xb
