// CdxOrders: bags and tags, keys, navigation, seeks and scopes of a work area's orders.
#include "cdx_area_orders.h"

#include <algorithm>

#include "xbase/collation.h"
#include "xbase/error_layer.h"
#include "xbase/expression_syntax.h"
#include "xbase/file_path.h"
#include "xbase/registry.h"
#include "xbase/settings.h"

namespace xb {
namespace {

// The bytes of the key sorter's blocks kept from one build to the next between builds.
constexpr size_t kSortPoolKept = size_t{1} << 20;

}  // namespace

std::string BagPathFor(WorkArea& area, std::string_view bag) {
  std::string path(bag);
  if (ExtensionOf(path).empty()) path += ".cdx";
  if (FolderOf(path).empty()) path = PathJoin(FolderOf(area.table()->path()), path);
  return path;
}

// ---- Bags ----

bool CdxOrders::OpenBag(const std::string& path, bool structural, bool create, bool raise) {
  if (BagIndex(path) < bags_.size()) return true;
  DbfTable& table = *area_.table();
  std::string fault;
  int os_code = 0;
  std::unique_ptr<CdxIndexFile> file =
      create ? CdxIndexFile::Create(path, table.shared(), &fault, &os_code)
             : CdxIndexFile::Open(path, table.shared(), table.read_only(), &fault, &os_code);
  bool loaded = false;
  if (file) {
    BagLock lock(file.get());
    loaded = !lock.failed() && file->LoadTags(&fault);
  }
  if (!loaded) file.reset();
  if (!file) {
    if (raise) {
      RaiseTableError(os_code ? (create ? GenCode::Create : GenCode::Open) : GenCode::Corruption,
                      path, fault, os_code, "ORDLISTADD");
    } else {
      bag_fault_ = path + ": " + fault;
    }
    return false;
  }
  WritesAfterTable(*file);
  // Nothing is written at the open: the mark that the file may not be whole goes before the first
  // write of the table or of the index (WritesAfterTable, TableWriting).
  const CdxTableEvidence evidence = TableEvidence();
  const CdxIndexFile::Standing found = file->StandingFor(evidence);
  bags_.push_back({std::move(file), structural});
  const size_t b = bags_.size() - 1;
  bags_[b].found = found;
  if (found == CdxIndexFile::Standing::kWhole) bags_[b].table_when_whole = evidence;
  const uint32_t count = table.RecordCount();
  const uint32_t whole = bags_[b].file->whole_records();
  switch (found) {
    case CdxIndexFile::Standing::kChanging:
      bags_[b].behind =
          "the index may lack the keys of records on disk: its last writer stopped or failed "
          "before it was whole";
      break;
    case CdxIndexFile::Standing::kWhole:
    case CdxIndexFile::Standing::kFewer:
      bags_[b].found_whole = true;  // kFewer: until the records appended are checked below
      break;
    default:
      break;
  }
  Refresh(b);
  if (found == CdxIndexFile::Standing::kWhole && UnusableOf(b) != bags_[b].file->whole_unusable()) {
    // A tag that was not kept up then can be used now (or the other way round): checked.
    bags_[b].found_whole = false;
    Refresh(b);
  } else if (found == CdxIndexFile::Standing::kFewer) {
    // Another engine appended (or a table was put in place without its index): the index is
    // used when the records past those it was whole with are each under its keys. Shared, a
    // record not yet under its keys may be another program's append in progress: the index is
    // then checked as any other engine's is.
    std::string why;
    if (!AppendedUnderTheirKeys(b, whole, &why)) {
      bags_[b].found_whole = false;
      if (!table.shared()) {
        bags_[b].behind = "the index was whole with " + std::to_string(whole) +
                          " records; the table holds " + std::to_string(count) + " and " + why;
      }
      Refresh(b);
    }
  }
  return true;
}

CdxTableEvidence CdxOrders::TableEvidence() {
  DbfTable& table = *area_.table();
  CdxTableEvidence evidence;
  evidence.records = table.RecordCount();
  if (!table.SizeAndWriteTicks(&evidence.table_size, &evidence.table_ticks)) {
    evidence.table_ticks = -1;  // never a stamp's
  }
  return evidence;
}

uint32_t CdxOrders::UnusableOf(size_t b) const {
  std::vector<std::string> names;
  for (const Tag& t : tags_) {
    if (t.origin == b && t.unusable) names.push_back(t.info.name);
  }
  return CdxTagsHash(names);
}

bool CdxOrders::Trusted(size_t b) const {
  const Bag& bag = bags_[b];
  return std::ranges::all_of(tags_, [&](const Tag& t) {
    return t.origin != b || t.unusable ||
           (t.fault.empty() && (bag.found_whole || bag.rebuilt.count(t.info.name) != 0));
  });
}

bool CdxOrders::AppendedUnderTheirKeys(size_t b, uint32_t whole, std::string* why) {
  DbfTable& table = *area_.table();
  const uint32_t count = table.RecordCount();
  // Many records appended: the rebuild costs less than the look-ups.
  if (count - whole > std::max<uint32_t>(1000, count / 16)) {
    *why = std::to_string(count - whole) + " records were appended since";
    return false;
  }
  std::vector<uint8_t> record(table.RecordLength());
  std::string key;
  for (Tag& tag : tags_) {
    if (tag.origin != b || !tag.fault.empty() || !tag.key) continue;
    BagLock lock(bags_[tag.bag].file.get());
    if (lock.failed()) return false;
    CdxTree& tree = TreeOf(tag);
    const bool unique = (tag.info.header.options & kCdxUnique) != 0;
    for (uint32_t r = whole + 1; r <= count; ++r) {
      if (!table.ReadRecord(r, record)) return false;
      const KeyResult in = KeyOf(tag, record, r, &key);
      if (in == KeyResult::kBad) return false;
      if (in == KeyResult::kOut || tree.Locate(key, r)) continue;
      // A unique tag holds the key once, under whichever record had it first.
      if (unique && tree.fault().empty() && tree.SeekFirst(key) &&
          tree.ComparePrefix(tree.CurrentKey(), key) == 0) {
        continue;
      }
      *why = "record " + std::to_string(r) + " is not under its key in tag " + tag.info.name;
      return false;
    }
  }
  return true;
}

void CdxOrders::WritesAfterTable(CdxIndexFile& file) {
  file.GuardWhole();
  file.SetBeforeWrite([this] {
    DbfTable* table = area_.table();
    return table == nullptr || table->Flush();
  });
}

bool CdxOrders::WritePages() {
  bool ok = true;
  for (Bag& bag : bags_) {
    if (bag.file->FlushPages()) continue;
    ok = false;
    // Held back by the table's own write, whose failure was raised.
    if (bag.file->HeldBack()) continue;
    RaiseTableError(GenCode::Write, bag.file->path(), "index pages", bag.file->os_code(),
                    "DBCOMMIT");
  }
  return ok;
}

bool CdxOrders::MarkWhole(bool closing) {
  DbfTable* table = area_.table();
  if (table == nullptr || table->read_only() || table->shared()) return true;
  // Closing, what the table still holds goes first (marking the bags it changes), so that the
  // table writes nothing after the marks below.
  if (closing && !table->FlushForClose()) return false;
  bool flushed = false;
  CdxTableEvidence evidence = TableEvidence();
  for (size_t b = 0; b < bags_.size(); ++b) {
    CdxIndexFile& file = *bags_[b].file;
    if (bags_[b].temporary || !file.WritesBehind()) continue;
    const std::optional<CdxTableEvidence>& then = bags_[b].table_when_whole;
    if (file.KnownWhole() && then && then->records == evidence.records &&
        then->table_size == evidence.table_size && then->table_ticks == evidence.table_ticks) {
      continue;
    }
    const bool trusted = Trusted(b);
    // Not known whole: the mark stays while the session lasts, and gives way at its close to a
    // counter that sends the next opener to check the index.
    if (!trusted && (!closing || !file.Marked())) continue;
    // The records, the table's count and header on disk first (once); then the table's
    // last-write time is set a tick before the one its last write gave it, as the index's is.
    if (!flushed) {
      if (!table->FlushForClose()) return false;
      evidence = TableEvidence();
      if (evidence.table_ticks > 0 && table->SetWriteTicks(evidence.table_ticks - 1)) {
        --evidence.table_ticks;
      }
      flushed = true;
    }
    evidence.unusable = UnusableOf(b);
    if (trusted ? file.MarkWhole(evidence) : file.MarkFinished()) {
      bags_[b].table_when_whole.reset();
      if (trusted) bags_[b].table_when_whole = evidence;
      continue;
    }
    RaiseTableError(GenCode::Write, file.path(), "the index could not be marked whole",
                    file.os_code(), "DBCOMMIT");
    return false;
  }
  return true;
}

bool CdxOrders::TableMayWrite() const {
  return std::ranges::all_of(bags_, [](const Bag& bag) {
    return bag.temporary || !bag.file->WritesBehind() || bag.file->Marked();
  });
}

bool CdxOrders::TableWriting() {
  for (Bag& bag : bags_) {
    if (bag.temporary || bag.file->MarkChanging()) continue;
    RaiseTableError(GenCode::Write, bag.file->path(), "the index could not be marked as changing",
                    bag.file->os_code(), "DBCOMMIT");
    return false;
  }
  return true;
}

bool CdxOrders::Close() {
  bool ok = WritePages() && MarkWhole(true);
  for (Bag& bag : bags_) {
    if (bag.temporary) continue;  // erased when the orders end
    // Pages that could not be written are dropped: written later, they might go before records
    // that never reach the table.
    if (!ok) bag.file->SetBeforeWrite([] { return false; });
    if (bag.file->Close()) continue;
    if (ok) {
      RaiseTableError(GenCode::Write, bag.file->path(), "index pages", bag.file->os_code(),
                      "DBCLOSEAREA");
    }
    ok = false;
  }
  return ok;
}

size_t CdxOrders::BagIndex(const std::string& path) const {
  for (size_t i = 0; i < bags_.size(); ++i) {
    if (!bags_[i].temporary && SameFileName(bags_[i].file->path(), path)) return i;
  }
  return bags_.size();
}

bool CdxOrders::EvaluatesOnTable(CompiledBlock& key, std::span<const uint8_t> record,
                                 Value* value) {
  // Evaluated with no handler installed, so that an error leaves as an exception caught here
  // instead of reaching the program's handler; the handler is back however the key ends.
  const ErrorLayer aside{ErrorHandler()};
  try {
    RecordScope scope(area_, record, 0, &key_record_);
    *value = key.Eval();
  } catch (const ErrorException&) {
    return false;
  }
  return true;
}

// The registry the tags' blocks call through (they are compiled with the default binding's).
static const FunctionRegistry& KeyFunctions() {
  const FunctionRegistry* functions = DefaultBinding().functions;
  return functions != nullptr ? *functions : Functions();
}

bool CdxOrders::Compile(Tag& tag) {
  const CdxTagHeader& header = tag.info.header;
  const bool has_for = !header.for_text.empty();
  tag.key_tree = ParseOnce(header.key_text);
  tag.for_tree = has_for ? ParseOnce(header.for_text) : nullptr;
  const Binding binding{.areas = &Areas()};
  std::optional<CompileError> error;
  // A text with a macro is compiled from the text (its expansion needs the variables); any other
  // that did not parse does not compile.
  auto compile = [&](const std::string& text, const std::shared_ptr<const ParsedExpression>& tree) {
    if (tree) return TryCompileParsed(*tree, binding, error);
    return text.find('&') != std::string::npos ? TryCompile(text, binding, error) : nullptr;
  };
  {
    const AreaGuard in(area_.number());
    tag.key = compile(header.key_text, tag.key_tree);
    if (tag.key && has_for) tag.for_block = compile(header.for_text, tag.for_tree);
  }
  if (!tag.key || (has_for && !tag.for_block)) {
    tag.fault = "its key or FOR expression does not compile";
    return false;
  }
  // The key's type: a key of the simple forms has its plan's (the evaluator gives the plan's key
  // for every record); any other is worked out on a blank record.
  const DbfTable& table = *area_.table();
  std::optional<RecordKeyPlan> plan =
      tag.key_tree ? RecordKeyPlan::Of(*tag.key_tree->root, table, KeyFunctions()) : std::nullopt;
  Value v;
  if (plan) {
    tag.type = plan->type();
  } else {
    std::vector<uint8_t> blank(table.RecordLength());
    table.BlankRecord(blank);
    // A key that cannot be worked out on this table (a tag of another table's index, naming
    // fields this one has not) makes the tag unusable, as a damaged one is, rather than an error.
    if (!EvaluatesOnTable(*tag.key, blank, &v)) {
      tag.fault = "its key cannot be worked out on this table";
      return false;
    }
    if (v.IsText()) {
      tag.type = 'C';
    } else if (v.IsNumber()) {
      tag.type = 'N';
    } else if (v.IsDate()) {
      tag.type = 'D';
    } else if (v.IsLogical()) {
      tag.type = 'L';
    } else {
      tag.fault = "its key is not a text, number, date or logical";
      return false;
    }
  }
  const size_t kl = header.key_length;
  // A character key of any length is padded or cut to the key length (a key such as
  // TRIM(a)+b varies from record to record).
  if ((tag.type == 'C' && (kl == 0 || kl > kCdxMaxKeyLength)) ||
      ((tag.type == 'N' || tag.type == 'D') && kl != 8) || (tag.type == 'L' && kl != 1)) {
    tag.fault = "its key length does not match its expression";
    return false;
  }
  tag.order = {{kl, tag.type == 'C' || tag.type == 'L' ? ' ' : '\0'}, tag.type == 'C'};
  NoteReads(tag, std::move(plan));
  return true;
}

const Tag* CdxOrders::CompiledAlike(const std::vector<Tag>& tags, const Tag& tag) {
  const uint64_t generation = KeyFunctions().Generation();
  for (const Tag& other : tags) {
    if (other.key && other.fault.empty() && other.reads_known &&
        other.reads_generation == generation &&
        other.info.header.key_length == tag.info.header.key_length &&
        other.info.header.key_text == tag.info.header.key_text &&
        other.info.header.for_text == tag.info.header.for_text) {
      return &other;
    }
  }
  return nullptr;
}

void KeyPlansOf(const Tag& tag, const DbfTable& table, const FunctionRegistry& functions,
                std::optional<RecordKeyPlan>* key_plan,
                std::optional<RecordConditionPlan>* for_plan) {
  const std::string& key_text = tag.info.header.key_text;
  *key_plan = tag.key_tree ? RecordKeyPlan::Of(*tag.key_tree->root, table, functions)
                           : RecordKeyPlan::Of(key_text, table, functions);
  ForPlanOf(tag, table, functions, key_plan, for_plan);
}

void ForPlanOf(const Tag& tag, const DbfTable& table, const FunctionRegistry& functions,
               std::optional<RecordKeyPlan>* key_plan,
               std::optional<RecordConditionPlan>* for_plan) {
  for_plan->reset();
  const std::string& for_text = tag.info.header.for_text;
  if (*key_plan && (*key_plan)->type() != tag.type) key_plan->reset();
  if (*key_plan && !for_text.empty()) {
    *for_plan = tag.for_tree ? RecordConditionPlan::Of(*tag.for_tree->root, table, functions)
                             : RecordConditionPlan::Of(for_text, table, functions);
    if (!*for_plan) key_plan->reset();
  }
}

void CdxOrders::NoteReads(Tag& tag, std::optional<RecordKeyPlan> key_plan) {
  const FunctionRegistry& functions = KeyFunctions();
  tag.reads.clear();
  tag.reads_known = false;
  tag.reads_generation = functions.Generation();
  if (key_plan) {
    tag.key_plan = std::move(key_plan);
    ForPlanOf(tag, *area_.table(), functions, &tag.key_plan, &tag.for_plan);
  } else {
    KeyPlansOf(tag, *area_.table(), functions, &tag.key_plan, &tag.for_plan);
  }
  std::vector<std::string> names;
  const std::pair<const std::string*, const ParsedExpression*> texts[] = {
      {&tag.info.header.key_text, tag.key_tree.get()},
      {&tag.info.header.for_text, tag.for_tree.get()}};
  for (const auto& [text, tree] : texts) {
    if (text->empty()) continue;
    // A text without a tree holds a macro or does not parse: what it reads is not known.
    if (!tree) return;
    std::optional<std::vector<std::string>> read = NamesReadAlone(*tree->root, functions);
    if (!read) return;
    names.insert(names.end(), read->begin(), read->end());
  }
  const DbfTable& table = *area_.table();
  for (const std::string& name : names) {
    // A name that is not a field reads a memory variable; a memo's text may change under the
    // same block number.
    const int pos = area_.FieldPos(name);
    if (pos < 1) return;
    const DbfField& field = table.Field(static_cast<size_t>(pos - 1));
    if (IsMemoFieldType(field.type, field.length)) return;
    tag.reads.emplace_back(field.offset, field.length);
  }
  tag.reads_known = true;
}

void CdxOrders::RenoteReads(Tag& tag) {
  if (tag.reads_generation != KeyFunctions().Generation()) NoteReads(tag);
}

bool CdxOrders::KeyUntouched(Tag& tag, std::span<const uint8_t> before,
                             std::span<const uint8_t> after) {
  if (before.empty() || before.size() != after.size()) return false;
  RenoteReads(tag);
  if (!tag.reads_known) return false;
  return std::ranges::all_of(tag.reads, [&](const std::pair<uint32_t, uint32_t>& field) {
    const auto [offset, length] = field;
    return offset + length <= before.size() &&
           std::equal(before.begin() + offset, before.begin() + offset + length,
                      after.begin() + offset);
  });
}

std::string PastTheEnd(uint32_t recno, uint32_t count) {
  return "record " + std::to_string(recno) + " is past the end of the table (" +
         std::to_string(count) + " records)";
}

void CdxOrders::Refresh(size_t opened) {
  uint32_t count = area_.table()->RecordCount();
  const bool read_only = area_.table()->read_only();
  const bool shared = area_.table()->shared();
  const std::string focused = focus_ > 0 ? tags_[static_cast<size_t>(focus_ - 1)].info.name : "";
  const size_t focused_bag = focus_ > 0 ? tags_[static_cast<size_t>(focus_ - 1)].origin : 0;
  // Tags whose texts were compiled before (or by a tag listed earlier) take that compile.
  const std::vector<Tag> before = std::exchange(tags_, {});
  holders_.clear();
  std::vector<std::pair<size_t, std::string>> damaged;
  for (size_t b = 0; b < bags_.size(); ++b) {
    if (bags_[b].temporary && !bags_[b].stand_in) continue;
    const std::vector<CdxTagInfo> infos = bags_[b].file->tags();
    // The bag just opened: behind the table (every tag rebuilt), known whole with it (no walk),
    // or neither (its tags walked as below).
    const std::string behind = b == opened ? bags_[b].behind : std::string();
    const bool known_whole = bags_[b].found_whole;
    const size_t first_of_bag = tags_.size();
    std::string short_tag;  // a tag found holding fewer or more keys than the table has records
    for (const CdxTagInfo& info : infos) {
      Tag tag;
      tag.bag = b;
      tag.origin = b;
      tag.info = info;
      tag.fault = info.fault;
      const auto repaired = bags_[b].repaired.find(info.name);
      if (repaired != bags_[b].repaired.end()) {
        tag.damage = repaired->second;
        const size_t shadow = bags_[b].shadow;
        const CdxTagInfo* copy =
            shadow == kNoBag ? nullptr : bags_[shadow].file->FindTag(info.name);
        if (copy) {
          tag.bag = shadow;
          tag.info = *copy;
          tag.fault = copy->fault;
        }
      }
      bool compiled = false;
      if (tag.fault.empty()) {
        const Tag* alike = CompiledAlike(tags_, tag);
        if (!alike) alike = CompiledAlike(before, tag);
        if (alike) static_cast<TagCompile&>(tag) = *alike;
        compiled = alike != nullptr || Compile(tag);
      }
      tag.unusable = !tag.fault.empty();
      // Refused earlier in this session as behind the table, and not rebuilt since.
      const auto refused = bags_[b].refused.find(info.name);
      if (compiled && refused != bags_[b].refused.end()) {
        tag.fault = refused->second;
        compiled = false;
      }
      if (compiled && !behind.empty()) {
        if (repaired == bags_[b].repaired.end()) damaged.emplace_back(tags_.size(), behind);
      } else if (compiled) {
        // A first descent finds a root that cannot be read now rather than at the first move.
        // A read-only table (an origin being read, whose tags may come from another engine) has
        // each tag walked whole, so that one out of our order is rebuilt before any seek in it.
        // So has a bag just opened by a table open exclusively: a tag that holds a record past
        // the table's end (its keys written ahead of the records by a process killed between
        // them) is damaged, and is rebuilt before a new record takes that number. A bag found
        // whole with the table (written whole by this engine, see CdxIndexFile) is not walked.
        // Where no other process can change the table, a tag that must hold a key of every
        // record (no FOR, not unique) and holds more or fewer says its bag is not whole.
        BagLock lock(bags_[tag.bag].file.get());
        CdxTree& tree = TreeOf(tag);
        bool read = tree.First();
        std::string why = read ? std::string() : tree.fault();
        if (why.empty() && !known_whole && (read_only || (b == opened && !shared))) {
          const bool counted = b == opened && !shared && tag.info.header.for_text.empty() &&
                               (tag.info.header.options & kCdxUnique) == 0;
          uint32_t keys = 0;
          for (; read && why.empty(); read = tree.Next(), ++keys) {
            const uint32_t recno = tree.CurrentRecno();
            // Shared, another program's append may have come after the count was read (its
            // count reaches the file before its keys): the count is read again.
            if (recno > count && shared) count = std::max(count, area_.table()->RecordCount());
            if (recno > count) why = PastTheEnd(recno, count);
          }
          if (why.empty() && read_only) why = tree.fault();
          if (why.empty() && counted && tree.fault().empty() && keys != count &&
              short_tag.empty()) {
            short_tag = "tag " + info.name + " holds " + std::to_string(keys) + " keys for " +
                        std::to_string(count) + " records: the index is not whole with the table";
          }
        }
        if (!why.empty()) {
          if (repaired == bags_[b].repaired.end()) {
            damaged.emplace_back(tags_.size(), why);
          } else {
            tag.fault = why;
          }
        }
      }
      tags_.push_back(std::move(tag));
    }
    // One tag short (or long) and the whole bag was written apart from the table: every tag of
    // it is rebuilt.
    for (size_t i = first_of_bag; !short_tag.empty() && i < tags_.size(); ++i) {
      const bool listed = std::ranges::any_of(damaged, [&](const auto& d) { return d.first == i; });
      if (!listed && tags_[i].fault.empty() && tags_[i].damage.empty() && tags_[i].key) {
        damaged.emplace_back(i, short_tag);
      }
    }
  }
  focus_ = 0;
  for (size_t i = 0; i < tags_.size(); ++i) {
    if (!focused.empty() && tags_[i].info.name == focused && tags_[i].origin == focused_bag) {
      focus_ = static_cast<int>(i + 1);
    }
  }
  cursor_.reset();
  cursor_recno_ = 0;
  left_recno_ = 0;
  // Tags found damaged are repaired (each once; Repair refreshes again) or marked unusable.
  for (const auto& [index, why] : damaged) {
    if (index < tags_.size() && tags_[index].fault.empty() && tags_[index].damage.empty() &&
        !Repair(index, why)) {
      tags_[index].fault = why;
    }
  }
}

void CdxOrders::SyncShared() {
  // No build is under way: the blocks the last builds left are given back, unless they are few
  // (a small table's), which the next build takes without asking the OS.
  sort_pool_.Trim(kSortPoolKept);
  bool changed = false;
  for (Bag& bag : bags_) {
    if (!bag.file->shared()) continue;
    const std::vector<CdxTagInfo> before = bag.file->tags();
    std::string fault;
    BagLock lock(bag.file.get());
    if (lock.failed() || !bag.file->LoadTags(&fault)) continue;
    const std::vector<CdxTagInfo>& now = bag.file->tags();
    changed = changed || now.size() != before.size();
    for (size_t i = 0; !changed && i < now.size(); ++i) {
      changed = now[i].name != before[i].name || now[i].header_offset != before[i].header_offset ||
                now[i].header.counter != before[i].header.counter ||
                now[i].header.key_text != before[i].header.key_text ||
                now[i].header.for_text != before[i].header.for_text;
    }
  }
  if (changed) Refresh();
}

int CdxOrders::Find(std::string_view name) const {
  std::string wanted(name);
  for (char& c : wanted) c = AsciiUpper(c);
  for (size_t i = 0; i < tags_.size(); ++i) {
    if (tags_[i].info.name == wanted) return static_cast<int>(i + 1);
  }
  return 0;
}

bool CdxOrders::SetFocus(int number) {
  if (number < 0 || number > static_cast<int>(tags_.size())) return false;
  if (number > 0) {
    Tag& tag = tags_[static_cast<size_t>(number - 1)];
    if (!tag.fault.empty()) {
      RaiseTableError(
          GenCode::Corruption, bags_[tag.origin].file->path(),
          "tag " + tag.info.name + " cannot be read (" + tag.fault +
              "); it can be rebuilt from its key " + tag.info.header.key_text +
              (tag.info.header.for_text.empty() ? std::string()
                                                : " and FOR " + tag.info.header.for_text),
          0, "ORDSETFOCUS");
      return false;
    }
  }
  focus_ = number;
  left_recno_ = 0;
  top_.reset();
  bottom_.reset();
  cursor_.reset();
  cursor_recno_ = 0;
  return true;
}

std::vector<OrderInfo> CdxOrders::Damaged() const {
  std::vector<OrderInfo> out;
  // Tags repaired (usable, the fault tells what was found and where they are read from) come
  // with those that cannot be read.
  if (!bag_fault_.empty()) out.push_back({.name = "", .fault = bag_fault_});
  for (size_t i = 0; i < tags_.size(); ++i) {
    const Tag& t = tags_[i];
    if (t.fault.empty() && t.damage.empty()) continue;
    out.push_back({static_cast<int>(i + 1), t.info.name, t.info.header.key_text,
                   t.info.header.for_text, bags_[t.origin].file->path(),
                   (t.info.header.options & kCdxUnique) != 0, t.info.header.descending,
                   t.fault.empty() ? t.damage : t.fault});
  }
  return out;
}

// ---- Keys ----

CdxOrders::KeyResult CdxOrders::KeyOf(Tag& tag, std::span<const uint8_t> record, uint32_t recno,
                                      std::string* key) {
  // A key of the simple forms is made from the bytes, as a build makes it.
  RenoteReads(tag);
  if (tag.key_plan && record.size() == area_.table()->RecordLength()) {
    if (tag.for_plan && !tag.for_plan->Holds(record)) return KeyResult::kOut;
    tag.key_plan->MakeKey(record, tag.info.header.key_length, key);
    return KeyResult::kIn;
  }
  RecordScope scope(area_, record, recno, &key_record_);
  return KeyOfCurrent(tag, key);
}

CdxOrders::KeyResult CdxOrders::KeyOfCurrent(Tag& tag, std::string* key) {
  if (tag.for_block && !tag.for_block->Eval().IsTrue()) return KeyResult::kOut;
  const Value v = tag.key->Eval();
  const size_t kl = tag.info.header.key_length;
  switch (tag.type) {
    case 'C':
      if (!v.IsText()) break;
      *key = v.AsText();
      key->resize(kl, ' ');
      return KeyResult::kIn;
    case 'N':
      if (!v.IsNumber()) break;
      *key = CdxNumberKey(v.AsNumber());
      return KeyResult::kIn;
    case 'D':
      if (!v.IsDate()) break;
      *key = CdxDateKey(v.AsDate());
      return KeyResult::kIn;
    case 'L':
      if (!v.IsLogical()) break;
      *key = CdxLogicalKey(v.AsLogical());
      return KeyResult::kIn;
    default:
      break;
  }
  RaiseTableError(GenCode::DataType, bags_[tag.origin].file->path(),
                  "the key " + tag.info.header.key_text + " of tag " + tag.info.name +
                      " changes type between records",
                  0, "ORDKEY");
  return KeyResult::kBad;
}

std::optional<std::string> CdxOrders::Sought(const Tag& tag, const Value& value, bool pad) const {
  std::string room;
  const std::optional<std::string_view> sought = SoughtView(tag, value, pad, &room);
  if (!sought) return std::nullopt;
  return std::string(*sought);
}

std::optional<std::string_view> CdxOrders::SoughtView(const Tag& tag, const Value& value, bool pad,
                                                      std::string* room) const {
  const size_t kl = tag.info.header.key_length;
  switch (tag.type) {
    case 'C': {
      if (!value.IsText()) return std::nullopt;
      const std::string_view text = value.AsText();
      if (!pad || text.size() >= kl) return text.substr(0, kl);
      room->assign(text);
      room->resize(kl, ' ');
      return *room;
    }
    case 'N':
      if (!value.IsNumber()) return std::nullopt;
      *room = CdxNumberKey(value.AsNumber());
      return *room;
    case 'D':
      if (!value.IsDate()) return std::nullopt;
      *room = CdxDateKey(value.AsDate());
      return *room;
    case 'L':
      if (!value.IsLogical()) return std::nullopt;
      *room = CdxLogicalKey(value.AsLogical());
      return *room;
    default:
      return std::nullopt;
  }
}

// ---- Navigation ----

uint32_t CdxOrders::Fault(Tag& tag, std::string why) {
  tag.fault = why;
  const std::string name = tag.info.name;
  const std::string path = bags_[tag.origin].file->path();
  focus_ = 0;
  cursor_.reset();
  cursor_recno_ = 0;
  RaiseTableError(GenCode::Corruption, path,
                  "tag " + name + " cannot be read (" + why + "); rebuild it", 0, "DBSKIP");
  return 0;
}

template <typename Move>
uint32_t CdxOrders::Guarded(Move move) {
  damage_.clear();
  const uint32_t r = move();
  if (damage_.empty() || focus_ == 0) return r;
  return Repaired(move);
}

template <typename Move>
uint32_t CdxOrders::Repaired(Move move, uint32_t on) {
  const size_t index = static_cast<size_t>(focus_ - 1);
  const std::string why = std::move(damage_);
  damage_.clear();
  std::string place = on != 0 ? cursor_key_ : std::string();
  if (!Repair(index, why) || focus_ == 0) return Fault(tags_[index], why);
  if (on != 0) {
    left_recno_ = on;
    left_key_ = std::move(place);
  }
  const uint32_t r = move();
  if (damage_.empty() || focus_ == 0) return r;
  return Fault(*Focused(), damage_);
}

bool CdxOrders::InLo(const std::string& key) {
  Tag& tag = *Focused();
  const std::optional<std::string>& lo = tag.info.header.descending ? bottom_ : top_;
  return !lo || cursor_->ComparePrefix(key, *lo) >= 0;
}

bool CdxOrders::InHi(const std::string& key) {
  Tag& tag = *Focused();
  const std::optional<std::string>& hi = tag.info.header.descending ? top_ : bottom_;
  return !hi || cursor_->ComparePrefix(key, *hi) <= 0;
}

uint32_t CdxOrders::Result(bool ok, bool same_counter) {
  if (!ok) {
    cursor_recno_ = 0;
    if (!cursor_->fault().empty()) damage_ = cursor_->fault();
    return 0;
  }
  cursor_recno_ = cursor_->CurrentRecno();
  // A key of a record the table does not hold (shared: as its header says now) is damage.
  DbfTable& table = *area_.table();
  if (cursor_recno_ > table.header().record_count && cursor_recno_ > table.RecordCount()) {
    damage_ = PastTheEnd(cursor_recno_, table.RecordCount());
    cursor_recno_ = 0;
    return 0;
  }
  cursor_key_.assign(cursor_->CurrentKey());
  CdxIndexFile& file = *bags_[Focused()->bag].file;
  if (file.shared() && !same_counter) cursor_counter_ = file.Counter();
  if (!InLo(cursor_key_) || !InHi(cursor_key_)) return 0;
  return cursor_recno_;
}

uint32_t CdxOrders::Edge(bool top) {
  SyncShared();
  if (!Focused()) {
    if (top) return area_.table()->RecordCount() > 0 ? 1 : 0;
    return area_.table()->RecordCount();
  }
  return Guarded([&]() -> uint32_t {
    Tag* tag = Focused();
    BagLock lock(bags_[tag->bag].file.get());
    if (lock.failed()) return 0;
    AimCursor(*tag);
    const bool low_end = top != tag->info.header.descending;  // the physical end wanted
    const std::optional<std::string>& lo = tag->info.header.descending ? bottom_ : top_;
    const std::optional<std::string>& hi = tag->info.header.descending ? top_ : bottom_;
    bool ok;
    if (low_end) {
      ok = lo ? cursor_->SeekFirst(*lo) : cursor_->First();
    } else {
      ok = hi ? cursor_->SeekLast(*hi) : cursor_->Last();
    }
    return Result(ok);
  });
}

CdxTree& CdxOrders::TreeOf(Tag& tag) {
  Bag& bag = bags_[tag.bag];
  const uint32_t root = RootOf(tag);
  // A file that took the bag's place (a compacted bag) is read through a tree of its own.
  if (bag.tree && bag.tree->Reads(*bag.file)) {
    bag.tree->Retarget(root, tag.order);
  } else {
    bag.tree = std::make_unique<CdxTree>(*bag.file, root, tag.order);
  }
  return *bag.tree;
}

void CdxOrders::AimCursor(Tag& tag) {
  CdxIndexFile& file = *bags_[tag.bag].file;
  const uint32_t root = RootOf(tag);
  if (cursor_ && cursor_->Reads(file)) {
    cursor_->Retarget(root, tag.order);
  } else {
    cursor_ = std::make_unique<CdxTree>(file, root, tag.order);
  }
}

// Finds the entry (key, recno); false, noting the damage, when the tree could not be read.
bool CdxOrders::Locate(CdxTree& tree, const std::string& key, uint32_t recno) {
  if (tree.Locate(key, recno)) return true;
  if (!tree.fault().empty()) damage_ = tree.fault();
  return false;
}

// Puts the cursor on the record's entry, or where it would be when the record is not in the tag.
// The cursor already there stays; after a change it finds its entry again by the key it read
// (the stored key, which another engine or another collation may have made differently from the
// key computed now); only a record it was not on is looked up by its computed key. False when
// the record cannot be read or the tag was found damaged (damage_).
bool CdxOrders::Position(uint32_t recno) {
  Tag& tag = *Focused();
  CdxIndexFile& file = *bags_[tag.bag].file;
  if (cursor_recno_ == recno && cursor_recno_ != 0) {
    if (cursor_ && cursor_->Positioned() && cursor_->CurrentRecno() == recno &&
        (!file.shared() || file.Counter() == cursor_counter_)) {
      return true;
    }
    AimCursor(tag);
    if (Locate(*cursor_, cursor_key_, recno)) return true;
    if (!damage_.empty()) return false;
  }
  AimCursor(tag);
  std::vector<uint8_t> record(area_.table()->RecordLength());
  if (!area_.table()->ReadRecord(recno, record)) return false;
  std::string key;
  const KeyResult in = KeyOf(tag, record, recno, &key);
  if (in == KeyResult::kBad) return false;
  if (in == KeyResult::kIn) {
    if (Locate(*cursor_, key, recno)) return true;
    if (!damage_.empty()) return false;
    if ((tag.info.header.options & kCdxUnique) == 0) {
      damage_ = "record " + std::to_string(recno) + " is not under the key its expression gives";
      return false;
    }
  } else if (left_recno_ == recno) {
    key = left_key_;
  } else {
    key.assign(tag.info.header.key_length, tag.order.shape.fill);
  }
  // Not in the tag (a FOR that does not hold, or a unique key another record holds): where it
  // would be.
  if (!cursor_->SeekEntry(key, recno) && !cursor_->fault().empty()) {
    damage_ = cursor_->fault();
    return false;
  }
  return true;
}

uint32_t CdxOrders::Step(uint32_t recno, bool forward) {
  Tag* tag = Focused();
  if (!tag) {
    if (forward) return recno < area_.table()->RecordCount() ? recno + 1 : 0;
    return recno > 1 ? recno - 1 : 0;
  }
  const bool physical_forward = forward != tag->info.header.descending;
  CdxIndexFile& file = *bags_[tag->bag].file;
  // The step from the record's place in the order, under the lock.
  auto move = [&]() -> uint32_t {
    Tag& t = *Focused();
    BagLock lock(bags_[t.bag].file.get());
    if (lock.failed() || !Position(recno)) return 0;
    const bool on_entry = cursor_->Positioned() && cursor_->CurrentRecno() == recno;
    bool ok;
    if (physical_forward) {
      ok = on_entry ? cursor_->Next() : cursor_->Positioned();
    } else {
      ok = cursor_->BackFromSeek();
    }
    return Result(ok);
  };
  // The cursor on the record's entry steps from there: open exclusively at once (nothing else
  // changes the file); shared, without a lock while the step stays in the leaf read under the
  // last one and the file's change counter says nothing changed since (one lock per leaf read).
  if (cursor_ && cursor_recno_ == recno && cursor_->Positioned() &&
      cursor_->CurrentRecno() == recno &&
      (!file.shared() ||
       (cursor_->StaysInLeaf(physical_forward) && file.Counter() == cursor_counter_))) {
    damage_.clear();
    const uint32_t r = Result(physical_forward ? cursor_->Next() : cursor_->Previous(), true);
    if (damage_.empty()) return r;
    // Damage found by the step is mended before the step is made again. Made again from the
    // record's place, it might not pass the damaged page (a record its FOR now leaves out is
    // placed at the order's start) and the walk would come round to it again without end.
    return Repaired(move, recno);
  }
  return Guarded(move);
}

uint32_t CdxOrders::Seek(const Value& value, bool soft, bool last, bool* found) {
  *found = false;
  SyncShared();
  if (!Focused()) {
    RaiseTableError(GenCode::NoOrder, area_.table()->path(), {}, 0, "DBSEEK");
    return 0;
  }
  return Guarded([&]() -> uint32_t {
    Tag* tag = Focused();
    std::string room;
    const std::optional<std::string_view> sought =
        SoughtView(*tag, value, settings::Exact(), &room);
    if (!sought) return 0;
    BagLock lock(bags_[tag->bag].file.get());
    if (lock.failed()) return 0;
    AimCursor(*tag);
    // Ascending seek and descending seek-last look for the first equal key from the low end;
    // the other two for the last equal key.
    const bool from_low = last == tag->info.header.descending;
    bool ok = from_low ? cursor_->SeekFirst(*sought) : cursor_->SeekLast(*sought);
    if (!ok && !cursor_->fault().empty()) return Result(false);
    if (ok && cursor_->ComparePrefix(cursor_->CurrentKey(), *sought) == 0) {
      const uint32_t r = Result(true);
      *found = r != 0;
      return r;
    }
    if (!soft) {
      cursor_recno_ = 0;
      return 0;
    }
    // The next key in the order's direction. SeekFirst stopped on the first greater key (the
    // answer when ascending; descending wants the one before it); SeekLast on the last smaller
    // key (the answer when descending; ascending wants the one after it).
    if (from_low) {
      if (tag->info.header.descending) ok = cursor_->BackFromSeek();
    } else if (!tag->info.header.descending) {
      ok = ok ? cursor_->Next() : cursor_->First();
    }
    return Result(ok);
  });
}

bool CdxOrders::KeyMatches(uint32_t recno, const Value& value) {
  if (!Focused()) return false;
  bool matches = false;
  Guarded([&]() -> uint32_t {
    Tag* tag = Focused();
    matches = false;
    std::string room;
    const std::optional<std::string_view> sought =
        SoughtView(*tag, value, settings::Exact(), &room);
    if (!sought) return 0;
    BagLock lock(bags_[tag->bag].file.get());
    if (lock.failed() || !Position(recno)) return 0;
    if (!cursor_->Positioned() || cursor_->CurrentRecno() != recno) return 0;
    matches = cursor_->ComparePrefix(cursor_->CurrentKey(), *sought) == 0;
    return 0;
  });
  return matches;
}

bool CdxOrders::SetScope(std::optional<Value> top, std::optional<Value> bottom) {
  Tag* tag = Focused();
  if (!tag) return false;
  top_.reset();
  bottom_.reset();
  if (top) top_ = Sought(*tag, *top, false);
  if (bottom) bottom_ = Sought(*tag, *bottom, false);
  cursor_.reset();
  return (!top || top_) && (!bottom || bottom_);
}

uint32_t CdxOrders::CountInScope() {
  // Shared, the index is locked once per leaf page read, not for the whole count: a long count
  // never keeps another process's writes waiting.
  uint32_t n = 0;
  for (uint32_t r = Edge(true); r != 0; r = Step(r, true)) ++n;
  return n;
}

}  // namespace xb
