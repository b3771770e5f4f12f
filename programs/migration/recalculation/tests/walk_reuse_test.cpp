// What a walk keeps from one document to the next gives what each document worked out afresh
// gives: the breakdown rows it stored (a breakdown empty when the walk began is sought only for a
// document it stored rows of), the rules of the last currency and the withholding of the last
// series (kept while the code or the series is the same).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/data_paths.h"
#include "migration/document_recalculation.h"
#include "recalculation_fixture.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using namespace recalculation_testing;

class WalkReuseTest : public RecalculationTest {
 protected:
  WalkReuseTest() { kept_path_ = base::CPATHDBF(); }
  ~WalkReuseTest() override { base::CPATHDBF(kept_path_); }

  uint32_t RecordCount(const std::string& table) {
    xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
    EXPECT_TRUE(area.Use(company_ + table, {.alias = "COUNT", .shared = true, .read_only = true}));
    const uint32_t count = area.RecCount();
    area.Close();
    return count;
  }

  std::string kept_path_;
};

// The rows field by field as text, one row a line (what a failed comparison shows).
std::string Listed(const std::vector<Row>& rows) {
  std::string text;
  for (const Row& row : rows) {
    for (const auto& [field, value] : row) {
      char number[32] = "";
      if (value.IsNumber()) std::snprintf(number, sizeof number, "%.17g", value.AsNumber());
      text += field + "=" + (value.IsNumber() ? number : std::string(value.TextOr())) + " ";
    }
    text += "\n";
  }
  return text;
}

// Two headers of one key: the second one stored replaces the rows the first one stored, in a walk
// that began with an empty breakdown as in one that began with rows (every document sought).
TEST_F(WalkReuseTest, RowsStoredTwiceInOneWalkAreReplacedAsWhenEveryDocumentIsSought) {
  struct Case {
    const char* header;
    const char* lines;
    const char* breakdown;
    const char* number_field;
    const char* series;  // "" for a type keyed by its number alone
  };
  const Case cases[] = {
      {"FacCliT", "FacCliL", "FacCliB", "NNUMFAC", "A"},
      {"AlbCliT", "AlbCliL", "AlbCliB", "NNUMALB", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    Row header = {{c.number_field, xb::Value(40)},
                  {"CCODCLI", xb::Value("000001")},
                  {"CCODDIV", xb::Value("EUR")}};
    Row line = {{c.number_field, xb::Value(40)},
                {"CREF", xb::Value("VIN001")},
                {"NPREUNIT", xb::Value(100.0)},
                {"NCANENT", xb::Value(1)}};
    if (*c.series != '\0') {
      header["CSERIE"] = xb::Value(c.series);
      line["CSERIE"] = xb::Value(c.series);
    }
    Row other_rate = line;
    line["NIVA"] = xb::Value(16);
    other_rate["NIVA"] = xb::Value(7);
    Append(c.header, {header, header});
    Append(c.lines, {line, other_rate});
  }
  MakeCompanyCurrent();
  for (const Case& c : cases) ASSERT_EQ(RecordCount(c.breakdown), 0u) << c.breakdown;

  RECALCULARDOCUMENTOS(company_, nullptr, true);
  std::vector<std::vector<Row>> first;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    first.push_back(Rows(c.breakdown));
    // One row a rate: each header valued both lines, and the second replaced the first's rows.
    EXPECT_EQ(RowsOf(first.back(), c.number_field, 40, c.series).size(), 2u);
  }

  // Again, now that every breakdown holds rows: every document's rows are sought.
  RECALCULARDOCUMENTOS(company_, nullptr, true);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].header);
    EXPECT_EQ(Listed(Rows(cases[i].breakdown)), Listed(first[i]));
  }
}

// Documents whose currency or series alternate (a blank currency code is the company's, a blank
// series withholds as "A") are valued in the walk as each one is valued alone: invoices in their
// currency's decimals, delivery notes with their series' withholding (NIRPFA, NIRPFB).
TEST_F(WalkReuseTest, EachDocumentOfAWalkIsValuedAsItIsAlone) {
  struct Case {
    const char* type;  // as RECALCULARDOCUMENTOPORNUMERO takes it
    const char* header;
    const char* lines;
    const char* number_field;
    const char* series;  // of every document ("" for a type keyed by its number alone)
    const char* varied;  // the header field that alternates
    std::vector<const char*> values;
    std::vector<const char*> totals;
  };
  const Case cases[] = {
      {"7",
       "FacCliT",
       "FacCliL",
       "NNUMFAC",
       "A",
       "CCODDIV",
       {"EUR", "PTS", "PTS", "", "EUR", "PTS"},
       {"NTOTNETO", "NTOTALIVA", "NTOTFAC"}},
      {"6",
       "AlbCliT",
       "AlbCliL",
       "NNUMALB",
       "",
       "CSERIE",
       {"A", "B", "B", "", "A", "B"},
       {"NTOTNETO", "NTOTALB"}},
  };
  Change("Claves", "NIRPFA", xb::Value(15), [](xb::WorkArea&) { return true; });
  Change("Claves", "NIRPFB", xb::Value(7), [](xb::WorkArea&) { return true; });
  for (const Case& c : cases) {
    std::vector<Row> headers, lines;
    for (size_t i = 0; i < c.values.size(); ++i) {
      const xb::Value number(41 + static_cast<double>(i));
      Row header = {{c.number_field, number},
                    {"CCODCLI", xb::Value("000001")},
                    {"CCODDIV", xb::Value("EUR")}};
      Row line = {{c.number_field, number},
                  {"CREF", xb::Value("VIN001")},
                  {"NPREUNIT", xb::Value(10.555)},
                  {"NCANENT", xb::Value(3)},
                  {"NIVA", xb::Value(16)}};
      if (*c.series != '\0') {
        header["CSERIE"] = xb::Value(c.series);
        line["CSERIE"] = xb::Value(c.series);
      }
      header[c.varied] = xb::Value(c.values[i]);
      headers.push_back(header);
      lines.push_back(line);
    }
    Append(c.header, headers);
    Append(c.lines, lines);
  }
  MakeCompanyCurrent();
  RECALCULARDOCUMENTOS(company_, nullptr, true);

  // By hand: 3 x 10.555 = 31.67 net and 5.07 VAT; series A withholds 15 % of the net (4.75),
  // series B 7 % (2.22).
  const std::vector<Row> notes = Rows("AlbCliT");
  EXPECT_DOUBLE_EQ(N(Find(notes, "NNUMALB", 41), "NTOTALB"), 31.99);
  EXPECT_DOUBLE_EQ(N(Find(notes, "NNUMALB", 42), "NTOTALB"), 34.52);
  EXPECT_DOUBLE_EQ(N(Find(notes, "NNUMALB", 44), "NTOTALB"), 31.99);  // blank series

  base::CPATHDBF(company_);
  for (const Case& c : cases) {
    const std::vector<Row> walked = Rows(c.header);
    const std::string last = c.totals.back();
    // The first two documents differ in what alternates, and so do their totals.
    EXPECT_NE(N(Find(walked, c.number_field, 41, c.series), last),
              N(Find(walked, c.number_field, 42, c.series), last))
        << c.header;
    for (size_t i = 0; i < c.values.size(); ++i) {
      const double number = 41 + static_cast<double>(i);
      SCOPED_TRACE(std::string(c.header) + " " + std::to_string(41 + i) + " " + c.values[i]);
      for (const char* field : c.totals) {
        Change(c.header, field, xb::Value(0), [&](xb::WorkArea& a) {
          return a.FieldGet(a.FieldPos(c.number_field)).NumberOr(0) == number;
        });
      }
      ASSERT_TRUE(RECALCULARDOCUMENTOPORNUMERO(c.type, c.series, number));
      const std::vector<Row> after = Rows(c.header);
      const Row& alone = Find(after, c.number_field, number, c.series);
      const Row& in_walk = Find(walked, c.number_field, number, c.series);
      EXPECT_NE(N(alone, last), 0);
      for (const char* field : c.totals) EXPECT_EQ(N(in_walk, field), N(alone, field)) << field;
    }
  }
}

}  // namespace
}  // namespace migration
