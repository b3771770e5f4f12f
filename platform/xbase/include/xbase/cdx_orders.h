// Index orders of a work area over compound CDX files: the structural bag <table>.cdx (opened
// with the table) and named bags beside it. Tags are created from key and FOR texts compiled
// against the area, kept current on every append, change, delete and recall, rebuilt on PACK, ZAP
// and REINDEX; the current order drives navigation, SEEK, key positions and scopes.
//
// Orders are numbered from 1 in the order the bags were opened and, within a bag, the order the
// tags were created; 0 is natural order. Character keys are ordered by "ESWIN" weights over the
// key text's bytes; numbers, dates and logicals by value (dates: the empty date first).
//
// Seek rules: a text shorter than the key seeks the first key beginning with it (SET EXACT off;
// with EXACT on the text is padded to the key length), a text longer than the key is compared over
// the key length; seek-last finds the last key that begins with the text. Without a match, a soft
// seek stops on the next key in the order (else EOF). A descending tag reverses all of this.
//
// A unique tag holds, for each key, the record with the lowest number. Key and FOR expressions
// are evaluated against each record's own bytes and number (RECNO() included). A character key
// whose length varies between records is padded with blanks or cut to the tag's key length.
//
// Navigation moves by position: the order keeps the leaf entry it is on and steps from there, so
// a tag whose stored keys differ from the keys computed now (built by another engine or under
// another collation) is walked through each record once. A tag found damaged (pages out of our
// order, unreadable pages, a record not under its key, a record past the table's end) never stops
// the table: opened exclusively it is rebuilt in place; opened read-only it is rebuilt into a
// temporary index file (the original files are never written; every tag of a read-only table is
// checked whole when it opens); shared and writable it is refused with a clear error. Each is
// listed by OrderDamaged with what was found. A table opened exclusively has every tag of its
// bags walked when they open, for records past its end (keys written ahead of their records by
// another engine or a build that wrote the index first); our writes put the index pages on disk
// after the records and the header count they index.
//
// Shared tables: every read and change of a bag happens under the index lock (the header byte of
// the family's lock offsets on the .cdx file), and a tag's root is read from its header each
// time, so two processes see one consistent order; a step within the leaf page last read under
// the lock takes no lock while the file's change counter is unchanged. A tag created, replaced or
// deleted by another process is seen when the table is opened again.
//
// NTX index files are not provided: naming a ".ntx" bag fails with the unsupported error.
// Errors are raised through the handler as table errors (dbf_error.h) naming the file and tag.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/value.h"
#include "xbase/work_area.h"

namespace xb {

struct OrderCreateOptions {
  std::string bag;       // "" for the structural bag; else a file (".cdx" added when missing)
  std::string for_text;  // "" for none
  bool unique = false;   // one entry per key: the record with the lowest number
  bool descending = false;
  // Called every `progress_every` records while a tag is built (records read, total).
  std::function<void(uint32_t done, uint32_t total)> progress;
  uint32_t progress_every = 1000;
};

struct OrderInfo {
  int number = 0;
  std::string name;
  std::string key;
  std::string for_text;
  std::string bag;  // the index file's path
  bool unique = false;
  bool descending = false;
  std::string fault;  // why the tag cannot be read ("" when it can)
};

// Opens the structural bag of the table just opened in `area`, when the table's header announces
// it (byte 28) and the file exists (a table whose header flag names a missing index still opens;
// a file the header does not announce is not its index). A tag that cannot be read is listed by
// OrderDamaged; a bag that cannot be read at all likewise, under the file's name.
void OpenStructuralIndex(WorkArea& area);

// For a table open read-only without its structural index (the header announces none, or the
// file is missing or cannot be read at all): the tags the index file `model` lists (the index of
// the same table elsewhere, e.g. its empty template's), in its order, made over this table's
// records into a temporary index file that stands for the structural one while the table is open
// and is erased when it closes; the table's own files are never written. `progress` is called
// while the tags are built. False (nothing changed) when the table is not read-only or already
// has tags, when the model cannot be read, or when a key or FOR of the model does not work on
// this table (a table of another kind: the orders would not be the model's); a failed build is
// raised.
bool OrderBagStandIn(WorkArea& area, std::string_view model,
                     const std::function<void(uint32_t done, uint32_t total)>& progress = {});
// The same with the tags given by their definitions (each one's name, key, FOR, unique and
// descending) in place of a model index's list: for a table whose kind's tags are known but no
// index of it is at hand. False (nothing changed) as above, or when the list is empty.
bool OrderBagStandIn(WorkArea& area, const std::vector<OrderInfo>& tags,
                     const std::function<void(uint32_t done, uint32_t total)>& progress = {});

// Creates the tag (replacing a tag of that name in the bag) over the existing records and makes
// it the current order, positioned at its top. A key longer than 240 bytes, a key whose type or
// length varies between records, or a text that does not compile is a clear error.
bool OrderCreate(WorkArea& area, std::string_view tag, std::string_view key,
                 const OrderCreateOptions& options = {});
bool OrderDestroy(WorkArea& area, std::string_view tag);
// Opens a named bag beside the table (its tags join the order list).
bool OrderBagAdd(WorkArea& area, std::string_view bag);
std::vector<OrderInfo> OrderList(WorkArea& area);
// Tags (and bags) that cannot be read, and tags found damaged and rebuilt, with their key and FOR
// texts when known and what was found.
std::vector<OrderInfo> OrderDamaged(WorkArea& area);
// Rebuilds a tag from its key and FOR texts (the offer made for a damaged tag).
bool OrderRebuild(WorkArea& area, std::string_view tag);

// The current order: by number (0 natural) or by name. False (nothing changed) when missing.
bool OrderSetFocus(WorkArea& area, int number);
bool OrderSetFocus(WorkArea& area, std::string_view name);
int OrderNumber(WorkArea& area);
std::string OrderName(WorkArea& area);

// REINDEX: rebuilds every tag of every open bag; opened exclusively, each bag is written anew as a
// compact file that replaces the old one once complete.
bool OrderReindex(WorkArea& area,
                  const std::function<void(uint32_t done, uint32_t total)>& progress = {});
// Erases the structural index file and clears the table's header flag.
bool OrderBagErase(WorkArea& area);

// Key positions in the current order (respecting FOR, scopes, the filter and SET DELETED).
uint32_t OrderKeyNo(WorkArea& area);
uint32_t OrderKeyCount(WorkArea& area);
bool OrderKeyGoto(WorkArea& area, uint32_t position);
// Scopes of the current order: the first and last keys shown (prefixes, as seeks take them);
// nullopt clears a bound.
bool OrderScope(WorkArea& area, std::optional<Value> top, std::optional<Value> bottom);

// The keys of the current order in order (for tests and diagnostics): record numbers.
std::vector<uint32_t> OrderRecords(WorkArea& area);

}  // namespace xb
