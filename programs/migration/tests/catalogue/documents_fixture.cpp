/*
 * Converts an origin the first time a test asks for it and hands the stored result to later
 * callers. The three conversion stages run in a fixed order inside the callback given to Convert,
 * and only the last one is measured. The other functions read tables by path and turn rows into
 * text keys, so origin and destination can be compared and lines matched to headers.
 */
#include "documents_fixture.h"

#include <map>

#include "install_builder/builder.h"
#include "migration/documents.h"
#include "migration/master_files.h"
#include "migration/tablas.h"
#include "xbase/file_path.h"
#include "xbase/text_functions.h"

namespace migration::testing {
namespace {

// Shared by the whole test program. A map keeps its elements in place when others are added, so
// references handed out earlier stay valid.
std::map<std::string, Conversion>& Done() {
  static std::map<std::string, Conversion> done;
  return done;
}

// Numbers lose any decimals and texts their outer blanks, so a field that differs only in width
// gives the same key in both tables.
std::string KeyText(const xb::Value& value) {
  if (value.IsNumber()) return std::to_string(static_cast<long long>(value.AsNumber()));
  return xb::AllTrim(value.TextOr());
}

}  // namespace

const Conversion& DocumentsTest::Documents(const std::string& origin) {
  auto found = Done().find(origin);
  if (found != Done().end()) return found->second;
  int document_steps = 0;
  Conversion c = Convert(origin, "-DOC", [&](const std::string& company, const Conversion& at) {
    TABLAS(company, at.origin_data, State(), true);
    MAESTROS(company, at.origin_data, State());
    // Drops what the first two stages skipped, leaving only the steps of PROCESOS to be reported.
    ClearSkippedSteps();
    const int before = sink_.tables;
    EXPECT_TRUE(PROCESOS(company, at.origin_data, State()));
    document_steps = sink_.tables - before;
    EXPECT_EQ(xb::Areas().FirstFree(), 1) << "every table PROCESOS opened is closed";
  });
  // Replaces the count for the whole conversion with that of PROCESOS.
  c.meter_steps = document_steps;
  return Done().emplace(origin, std::move(c)).first->second;
}

std::string DocumentsTest::OriginTable(const Conversion& c, std::string_view table) {
  return xb::PathJoin(c.origin_data, std::string(table) + ".dbf");
}

std::vector<bool> DocumentsTest::Flags(const std::string& path, std::string_view field) {
  std::vector<bool> flags;
  for (const xb::Value& value : Column(path, field)) flags.push_back(value.IsTrue());
  return flags;
}

std::multiset<std::string> DocumentsTest::Keys(const std::string& path,
                                               const std::vector<std::string>& fields) {
  std::vector<std::vector<xb::Value>> columns;
  for (const std::string& field : fields) columns.push_back(Column(path, field));
  std::multiset<std::string> keys;
  for (size_t row = 0; !columns.empty() && row < columns[0].size(); ++row) {
    std::string key;
    for (size_t f = 0; f < columns.size(); ++f) key += (f ? "|" : "") + KeyText(columns[f][row]);
    keys.insert(key);
  }
  return keys;
}

std::multiset<std::string> DocumentsTest::Orphans(const std::string& lines,
                                                  const std::string& headers,
                                                  const std::vector<std::string>& fields) {
  const std::multiset<std::string> known = Keys(headers, fields);
  std::multiset<std::string> orphans;
  // A key comes up once per line, so three lines without a header give three entries.
  for (const std::string& key : Keys(lines, fields)) {
    if (!known.contains(key)) orphans.insert(key);
  }
  return orphans;
}

}  // namespace migration::testing
