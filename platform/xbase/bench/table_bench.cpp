// Table-engine benchmark (run by hand, not a timed test): creates {CODIGO C10, NOMBRE C40,
// FECHA D, IMPORTE N12.2, NOTAS M}, appends 1,000,000 records with a memo on every tenth, reads
// them all in natural order, APPENDs FROM it into a second table, and prints each phase's time
// and the process's peak memory. For comparison it also writes the same record bytes in one
// buffered stream. Usage: table_bench [--calls] [--keep] [folder] [records] (--calls: also the
// file-API calls of each phase, per record; --keep: then also changes the second table under a
// tag (memos rewritten, records deleted, appends with memos; untimed) and leaves both tables,
// their memo files and the index in the folder, to compare their bytes between builds)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "xbase_testing/bench_measure.h"
#include "xbase/cdx_orders.h"
#include "xbase/date_functions.h"
#include "xbase/dbf_table.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

int main(int argc, char** argv) {
  using bench::Phase;
  bench::TakeCallsFlag(argc, argv);
  bool keep = false;
  if (argc > 1 && std::string(argv[1]) == "--keep") {
    keep = true;
    --argc;
    ++argv;
  }
  const std::string folder = argc > 1 ? argv[1] : xb::TempFolder();
  const uint32_t records = argc > 2 ? static_cast<uint32_t>(std::atoi(argv[2])) : 1000000u;
  const std::string first = xb::PathJoin(folder, "BENCH1.DBF");
  const std::string second = xb::PathJoin(folder, "BENCH2.DBF");
  const std::string stream = xb::PathJoin(folder, "BENCH0.BIN");
  const std::vector<xb::DbfFieldSpec> spec = {{"CODIGO", 'C', 10, 0},
                                              {"NOMBRE", 'C', 40, 0},
                                              {"FECHA", 'D', 8, 0},
                                              {"IMPORTE", 'N', 12, 2},
                                              {"NOTAS", 'M', 10, 0}};
  if (!xb::DbfTable::Create(first, spec) || !xb::DbfTable::Create(second, spec)) return 1;

  // The same bytes in one buffered stream: the yardstick of the append.
  Phase raw("sequential stream write");
  {
    std::FILE* f = std::fopen(stream.c_str(), "wb");
    if (!f) return 1;
    std::string rec(81, ' ');
    for (uint32_t i = 1; i <= records; ++i) {
      std::snprintf(rec.data() + 1, 11, "%010u", i);
      std::fwrite(rec.data(), 1, rec.size(), f);
    }
    std::fclose(f);
  }
  const double raw_s = raw.Stop();

  xb::AreaSet& areas = xb::Areas();
  if (!areas.Use(first, true, {.alias = "B1", .shared = false})) return 1;
  xb::WorkArea& a = areas.Current();
  Phase append("append 1,000,000 records", records);
  char code[16];
  for (uint32_t i = 1; i <= records; ++i) {
    a.AppendBlank();
    std::snprintf(code, sizeof code, "%010u", i);
    a.FieldPut(1, xb::Value(code));
    a.FieldPut(2, xb::Value("NOMBRE DEL CLIENTE NUMERO"));
    a.FieldPut(3, xb::Value(xb::MakeDate(2024, 1, 1) + static_cast<int32_t>(i % 365)));
    a.FieldPut(4, xb::Value(i * 0.01));
    if (i % 10 == 0) a.FieldPut(5, xb::Value::Memo("Nota del registro " + std::string(code)));
  }
  a.Commit();
  const double append_s = append.Stop();

  Phase read("read all in natural order", records);
  double sum = 0;
  for (a.GoTop(); !a.Eof(); a.Skip()) {
    sum += a.FieldGet(4).AsNumber();
    if (a.RecNo() % 10 == 0) sum += static_cast<double>(a.FieldGet(5).AsText().size());
  }
  read.Stop();
  a.Close();

  if (!areas.Use(second, true, {.alias = "B2", .shared = false})) return 1;
  Phase from("append from into a second", records);
  areas.Current().AppendFrom(first);
  areas.Current().Commit();
  from.Stop();
  std::printf("records %u, checksum %.2f, append / stream write = %.1f\n",
              areas.Current().RecCount(), sum, append_s / (raw_s > 0 ? raw_s : 1e-9));
  if (keep) {
    // Every kind of write the bytes may differ in: a tag built, memos rewritten in place of
    // others, records deleted, appends with memos.
    xb::WorkArea& b = areas.Current();
    if (!xb::OrderCreate(b, "CODIGO", "CODIGO")) return 1;
    const uint32_t count = b.RecCount();
    for (uint32_t r = 1; r <= count; r += 97) {
      b.GoTo(r);
      b.FieldPut(5, xb::Value::Memo("Cambiada " + std::to_string(r) + std::string(r % 300, '+')));
      if (r % 89 == 0) b.Delete();
    }
    for (uint32_t i = 1; i <= 1000; ++i) {
      b.AppendBlank();
      std::snprintf(code, sizeof code, "A%09u", i);
      b.FieldPut(1, xb::Value(code));
      if (i % 3 == 0) b.FieldPut(5, xb::Value::Memo(std::string(i, 'm')));
    }
    b.Commit();
  }
  areas.CloseAll();
  (void)xb::EraseFile(stream);
  if (keep) return 0;
  (void)xb::EraseFile(first);
  (void)xb::EraseFile(xb::FptPathOf(first));
  (void)xb::EraseFile(second);
  (void)xb::EraseFile(xb::FptPathOf(second));
  return 0;
}
