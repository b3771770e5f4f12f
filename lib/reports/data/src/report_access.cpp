// The access tests over Listados and Informes.
#include "reports/report_access.h"

#include "area_fields.h"
#include "base/process_state.h"
#include "base/kept_position.h"
#include "xbase/area_guard.h"
#include "xbase/collation.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace reports {
namespace {

// Answers what a user may do with a listing or a report by reading packed access strings from its
// row. Blanks are removed first, then the text is cut into groups: two characters of user code for
// listings, and the same plus one access character for reports. CACCESOLISTADO and CACCESOINFORME
// answer at once for the supervisor and otherwise pass the row's fields to these parsers. Both are
// also registered as callable functions.
std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

bool SameUser(std::string_view a, std::string_view b) {
  return xb::EqualIgnoringAsciiCase(xb::AllTrim(a), xb::AllTrim(b));
}

std::string& ConfiguredUser() {
  static std::string user;
  return user;
}

}  // namespace

bool ListingRunAllows(std::string_view accesos, std::string_view user) {
  const std::string run = WithoutBlanks(accesos);
  // Stepping by two keeps codes aligned: "0102" holds 01 and 02, but not 10. A single character
  // left at the end is ignored.
  for (size_t pos = 0; pos + 1 < run.size(); pos += 2) {
    if (SameUser(std::string_view(run).substr(pos, 2), user)) return true;
  }
  return false;
}

std::string ReportRunAccess(std::string_view entries, std::string_view user) {
  const std::string run = WithoutBlanks(entries);
  for (size_t pos = 0; pos + 1 < run.size(); pos += 3) {
    if (SameUser(std::string_view(run).substr(pos, 2), user))
      return pos + 2 < run.size() ? std::string(1, run[pos + 2]) : "0";
  }
  return "0";
}

bool CACCESOLISTADO(std::string_view alias, std::optional<std::string> code, bool seek,
                    std::optional<std::string> user) {
  const std::string who = user ? *user : base::CCODUSER();
  if (SameUser(who, kSupervisor)) return true;
  xb::WorkArea* area = AreaOf(alias);
  if (area == nullptr) return false;
  xb::AreaGuard selected(area->number());
  // Set up before the seek, which moves the area to another record.
  base::KeptPosition place(*area);
  if (seek) {
    // Without a code, the current row supplies the key; without seek, the current row itself is
    // tested.
    const std::string key = xb::Upper(code ? *code : FieldText(*area, "CODIGO"));
    if (!xb::OrderSetFocus(*area, "Codigo") || !area->Seek(xb::Value(key))) return false;
  }
  return ListingRunAllows(FieldText(*area, "ACCESOS"), who);
}

std::string CACCESOINFORME(std::string_view alias, std::optional<std::string> code, bool seek,
                           std::optional<std::string> user) {
  const std::string who = user ? *user : base::CCODUSER();
  if (SameUser(who, kSupervisor)) return "2";
  xb::WorkArea* area = AreaOf(alias);
  if (area == nullptr) return "0";
  xb::AreaGuard selected(area->number());
  base::KeptPosition place(*area);
  if (seek) {
    const std::string key = xb::Upper(code ? *code : FieldText(*area, "INFORME"));
    // Unlike CACCESOLISTADO, this seeks in whatever order is active, so having none gives "0".
    if (xb::OrderNumber(*area) == 0 || !area->Seek(xb::Value(key))) return "0";
  }
  // The fields are joined before blanks are removed, so a group may begin in ACCESO1 and end in
  // ACCESO2.
  return ReportRunAccess(FieldText(*area, "ACCESO1") + FieldText(*area, "ACCESO2"), who);
}

// Called with a user it stores and returns it; called without one it returns the last stored,
// which is empty at first.
std::string ConfiguredReportUser(std::optional<std::string> user) {
  if (user) ConfiguredUser() = *user;
  return ConfiguredUser();
}

namespace {

std::optional<std::string> OptionalText(std::span<const xb::Value> a, size_t i) {
  if (i < a.size() && a[i].IsText()) return a[i].AsText();
  return std::nullopt;
}

bool FlagArg(std::span<const xb::Value> a, size_t i) { return i < a.size() && a[i].IsTrue(); }

}  // namespace

void RegisterReportAccessFunctions(xb::FunctionRegistry& registry) {
  // CACCESOLISTADO(alias, code, user given, seek, user)
  registry.Register("CACCESOLISTADO", [](std::span<const xb::Value> a) {
    // The user at index 4 counts only when the flag at index 2 is true; otherwise CCODUSER
    // supplies the user.
    return xb::Value(CACCESOLISTADO(OptionalText(a, 0).value_or(""), OptionalText(a, 1),
                                    FlagArg(a, 3),
                                    FlagArg(a, 2) ? OptionalText(a, 4) : std::nullopt));
  });
  // CACCESOINFORME(alias, code, user given, seek): the given user is the one the report map
  // configures.
  registry.Register("CACCESOINFORME", [](std::span<const xb::Value> a) {
    const std::optional<std::string> user =
        FlagArg(a, 2) ? std::optional<std::string>(ConfiguredReportUser()) : std::nullopt;
    return xb::Value(
        CACCESOINFORME(OptionalText(a, 0).value_or(""), OptionalText(a, 1), FlagArg(a, 3), user));
  });
}

}  // namespace reports
