// The listing and report access maps' states and saving.
#include "users/access_maps.h"

#include <algorithm>

#include "base/table_access.h"
#include "record_fields.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users {
namespace {

// Turns the access runs stored in listing and report records into maps held in memory, and writes
// those maps back for one user code. A run is a string of fixed steps: two characters of code for
// a listing, and a third, the access character, for a report. The Read functions fill a map from
// the table, the Set functions change the map alone, and the Save functions walk the table again,
// find each record's entry in the map by its code and rewrite the user's part of the run. Nothing
// reaches the table until a Save function runs.
constexpr size_t kFirstRunPart = 200;  // ACCESO1
constexpr size_t kCategoryWidth = 5;   // CATEGORIA of the reports and subcategories

// Blanks inside the text go too, not only those at its ends: one left between two entries would
// shift every later step of the run.
std::string WithoutBlanks(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (c != ' ') kept += c;
  }
  return kept;
}

// Case and outer blanks do not count, so "ab " equals "AB", and two blank codes are equal.
bool SameCode(std::string_view a, std::string_view b) {
  return xb::Upper(xb::AllTrim(a)) == xb::Upper(xb::AllTrim(b));
}

// The run with the user's entry of `step` characters replaced by `entry`, or `entry` appended.
std::string WithEntry(std::string_view run, std::string_view user, size_t step,
                      const std::string& entry) {
  std::string text = WithoutBlanks(run);
  const std::string who = xb::AllTrim(user);
  // With step 3, run "AB1CD0" and user "CD", position 0 holds "AB" and position 3 holds "CD", so
  // entry "CD1" gives "AB1CD1". The bound leaves out a lone last character, which cannot hold a
  // code.
  for (size_t pos = 0; pos + 1 < text.size(); pos += step) {
    if (SameCode(text.substr(pos, 2), who)) {
      // An empty entry takes the step out and closes the gap. A last entry shorter than the step
      // is replaced as far as it goes.
      text.replace(pos, std::min(step, text.size() - pos), entry);
      return text;
    }
  }
  return text + entry;
}

// Runs `visit` on every live record of the area in the named order (natural order when the
// table has no such tag), the area selected.
template <class Visit>
void EveryRecord(xb::WorkArea& area, std::string_view order, Visit visit) {
  // An area not in use counts as an empty table: the maps come out empty and the Save functions
  // answer 0.
  if (!area.Used()) return;
  xb::Areas().Select(area.number());
  if (!xb::OrderSetFocus(area, order)) xb::OrderSetFocus(area, 0);
  area.GoTop();
  while (!area.Eof()) {
    // The visit must leave the area on the same record, because the skip that follows starts from
    // wherever it stands.
    visit();
    area.Skip(1);
  }
}

// Writes the field in the current record under its lock; false when it could not be locked.
bool WriteLocked(xb::WorkArea& area,
                 const std::vector<std::pair<const char*, std::string>>& fields) {
  // The lock call is given no area, so it relies on EveryRecord having selected this one.
  if (!base::LNETRECLOCK()) return false;
  for (const auto& [name, text] : fields) {
    (void)FieldPut(area, name, xb::Value(text));  // a field the table lacks is passed over
  }
  area.Unlock(area.RecNo());
  return true;
}

}  // namespace

std::vector<ListingMapEntry> ReadListingMap(xb::WorkArea& listings,
                                            const std::function<bool(xb::WorkArea&)>& allows) {
  xb::AreaGuard keep;
  std::vector<ListingMapEntry> map;
  EveryRecord(listings, "Codigo", [&] {
    map.push_back({xb::AllTrim(FieldText(listings, "CODIGO")), allows(listings)});
  });
  return map;
}

// In a listing's run the mere presence of the code means allowed. With "ABCD" and user "CD", false
// gives "AB" and true leaves "ABCD"; refusing a user who is not in the run adds nothing.
std::string WithListingGroup(std::string_view run, std::string_view user, bool allowed) {
  return WithEntry(run, user, 2, allowed ? xb::AllTrim(user) : std::string());
}

void SetEveryListing(std::vector<ListingMapEntry>& map, bool allowed) {
  for (ListingMapEntry& entry : map) entry.allowed = allowed;
}

// Changes the first entry with that code and answers false when the map has none.
bool SetListing(std::vector<ListingMapEntry>& map, std::string_view code, bool allowed) {
  const auto found = std::find_if(map.begin(), map.end(),
                                  [&](const ListingMapEntry& e) { return SameCode(e.code, code); });
  if (found == map.end()) return false;
  found->allowed = allowed;
  return true;
}

int SaveListingMap(xb::WorkArea& listings, const std::vector<ListingMapEntry>& map,
                   std::string_view user) {
  if (xb::AllTrim(user).empty()) return 0;  // no user: no group to write
  xb::AreaGuard keep;
  int written = 0;
  EveryRecord(listings, "Codigo", [&] {
    const std::string code = xb::AllTrim(FieldText(listings, "CODIGO"));
    const auto entry = std::find_if(
        map.begin(), map.end(), [&](const ListingMapEntry& e) { return SameCode(e.code, code); });
    // A listing missing from the map counts as refused and loses the user's code, so the map
    // passed in has to cover the whole table.
    const bool allowed = entry != map.end() && entry->allowed;
    const std::string run = WithListingGroup(FieldText(listings, "ACCESOS"), user, allowed);
    // A record whose lock is not obtained keeps its old run and is left out of the count.
    if (WriteLocked(listings, {{"ACCESOS", run}})) ++written;
  });
  return written;
}

std::vector<ReportMapEntry> ReadReportMap(xb::WorkArea& reports,
                                          const std::function<char(xb::WorkArea&)>& access) {
  xb::AreaGuard keep;
  std::vector<ReportMapEntry> map;
  EveryRecord(reports, "SubCat", [&] {
    map.push_back({xb::AllTrim(FieldText(reports, "INFORME")), access(reports),
                   xb::AllTrim(FieldText(reports, "CATEGORIA")),
                   xb::AllTrim(FieldText(reports, "SUBCAT"))});
  });
  return map;
}

// No access is written as an entry too, unlike in a listing's run: "AB1CD0" with user "AB" and '0'
// becomes "AB0CD0".
std::string WithReportEntry(std::string_view run, std::string_view user, char access) {
  return WithEntry(run, user, 3, xb::AllTrim(user) + std::string(1, access));
}

// Picks one test for the scope and item, then applies it to the whole map. The answer counts the
// entries in scope, including those that already had that access.
int SetReportAccess(std::vector<ReportMapEntry>& map, ReportScope scope, ReportItem item,
                    std::string_view selected, char access) {
  std::function<bool(const ReportMapEntry&)> in_scope;
  if (scope == ReportScope::kEvery) {
    in_scope = [](const ReportMapEntry&) { return true; };
  } else if (item == ReportItem::kReport) {
    const auto report = std::find_if(map.begin(), map.end(), [&](const ReportMapEntry& e) {
      return SameCode(e.code, selected);
    });
    if (report == map.end()) return 0;
    const ReportMapEntry chosen = *report;
    if (scope == ReportScope::kSingle) {
      in_scope = [chosen](const ReportMapEntry& e) { return SameCode(e.code, chosen.code); };
    } else {
      // The wider scope of a report is its own subcategory within its category, or the whole
      // category when the report has no subcategory.
      in_scope = [chosen](const ReportMapEntry& e) {
        return SameCode(e.category, chosen.category) &&
               (chosen.subcategory.empty() || SameCode(e.subcategory, chosen.subcategory));
      };
    }
  } else if (scope == ReportScope::kSingle) {
    return 0;  // only a report can be set alone
  } else if (item == ReportItem::kCategory) {
    const std::string category(selected);
    in_scope = [category](const ReportMapEntry& e) { return SameCode(e.category, category); };
  } else {
    // A subcategory arrives as five characters of category followed by its own code: "VEN  01"
    // splits into "VEN  " and "01", and SameCode ignores the padding. With five characters or
    // fewer the subcategory is empty and matches only reports without one.
    const std::string category(selected.substr(0, std::min(selected.size(), kCategoryWidth)));
    const std::string subcategory(selected.size() > kCategoryWidth ? selected.substr(kCategoryWidth)
                                                                   : std::string_view());
    in_scope = [category, subcategory](const ReportMapEntry& e) {
      return SameCode(e.category, category) && SameCode(e.subcategory, subcategory);
    };
  }
  int changed = 0;
  for (ReportMapEntry& entry : map) {
    if (!in_scope(entry)) continue;
    entry.access = access;
    ++changed;
  }
  return changed;
}

int SaveReportMap(xb::WorkArea& reports, const std::vector<ReportMapEntry>& map,
                  std::string_view user) {
  if (xb::AllTrim(user).empty()) return 0;  // no user: an entry would break the run's steps
  xb::AreaGuard keep;
  int written = 0;
  EveryRecord(reports, "SubCat", [&] {
    const std::string code = xb::AllTrim(FieldText(reports, "INFORME"));
    const auto entry = std::find_if(
        map.begin(), map.end(), [&](const ReportMapEntry& e) { return SameCode(e.code, code); });
    // A report missing from the map is saved with '0', so a partial map would take away the user's
    // access to the rest.
    const char access = entry != map.end() ? entry->access : '0';
    const std::string run = WithReportEntry(
        FieldText(reports, "ACCESO1") + FieldText(reports, "ACCESO2"), user, access);
    // The cut falls inside an entry: 66 entries fill 198 characters, so the 67th leaves its code
    // in ACCESO1 and its access character in ACCESO2. The two fields therefore have to be joined
    // before they are read in steps. A run of 200 or fewer writes an empty ACCESO2, which clears
    // what an earlier, longer run left there.
    const std::string first = run.substr(0, std::min(run.size(), kFirstRunPart));
    const std::string rest = run.size() > kFirstRunPart ? run.substr(kFirstRunPart) : std::string();
    if (WriteLocked(reports, {{"ACCESO1", first}, {"ACCESO2", rest}})) ++written;
  });
  return written;
}

}  // namespace users
