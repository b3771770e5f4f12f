// The comparison under the exact counts: a row copied twice, a row lost and a field changed each
// show, and fields set aside or converted do not.
#include <gtest/gtest.h>

#include "support/table_match.h"

namespace end_to_end {
namespace {

// Makes a table in memory, marked as opened. Each row must give its three texts in the order of
// the fields, since MatchTable finds values by position.
TableValues Customers(std::vector<std::vector<std::string>> rows) {
  return {.opened = true,
          .fields = {{.name = "CCODCLI", .type = 'C', .len = 12},
                     {.name = "CNOMCLI", .type = 'C', .len = 40},
                     {.name = "NRIESGO", .type = 'N', .len = 12, .dec = 2}},
          .rows = std::move(rows)};
}

TEST(TableMatch, CountsRowsLostAndAddedOverTheComparedFields) {
  const TableValues origin = Customers({{"1", "Peña", "10"}, {"2", "Ruiz", "0"}});
  struct Case {
    const char* what;
    TableValues destination;
    MatchOptions options;
    int missing;
    int extra;
    std::vector<std::string> differing;
  };
  // A row copied twice gives every column three values against two, so all three fields are listed
  // though no value changed; a lost row does the same with one against two. Rewriting 10 as 25
  // makes the old row missing and the new one extra, and only NRIESGO differs. Once set aside,
  // NRIESGO is in no key and both counts fall to 0.
  const Case cases[] = {
      {"the same rows in another order",
       Customers({{"2", "Ruiz", "0"}, {"1", "Peña", "10"}}),
       {},
       0,
       0,
       {}},
      {"a row copied twice",
       Customers({{"1", "Peña", "10"}, {"2", "Ruiz", "0"}, {"2", "Ruiz", "0"}}),
       {},
       0,
       1,
       {"CCODCLI", "CNOMCLI", "NRIESGO"}},
      {"a row lost", Customers({{"1", "Peña", "10"}}), {}, 1, 0, {"CCODCLI", "CNOMCLI", "NRIESGO"}},
      {"a field rewritten",
       Customers({{"1", "Peña", "25"}, {"2", "Ruiz", "0"}}),
       {},
       1,
       1,
       {"NRIESGO"}},
      {"a rewritten field set aside",
       Customers({{"1", "Peña", "25"}, {"2", "Ruiz", "0"}}),
       {.set_aside = {"NRIESGO"}},
       0,
       0,
       {}},
      {"origin texts converted first",
       Customers({{"1", "PEÑA", "10"}, {"2", "RUIZ", "0"}}),
       {.origin_text =
            [](const std::string& t) { return t == "Peña"   ? "PEÑA"
                                              : t == "Ruiz" ? "RUIZ"
                                                            : t; }},
       0,
       0,
       {}},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message, as all cases share the checks below.
    SCOPED_TRACE(c.what);
    const TableMatch match = MatchTable(origin, c.destination, c.options);
    EXPECT_EQ(match.missing, c.missing);
    EXPECT_EQ(match.extra, c.extra);
    EXPECT_EQ(match.differing, c.differing);
  }
}

TEST(TableMatch, ComparesOnlyFieldsOfTheSameNameAndType) {
  const TableValues origin = Customers({{"1", "Peña", "10"}});
  TableValues destination = Customers({{"1", "Peña", "10"}});
  destination.fields[2].type = 'C';  // NRIESGO became a text: not compared
  // Were the column compared, "0010" against "10" would give one missing and one extra row.
  destination.rows[0][2] = "0010";
  // The origin has no such field, so its lookup answers -1 and the column is skipped.
  destination.fields.push_back({.name = "CNUEVO", .type = 'C', .len = 5});
  destination.rows[0].push_back("x");
  const TableMatch match = MatchTable(origin, destination);
  EXPECT_EQ(match.compared, (std::vector<std::string>{"CCODCLI", "CNOMCLI"}));
  // Neither count can be negative, so a sum of 0 means both are 0.
  EXPECT_EQ(match.missing + match.extra, 0);
}

}  // namespace
}  // namespace end_to_end
