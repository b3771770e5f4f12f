// The fixture of the TABLAS tests: the builder's destination and origins, each origin converted
// once per test program into its own copy of the destination (the first company's run, or a
// later company's), and readers of the converted tables.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "install_builder/description.h"
#include "migration_test.h"
#include "migration/migration_state.h"
#include "migration/progress.h"
#include "xbase/value.h"

namespace install_builder {
struct Description;
}

namespace migration::testing {

// The profile the run computes from a level-9 origin's tables and version year.
OriginProfile ProfileOf(const install_builder::Description& d);

// One origin converted by TABLAS into a fresh destination.
struct Conversion {
  std::string origin_root;
  std::string origin_data;  // the origin data folder of its first company
  std::string destination;  // the destination root
  int meter_steps = 0;      // tables meter advances of the run
  std::vector<SkippedStep> skipped;
};

// The origin profile the run computes from a level-9 origin's tables and version year (all
// false for other levels).
OriginProfile ProfileOf(const install_builder::Description& description);

class TablasTest : public MigrationTest {
 protected:
  // The named origin converted as the first company (`first`) or as a later one; done once per
  // program for each pair.
  const Conversion& Converted(const std::string& origin, bool first = true);
  // The origin as built (not converted).
  std::string Origin(const std::string& origin);
  // The origin converted into a fresh destination named origin + suffix by `run` (given the
  // company folder), with the state of a run of its first company; the tables meter's steps and
  // the skipped steps counted from the start of `run` (it may clear them).
  Conversion Convert(const std::string& origin, const std::string& suffix,
                     const std::function<void(const std::string& company, const Conversion&)>& run);
  // The pristine destination's root.
  std::string PristineDestination();

  // The destination company folder's table and the installation's.
  static std::string Company(const Conversion& c, std::string_view table);
  static std::string Installation(const Conversion& c, std::string_view table);

  // The values of the live records (deleted ones left out).
  static std::vector<xb::Value> Column(const std::string& path, std::string_view field) {
    return MigrationTest::Column(path, field, Rows::kLive);
  }
  static std::vector<std::string> Texts(const std::string& path, std::string_view field) {
    return MigrationTest::Texts(path, field, Rows::kLive);
  }
  static std::vector<double> Numbers(const std::string& path, std::string_view field) {
    return MigrationTest::Numbers(path, field, Rows::kLive);
  }
  // The field of the first live record whose `key_field` (trimmed text, or whole number) equals
  // `key`.
  static xb::Value ValueWhere(const std::string& path, std::string_view key_field,
                              std::string_view key, std::string_view field);
  // Live records.
  static int Live(const std::string& path);

 private:
  void Prepare(const std::string& origin, bool first);
};

}  // namespace migration::testing
