// Grading the origin installation: which generation and layout it is (the origin level), or why
// it cannot be migrated; and the version table readers the grading and the dialog use.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/product_info.h"

namespace migration {

// The refusals, shown with MSGSTOP titled "Atención".
inline constexpr const char* kRefusalNoPrevious =
    "ORIGEN de Actualización no Permitido.\n\rNo existen versiones anteriores de\n\rHALVIK "
    "INTEGRADA";
inline constexpr const char* kRefusalNotUpdatable =
    "ORIGEN de Actualización no Permitido.\n\rSu Versión de Halvik Integrada no\n\res Susceptible "
    "de Actualización";

struct OriginGrade {
  int level = 0;               // 9, 7, 6, 5 or 4 when accepted
  bool point_of_sale = false;  // lOrigenTpv: EXE\Posk.EXE and DBF\TCLAVES.DBF
  std::string refusal;         // "" when accepted
  bool accepted() const { return refusal.empty(); }
};

// Grades the installation under the root (reads only).
OriginGrade GradeOrigin(const std::string& origin_root);

// The version tables of an installation's DBF folder in the order the dialog title and the year
// probes look for them.
const std::vector<std::string>& VersionTableNames();
// "\DBF\" + the first of VersionTableNames() that exists under the root; "" when none.
std::string FirstVersionTable(const std::string& root);
// The file of a version table below the root ("\DBF\Version.Dbf"): "D:\W\DBF\Version.Dbf", and
// "C:\DBF\Version.Dbf" at a drive root.
std::string VersionTableFile(std::string_view root, std::string_view table);

// LESMISIMO: whether the first four characters of VERSION of root + table are greater than or
// equal to the year, compared as text; false when it cannot be opened. Opened for reading.
bool LESMISIMO(const std::string& root, const std::string& table, const std::string& year);
// LESMISIMO in two halves, for a caller that asks of several years: VERSION of root + table read
// once (opened for reading; unset when it cannot be opened), then each year compared with it.
std::optional<std::string> ReadOriginVersion(const std::string& root, const std::string& table);
bool VersionFrom(const std::optional<std::string>& version, const std::string& year);
// PRODUCTVERSION: the trimmed VERSION of root + table, opened exclusively with 2 seconds of
// retries; "" when it cannot be opened.
std::string PRODUCTVERSION(const std::string& root, const std::string& table);
// PRODUCTNAME: "Wendric", whatever the table holds.
using base::PRODUCTNAME;

// LCHECKVER: grades the origin of the module state (level, lOrigenTpv, profile), shows the
// refusal, and prepares the destination's company list for the run (re-indexed; filled from the
// origin when there is one). With an origin, the run first makes sure the origin's tables it
// reads can be read and none its version has is lost (OriginReadable), the destination takes its
// writes, and the values copied outside the table steps convert exactly
// (InstallationValuesExact); then it erases the marker of an earlier run. False when the origin is
// refused, when one of its tables or the destination stands in the way (said in one box), or when
// that marker cannot be erased (said with kMarkerNotRemoved); the destination is then left as it
// was.
bool LCHECKVER();

}  // namespace migration
