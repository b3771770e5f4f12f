// Origin values a fill stores shorter than the origin holds them: a text longer than its
// destination field is cut to the field, a number with more decimals than its destination field
// is rounded to them. Where the new version narrowed the field (the origin installation's own
// table of that kind, in its DBF folder, has it wider than the destination's; or, without one,
// the origin's table itself), that is the conversion the new structure makes and nothing is
// counted. Otherwise every such value is counted by company, table and field, and the run's
// closing box lists them: a notice, the installation is still marked as updated.
//
// Counted while a FieldTypeStop lives (a table step's fill), as the exact reads are.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace xb {
class WorkArea;
}

namespace migration {

// The fields of one fill whose values may be cut or rounded, found once for the table.
class CutWatch {
 public:
  // `pairs`: (destination position, origin position) of the fields the fill copies.
  CutWatch(xb::WorkArea& origin, xb::WorkArea& destination,
           const std::vector<std::pair<int, int>>& pairs);
  // Counts the values of the origin's current record that the copy cuts or rounds.
  void operator()();

 private:
  struct Watched {
    int from = 0;
    int keeps = 0;  // characters (a text) or decimals (a number) the destination keeps
    bool number = false;
    std::string field;  // the destination's
  };
  xb::WorkArea& origin_;
  std::string table_;  // the destination's file name
  std::vector<Watched> watched_;
};

// The notice of the values cut or rounded since the last ForgetCutValues, one line per company,
// table and field ("" when none).
std::string CutValuesNotice();
void ForgetCutValues();
// The counts of the current company's table (its destination file), which was not converted.
void ForgetCutValuesOf(std::string_view table_file);

}  // namespace migration
