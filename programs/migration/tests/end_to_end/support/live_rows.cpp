#include "live_rows.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iterator>
#include <span>

#include "installation_facts.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/collation.h"

namespace end_to_end {
namespace {

// Rows shown per table and side in a difference.
constexpr size_t kRowsShown = 5;

// Rows a run writes with its own clock: the stock adjustment rows of HistMovi carry the day and
// the time they were written. In a row dated today both are left out of the comparison (rows of
// other days, the origin's, are compared whole).
struct ClockFields {
  const char* table;  // upper case
  const char* day;    // a date field
  const char* time;   // a text field
};
constexpr ClockFields kClockFields[] = {{"HISTMOVI.DBF", "DFECHA", "CHORA"}};

// Today as a date field stores it ("YYYYMMDD").
std::string TodayStored() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  char text[16];
  std::snprintf(text, sizeof text, "%04u%02u%02u", now.wYear, now.wMonth, now.wDay);
  return text;
}

// The fields of `table` that a row dated today leaves out, by index; none when it has no clock.
struct Clock {
  int day = -1;
  int time = -1;
  std::string today;
};
Clock ClockOf(xb::DbfTable& dbf, const std::string& table) {
  for (const ClockFields& fields : kClockFields) {
    if (xb::Upper(table) != fields.table) continue;
    return {dbf.FieldIndex(fields.day), dbf.FieldIndex(fields.time), TodayStored()};
  }
  return {};
}

bool StampedToday(const xb::DbfTable& dbf, std::span<const uint8_t> record, const Clock& clock) {
  if (clock.day < 0 || clock.time < 0) return false;
  const xb::DbfField& day = dbf.Field(static_cast<size_t>(clock.day));
  return std::string(reinterpret_cast<const char*>(record.data()) + day.offset, day.length) ==
         clock.today;
}

// Printable bytes: every byte below a blank as "\xNN".
std::string Printable(const std::string& bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

// A field as the rows compare it: memos by their contents, logicals and numbers by their value (a
// blank logical is false and a blank number 0, as the product reads them, whichever bytes a copy
// wrote), anything else by its bytes.
std::string FieldText(xb::DbfTable& dbf, std::span<const uint8_t> record, size_t index) {
  const xb::DbfField& field = dbf.Field(index);
  if (xb::IsMemoFieldType(field.type, field.length)) {
    xb::MemoData memo;
    return dbf.GetMemo(record, index, &memo) ? memo.bytes : std::string();
  }
  if (field.type == 'L' || field.type == 'N' || field.type == 'F') {
    const xb::Value value = dbf.GetValue(record, index);
    if (value.IsLogical()) return value.AsLogical() ? "T" : "F";
    if (value.IsNumber()) {
      char text[64];
      std::snprintf(text, sizeof text, "%.*f", static_cast<int>(field.decimals), value.AsNumber());
      return text;
    }
  }
  return std::string(reinterpret_cast<const char*>(record.data()) + field.offset, field.length);
}

TableRows ReadTable(const std::string& path, const std::string& table_name) {
  TableRows table;
  try {
    auto dbf = xb::DbfTable::Open(path, {.shared = true, .read_only = true});
    if (!dbf) {
      table.fault = "does not open";
      return table;
    }
    std::vector<uint8_t> record(dbf->RecordLength());
    const Clock clock = ClockOf(*dbf, table_name);
    const uint32_t count = dbf->RecordCount();
    for (uint32_t recno = 1; recno <= count; ++recno) {
      if (!dbf->ReadRecord(recno, record)) {
        table.fault = "record " + std::to_string(recno) + " does not read";
        break;
      }
      if (record[0] == '*') continue;
      const bool stamped = StampedToday(*dbf, record, clock);
      std::string row;
      for (size_t i = 0; i < dbf->FieldCount(); ++i) {
        if (i > 0) row += '|';
        const bool clock_field =
            static_cast<int>(i) == clock.day || static_cast<int>(i) == clock.time;
        row += stamped && clock_field ? "(hoy)" : FieldText(*dbf, record, i);
      }
      table.rows.push_back(Printable(row));
    }
    dbf->Close();
  } catch (const std::exception& e) {
    table.rows.clear();
    table.fault = e.what();
  }
  std::sort(table.rows.begin(), table.rows.end());
  return table;
}

void AddFolder(const std::string& root, const std::string& folder, LiveRowsSnapshot& snapshot) {
  const std::string key = xb::Upper(folder) + "\\";
  for (const std::string& table : TablesOf(root + "\\" + folder)) {
    snapshot[key + table] = ReadTable(root + "\\" + folder + "\\" + table, table);
  }
}

// The rows of `from` that `other` lacks (as a multiset: a row twice in `from` and once in
// `other` is once in the answer).
std::vector<std::string> Lacking(const std::vector<std::string>& from,
                                 const std::vector<std::string>& other) {
  std::vector<std::string> lacking;
  std::set_difference(from.begin(), from.end(), other.begin(), other.end(),
                      std::back_inserter(lacking));
  return lacking;
}

void ListRows(const char* heading, const std::vector<std::string>& rows, std::string& out) {
  if (rows.empty()) return;
  out += "    " + std::string(heading) + " (" + std::to_string(rows.size()) + "):\n";
  for (size_t i = 0; i < rows.size() && i < kRowsShown; ++i) out += "      " + rows[i] + "\n";
  if (rows.size() > kRowsShown) out += "      ...\n";
}

}  // namespace

LiveRowsSnapshot SnapshotLiveRows(const std::string& root) {
  LiveRowsSnapshot snapshot;
  AddFolder(root, "DBF", snapshot);
  for (const std::string& company : CompanyFolders(root)) AddFolder(root, company, snapshot);
  if (xb::FolderExists(root + "\\INF")) AddFolder(root, "INF", snapshot);
  return snapshot;
}

std::string SnapshotDifference(const LiveRowsSnapshot& expected, const LiveRowsSnapshot& actual) {
  std::string out;
  for (const auto& [name, rows] : expected) {
    if (!actual.contains(name)) out += name + ": missing\n";
  }
  for (const auto& [name, rows] : actual) {
    if (!expected.contains(name))
      out += name + ": not expected (" + std::to_string(rows.rows.size()) + " rows)\n";
  }
  for (const auto& [name, want] : expected) {
    const auto found = actual.find(name);
    if (found == actual.end() || found->second == want) continue;
    const TableRows& got = found->second;
    out += name + ": " + std::to_string(got.rows.size()) + " rows, expected " +
           std::to_string(want.rows.size()) + "\n";
    if (want.fault != got.fault) {
      out += "    fault: \"" + got.fault + "\", expected \"" + want.fault + "\"\n";
    }
    ListRows("only expected", Lacking(want.rows, got.rows), out);
    ListRows("only found", Lacking(got.rows, want.rows), out);
  }
  return out;
}

}  // namespace end_to_end
