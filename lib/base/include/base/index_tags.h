// The index tags the update programs create, and the one way they create them: the migration
// when it converts a company's tables, the revision update when it rebuilds a table or re-creates
// its tags. Both take the tags of a table they share from here, so that a company's table carries
// the same tags whichever program wrote them last.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/work_area.h"

namespace base {

struct IndexTag {
  std::string name;
  std::string key;       // key expression text, stored in the index exactly as written
  std::string for_text;  // FOR condition text, "" for none (every record, deleted ones too)
  bool unique = false;
  bool descending = false;
};

// Creates (or replaces) the tag in the area's structural compound index over every record (or
// those the tag's FOR condition takes), `pump` running while it is built. False when no table is
// open in the area or the tag could not be created.
bool CreateIndexTag(xb::WorkArea& area, const IndexTag& tag,
                    const std::function<void()>& pump = {});
// Creates the tags in the listed order; false at the first that failed.
bool CreateIndexTags(xb::WorkArea& area, const std::vector<IndexTag>& tags,
                     const std::function<void()>& pump = {});

// The tags of a company table that both update programs create, in order (the table named
// without extension, any case): PedProT, AlbProT, AlbProL, PedCliL, AlbCliL, FacCliL, FacProL,
// TicketL, HTicketL, Histmovi, Cta_Rem, Recibos, RecibosP, and the masters Articulo, Proveedo and
// Ivas. Throws std::out_of_range for another
// table (a program names only these).
const std::vector<IndexTag>& SharedCompanyTags(std::string_view table);
// The same, nullptr for a table that has none here.
const std::vector<IndexTag>* FindSharedCompanyTags(std::string_view table);

// The tags of the installation's company list (DBF\Empresa), in order: "CodEmp", "cNombre",
// "cNif". The migration creates them; the revision update makes them when the list lost its index.
const std::vector<IndexTag>& CompanyListTags();

}  // namespace base
