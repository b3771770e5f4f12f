// The favourites panel's table: favo<user>.dbf, seeded from favorito.dbf for a new user.
#include <cstdint>
#include <vector>

#include "desktop/favourites_panel.h"
#include "desktop/favourites_panel_table.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"

namespace desktop {
namespace {

// SeedFavoTable and PutFavoFields write each of these columns by name, so a change here concerns
// both.
const std::vector<xb::DbfFieldSpec>& FavoStructure() {
  static const std::vector<xb::DbfFieldSpec> fields = {{"CCODIGO", 'C', 2, 0},
                                                       {"ITEM", 'C', 70, 0},
                                                       {"ACTION", 'C', 120, 0},
                                                       {"DISK", 'C', 120, 0},
                                                       {"NDATETIME", 'N', 10, 0}};
  return fields;
}

struct FavoPathParts {
  std::string folder, name;
};

// Splits "C:\data\favo01.dbf" into "C:\data\" and "favo01". The folder keeps its separator so a
// name can be appended directly, and the dot is sought only in the name, so one in a folder does
// no harm.
FavoPathParts SplitFavoPath(const std::string& cFile) {
  const size_t slash = cFile.find_last_of("\\/");
  FavoPathParts parts{slash == std::string::npos ? "" : cFile.substr(0, slash + 1),
                      slash == std::string::npos ? cFile : cFile.substr(slash + 1)};
  if (const size_t dot = parts.name.rfind('.'); dot != std::string::npos) {
    parts.name.resize(dot);
  }
  return parts;
}

// Creates the user's table and copies every row of the installation's favourites into it.
bool SeedFavoTable(const FavoPathParts& target, const std::string& cUser) {
  if (!xb::DbfTable::Create(target.folder + target.name + ".dbf", FavoStructure())) return false;
  // With no favourites to copy, the empty table is a valid result.
  if (!xb::FileExists(target.folder + "favorito.dbf")) return true;
  FavouritesTable source(target.folder, "favorito", false);
  FavouritesTable seeded(target.folder, target.name, true);
  // Favourites that cannot be opened still leave the user an empty table; only a failure to open
  // the user's own table counts as an error.
  if (!source.Ok() || !seeded.Ok()) return seeded.Ok();
  // One stamp serves all the rows, so sorting by age keeps the copied entries in their order.
  const int64_t stamp = FavouriteAgeStamp(0);
  bool ok = true;
  for (source.Area().GoTop(); !source.Area().Eof() && ok; source.Area().Skip()) {
    if (source.Area().Deleted()) continue;
    ok = seeded.Area().AppendBlank() && seeded.Put("CCODIGO", cUser) &&
         seeded.Put("ITEM", source.Text("ITEM")) && seeded.Put("ACTION", source.Text("ACTION")) &&
         seeded.Put("DISK", source.Text("DISK")) &&
         seeded.Put("NDATETIME", static_cast<double>(stamp));
  }
  // Commit comes first so that it runs even when a row has failed.
  return seeded.Area().Commit() && ok;
}

bool PutFavoFields(FavouritesTable& table, const std::string& cUser, const TFavItem& item) {
  return table.Put("CCODIGO", cUser) && table.Put("ITEM", item.cText) &&
         table.Put("ACTION", item.cAction) && table.Put("DISK", item.cImage) &&
         table.Put("NDATETIME", static_cast<double>(item.nDateTime));
}

// Deletes each record (locked by the caller); false when one could not be.
bool RemoveFavoRows(xb::WorkArea& area, const std::vector<uint32_t>& records) {
  bool ok = true;
  for (const uint32_t recno : records) {
    area.GoTo(recno);
    // Delete stands before ok, so one failure does not stop the remaining records from being
    // deleted.
    ok = area.Delete() && ok;
  }
  return ok;
}

}  // namespace

std::string TFavoritos::TableFile() { return FavouritesStartFile("favo" + FavouritesUserCode()); }

bool TFavoritos::Load(const std::string& cFile) {
  aItems.clear();
  // Remembered so that Save writes back to the table that was loaded.
  cFile_ = cFile.empty() ? TableFile() : cFile;
  const FavoPathParts parts = SplitFavoPath(cFile_);
  const std::string user = FavouritesUserCode();
  if (!xb::FileExists(cFile_) && !SeedFavoTable(parts, user)) return false;
  {
    // Deleted rows are dropped before reading. The inner scope ends this opening before the table
    // is opened again in the other mode; if it cannot be opened here, only the packing is skipped.
    FavouritesTable packed(parts.folder, parts.name, true);
    if (packed.Ok()) packed.Area().Pack();
  }
  FavouritesTable table(parts.folder, parts.name, false);
  if (!table.Ok()) return false;
  for (table.Area().GoTop(); !table.Area().Eof(); table.Area().Skip()) {
    // The table can hold rows of several users, so only those with this user's code are taken.
    if (table.Area().Deleted() || table.Text("CCODIGO") != user) continue;
    AddItem(table.Text("ITEM"), table.Text("DISK"), table.Text("ACTION"),
            static_cast<int64_t>(table.Number("NDATETIME")));
  }
  GetCoors();
  Refresh();
  return true;
}

bool TFavoritos::Save() {
  // Allows a save before any table has been loaded.
  if (cFile_.empty()) cFile_ = TableFile();
  const FavoPathParts parts = SplitFavoPath(cFile_);
  FavouritesTable table(parts.folder, parts.name, false);
  if (!table.Ok()) return false;
  const std::string user = FavouritesUserCode();
  xb::WorkArea& area = table.Area();
  // The user's rows are locked first (nothing changes when one cannot be); the new rows go in
  // next, and the old ones go only once every new one is written, else the new ones go.
  std::vector<uint32_t> previous, written;
  for (area.GoTop(); !area.Eof(); area.Skip()) {
    // Collected before anything is appended, since the new rows carry the same user code and could
    // not be told apart afterwards.
    if (!area.Deleted() && table.Text("CCODIGO") == user) previous.push_back(area.RecNo());
  }
  bool ok = true;
  // After the first lock that fails, the others are not attempted.
  for (const uint32_t recno : previous) ok = ok && area.RLock(recno, true);
  if (!ok) {
    area.Unlock();
    return false;
  }
  for (const auto& item : aItems) {
    ok = area.AppendBlank(true);
    if (!ok) break;
    // Recorded before the fields are filled, so a row that fails halfway is also removed.
    written.push_back(area.RecNo());
    ok = PutFavoFields(table, user, *item);
    if (!ok) break;
  }
  // With 3 old rows and a failure in the fourth new one, the 4 new rows are deleted and the old 3
  // stay; if all succeed, the old 3 go.
  const bool removed = RemoveFavoRows(area, ok ? previous : written);
  area.Unlock();
  // True only when the commit, every new row and every deletion succeeded.
  return area.Commit() && ok && removed;
}

}  // namespace desktop
