// Times the number side of index keys and screens over a million values: STR in the widths the
// key expressions use, STR appended to a reused key, STRZERO, VAL, ROUND, TRANSFORM with a
// company picture, and whole keys "cSerie + Str( nNumFac, 9 ) + DToS( dFecha ) + Upper( cRef )"
// built and compared under ESWIN. (Comparison, UPPER and DTOS alone: text_dates_bench.)
// Run by hand: build/<config>/platform/xbase/xbase_bench_runtime_bench
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "xbase/collation.h"
#include "xbase/date_functions.h"
#include "xbase/number_functions.h"
#include "xbase/picture.h"
#include "xbase/settings.h"

namespace {

constexpr int kValues = 1'000'000;

// Runs `body` once over the million values and prints its time; the body answers a checksum so
// that the work cannot be optimised away.
template <class Body>
void Report(const char* what, Body&& body) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const int64_t checksum = body();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::printf("%-52s %8.1f ms %7.1f ns/value   [%lld]\n", what, ms, ms * 1e6 / kValues,
              static_cast<long long>(checksum));
}

}  // namespace

int main() {
  xb::settings::SetCollationName("ESWIN");
  xb::settings::SetDateFormat("dd-mm-yyyy");

  std::vector<double> invoices;    // invoice numbers (whole)
  std::vector<double> numbers;     // amounts
  std::vector<double> quantities;  // 9999999999.999999 - quantity, as the article keys use
  std::vector<std::string> texts;  // what VAL reads
  std::vector<xb::Date> dates;
  std::vector<std::string> refs;  // article references in mixed case
  invoices.reserve(kValues);
  numbers.reserve(kValues);
  quantities.reserve(kValues);
  texts.reserve(kValues);
  dates.reserve(kValues);
  refs.reserve(kValues);
  const xb::Date first = xb::MakeDate(1995, 1, 1);
  for (int i = 0; i < kValues; ++i) {
    invoices.push_back(static_cast<double>((int64_t{i} * 7919) % 1000000));
    numbers.push_back(static_cast<double>((int64_t{i} * 7919) % 1000000) + (i % 100) / 100.0);
    quantities.push_back(9999999999.999999 - (i % 5000) * 1.25);
    texts.push_back(" -" + std::to_string(i % 99991) + "." + std::to_string(i % 100) + "abc");
    dates.push_back(first + static_cast<int32_t>((int64_t{i} * 7919) % 12000));
    refs.push_back((i % 2 ? "ca\xF1"
                            "o-"
                          : "CA\xD1"
                            "O-") +
                   std::to_string(i % 977));  // caño, CAÑO
  }

  Report("Str( nNumFac, 9 ), whole numbers", [&] {
    int64_t sum = 0;
    for (double n : invoices) sum += xb::Str(n, 9)[8];
    return sum;
  });
  Report("Str( n, 9 ), amounts rounded to units", [&] {
    int64_t sum = 0;
    for (double n : numbers) sum += xb::Str(n, 9)[8];
    return sum;
  });
  Report("Str( n, 16, 3 )", [&] {
    int64_t sum = 0;
    for (double n : numbers) sum += xb::Str(n, 16, 3)[15];
    return sum;
  });
  Report("Str( 9999999999.999999 - q, 17, 6 )", [&] {
    int64_t sum = 0;
    for (double q : quantities) sum += xb::Str(q, 17, 6)[16];
    return sum;
  });
  Report("AppendStr( key, nNumFac, 9 ) into a reused key", [&] {
    int64_t sum = 0;
    std::string key;
    key.reserve(32);
    for (double n : invoices) {
      key.assign("A");
      xb::AppendStr(key, n, 9);
      sum += key[9];
    }
    return sum;
  });
  Report("Str( n ) with a field's layout N 12.2", [&] {
    int64_t sum = 0;
    for (double n : numbers) sum += xb::Str(n, xb::NumberLayout{12, 2})[11];
    return sum;
  });
  Report("StrZero( n, 9 )", [&] {
    int64_t sum = 0;
    for (double n : numbers) sum += xb::StrZero(n, 9)[0];
    return sum;
  });
  Report("Val( \" -12345.67abc\" )", [&] {
    int64_t sum = 0;
    for (const std::string& text : texts) sum += static_cast<int64_t>(xb::Val(text));
    return sum;
  });
  Report("Round( n * 166.386, 2 )", [&] {
    double sum = 0;
    for (double n : numbers) sum += xb::Round(n * 166.386, 2);
    return static_cast<int64_t>(sum);
  });
  const xb::Picture company = xb::Picture::Parse("@E 9,999,999.99");
  Report("Transform( n, \"@E 9,999,999.99\" )", [&] {
    int64_t sum = 0;
    for (double n : numbers) sum += xb::Transform(n, company)[11];
    return sum;
  });
  Report("DToS( d )", [&] {
    int64_t sum = 0;
    for (xb::Date d : dates) sum += xb::DToS(d)[7];
    return sum;
  });

  // Whole index keys, built into one reused buffer, then compared with the previous key.
  const xb::CollationTable& eswin = xb::CollationTable::Current();
  std::vector<std::string> keys(kValues);
  Report("key: \"A\" + Str( nNumFac, 9 ) + DToS + Upper( cRef )", [&] {
    int64_t sum = 0;
    for (int i = 0; i < kValues; ++i) {
      std::string& key = keys[static_cast<size_t>(i)];
      key.reserve(40);
      key.assign("A");
      xb::AppendStr(key, invoices[static_cast<size_t>(i)], 9);
      key += xb::DToS(dates[static_cast<size_t>(i)]);
      const size_t ref_start = key.size();
      key += refs[static_cast<size_t>(i)];
      for (size_t j = ref_start; j < key.size(); ++j) key[j] = eswin.ToUpper(key[j]);
      sum += static_cast<unsigned char>(key[ref_start + 2]);
    }
    return sum;
  });
  Report("ESWIN compare of consecutive keys", [&] {
    int64_t sum = 0;
    for (size_t i = 1; i < keys.size(); ++i) sum += eswin.Compare(keys[i - 1], keys[i]) < 0;
    return sum;
  });
  return 0;
}
