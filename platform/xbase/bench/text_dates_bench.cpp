// Times the hot paths of index keys over a million values: ESWIN comparison, UPPER, DTOS and
// DTOC/CTOD. Run by hand: build/<config>/platform/xbase/xbase_bench_text_dates_bench
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "xbase/collation.h"
#include "xbase/date_functions.h"
#include "xbase/settings.h"

namespace {

// Each series holds this many values, and Time divides by it to get the cost of one value.
constexpr int kCount = 1'000'000;

// The checksum that body returns is printed, so the compiler can't drop the timed work as unused.
// With kCount at a million the two figures match: 85.0 ms reads as 85.0 ns/value.
template <class Body>
void Time(const char* what, Body&& body) {
  const auto start = std::chrono::steady_clock::now();
  const int64_t checksum = body();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
  std::printf("%-34s %9.1f ms  %7.1f ns/value  (checksum %s)\n", what, ms, ms * 1e6 / kCount,
              std::to_string(checksum).c_str());
}

}  // namespace

int main() {
  xb::settings::SetCollationName("ESWIN");
  xb::settings::SetDateFormat("dd-mm-yyyy");
  const xb::CollationTable& eswin = xb::CollationTable::Current();

  std::vector<std::string> keys;
  keys.reserve(kCount);
  // Some literals are split because a hex escape takes in every hex digit after it: \xD1 followed
  // by E would read as one escape. Adjacent pieces join again, which leaves four stems.
  const char* stems[] = {
      "NU\xD1"
      "EZ GARC\xCD"
      "A, JOS\xC9",  // NUÑEZ GARCÍA, JOSÉ
      "nu\xF1"
      "ez garc\xED"
      "a, jos\xE9",
      "MART\xCDNEZ L\xD3PEZ, ANA", "MARTINEZ LOPEZ, ANA"};
  // Neighbouring keys differ in stem, by case only between the first two and by accents only
  // between the last two, apart from the number. The longest key has 22 characters, so resize pads
  // with spaces and never cuts.
  for (int i = 0; i < kCount; ++i) {
    std::string key = stems[i % 4];
    key += std::to_string(i % 977);
    key.resize(40, ' ');
    keys.push_back(std::move(key));
  }
  std::vector<xb::Date> dates;
  dates.reserve(kCount);
  const xb::Date first = xb::MakeDate(1990, 1, 1);
  // 7919 shares no factor with 20000, so the dates jump about yet cover every one of the 20000
  // days; i = 3 gives 23757 % 20000 = 3757. The product passes 32 bits near the end, hence
  // int64_t.
  for (int i = 0; i < kCount; ++i)
    dates.push_back(first + static_cast<int32_t>((int64_t{i} * 7919) % 20000));

  Time("Compare (40-byte keys)", [&] {
    int64_t sum = 0;
    for (int i = 1; i < kCount; ++i) sum += eswin.Compare(keys[i - 1], keys[i]) < 0;
    return sum;
  });
  Time("CompareTrimmed (40-byte keys)", [&] {
    int64_t sum = 0;
    for (int i = 1; i < kCount; ++i) sum += eswin.CompareTrimmed(keys[i - 1], keys[i]) < 0;
    return sum;
  });
  Time("UpperInPlace (40 bytes)", [&] {
    int64_t sum = 0;
    std::string buffer;
    for (const std::string& key : keys) {
      // The one buffer keeps its capacity between keys, so this times a copy and the conversion
      // without an allocation per key.
      buffer.assign(key);
      eswin.UpperInPlace(buffer);
      sum += static_cast<unsigned char>(buffer[1]);
    }
    return sum;
  });
  Time("Upper (new text)", [&] {
    int64_t sum = 0;
    for (const std::string& key : keys) sum += static_cast<unsigned char>(xb::Upper(key)[1]);
    return sum;
  });
  Time("DToS", [&] {
    int64_t sum = 0;
    for (xb::Date date : dates) sum += xb::DToS(date)[7];
    return sum;
  });
  Time("DToC + CToD (dd-mm-yyyy)", [&] {
    int64_t sum = 0;
    for (xb::Date date : dates) sum += xb::CToD(xb::DToC(date)).DayNumber() & 1;
    return sum;
  });
  return 0;
}
