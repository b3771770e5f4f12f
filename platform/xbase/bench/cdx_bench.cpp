// Compound-index benchmark (run by hand, not a timed test): on a table {CODIGO C10, NOMBRE C40,
// FECHA D, IMPORTE N12.2} of 1,000,000 records, builds the tags "CODIGO", "UPPER(NOMBRE)" and
// "DTOS(FECHA)+CODIGO" (each FOR ".NOT. DELETED()"), then makes 100,000 random exact seeks on
// the first and a full skip through each order. For comparison it sorts the keys of the second
// tag in memory. Prints each phase's time, the index file size and the peak memory.
// Usage: cdx_bench [folder] [records]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench_measure.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/date_functions.h"
#include "xbase/dbf_table.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace {

std::string NameOf(uint32_t i) {
  static const char* first[] = {"Ana", "Ángel", "Nuria", "Íñigo", "Óscar", "Beatriz", "Zoe"};
  static const char* last[] = {"Núñez", "García", "Pérez", "Muñoz", "López", "Ibáñez", "Ruiz"};
  return std::string(first[i % 7]) + " " + last[(i / 7) % 7] + " " + std::to_string(i * 2654435761u % 1000003u);
}

}  // namespace

int main(int argc, char** argv) {
  using bench::Phase;
  const std::string folder = argc > 1 ? argv[1] : xb::TempFolder();
  const uint32_t records = argc > 2 ? static_cast<uint32_t>(std::atoi(argv[2])) : 1000000u;
  const std::string path = xb::PathJoin(folder, "CDXBENCH.DBF");
  if (!xb::DbfTable::Create(path, {{"CODIGO", 'C', 10, 0}, {"NOMBRE", 'C', 40, 0},
                                   {"FECHA", 'D', 8, 0}, {"IMPORTE", 'N', 12, 2}})) {
    return 1;
  }
  xb::AreaSet& areas = xb::Areas();
  if (!areas.Use(path, true, {.alias = "CB", .shared = false})) return 1;
  xb::WorkArea& a = areas.Current();
  Phase fill("append the records");
  char code[16];
  for (uint32_t i = 1; i <= records; ++i) {
    a.AppendBlank();
    std::snprintf(code, sizeof code, "%010u", (i * 2654435761u) % 1000000007u);
    a.FieldPut(1, xb::Value(code));
    a.FieldPut(2, xb::Value(NameOf(i)));
    a.FieldPut(3, xb::Value(xb::MakeDate(2024, 1, 1) + static_cast<int32_t>(i % 365)));
    a.FieldPut(4, xb::Value(i * 0.01));
  }
  a.Commit();
  fill.Stop();

  // The yardstick: the keys of UPPER(NOMBRE) sorted in memory.
  Phase sort("sort UPPER(NOMBRE) in memory");
  {
    const xb::CollationTable& eswin = xb::CollationTable::Of(xb::Collation::Eswin);
    std::vector<std::pair<std::string, uint32_t>> keys;
    keys.reserve(records);
    for (uint32_t i = 1; i <= records; ++i) {
      std::string k = eswin.Upper(NameOf(i));
      k.resize(40, ' ');
      keys.emplace_back(std::move(k), i);
    }
    std::sort(keys.begin(), keys.end(), [&](const auto& x, const auto& y) {
      const int c = eswin.Compare(x.first, y.first);
      return c != 0 ? c < 0 : x.second < y.second;
    });
  }
  const double sort_s = sort.Stop();

  const char* keys[][2] = {{"CODIGO", "CODIGO"}, {"NOMBRE", "UPPER(NOMBRE)"},
                           {"FECHA", "DTOS(FECHA)+CODIGO"}};
  double build_s[3] = {};
  for (int t = 0; t < 3; ++t) {
    const std::string name = std::string("build tag ") + keys[t][0];
    Phase build(name.c_str());
    if (!xb::OrderCreate(a, keys[t][0], keys[t][1], {.for_text = ".NOT. DELETED()"})) return 1;
    build_s[t] = build.Stop();
  }

  xb::OrderSetFocus(a, "CODIGO");
  std::mt19937 rng(1);
  uint32_t found = 0;
  Phase seek("100,000 random exact seeks");
  for (int i = 0; i < 100000; ++i) {
    const uint32_t r = 1 + rng() % records;
    std::snprintf(code, sizeof code, "%010u", (r * 2654435761u) % 1000000007u);
    found += a.Seek(xb::Value(code)) ? 1 : 0;
  }
  const double seek_s = seek.Stop();

  for (int t = 0; t < 3; ++t) {
    xb::OrderSetFocus(a, keys[t][0]);
    const std::string name = std::string("skip through ") + keys[t][0];
    Phase skip(name.c_str());
    uint32_t n = 0;
    for (a.GoTop(); !a.Eof(); a.Skip()) ++n;
    skip.Stop();
    if (n != records) std::printf("  (walked %u of %u)\n", n, records);
  }
  a.Close();
  xb::DirEntry entry;
  const std::string cdx = xb::ChangeExtension(path, ".CDX");
  const bool sized = xb::GetFileInfo(cdx, &entry).ok();
  std::printf("records %u, found %u, index %.1f MB, UPPER(NOMBRE) build / in-memory sort = %.1f, "
              "%.2f us per seek, peak %.1f MB\n",
              records, found, sized ? static_cast<double>(entry.size) / (1024.0 * 1024.0) : 0.0,
              build_s[1] / (sort_s > 0 ? sort_s : 1e-9), seek_s * 10.0, bench::PeakMegabytes());
  (void)xb::EraseFile(path);
  (void)xb::EraseFile(cdx);
  return 0;
}
