// The fixture of the document tables' tests: each builder origin converted once per test program
// into its own destination by the reference tables, the master files and the document tables, in
// the run's order, with the steps the document tables skipped.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tablas_fixture.h"

namespace migration::testing {

class DocumentsTest : public TablasTest {
 protected:
  // The named origin's first company converted by TABLAS, MAESTROS and PROCESOS (`skipped` and
  // `meter_steps`: those of PROCESOS).
  const Conversion& Documents(const std::string& origin);
  // The origin's table (its first company's, in its data folder).
  static std::string OriginTable(const Conversion& c, std::string_view table);

  // The logical field of the live rows (true only for a true value).
  static std::vector<bool> Flags(const std::string& path, std::string_view field);
  // The keys of the live rows made of the fields ("A|1" for series A, number 1).
  static std::multiset<std::string> Keys(const std::string& path,
                                         const std::vector<std::string>& fields);
  // The keys of the live lines whose header (same key fields) is not among the live headers.
  static std::multiset<std::string> Orphans(const std::string& lines, const std::string& headers,
                                            const std::vector<std::string>& fields);
};

}  // namespace migration::testing
