// The tables of a revision run that another program holds open. While a HeldTables lives, every
// table the run opens exclusively (OpenTable, and a rebuilt table before it is put aside) is first
// waited for as the opening waits (2 seconds); one still held is said once, naming the table and
// its company, listed as a skipped step (so the revision is not recorded) and not tried again for
// the rest of the run, which goes on without it.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace revision {

class HeldTables {
 public:
  // `company_of` names the company a table belongs to (CODEMP; " " for the installation's own).
  explicit HeldTables(std::function<std::string(std::string_view file)> company_of);
  ~HeldTables();
  HeldTables(const HeldTables&) = delete;
  HeldTables& operator=(const HeldTables&) = delete;

  // Whether the run may open the table: false for a table another program holds (said once when
  // found). Always true while no HeldTables lives.
  static bool Free(const std::string& file);

 private:
  std::function<std::string(std::string_view file)> company_of_;
  std::set<std::string> held_;  // full paths of the tables, in capitals
  HeldTables* previous_;
};

}  // namespace revision
