/*
 * Reads from disk what an installation holds: its tables, live records, rows, index tags and file
 * contents, and sums it up as text. Records are counted through a table opened directly, while
 * rows and tags go through the shared work areas under two fixed aliases, so each area has to be
 * closed before its alias is used again. Folder listings feed everything else: Walk goes through
 * whole trees for the fingerprint and the index check, and MigrationReport combines the
 * single-folder helpers. EraseTable is the one function here that changes the installation.
 */
#include "installation_facts.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <functional>
#include <memory>

#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/conversions.h"
#include "xbase/dbf_structure.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/settings.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace end_to_end {
namespace {

std::string Lower(std::string text) {
  // The cast matters: accented letters are negative where char is signed, and tolower is undefined
  // for those.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool EndsWithDbf(const std::string& name) {
  // The size test leaves out a file called just ".dbf".
  return name.size() > 4 && Lower(name).ends_with(".dbf");
}

std::vector<xb::DirEntry> Entries(const std::string& folder) {
  std::vector<xb::DirEntry> entries;
  // A folder that cannot be listed looks the same as an empty one to the callers.
  if (!xb::ListDirectory(folder + "\\", &entries, {.files = true, .folders = true}).ok()) return {};
  return entries;
}

void Walk(const std::string& folder, const std::string& relative,
          const std::function<void(const std::string&, const std::string&)>& file) {
  for (const xb::DirEntry& e : Entries(folder)) {
    if (e.folder) {
      // The relative path keeps its trailing backslash on the way down: from the root, folder INF
      // passes "INF\", and its file arrives as "INF\Columnas.dbf". Folders themselves are not
      // reported, so an empty one leaves no trace.
      Walk(folder + "\\" + e.name, relative + e.name + "\\", file);
    } else {
      file(folder + "\\" + e.name, relative + e.name);
    }
  }
}

uint64_t Fnv(const std::string& bytes) {
  // The nonzero start value is what an empty file yields, which keeps it apart from the 0
  // TreeFingerprint stores for an unreadable one.
  uint64_t hash = 1469598103934665603ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// One table's tags walked under the programs' collation.
void WalkTags(const std::string& path, const std::string& relative,
              std::vector<std::string>& faults) {
  xb::AreaSet& areas = xb::Areas();
  if (!areas.Use(path, true, {.alias = "E2EWALK", .shared = false, .read_only = true})) {
    faults.push_back(relative + ": does not open");
    return;
  }
  xb::WorkArea& area = areas.Current();
  for (const xb::OrderInfo& damaged : xb::OrderDamaged(area)) {
    faults.push_back(relative + " " + damaged.name + ": " + damaged.fault);
  }
  for (const xb::OrderInfo& order : xb::OrderList(area)) {
    if (!xb::OrderSetFocus(area, order.number)) {
      faults.push_back(relative + " " + order.name + ": cannot be chosen");
      continue;
    }
    const uint32_t keys = xb::OrderKeyCount(area);
    uint32_t walked = 0;
    // One place more than the records, so that record numbers, which start at 1, index it
    // directly.
    std::vector<bool> seen(area.RecCount() + 1, false);
    // The walk may go one key past the count, enough to show a surplus without following it to its
    // end: with 3 keys counted and 5 in the chain it stops at "walked 4 of 3".
    for (area.GoTop(); !area.Eof() && walked <= keys; area.Skip()) {
      const uint32_t recno = area.RecNo();
      // Stopping here leaves the count where it was: with 5 keys and a third step that lands on
      // record 1 again, the fault reads "walked 2 of 5".
      if (recno == 0 || recno >= seen.size() || seen[recno]) break;  // a loop or a stray record
      seen[recno] = true;
      ++walked;
    }
    if (walked != keys) {
      faults.push_back(relative + " " + order.name + ": walked " + std::to_string(walked) + " of " +
                       std::to_string(keys) + " keys");
    }
  }
  area.Close();
}

}  // namespace

int LiveRecords(const std::string& dbf_path) {
  // -1 means missing or not opened, as against 0 for a table that opens and has no live record;
  // MigrationReport relies on the difference.
  if (!xb::FileExists(dbf_path)) return -1;
  auto table = xb::DbfTable::Open(dbf_path, {.shared = true, .read_only = true});
  if (!table) return -1;
  std::vector<uint8_t> record(table->RecordLength());
  int live = 0;
  for (uint32_t recno = 1; recno <= table->RecordCount(); ++recno) {
    // The first byte of a DBF record is its deletion mark, '*' when deleted. A record that cannot
    // be read is not counted.
    if (table->ReadRecord(recno, record) && record[0] != '*') ++live;
  }
  table->Close();
  return live;
}

std::vector<std::string> FieldRows(const std::string& dbf_path,
                                   const std::vector<std::string>& fields) {
  if (!xb::FileExists(dbf_path)) return {};
  xb::AreaSet& areas = xb::Areas();
  if (!areas.Use(dbf_path, true, {.alias = "E2EROWS", .shared = true, .read_only = true}))
    return {};
  xb::WorkArea& area = areas.Current();
  std::vector<int> positions;
  for (const std::string& field : fields) positions.push_back(area.FieldPos(field));
  std::vector<std::string> rows;
  // Position 0 is a field the table does not have; one such field gives no rows at all rather than
  // rows with a gap.
  if (std::find(positions.begin(), positions.end(), 0) == positions.end()) {
    for (uint32_t recno = 1; recno <= area.RecCount(); ++recno) {
      area.GoTo(recno);
      if (area.Deleted()) continue;
      std::string row;
      for (size_t i = 0; i < positions.size(); ++i) {
        if (i > 0) row += '|';
        row += xb::CValToChar(area.FieldGet(positions[i]));
      }
      rows.push_back(row);
    }
  }
  area.Close();
  // Sorted so that two tables with the same rows compare equal whatever their record order.
  std::sort(rows.begin(), rows.end());
  return rows;
}

std::vector<std::string> TablesOf(const std::string& folder) {
  std::vector<std::string> tables;
  for (const xb::DirEntry& e : Entries(folder)) {
    if (!e.folder && EndsWithDbf(e.name)) tables.push_back(e.name);
  }
  return tables;
}

std::string StoredTable(const std::string& folder, const std::string& table) {
  for (const std::string& name : TablesOf(folder)) {
    // Compared without regard to case but returned as stored: "RECIBOS" finds "Recibos.dbf".
    if (Lower(name) == Lower(table + ".dbf")) return folder + "\\" + name;
  }
  return {};
}

bool EraseTable(const std::string& folder, const std::string& table) {
  bool erased = true;
  for (const xb::DirEntry& e : Entries(folder)) {
    const std::string name = Lower(e.name);
    for (const char* extension : {".dbf", ".cdx", ".fpt"}) {
      if (!e.folder && name == Lower(table) + extension) {
        // EraseFile stands left of the && so that it still runs after an earlier failure. With no
        // file to erase the result stays true.
        erased = xb::EraseFile(folder + "\\" + e.name).ok() && erased;
      }
    }
  }
  return erased;
}

std::vector<std::string> CompanyFolders(const std::string& root) {
  std::vector<std::string> folders;
  for (const xb::DirEntry& e : Entries(root)) {
    const std::string upper = Lower(e.name);
    // Exactly three letters and two digits: "DBF01" is taken, "DBF" and "DBF001" are not.
    if (e.folder && e.name.size() == 5 && upper.starts_with("dbf") &&
        std::isdigit(static_cast<unsigned char>(e.name[3])) &&
        std::isdigit(static_cast<unsigned char>(e.name[4]))) {
      folders.push_back(e.name);
    }
  }
  return folders;
}

std::map<std::string, uint64_t> TreeFingerprint(const std::string& root) {
  std::map<std::string, uint64_t> files;
  Walk(root, "", [&](const std::string& path, const std::string& relative) {
    std::string bytes;
    // Keys are relative to the root, so the maps of two installations in different places can be
    // compared.
    files[relative] = xb::ReadWholeFile(path, &bytes).ok() ? Fnv(bytes) : 0;
  });
  return files;
}

std::vector<std::string> IndexFaults(const std::string& root) {
  xb::settings::Restorer settings;
  // Set before the walk, because WalkTags opens and follows the tags under the collation in force.
  xb::settings::SetCollationName("ESWIN");
  std::vector<std::string> faults;
  Walk(root, "", [&](const std::string& path, const std::string& relative) {
    if (EndsWithDbf(relative)) WalkTags(path, relative, faults);
  });
  return faults;
}

std::string MigrationReport(const std::string& destination_root) {
  std::string out = "Destino: " + destination_root + "\n";
  // A table that cannot be read (a killed copy leaves one without its memo file) is named with
  // the reason, and the report goes on.
  const auto unreadable = [](const std::string& table, const std::string& reason) {
    return "  " + table + ": no se ha podido leer (" + reason + ")\n";
  };
  const std::string list = destination_root + "\\DBF\\Empresa.dbf";
  try {
    const std::vector<std::string> companies = FieldRows(list, {"CODEMP", "CNOMBRE"});
    out += "Empresas (" + std::to_string(companies.size()) + "):\n";
    for (const std::string& company : companies) out += "  " + company + "\n";
  } catch (const std::exception& e) {
    // An exception leaves FieldRows before it closes its area; closing it here frees the alias for
    // the version record read further down.
    if (xb::WorkArea* area = xb::AreaOf("E2EROWS")) area->Close();
    out += "Empresas:\n" + unreadable("DBF\\Empresa.dbf", e.what());
  }
  for (const std::string& folder : CompanyFolders(destination_root)) {
    out += folder + ":\n";
    for (const std::string& table : TablesOf(destination_root + "\\" + folder)) {
      // Inside the loop, so that one unreadable table costs only its own line. Tables with no live
      // records are left out.
      try {
        const int live = LiveRecords(destination_root + "\\" + folder + "\\" + table);
        if (live > 0) out += "  " + table + " " + std::to_string(live) + "\n";
        if (live < 0) out += unreadable(table, "no se abre");
      } catch (const std::exception& e) {
        out += unreadable(table, e.what());
      }
    }
  }
  for (const xb::DirEntry& e : Entries(destination_root)) {
    if (e.folder && e.name.starts_with("_")) out += "Apartada: " + e.name + "\n";
  }
  // The version record: the revision Tamblor reached and the origin's path kept.
  try {
    const std::vector<std::string> version =
        FieldRows(destination_root + "\\DBF\\Version.dbf", {"VERSION", "RELEASE", "CPATHACT"});
    if (!version.empty()) {
      std::string fields;
      // Splits the row at its bars: "3|2|C:\X" gives 3, 2 and C:\X. The <= keeps an empty last
      // field, as in "3|2|".
      for (size_t from = 0; from <= version.front().size();) {
        // With no bar left, find gives npos; held to the size, it ends the loop, where npos + 1
        // would wrap to 0 and start the row over.
        const size_t bar = std::min(version.front().find('|', from), version.front().size());
        fields +=
            (fields.empty() ? "" : ", ") + xb::AllTrim(version.front().substr(from, bar - from));
        from = bar + 1;
      }
      out += "Versión (VERSION, RELEASE, CPATHACT): " + fields + "\n";
    }
  } catch (const std::exception& e) {
    if (xb::WorkArea* area = xb::AreaOf("E2EROWS")) area->Close();
    out += unreadable("DBF\\Version.dbf", e.what());
  }
  // Only the marker's existence is looked at, not what it contains.
  const std::string marker = destination_root + "\\EXE\\Correcto.txt";
  out += xb::FileExists(marker) ? "Marca: " + marker + "\n"
                                : "Marca: no (la actualización no se completó)\n";
  return out;
}

}  // namespace end_to_end
