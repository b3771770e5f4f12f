// The map states of the listing and report access maps and their saving: which listings a user
// may run (Listados ACCESOS, a run of 2-character user codes) and the user's access to each
// report (Informes ACCESO1 + ACCESO2, a run of 3-character entries: user code and "2" full,
// "1" read only, "0" none). The stored rights are read by the caller's access test (the report
// subsystem's, one layer apart), handed in as a function of the current record.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace xb {
class WorkArea;
}

namespace users {

struct ListingMapEntry {
  std::string code;
  bool allowed = false;
  friend bool operator==(const ListingMapEntry&, const ListingMapEntry&) = default;
};

// Every listing of the table in order "Codigo", with whether `allows` lets the user run it.
std::vector<ListingMapEntry> ReadListingMap(xb::WorkArea& listings,
                                            const std::function<bool(xb::WorkArea&)>& allows);
// The run with the user's group kept or removed: the 2-character groups are sought from the
// first while the position is below the run's length; the user's is replaced by the new group
// (the user when allowed, else nothing); none found: the new group is appended. Blanks are
// removed first.
std::string WithListingGroup(std::string_view run, std::string_view user, bool allowed);
// Grants or denies every listing of the map, or the listing of `code` (false when the map has
// no such listing).
void SetEveryListing(std::vector<ListingMapEntry>& map, bool allowed);
bool SetListing(std::vector<ListingMapEntry>& map, std::string_view code, bool allowed);
// Writes the map's rights of the user into every listing (order "Codigo"), each record locked;
// a record that cannot be locked is left as it was. The number of records written (none for
// an empty user).
int SaveListingMap(xb::WorkArea& listings, const std::vector<ListingMapEntry>& map,
                   std::string_view user);

struct ReportMapEntry {
  std::string code;
  char access = '0';  // '2' full, '1' read only, '0' none
  std::string category;
  std::string subcategory;
  friend bool operator==(const ReportMapEntry&, const ReportMapEntry&) = default;
};

// Every report of the table in order "SubCat" with the user's access as `access` reads it.
std::vector<ReportMapEntry> ReadReportMap(xb::WorkArea& reports,
                                          const std::function<char(xb::WorkArea&)>& access);
// The run with the user's entry replaced by user + access (sought in steps of 3 while the
// position is below the run's length), or appended when there is none; blanks removed first.
std::string WithReportEntry(std::string_view run, std::string_view user, char access);

// What a report map button acts on: every report, the branch of the selected item, or the
// selected report alone.
enum class ReportScope { kEvery, kBranch, kSingle };
// The selected item of the report tree: a category (its code), a subcategory (category code +
// subcategory code) or a report (its code).
enum class ReportItem { kCategory, kSubcategory, kReport };
// Sets the access of the reports in the scope; the single scope acts only on a report. A branch
// is every report of a selected category, of a selected subcategory's category and subcategory,
// or for a selected report those of its category and subcategory (its category alone when it
// has none). The number of reports changed.
int SetReportAccess(std::vector<ReportMapEntry>& map, ReportScope scope, ReportItem item,
                    std::string_view selected, char access);
// Writes the map's access of the user into every report (order "SubCat"; "0" for one the map
// does not hold): the first 200 characters into ACCESO1, the rest into ACCESO2; each record
// locked, one that cannot be locked left as it was. The number of records written (none for an
// empty user).
int SaveReportMap(xb::WorkArea& reports, const std::vector<ReportMapEntry>& map,
                  std::string_view user);

}  // namespace users
