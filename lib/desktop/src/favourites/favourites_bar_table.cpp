// The favourites bar's table Favex<user>.dbf: loaded into the items after the two fixed ones,
// saved into a new table that takes the old one's place only once every row is written.
#include <windows.h>

#include <vector>

#include "base/process_state.h"
#include "controls/message_box.h"
#include "desktop/favourites_bar.h"
#include "desktop/favourites_panel_table.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"

namespace desktop {
namespace {

// WriteFavexRows and Load use these columns by name, so a change here has to be made there too. A
// table that already exists is not rebuilt by Load; it gets the new structure at the next Save.
const std::vector<xb::DbfFieldSpec>& FavexStructure() {
  static const std::vector<xb::DbfFieldSpec> fields = {
      {"CCODIGO", 'C', 2, 0},    {"ITEM", 'C', 75, 0},    {"FILENAM", 'C', 255, 0},
      {"HORIZONTAL", 'L', 1, 0}, {"ACTION", 'C', 120, 0}, {"DISK", 'C', 120, 0},
      {"NDATETIME", 'N', 10, 0}};
  return fields;
}

std::string FavexName() { return "Favex" + FavouritesUserCode(); }
// The table a save writes before it replaces the user's.
std::string FavexNewName() { return "Favex" + FavouritesUserCode() + "n"; }

// Any failure stops the writing and returns false, upon which Save deletes the unfinished table.
// The table object is gone by the time this returns, before Save moves the file.
bool WriteFavexRows(TRbFav& bar, const std::string& cFolder) {
  FavouritesTable table(cFolder, FavexNewName(), true);
  if (!table.Ok()) return false;
  const std::string user = FavouritesUserCode();
  // Indexes 0 and 1 are the fixed items, which are not saved.
  for (size_t i = 2; i < bar.aItems.size(); ++i) {
    const TRbFavItem& item = *bar.aItems[i];
    // The hook gets the row number counted from 1, so index 2 is row 1; when it returns false the
    // save fails at that row.
    if (bar.bSaveRowHook && !bar.bSaveRowHook(static_cast<int>(i - 1))) return false;
    const bool ok = table.Area().AppendBlank() && table.Put("CCODIGO", user) &&
                    table.Put("ITEM", item.cText) && table.Put("FILENAM", item.cFileName) &&
                    table.Put("HORIZONTAL", item.lHorizontal) &&
                    table.Put("ACTION", item.cAction) && table.Put("DISK", item.cImage) &&
                    table.Put("NDATETIME", static_cast<double>(item.nDateTime));
    if (!ok) return false;
  }
  return table.Area().Commit();
}

}  // namespace

std::string TRbFav::TableFile() { return FavouritesStartFile(FavexName()); }

bool TRbFav::Load() {
  ForgetMouseItems();
  // Only the fixed items stay, so loading again replaces the user's items rather than doubling
  // them.
  if (aItems.size() > 2) aItems.resize(2);
  const std::string folder = base::CPATHSTART();
  // A user without a table gets an empty one, and the load then succeeds with no items.
  if (!xb::FileExists(TableFile()) && !xb::DbfTable::Create(TableFile(), FavexStructure())) {
    return false;
  }
  FavouritesTable table(folder, FavexName(), true);
  if (!table.Ok()) return false;
  for (table.Area().GoTop(); !table.Area().Eof(); table.Area().Skip()) {
    if (table.Area().Deleted()) continue;
    const int64_t stamp = static_cast<int64_t>(table.Number("NDATETIME"));
    const std::string file = table.Text("FILENAM");
    std::shared_ptr<TRbFavItem> item;
    // The file name decides the kind of item. With "C:\docs\a.txt" the caption, icons and enabled
    // state are worked out afresh from the path, and ITEM, DISK and ACTION are not read.
    if (file.empty()) {
      item = TRbFavItem::New(this, {.cText = table.Text("ITEM"),
                                    .cImage = table.Text("DISK"),
                                    .cAction = table.Text("ACTION"),
                                    .nDateTime = stamp});
    } else {
      item = TRbFavItem::NewFile(this, file, stamp);
    }
    item->lHorizontal = table.Logical("HORIZONTAL");
    aItems.push_back(item);
  }
  GetCoors();
  TControl::Refresh(true);
  return true;
}

// The user's table is not touched until the move, so a failure before it leaves the last saved
// favourites in place.
bool TRbFav::Save() {
  const std::string folder = base::CPATHSTART();
  const std::string fresh = FavouritesStartFile(FavexNewName());
  // A table left behind by an interrupted save would otherwise be in the way of the new one.
  DeleteFileA(fresh.c_str());
  bool ok = xb::DbfTable::Create(fresh, FavexStructure()) && WriteFavexRows(*this, folder);
  // Write-through makes the call return only once the move has reached the disk.
  ok = ok && MoveFileExA(fresh.c_str(), TableFile().c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
  if (!ok) {
    DeleteFileA(fresh.c_str());
    controls::MSGALERT("No se pudo guardar la configuración de Favoritos", "Atención");
  }
  return ok;
}

}  // namespace desktop
