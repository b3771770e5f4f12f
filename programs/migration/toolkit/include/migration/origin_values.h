// The value an origin field gives the destination field that a fill reads it into by name, read
// from the bytes the origin holds: a value of another type converts where it converts exactly (a
// number yyyymmdd or a text yyyymmdd to a date, "T", "F", "S", "N", "Y", "SI" or "NO" to a
// logical, a numeric text to a number, a text to a memo); "00000000", the empty date other
// engines write, is the blank date. A field of a type that does not convert, a value that is not
// what its field's type holds (letters in a number, "2012AB10" in a date, a memo's block number
// in a text field read as a memo), or a number too wide for the destination's field, leaves the
// fill as FieldOfOtherType with its cause (field, and for a value its record), which the table
// step says once.
//
// The checks hold while a FieldTypeStop lives (a table step's fill and post-steps); elsewhere a
// fill copies as the xBase rule converts, as it always has.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "xbase/value.h"

namespace xb {
class DbfTable;
class WorkArea;
}  // namespace xb

namespace migration {

// How the destination field `to` takes the origin's field `from` of the same name.
struct OriginRead {
  int to = 0;
  int from = 0;
  // The exact value replaces what the copy stored: a field of another type, or a logical (whose
  // letters the copy reads more narrowly: "S" is yes).
  bool converted = false;
};

// The pairs of fields whose origin value a fill must read exactly (every pair whose types differ,
// and the numbers, dates and logicals whose bytes may be damaged); empty when no FieldTypeStop
// lives. Throws FieldOfOtherType for a pair of types that never converts exactly.
std::vector<OriginRead> ExactReads(xb::WorkArea& origin, xb::WorkArea& destination);

// One pair, for a field-map entry (false: the xBase rule reads it). A number into a text keeps the
// field map's own repair (the caller's).
bool ExactRead(xb::WorkArea& origin, int from, xb::WorkArea& destination, int to, OriginRead* read);

// The value of the origin's current record for the pair, exact; throws FieldOfOtherType naming
// the field and the record when its bytes do not hold a value of the kind the destination takes.
xb::Value ExactValue(xb::WorkArea& origin, xb::WorkArea& destination, const OriginRead& read);

// The same check for a pair that is not converted (a number or date read into a field of its own
// kind): throws as ExactValue does, and builds no value (the copy stores it). A number too wide
// for the destination's field throws too (before the copy, which could not store it).
void CheckValue(xb::WorkArea& origin, xb::WorkArea& destination, const OriginRead& read);

// One pair of a copy by position (COPIAREG) whose origin value must be read exactly: a number,
// date or logical into a field of its own kind, a text into a number (a renamed field's repair);
// a number the copy writes as a text only has its bytes checked. None when no FieldTypeStop
// lives or the copy leaves the field as it is.
std::optional<OriginRead> PositionRead(xb::WorkArea& origin, int from, xb::WorkArea& destination,
                                       int to);

// The value of the origin's field `from` (of the current record) as its own type holds it, for
// a rule that reads the field itself: while a FieldTypeStop lives, a number, date or logical
// whose bytes do not hold one throws FieldOfOtherType naming field, record and value; a logical
// reads "S" (and "SI", "Sí") as yes as the fills do, also outside one.
xb::Value OwnValue(xb::WorkArea& origin, int from);

// The exact reads of a fill that copies whole records (by name or by position), with the
// values they read for the origin's current record: Read checks every pair and reads the
// converted ones before the record is copied (it throws as ExactValue does); Store puts the
// converted values over what the copy wrote.
class ExactRecord {
 public:
  ExactRecord() = default;
  explicit ExactRecord(std::vector<OriginRead> reads);
  void Read(xb::WorkArea& origin, xb::WorkArea& destination);
  bool Store(xb::WorkArea& destination) const;
  // Whether the destination field `to` takes a converted value (the copy need not write it).
  bool Reads(int to) const;

 private:
  std::vector<OriginRead> reads_;
  std::vector<xb::Value> values_;
  std::vector<bool> converted_;  // by destination position
};

// The origin installation's own empty table of the kind of `origin_file` (its name in
// `origin_root`\DBF), open read-only; nullptr when the origin's table is itself that one, when
// there is none or it does not open.
std::unique_ptr<xb::DbfTable> OriginKindTable(const std::string& origin_root,
                                              const std::string& origin_file);

// The cause when the origin's table lacks a field that the tables of its kind in the origin hold
// (the origin installation's own empty table of that name, in `origin_root`\DBF, has it) and that
// the step reads (`fields`, by name): "en el origen le falta el campo CNOMCLI". "" when none is
// missing, when the origin's table is itself the one of the DBF folder or that folder has none.
std::string MissingFieldCause(const std::string& origin_root, const std::string& origin_file,
                              xb::WorkArea& origin, const std::vector<std::string>& fields);

}  // namespace migration
