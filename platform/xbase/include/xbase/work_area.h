// Work areas: numbered slots (1 to kMaxAreas) that each hold one open table under a
// process-unique alias, with a current record, navigation in natural order (or in an order that
// an index module plugs in), SET DELETED and a filter hiding records from every move, relations
// to child areas, record changes, locks and APPEND FROM. The process has one set of areas
// (Areas()), which is also what compiled expressions bind field names to.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "xbase/area_binding.h"
#include "xbase/dbf_structure.h"
#include "xbase/dbf_table.h"
#include "xbase/value.h"

namespace xb {

inline constexpr int kMaxAreas = 1024;
inline constexpr size_t kMaxAliasLength = 32;

// The extension point of index orders (the compound index module implements it). When an area
// has an active order, navigation asks it for record numbers; every write tells it, with the
// record's bytes before and after, so that its keys stay current.
class AreaOrder {
 public:
  virtual ~AreaOrder() = default;
  // Whether an order is selected; false: natural order (the module only keeps its keys current).
  virtual bool Active() const { return true; }
  // Record numbers in the order's sequence; 0 when there is none.
  virtual uint32_t First() = 0;
  virtual uint32_t Last() = 0;
  virtual uint32_t Next(uint32_t recno) = 0;
  virtual uint32_t Previous(uint32_t recno) = 0;
  // The record of the first key equal to `key` (partial text keys as the order defines), or with
  // `soft` the first greater one; *found tells whether it was equal. 0 when none.
  virtual uint32_t Seek(const Value& key, bool soft, bool last, bool* found) = 0;
  // Whether the record's key in the order matches `key` as Seek compares it (false when the
  // record is not in the order).
  virtual bool KeyMatches(uint32_t recno, const Value& key) = 0;
  // A record was appended (before is empty) or rewritten.
  virtual void RecordWritten(uint32_t recno, std::span<const uint8_t> before,
                             std::span<const uint8_t> after) = 0;
  // Every record was removed (ZAP) or renumbered (PACK): rebuild.
  virtual void TableRebuilt() = 0;
  // Writes what the orders hold unwritten (index pages written behind), after the records and
  // the header count that the table holds unwritten (which the orders write first, so that an
  // index on disk never holds the key of a record the table on disk lacks), then notes in their
  // files that they are whole with the table. False when that failed (raised).
  virtual bool FlushPages() { return WritePages(); }
  // The same without the note that the files are whole: what an index must have on disk before
  // the table announces it. False when that failed (raised).
  virtual bool WritePages() { return true; }
  // Called before the table writes records or its count: the orders note in their files that
  // they may be behind it until they are whole again. False when that failed (raised); the
  // table's write is then not made.
  virtual bool TableWriting() { return true; }
  // Once closed: whether the table may still write what it holds. False while an index file may
  // still say it is whole with the table as the disk holds it (its note that it may be behind
  // could not be written): what the table holds unwritten is then not written.
  virtual bool TableMayWrite() const { return true; }
  // The table is closing: writes what the orders still hold (pages, change counters), after the
  // table's unwritten records, and closes their files (the area's table still open); what could
  // not be written is dropped. False when a write failed (raised).
  virtual bool Close() { return FlushPages(); }
};

struct UseOptions {
  std::string driver;          // "" takes the default driver (rdd.h)
  std::string alias;           // "" takes the file's name
  std::optional<bool> shared;  // unset: the opposite of SET EXCLUSIVE
  bool read_only = false;
};

struct AppendFromOptions {
  // Called after every record appended (source record number, records appended so far).
  std::function<void(uint32_t source_recno, uint32_t appended)> progress;
};

class WorkArea {
 public:
  explicit WorkArea(int number) : number_(number) {}
  ~WorkArea();
  WorkArea(const WorkArea&) = delete;
  WorkArea& operator=(const WorkArea&) = delete;

  int number() const { return number_; }
  bool Used() const { return table_ != nullptr; }
  const std::string& alias() const { return alias_; }
  // RDDNAME: the driver the table was opened with ("" when not in use).
  const std::string& driver() const { return driver_; }
  DbfTable* table() { return table_.get(); }
  // The current record's bytes, which field reads use: a move makes a record current without
  // reading it (unless SET DELETED or a filter must look at it), and the first use reads it.
  std::vector<uint8_t>& record_buffer();
  // Lends the record buffer: swaps it with `bytes`, which then count as the current record's
  // bytes; `read` travels with the buffer (true for bytes lent in), so that the second call gives
  // the buffer back as it was (the order module evaluates keys of other records this way).
  void SwapRecordBuffer(std::vector<uint8_t>& bytes, bool& read) {
    record_.swap(bytes);
    std::swap(read_, read);
  }

  // Opens the table in this area (closing what it held) and goes top. False, with the area left
  // empty, when the error was raised and substituted.
  bool Use(std::string_view path, const UseOptions& options = {});
  // Writes the pending record, releases the locks, closes the table.
  bool Close();

  // ---- Fields (positions from 1) ----
  int FCount() const;
  std::string FieldName(int pos) const;       // "" when out of range
  int FieldPos(std::string_view name) const;  // 0 when missing
  char FieldType(int pos) const;
  int FieldLen(int pos) const;
  int FieldDec(int pos) const;
  // DBSTRUCT: {name, type, len, dec} per field.
  std::vector<DbfFieldSpec> Struct() const;
  Value FieldGet(int pos);
  // The field's bytes as the current record holds them (FieldLen bytes, not decoded); empty when
  // the field does not exist. Valid until the record buffer changes (a move, a put, a write).
  std::string_view FieldBytes(int pos);
  // Stores the value in the current record with the field's rules (see DbfTable::PutValue).
  // Shared tables need the record (or file) locked. False when not stored (error raised).
  bool FieldPut(int pos, const Value& value);
  Value BlankValue(int pos) const;

  // ---- Navigation ----
  void GoTop();
  void GoBottom();
  void GoTo(uint32_t recno);
  // Moves n visible records (negative: backwards) and answers how many it moved.
  int64_t Skip(int64_t n = 1);
  bool Bof() const { return bof_; }
  bool Eof() const { return eof_; }
  bool Found() const { return found_; }
  void SetFound(bool found) { found_ = found; }
  uint32_t RecNo() const { return recno_; }
  uint32_t RecCount();
  bool Deleted() const;

  // A filter block (evaluated with this area current) and its text; nullptr clears it.
  void SetFilter(BlockPtr filter, std::string text);
  const std::string& FilterText() const { return filter_text_; }

  // A relation: when this area moves, `child` is positioned by `key` (evaluated here): a record
  // number in natural order, a seek in the child's order.
  void SetRelation(int child, BlockPtr key, std::string text);
  void ClearRelations() { relations_.clear(); }
  // The relations set, in order: {child area, key text}.
  std::vector<std::pair<int, std::string>> RelationList() const {
    std::vector<std::pair<int, std::string>> list;
    for (const Relation& relation : relations_) list.emplace_back(relation.child, relation.text);
    return list;
  }

  // The order module's hook (nullptr: natural order).
  void SetOrder(std::unique_ptr<AreaOrder> order);
  AreaOrder* order() { return order_.get(); }
  // Seek in the active order (an error without one); sets FOUND and EOF.
  bool Seek(const Value& key, bool soft = false, bool last = false);

  // ---- Changes ----
  // Appends a blank record, locks it (releasing other record locks unless `keep_locks`) and
  // makes it current. False when the append lock failed (raised as the append-lock error).
  bool AppendBlank(bool keep_locks = false);
  bool Delete();
  bool Recall();
  bool Pack();
  bool Zap();
  // Writes the pending record and the buffers (the records before the index pages that hold
  // their keys); Commit also writes the table through to the disk.
  bool Flush();
  bool Commit();
  // Appends every record of the table at `path` by field name; a field of another type takes
  // the converted value, as CopyRecordFrom below does.
  bool AppendFrom(std::string_view path, const AppendFromOptions& options = {});
  // Copies the current record of `source` into this area's current record: by position
  // (by_name false) or by field name. A field of another type takes the converted value (N<->C
  // by Str/Val, D<->C by DTOS/STOD, text and memo alike), anything else the field's blank. The
  // field pairs are worked out once per pair of opened tables; equal fields whose bytes read back
  // as they are written are copied as bytes.
  bool CopyRecordFrom(WorkArea& source, bool by_name);
  // The same copy, every field read as a value, converted and stored: what CopyRecordFrom gives.
  bool CopyRecordFieldByField(WorkArea& source, bool by_name);

  // ---- Locks (non-blocking) ----
  // Locks the record (current when 0); without `multiple` the area's other record locks go.
  bool RLock(uint32_t recno = 0, bool multiple = false);
  bool FLock();
  // Releases one record's lock, or with 0 every lock of the area.
  bool Unlock(uint32_t recno = 0);
  bool IsLocked(uint32_t recno) const;

 private:
  bool Visible();
  void GoEdge(bool top);
  // Makes record `recno` current: read now when a move must look at it (SET DELETED, a filter)
  // or when it lies past the count known (the read then raises), else at its first use.
  bool Load(uint32_t recno);
  bool ReadNow(uint32_t recno);
  // Reads the current record's bytes when a move left them unread; false (the error raised and
  // the buffer blank) when the read failed.
  bool EnsureRead() const;
  void GoPhantom();
  bool FlushRecord();
  // Before the first change of the current record: keeps its bytes as read in before_, which the
  // orders are told at the write (without an order nothing is kept).
  void KeepBefore();
  bool HasStructuralIndex() const;
  bool IndexRebuilt(bool indexed);
  uint32_t StepFrom(uint32_t recno, bool forward);
  uint32_t VisibleAfterSeek(uint32_t hidden, const Value& key, bool soft, bool last, bool* found);
  uint32_t FirstRecord(bool forward);
  void AfterMove();
  Value NoField(int pos, const char* operation) const;
  bool WriteCheck(const char* operation);
  bool WriteRefused(GenCode code, const char* operation);

  int number_;
  std::string alias_;
  std::string driver_;
  std::unique_ptr<DbfTable> table_;
  // The current record's bytes, once read_ (filled on first use: see Load).
  mutable std::vector<uint8_t> record_;
  mutable bool read_ = true;
  // The record as read, kept while it has unwritten changes and an order listens.
  std::vector<uint8_t> before_;
  uint32_t recno_ = 0;
  bool dirty_ = false;
  bool memo_put_ = false;  // a memo field was put since the record was read
  bool bof_ = true;
  bool eof_ = true;
  bool found_ = false;
  BlockPtr filter_;
  std::string filter_text_;
  struct Relation {
    int child;
    BlockPtr key;
    std::string text;
  };
  std::vector<Relation> relations_;
  std::unique_ptr<AreaOrder> order_;
  // Which opening of a table this area holds (a number no other opening in the process had).
  uint64_t opening_ = 0;
  // The field pairs of the last CopyRecordFrom (see work_area_append.cpp).
  struct CopyPlan;
  std::shared_ptr<CopyPlan> copy_plan_;
};

// The process's work areas; area 1 is current at start.
class AreaSet : public WorkAreas {
 public:
  AreaSet();
  ~AreaSet() override;

  WorkArea& Area(int number);  // 1 to kMaxAreas
  WorkArea& Current() { return Area(current_); }
  // SELECT n: makes area n current (0: the first free area); answers the previous one.
  int Select(int number);
  // SELECT alias: false (nothing changed) when no area has it.
  bool SelectAlias(std::string_view alias);
  int FirstFree() const;  // 0 when every area is in use
  // ALIAS(n): the alias of area n (current when 0), "" when not in use.
  std::string AliasOf(int number = 0) const;
  // Opens a table: in the first free area when `new_area`, else in the current one (closing
  // it); the new area becomes current. Sets NETERR false first; false when it failed.
  bool Use(std::string_view path, bool new_area, const UseOptions& options = {});
  void CloseAll();
  // Whether a new alias is free and well formed (1-32 letters, digits, '_', not a digit first).
  bool AliasFree(std::string_view alias, int except_area = 0) const;
  void Changed() { ++stamp_; }

  // WorkAreas: the binding of compiled expressions.
  int CurrentArea() const override { return current_; }
  int SelectArea(int area) override;
  int AreaOfAlias(std::string_view alias) const override;
  int FieldSlot(int area, std::string_view name) const override;
  Value GetField(int area, int slot) override;
  void PutField(int area, int slot, const Value& value) override;
  uint64_t Stamp() const override { return stamp_; }

 private:
  std::vector<std::unique_ptr<WorkArea>> areas_;
  int current_ = 1;
  uint64_t stamp_ = 1;
};

// The process-wide areas.
AreaSet& Areas();

// NETERR: the failure flag the error handler sets when it turns a failed open or append lock
// into a false result.
bool NetErr();
bool SetNetErr(bool on);

}  // namespace xb
