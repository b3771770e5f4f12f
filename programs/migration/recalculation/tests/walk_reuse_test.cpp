// What a walk keeps from one document to the next gives what each document worked out afresh
// gives: the breakdown rows it stored (a breakdown empty when the walk began is sought only for a
// document it stored rows of) and the rules of the last currency (kept while the code is the same).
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

// Invoices whose currencies alternate (the blank code is the company's) are valued in the walk
// with the rules each one is valued with alone.
TEST_F(WalkReuseTest, EachDocumentOfAWalkIsValuedInItsOwnCurrency) {
  const char* currencies[] = {"EUR", "PTS", "PTS", "", "EUR", "PTS"};
  std::vector<Row> headers, lines;
  for (size_t i = 0; i < std::size(currencies); ++i) {
    const double number = 41 + static_cast<double>(i);
    headers.push_back({{"CSERIE", xb::Value("A")},
                       {"NNUMFAC", xb::Value(number)},
                       {"CCODCLI", xb::Value("000001")},
                       {"CCODDIV", xb::Value(currencies[i])}});
    lines.push_back({{"CSERIE", xb::Value("A")},
                     {"NNUMFAC", xb::Value(number)},
                     {"CREF", xb::Value("VIN001")},
                     {"NPREUNIT", xb::Value(10.555)},
                     {"NCANENT", xb::Value(3)},
                     {"NIVA", xb::Value(16)}});
  }
  Append("FacCliT", headers);
  Append("FacCliL", lines);
  MakeCompanyCurrent();
  const char* fields[] = {"NTOTNETO", "NTOTALIVA", "NTOTFAC"};

  RECALCULARDOCUMENTOS(company_, nullptr, true);
  const std::vector<Row> walked = Rows("FacCliT");
  // The two currencies round the same lines apart.
  EXPECT_NE(N(Find(walked, "NNUMFAC", 41, "A"), "NTOTFAC"),
            N(Find(walked, "NNUMFAC", 42, "A"), "NTOTFAC"));

  base::CPATHDBF(company_);
  for (size_t i = 0; i < std::size(currencies); ++i) {
    const double number = 41 + static_cast<double>(i);
    SCOPED_TRACE(std::string("A/") + std::to_string(41 + i) + " " + currencies[i]);
    for (const char* field : fields) {
      Change("FacCliT", field, xb::Value(0), [number](xb::WorkArea& a) {
        return a.FieldGet(a.FieldPos("NNUMFAC")).NumberOr(0) == number;
      });
    }
    ASSERT_TRUE(RECALCULARDOCUMENTOPORNUMERO("7", "A", number));
    const std::vector<Row> after = Rows("FacCliT");
    const Row& alone = Find(after, "NNUMFAC", number, "A");
    const Row& in_walk = Find(walked, "NNUMFAC", number, "A");
    EXPECT_NE(N(alone, "NTOTFAC"), 0);
    for (const char* field : fields) EXPECT_EQ(N(in_walk, field), N(alone, field)) << field;
  }
}

}  // namespace
}  // namespace migration
