// The order module of a work area over compound CDX bags (private to the engine): CdxOrders
// implements the work area's AreaOrder over the open bags and their tags. Navigation, seeks and
// bags are in cdx_area_orders.cpp, keeping tags current and building them in cdx_order_build.cpp,
// the public functions (cdx_orders.h) in cdx_orders.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/area_guard.h"
#include "xbase/cdx_file.h"
#include "xbase/cdx_orders.h"
#include "xbase/cdx_tree.h"
#include "xbase/dbf_error.h"
#include "xbase/expression.h"
#include "xbase/work_area.h"
#include "xbase/work_area_functions.h"

namespace xb {

inline bool Truthy(const Value& v) { return v.IsLogical() && v.AsLogical(); }

// The structural bag of a table (<table>.cdx, in the case of the table's extension), and a named
// bag's path (".cdx" added, beside the table when no folder is given).
std::string StructuralPathOf(std::string_view dbf_path);
std::string BagPathFor(WorkArea& area, std::string_view bag);

// Makes `area` current and gives it `bytes` as its record while it lives, so that key and FOR
// blocks read that record's fields.
class RecordScope {
 public:
  RecordScope(WorkArea& area, std::span<const uint8_t> bytes, uint32_t recno)
      : area_(area), in_(area.number()), recno_(area.number(), recno) {
    saved_.swap(area.record_buffer());
    area.record_buffer().assign(bytes.begin(), bytes.end());
  }
  ~RecordScope() {
    area_.record_buffer().swap(saved_);
  }
  RecordScope(const RecordScope&) = delete;
  RecordScope& operator=(const RecordScope&) = delete;

 private:
  WorkArea& area_;
  AreaGuard in_;
  ScopedRecNo recno_;
  std::vector<uint8_t> saved_;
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

struct Bag {
  std::unique_ptr<CdxIndexFile> file;
  bool structural = false;
};

struct Tag {
  size_t bag = 0;
  CdxTagInfo info;
  std::string fault;  // the header's fault, or a text that does not compile
  CompiledBlockPtr key;
  CompiledBlockPtr for_block;
  char type = 'C';
  CdxKeyOrder order;
};


class CdxOrders : public AreaOrder {
 public:
  explicit CdxOrders(WorkArea& area) : area_(area) {}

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
    Reindex({});
  }

  // ---- Bags and tags ----
  bool OpenBag(const std::string& path, bool structural, bool create, bool raise);
  size_t BagIndex(const std::string& path) const;
  void Refresh();
  // Shared bags: reads the tag lists again and refreshes the orders when another process (or
  // area) created, replaced, rebuilt or deleted a tag.
  void SyncShared();
  bool Create(std::string_view name, std::string_view key, const OrderCreateOptions& options);
  bool Destroy(std::string_view name);
  bool Rebuild(Tag& tag, const std::function<void(uint32_t, uint32_t)>& progress,
               uint32_t every);
  bool Reindex(const std::function<void(uint32_t, uint32_t)>& progress);
  bool EraseStructural();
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
  // The tree of a tag; for a shared bag (whose lock the caller holds) from the root its header
  // names now.
  CdxTree TreeOf(Tag& tag) {
    CdxIndexFile& file = *bags_[tag.bag].file;
    if (file.shared()) {
      const uint32_t root = file.ReadTagRoot(tag.info.header_offset);
      if (root != 0) tag.info.header.root = root;
    }
    return CdxTree(file, tag.info.header.root, tag.order);
  }
  bool Compile(Tag& tag);
  // The key of a record (false when it does not go into the tag); raises on a bad key.
  enum class KeyResult { kIn, kOut, kBad };
  KeyResult KeyOf(Tag& tag, std::span<const uint8_t> record, uint32_t recno, std::string* key);
  std::optional<std::string> Sought(const Tag& tag, const Value& value, bool pad) const;
  bool InsertKey(Tag& tag, const std::string& key, uint32_t recno,
                 std::span<const uint8_t> written);
  bool EraseKey(Tag& tag, const std::string& key, uint32_t recno, std::span<const uint8_t> written);
  // Physical moves within the scopes.
  bool InLo(const std::string& key);
  bool InHi(const std::string& key);
  uint32_t Edge(bool top);
  uint32_t Step(uint32_t recno, bool forward);
  uint32_t Result(bool ok);
  bool Position(uint32_t recno);
  uint32_t Fault(Tag& tag, std::string why);

  WorkArea& area_;
  std::vector<Bag> bags_;
  std::vector<Tag> tags_;
  int focus_ = 0;
  std::optional<std::string> top_, bottom_;  // the scopes of the current order (sought keys)
  std::unique_ptr<CdxTree> cursor_;
  uint32_t cursor_recno_ = 0;
  // The key a record had in the current order before a write took it out (its FOR no longer
  // true), so that a skip from it moves from that key position.
  uint32_t left_recno_ = 0;
  std::string left_key_;
};

}  // namespace xb
