// The steps a run of the update programs had to leave out, and the tables it finds damaged on
// the way. A damaged table is told to the user once, listed, and the run goes on without it; at
// its end the run shows the list in its closing box, which says that the installation was not
// marked as updated, in place of its words of success.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace xb {
struct TableCheck;
}

namespace base {

// A step that could not be done (its table is damaged or did not open, its copy failed). The
// user was told when it happened.
struct SkippedStep {
  std::string company;  // CODEMP; blank outside the company loop
  std::string step;     // what was skipped: a table or file name, or a step's name
  std::string reason;
};
// Records a skipped step of the company. A step already listed for the company keeps its first
// reason: the one said to the user.
void RecordSkipped(std::string company, std::string step, std::string reason);
const std::vector<SkippedStep>& SkippedSteps();
void ClearSkippedSteps();
// The closing box of a run that skipped steps: each on its own line ("Empresa 01: " before those
// of a company), and that the installation was not marked as updated.
std::string SkippedStepsMessage();

// What is wrong with a table, in the user's words ("" when nothing is).
std::string TableDamage(const xb::TableCheck& check);

// Whose table a damaged one is, for the user: the origin's or the destination's of a migration,
// or the installation's own in a revision update.
enum class TableSide { kOrigin, kDestination, kInstallation };

// Whether the table's files are whole. A damaged table (its header, its records, its memo file)
// is told to the user once, naming the company (blank: none), the table, whose it is and what is
// wrong, and listed as a skipped step under `file` as given. While a TableOpenChecks lives, a
// table found sound is not read again.
bool TableSound(std::string_view file, TableSide side, const std::string& company);

// Tells the user that the table (its file as the step names it) is not updated: "La tabla <name>
// de la empresa <code> <what>." and that the run goes on; lists it as skipped for `reason`.
void SkipTable(std::string_view file, const std::string& company, const std::string& what,
               const std::string& reason);

// For its lifetime every table LNETUSE opens goes through `sound` first (a table it refuses is not
// opened, and nothing more is said), and the tables TableSound finds whole are remembered.
class TableOpenChecks {
 public:
  explicit TableOpenChecks(std::function<bool(std::string_view file)> sound);
  ~TableOpenChecks();
  TableOpenChecks(const TableOpenChecks&) = delete;
  TableOpenChecks& operator=(const TableOpenChecks&) = delete;

 private:
  std::function<bool(std::string_view file)> previous_;
};

}  // namespace base
