// Compound-index benchmark (run by hand, not a timed test), each figure printed beside its target.
// On a table {CODIGO C10, NOMBRE C40, FECHA D, IMPORTE N12.2} of 1,000,000 records: builds the
// tags "CODIGO", "UPPER(NOMBRE)" and "DTOS(FECHA)+CODIGO" (each FOR ".NOT. DELETED()"), makes
// 100,000 random exact seeks on the first and a full skip through each order. Then, on tables of
// their own: a REPLACE of every record's key under a unique tag of 200,000 records (beside the
// same REPLACE under a plain tag), and 20,000 appends of 240-byte keys. Phases that run past their
// time budget stop and give a figure projected from the part done. The peak memory is taken
// before the last phase, a yardstick that sorts the keys of UPPER(NOMBRE) in memory.
// Usage: cdx_bench [--calls] [--keep] [folder] [records] (--calls: also the file-API calls of each
// phase, per step; --keep: the tables and their indexes are left in the folder, to compare builds)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "xbase_testing/bench_measure.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/date_functions.h"
#include "xbase/dbf_table.h"
#include "xbase/error.h"
#include "xbase/error_layer.h"
#include "xbase/file_handle.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace {

std::string NameOf(uint32_t i) {
  static const char* first[] = {"Ana", "Ángel", "Nuria", "Íñigo", "Óscar", "Beatriz", "Zoe"};
  static const char* last[] = {"Núñez", "García", "Pérez", "Muñoz", "López", "Ibáñez", "Ruiz"};
  return std::string(first[i % 7]) + " " + last[(i / 7) % 7] + " " +
         std::to_string(i * 2654435761u % 1000003u);
}

std::string CodeOf(uint32_t i, char lead = '0') {
  char code[16];
  std::snprintf(code, sizeof code, "%c%09u", lead, (i * 2654435761u) % 1000000007u % 1000000000u);
  return code;
}

// Errors raised while measuring are counted (the first one kept) and answered with false, so
// that a degenerate phase shows in the figures instead of ending the program.
class CountedErrors {
 public:
  CountedErrors()
      : layer_([this](xb::Error& e) {
          if (count_++ == 0) first_ = e.description;
          return xb::ErrorAnswer::Substitute(xb::Value(false));
        }) {}
  void Report(const char* phase) const {
    if (count_ > 0) std::printf("  %s: %u errors, the first: %s\n", phase, count_, first_.c_str());
  }

 private:
  xb::ErrorLayer layer_;
  unsigned count_ = 0;
  std::string first_;
};

struct Figure {
  std::string what;
  double value;
  double cpu;     // the same figure in processor time (< 0: not a time)
  double target;  // < 0: none set
  const char* unit;
  std::string note;
};

void PrintFigures(const std::vector<Figure>& figures) {
  std::printf("\n%-40s %12s %12s %13s\n", "figure", "measured", "cpu", "target");
  for (const Figure& f : figures) {
    char target[32] = "-";
    char cpu[32] = "";
    if (f.target >= 0) std::snprintf(target, sizeof target, "<= %.2f %s", f.target, f.unit);
    if (f.cpu >= 0) std::snprintf(cpu, sizeof cpu, "%9.3f %-2s", f.cpu, f.unit);
    std::printf("%-40s %9.3f %-2s %12s %13s  %s%s\n", f.what.c_str(), f.value, f.unit, cpu, target,
                f.target < 0 ? "" : (f.value <= f.target ? "met" : "NOT met"),
                f.note.empty() ? "" : ("  (" + f.note + ")").c_str());
  }
}

// Runs `step(i)` for i = 1..count until done or past `budget` seconds; answers the seconds for
// all `count` (projected when stopped early) and the steps done.
template <typename Step>
double TimedSteps(const char* name, uint32_t count, double budget, Step step, uint32_t* done,
                  double* cpu) {
  bench::Phase phase(name, count);
  *done = 0;
  for (uint32_t i = 1; i <= count; ++i) {
    step(i);
    *done = i;
    if (i % 256 == 0 && phase.Elapsed() > budget) break;
  }
  const double s = phase.Stop();
  const double scale = static_cast<double>(count) / *done;
  *cpu = phase.cpu() * scale;
  return s * scale;
}

// REPLACE of every record's key (natural order) on a fresh table of `records` with one tag.
bool keep_files = false;

// Erases a table and its index unless they are kept.
void EraseTable(const std::string& path) {
  if (keep_files) return;
  (void)xb::EraseFile(path);
  (void)xb::EraseFile(xb::ChangeExtension(path, ".CDX"));
}

double ReplaceEveryKey(const std::string& folder, uint32_t records, bool unique, std::string* note,
                       double* cpu) {
  const std::string path = xb::PathJoin(folder, unique ? "CDXUNIQ.DBF" : "CDXPLAIN.DBF");
  if (!xb::DbfTable::Create(path, {{"CODIGO", 'C', 10, 0}})) return -1;
  xb::AreaSet& areas = xb::Areas();
  if (!areas.Use(path, true, {.alias = "RU", .shared = false})) return -1;
  xb::WorkArea& a = areas.Current();
  for (uint32_t i = 1; i <= records; ++i) {
    a.AppendBlank();
    a.FieldPut(1, xb::Value(CodeOf(i)));
  }
  a.Commit();
  if (!xb::OrderCreate(a, "CODIGO", "CODIGO", {.unique = unique})) return -1;
  xb::OrderSetFocus(a, 0);
  CountedErrors errors;
  uint32_t done = 0;
  const double s = TimedSteps(
      unique ? "REPLACE under a unique tag" : "REPLACE under a plain tag", records, 20.0,
      [&](uint32_t i) {
        a.GoTo(i);
        a.FieldPut(1, xb::Value(CodeOf(i, 'N')));
      },
      &done, cpu);
  a.Commit();
  errors.Report("REPLACE");
  if (done < records) *note = "projected from " + std::to_string(done) + " records";
  xb::OrderSetFocus(a, "CODIGO");
  const uint32_t keys = xb::OrderKeyCount(a);
  if (keys != records) *note += (note->empty() ? "" : ", ") + std::to_string(keys) + " keys";
  a.Close();
  EraseTable(path);
  return s;
}

// Appends of records whose tag key is 240 bytes long, none alike, in random order.
double LongKeyAppends(const std::string& folder, uint32_t records, std::string* note, double* cpu) {
  const std::string path = xb::PathJoin(folder, "CDXLONG.DBF");
  if (!xb::DbfTable::Create(path, {{"CLAVE", 'C', 240, 0}})) return -1;
  xb::AreaSet& areas = xb::Areas();
  if (!areas.Use(path, true, {.alias = "LK", .shared = false})) return -1;
  xb::WorkArea& a = areas.Current();
  if (!xb::OrderCreate(a, "CLAVE", "CLAVE")) return -1;
  std::mt19937 rng(5);
  CountedErrors errors;
  uint32_t done = 0;
  const double s = TimedSteps(
      "240-byte key appends", records, 20.0,
      [&](uint32_t) {
        std::string key(240, ' ');
        for (char& c : key) c = static_cast<char>('A' + rng() % 26);
        a.AppendBlank();
        a.FieldPut(1, xb::Value(key));
      },
      &done, cpu);
  a.Commit();
  errors.Report("240-byte key appends");
  if (done < records) *note = "projected from " + std::to_string(done) + " records";
  const uint32_t keys = xb::OrderKeyCount(a);
  if (keys != done) *note += (note->empty() ? "" : ", ") + std::to_string(keys) + " keys";
  const std::vector<xb::OrderInfo> damaged = xb::OrderDamaged(a);
  if (!damaged.empty()) *note += (note->empty() ? "" : ", ") + ("damaged: " + damaged[0].fault);
  a.Close();
  EraseTable(path);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  using bench::Phase;
  bench::TakeCallsFlag(argc, argv);
  if (argc > 1 && std::string(argv[1]) == "--keep") {
    keep_files = true;
    --argc;
    ++argv;
  }
  const std::string folder = argc > 1 ? argv[1] : xb::TempFolder();
  const uint32_t records = argc > 2 ? static_cast<uint32_t>(std::atoi(argv[2])) : 1000000u;
  const std::string path = xb::PathJoin(folder, "CDXBENCH.DBF");
  if (!xb::DbfTable::Create(path, {{"CODIGO", 'C', 10, 0},
                                   {"NOMBRE", 'C', 40, 0},
                                   {"FECHA", 'D', 8, 0},
                                   {"IMPORTE", 'N', 12, 2}})) {
    return 1;
  }
  xb::AreaSet& areas = xb::Areas();
  if (!areas.Use(path, true, {.alias = "CB", .shared = false})) return 1;
  xb::WorkArea& a = areas.Current();
  Phase fill("append the records", records);
  for (uint32_t i = 1; i <= records; ++i) {
    a.AppendBlank();
    a.FieldPut(1, xb::Value(CodeOf(i)));
    a.FieldPut(2, xb::Value(NameOf(i)));
    a.FieldPut(3, xb::Value(xb::MakeDate(2024, 1, 1) + static_cast<int32_t>(i % 365)));
    a.FieldPut(4, xb::Value(i * 0.01));
  }
  a.Commit();
  fill.Stop();

  std::vector<Figure> figures;
  const char* keys[][2] = {
      {"CODIGO", "CODIGO"}, {"NOMBRE", "UPPER(NOMBRE)"}, {"FECHA", "DTOS(FECHA)+CODIGO"}};
  const double build_targets[] = {0.18, 0.29, 0.26};
  for (int t = 0; t < 3; ++t) {
    const std::string name = std::string("build tag ") + keys[t][0];
    Phase build(name.c_str(), records);
    if (!xb::OrderCreate(a, keys[t][0], keys[t][1], {.for_text = ".NOT. DELETED()"})) return 1;
    const double s = build.Stop();
    figures.push_back(
        {std::string("build ") + keys[t][1], s, build.cpu(), build_targets[t], "s", ""});
  }

  xb::OrderSetFocus(a, "CODIGO");
  // The sought codes are made before the timing, so that it counts the seeks alone.
  std::mt19937 rng(1);
  std::vector<xb::Value> sought;
  sought.reserve(100000);
  for (int i = 0; i < 100000; ++i) sought.emplace_back(CodeOf(1 + rng() % records));
  uint32_t found = 0;
  Phase seek("100,000 random exact seeks", sought.size());
  for (const xb::Value& code : sought) found += a.Seek(code) ? 1 : 0;
  const double seek_s = seek.Stop();
  figures.push_back({"one of 100,000 random seeks", seek_s * 10.0, seek.cpu() * 10.0, 1.0, "us",
                     found == 100000 ? "" : std::to_string(found) + " found"});

  for (int t = 0; t < 3; ++t) {
    xb::OrderSetFocus(a, keys[t][0]);
    const std::string name = std::string("skip through ") + keys[t][0];
    Phase skip(name.c_str(), records);
    uint32_t n = 0;
    for (a.GoTop(); !a.Eof(); a.Skip()) ++n;
    const double s = skip.Stop();
    figures.push_back({std::string("skip through ") + keys[t][1], s, skip.cpu(), 0.07, "s",
                       n == records ? "" : "walked " + std::to_string(n)});
  }
  a.Close();

  // Opens of the table with its three tags, and their closes (nothing written between): the
  // open's checks of the index it finds are what this measures, in each mode, with the index
  // whole, after another engine's append of one record (its exclusive session writes the record,
  // the pages and the free list, never the counter or the bytes after it), and written by
  // another engine (no evidence of ours: the old walk). The median of each.
  const std::string cdx = xb::ChangeExtension(path, ".CDX");
  struct Mode {
    const char* name;
    xb::UseOptions options;
  };
  const Mode modes[] = {{"exclusive", {.alias = "CB", .shared = false}},
                        {"read-only", {.alias = "CB", .shared = false, .read_only = true}},
                        {"shared", {.alias = "CB", .shared = true}}};
  auto opens = [&](const char* standing, double target) {
    for (const Mode& mode : modes) {
      constexpr int kOpens = 5;
      std::vector<double> times;
      const std::string what = std::string("open ") + mode.name + ", " + standing;
      Phase open(what.c_str(), kOpens);
      for (int i = 0; i < kOpens; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!areas.Use(path, true, mode.options)) return false;
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        areas.Current().Close();
      }
      open.Stop();
      std::sort(times.begin(), times.end());
      figures.push_back({what, times[kOpens / 2] * 1000.0, -1, target, "ms",
                         "median of " + std::to_string(kOpens)});
    }
    return true;
  };
  // The bytes 8-31 of the bag header (counter and evidence), to be put back as another engine's
  // exclusive session leaves them.
  auto header_bytes = [&] {
    std::string bytes(24, '\0');
    xb::FileHandle file;
    size_t read = 0;
    if (file.Open(cdx, {.access = xb::FileAccess::kRead})) {
      (void)file.ReadAt(8, bytes.data(), bytes.size(), &read);
    }
    return bytes;
  };
  auto put_header_bytes = [&](const std::string& bytes) {
    xb::FileHandle file;
    return file.Open(cdx, {.access = xb::FileAccess::kReadWrite}) &&
           file.WriteAt(8, bytes.data(), bytes.size()).ok() && file.Close().ok();
  };
  if (!opens("whole", 3.0)) return 1;
  {
    const std::string whole = header_bytes();
    if (!areas.Use(path, true, {.alias = "CB", .shared = false})) return 1;
    xb::WorkArea& w = areas.Current();
    w.AppendBlank();
    w.FieldPut(1, xb::Value(CodeOf(records + 1)));
    w.FieldPut(2, xb::Value(NameOf(records + 1)));
    w.FieldPut(3, xb::Value(xb::MakeDate(2024, 5, 17)));
    w.Close();
    if (!put_header_bytes(whole)) return 1;
  }
  if (!opens("another engine appended one", 50.0)) return 1;
  {
    std::string foreign = header_bytes();
    std::fill(foreign.begin() + 8, foreign.end(), '\0');  // its evidence cleared
    if (!put_header_bytes(foreign)) return 1;
  }
  if (!opens("another engine's index", -1)) return 1;
  xb::DirEntry entry;
  const double index_mb =
      xb::GetFileInfo(cdx, &entry).ok() ? static_cast<double>(entry.size) / (1024.0 * 1024.0) : 0;
  EraseTable(path);

  std::string note;
  double cpu = 0;
  const uint32_t replaced = std::min<uint32_t>(records, 200000);
  const double plain = ReplaceEveryKey(folder, replaced, false, &note, &cpu);
  figures.push_back(
      {"REPLACE " + std::to_string(replaced) + " keys, plain tag", plain, cpu, -1, "s", note});
  note.clear();
  const double unique = ReplaceEveryKey(folder, replaced, true, &note, &cpu);
  figures.push_back(
      {"REPLACE " + std::to_string(replaced) + " keys, unique tag", unique, cpu, -1, "s", note});
  note.clear();
  const double long_keys = LongKeyAppends(folder, 20000, &note, &cpu);
  figures.push_back({"20,000 appends of 240-byte keys", long_keys, cpu, -1, "s", note});
  figures.push_back({"peak memory", bench::PeakMegabytes(), -1, 120, "MB",
                     std::to_string(records) + " records, index " +
                         std::to_string(static_cast<int>(index_mb + 0.5)) + " MB"});
  PrintFigures(figures);
  if (records != 1000000u) std::printf("(the targets are set for 1,000,000 records)\n");

  // The yardstick: the keys of UPPER(NOMBRE) sorted in memory (after the peak was taken).
  Phase sort("\nsort UPPER(NOMBRE) in memory");
  {
    const xb::CollationTable& eswin = xb::CollationTable::Of(xb::Collation::Eswin);
    std::vector<std::pair<std::string, uint32_t>> pairs;
    pairs.reserve(records);
    for (uint32_t i = 1; i <= records; ++i) {
      std::string k = eswin.Upper(NameOf(i));
      k.resize(40, ' ');
      pairs.emplace_back(std::move(k), i);
    }
    std::sort(pairs.begin(), pairs.end(), [&](const auto& x, const auto& y) {
      const int c = eswin.Compare(x.first, y.first);
      return c != 0 ? c < 0 : x.second < y.second;
    });
  }
  const double sort_s = sort.Stop();
  std::printf("build UPPER(NOMBRE) / in-memory sort = %.2f\n",
              figures[1].value / (sort_s > 0 ? sort_s : 1e-9));
  return 0;
}
