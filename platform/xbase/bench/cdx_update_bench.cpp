// Index upkeep benchmark (run by hand, not a timed test):
// - REPLACE of every record of a table with a unique tag whose keys each several records share,
//   so that each change takes a key from its holder: per change at N and at N/10 records (the
//   target: the same cost at both sizes, changes logarithmic in the table, not a scan of it);
// - appends to a table with a 240-byte key (the target: as fast per key as at 20,000 keys, and
//   no error: the tree stays shallow).
// Usage: cdx_update_bench [folder] [records]   (records default 200,000)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "xbase_testing/bench_measure.h"
#include "xbase/cdx_orders.h"
#include "xbase/dbf_table.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace {

std::string Code(uint32_t i) {
  char code[16];
  std::snprintf(code, sizeof code, "%010u", (i * 2654435761u) % 1000000007u);
  return code;
}

// Seconds per change of REPLACE over `records` records under a unique tag on LEFT(CODIGO, 8)
// (about ten records share each key).
double UniqueReplace(const std::string& folder, uint32_t records) {
  const std::string path = xb::PathJoin(folder, "CDXUNIQ.DBF");
  (void)xb::EraseFile(xb::ChangeExtension(path, ".cdx"));
  if (!xb::DbfTable::Create(path, {{"CODIGO", 'C', 10, 0}})) return -1;
  xb::AreaSet& areas = xb::Areas();
  if (!areas.Use(path, true, {.shared = false})) return -1;
  xb::WorkArea& a = areas.Current();
  for (uint32_t i = 1; i <= records; ++i) {
    a.AppendBlank();
    a.FieldPut(1, xb::Value(Code(i % (records / 10 + 1))));
  }
  a.Flush();
  if (!xb::OrderCreate(a, "UNICO", "LEFT(CODIGO, 8)", {.unique = true})) return -1;
  xb::OrderSetFocus(a, 0);
  const auto start = std::chrono::steady_clock::now();
  for (uint32_t r = 1; r <= records; ++r) {
    a.GoTo(r);
    a.FieldPut(1, xb::Value(Code(records + r)));
  }
  a.Flush();
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  a.Close();
  return s / records;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : xb::TempFolder();
  const uint32_t records = argc > 2 ? static_cast<uint32_t>(std::atoi(argv[2])) : 200000u;

  const double small = UniqueReplace(folder, records / 10);
  const double large = UniqueReplace(folder, records);
  if (small < 0 || large < 0) return 1;
  std::printf("unique-tag REPLACE, %u records: %8.2f us a change\n", records / 10, small * 1e6);
  std::printf("unique-tag REPLACE, %u records: %8.2f us a change   (target: about the same)\n",
              records, large * 1e6);
  std::printf("unique-tag REPLACE of all %u records: %8.2f s\n", records, large * records);

  const std::string path = xb::PathJoin(folder, "CDXLONG.DBF");
  (void)xb::EraseFile(xb::ChangeExtension(path, ".cdx"));
  if (!xb::DbfTable::Create(path, {{"TEXTO", 'C', 240, 0}})) return 1;
  xb::AreaSet& areas = xb::Areas();
  if (!areas.Use(path, true, {.shared = false})) return 1;
  xb::WorkArea& a = areas.Current();
  if (!xb::OrderCreate(a, "TEXTO", "TEXTO")) return 1;
  bench::Phase inserts("240-byte key appends");
  double first_part = 0;
  for (uint32_t i = 1; i <= records; ++i) {
    if (i == 20001) first_part = inserts.Stop();
    std::string text;
    for (int k = 0; k < 24; ++k) text += Code(i * 31 + static_cast<uint32_t>(k));
    a.AppendBlank();
    a.FieldPut(1, xb::Value(text));
  }
  a.Flush();
  const double all = inserts.Stop();
  if (first_part > 0) {
    std::printf("per key: first 20,000 %.2f us, all %u %.2f us   (target: about the same)\n",
                first_part / 20000 * 1e6, records, all / records * 1e6);
  }
  const bool damaged = !xb::OrderDamaged(a).empty();
  std::printf("tag damaged after the appends: %s   (target: no)\n", damaged ? "yes" : "no");
  a.Close();
  return damaged ? 1 : 0;
}
