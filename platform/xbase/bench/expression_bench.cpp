// Timing of the expression compiler's hot path: an index key, "UPPER(NOMBRE)+DTOS(FECHA)",
// compiled once and evaluated over a million records held in memory, as an index build does.
// Prints the time per evaluation next to the same key built by direct C++ calls.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "xbase/collation.h"
#include "xbase/date_functions.h"
#include "xbase/expression.h"
#include "xbase/registry.h"
#include "xbase/settings.h"

namespace {

// One table of two fields (NOMBRE, FECHA) in memory, in area 1.
class OneTable : public xb::WorkAreas {
 public:
  struct Record {
    xb::Value nombre;
    xb::Value fecha;
  };

  std::vector<Record> records;
  // Index of the record that GetField reads. Moving it is how the caller steps through the table,
  // and it must stay below records.size().
  size_t current = 0;

  int CurrentArea() const override { return 1; }
  int SelectArea(int) override { return 1; }
  int AreaOfAlias(std::string_view) const override { return 0; }
  // Answers the slot numbers that GetField takes, 0 for NOMBRE and 1 for FECHA, or -1 for another
  // area or name.
  int FieldSlot(int area, std::string_view name) const override {
    if (area != 1) return -1;
    if (SameName(name, "NOMBRE")) return 0;
    if (SameName(name, "FECHA")) return 1;
    return -1;
  }
  // The slot is not checked: anything but 0 reads as FECHA.
  xb::Value GetField(int, int slot) override {
    const Record& record = records[current];
    return slot == 0 ? record.nombre : record.fecha;
  }
  void PutField(int, int, const xb::Value&) override {}
  uint64_t Stamp() const override { return 1; }

 private:
  // Folds only `a`, so `upper` must already be in capitals: "Nombre" matches "NOMBRE". The size
  // test comes first to keep upper[i] in range.
  static bool SameName(std::string_view a, std::string_view upper) {
    if (a.size() != upper.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (xb::AsciiUpper(a[i]) != upper[i]) return false;
    }
    return true;
  }
};

double Seconds(std::chrono::steady_clock::duration elapsed) {
  return std::chrono::duration<double>(elapsed).count();
}

}  // namespace

int main() {
  constexpr size_t kRecords = 1000000;
  xb::settings::SetCollationName("ESWIN");

  OneTable table;
  table.records.reserve(kRecords);
  for (size_t i = 0; i < kRecords; ++i) {
    // The text runs to 21 characters at most (record 999999), so padding to 40 gives each record
    // the fixed width of a table field. The dates repeat after 3650 records.
    std::string nombre = "cliente n\xFAmero " + std::to_string(i);  // \xFA: u acute
    nombre.resize(40, ' ');
    table.records.push_back({xb::Value(nombre), xb::Value(xb::Date::FromDayNumber(
                                                    2455928 + static_cast<int32_t>(i % 3650)))});
  }

  xb::FunctionRegistry& functions = xb::Functions();
  const bool have_upper = functions.Contains("UPPER");
  const bool have_dtos = functions.Contains("DTOS");
  if (!have_upper || !have_dtos) {
    std::printf("UPPER registered: %s, DTOS registered: %s: the key needs both\n",
                have_upper ? "yes" : "no", have_dtos ? "yes" : "no");
    return 1;
  }

  // The binding points at the table instead of holding a copy, so the compiled key sees each
  // change of `current`.
  const xb::Binding binding{.areas = &table, .functions = &functions};
  auto start = std::chrono::steady_clock::now();
  xb::CompiledBlockPtr key = xb::Compile("UPPER(NOMBRE)+DTOS(FECHA)", binding);
  const double compile_seconds = Seconds(std::chrono::steady_clock::now() - start);

  // Sums the key lengths, which uses each result and gives a total to set against the direct
  // loop's.
  size_t checksum = 0;
  start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < kRecords; ++i) {
    // Must precede Eval, or the key would be built from the previous record again.
    table.current = i;
    checksum += key->Eval().AsText().size();
  }
  const double compiled_seconds = Seconds(std::chrono::steady_clock::now() - start);

  size_t direct_checksum = 0;
  start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < kRecords; ++i) {
    const OneTable::Record& record = table.records[i];
    // Same two fields and functions, but without Eval or GetField, so the gap between the two
    // times is the cost of evaluating through the compiled key.
    direct_checksum += (xb::Upper(record.nombre.AsText()) + xb::DToS(record.fecha.AsDate())).size();
  }
  const double direct_seconds = Seconds(std::chrono::steady_clock::now() - start);

  std::printf("key \"%s\", %zu records\n", key->Text().c_str(), kRecords);
  std::printf("  compile:               %.1f us\n", compile_seconds * 1e6);
  // Seconds to nanoseconds per record: 0.25 s over 1,000,000 records prints as 250 ns.
  std::printf("  compiled expression:   %.3f s  (%.0f ns per record)\n", compiled_seconds,
              compiled_seconds * 1e9 / kRecords);
  std::printf("  direct C++ calls:      %.3f s  (%.0f ns per record)\n", direct_seconds,
              direct_seconds * 1e9 / kRecords);
  std::printf("  checksums %zu / %zu\n", checksum, direct_checksum);
  // Compares total lengths only: keys of equal length with different text would still give 0.
  return checksum == direct_checksum ? 0 : 1;
}
