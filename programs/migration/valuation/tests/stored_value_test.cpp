// Clamped storing of totals into narrow numeric fields, and the record of every clamp.
#include <gtest/gtest.h>

#include <vector>

#include "migration/valuation/stored_value.h"
#include "migration/valuation/valuation.h"

namespace migration::valuation {
namespace {

TEST(StoredValue, ClampsToTheLargestTheFieldHolds) {
  struct Row {
    double value;
    int width, decimals;
    double stored;
    bool clamped;
  };
  const std::vector<Row> rows = {
      {123456.789, 8, 2, 99999.99, true},
      {-123456.789, 8, 2, -9999.99, true},  // the sign takes a position
      {99999.99, 8, 2, 99999.99, false},
      {-9999.99, 8, 2, -9999.99, false},
      {12345678, 8, 0, 12345678, false},
      {-12345678, 8, 0, -9999999, true},
      // More than two decimals: 15 - 6 - 1 = 8 integer nines, two decimal nines.
      {1e9, 15, 6, 99999999.99, true},
      {99999999.5, 15, 6, 99999999.5, false},
      {1000000.5, 8, 1, 999999.9, true},  // 8 - 1 - 1 = 6 integer nines
      // The widest and narrowest fields the format holds, either sign.
      {-1234, 3, 0, -99, true},
      {1e16, 20, 4, 999999999999999.99, true},
      {-1e16, 20, 4, -99999999999999.99, true},
      {12345.5, 20, 15, 9999.99, true},
      {-12345.5, 20, 15, -999.99, true},
  };
  for (const Row& r : rows) {
    const StoredValue s = ClampToField(r.value, r.width, r.decimals);
    EXPECT_DOUBLE_EQ(s.value, r.stored) << r.value << " N" << r.width << "." << r.decimals;
    EXPECT_EQ(s.clamped, r.clamped) << r.value << " N" << r.width << "." << r.decimals;
  }
}

TEST(StoredValue, AnOverflowingInvoiceIsClampedAndRecorded) {
  // 2 x 600,000.00 at 16 %: 1,392,000.00 does not fit a total of N(8,2).
  Line line;
  line.quantity = 2;
  line.price = 600000;
  line.vat_rate = 16;
  const Valuation v = ValueDocument({DocumentKind::kCustomerInvoice, {}, {line}}, {});
  EXPECT_DOUBLE_EQ(v.totals.total, 1392000);
  ClampLog log;
  for (const auto& [field, value] : std::vector<std::pair<const char*, double>>{
           {"NTOTNETO", v.totals.net}, {"NTOTALIVA", v.totals.vat}, {"NTOTFAC", v.totals.total}}) {
    const StoredValue s = ClampToField(value, 8, 2);
    if (s.clamped) log.Record({"FacCliT", "A/19", field, value, s.value});
  }
  ASSERT_EQ(log.clamps().size(), 3u);  // net, VAT (192,000.00) and total all overflow
  EXPECT_EQ(log.clamps()[0].field, "NTOTNETO");
  EXPECT_DOUBLE_EQ(log.clamps()[2].stored, 99999.99);
  EXPECT_EQ(log.DocumentCount(), 1u);
  log.Record({"FacCliT", "A/20", "NTOTFAC", 1e7, 99999.99});
  log.Record({"TicketT", "A/19", "NTOTNETO", 1e7, 99999.99});
  EXPECT_EQ(log.DocumentCount(), 3u);
}

}  // namespace
}  // namespace migration::valuation
