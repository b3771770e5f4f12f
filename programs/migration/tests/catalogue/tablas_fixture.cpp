/*
 * Builds installations in one scratch folder and runs conversions on them, keeping the results for
 * the whole program. Converted looks a result up by origin and run kind; on a miss Prepare has
 * Convert build a destination, set the process state, run TABLAS and collect the counts. Three
 * function-level statics hold the folder, the finished conversions and the names already built, so
 * origins and cached conversions are shared: a test that changes one changes it for those that
 * follow. Convert resets the process state before and after its run. The readers at the end look
 * at live records only.
 */
#include "tablas_fixture.h"

#include <map>
#include <memory>
#include <set>

#include "install_builder/builder.h"
#include "migration/tablas.h"
#include "xbase/file_path.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace migration::testing {
namespace {

// The folder every conversion of the program lives in, made on first use, removed at its end.
std::unique_ptr<base::testing::ScratchFolder>& SuiteFolder() {
  // Made on the first call and destroyed at program exit; the paths kept in each Conversion are
  // good only as long as this folder stands.
  static std::unique_ptr<base::testing::ScratchFolder> folder;
  if (!folder) folder = std::make_unique<base::testing::ScratchFolder>();
  return folder;
}

std::map<std::string, Conversion>& Conversions() {
  // A std::map leaves its elements in place when others are inserted, so the references handed out
  // by Converted stay valid.
  static std::map<std::string, Conversion> conversions;
  return conversions;
}

std::set<std::string>& BuiltOrigins() {
  static std::set<std::string> built;
  return built;
}

}  // namespace

// The profile the run computes from a level-9 origin's tables and version year.
OriginProfile ProfileOf(const install_builder::Description& d) {
  OriginProfile p;
  // Returning here also keeps the version text of other levels away from stoi, which throws when
  // it finds no number.
  if (d.level != 9) return p;
  auto has = [&](const char* table) {
    for (const std::string& t : d.optional_tables) {
      // Both names are put in upper case, so the spelling in the description does not matter.
      if (xb::Upper(t) == xb::Upper(table)) return true;
    }
    return false;
  };
  // Reads the leading digits only: "2011R03" would give 2011.
  const int year = std::stoi(d.version);
  p.lConVersion = true;
  p.lOrigenB = d.edition == install_builder::Edition::kBasic;
  p.lConConfig = has("Config");
  p.lConMtrCa = has("MtrCa");
  p.lConGrpComp = has("Grp_Comp");
  p.lConConfTac = has("ConfTac");
  p.lConInven = has("Inven");
  // The one flag that is set when its table is absent.
  p.lSinHistAlm = !has("Hist_Alm");
  p.lFontsOrigen = has("Fonts");
  // The year flags build up: 2005 sets lDesde2003, lDesde2004 and lDesde2005 and leaves the later
  // ones false.
  p.lDesde2003 = year >= 2003;
  p.lDesde2004 = year >= 2004;
  p.lDesde2005 = year >= 2005;
  p.lDesde2006 = year >= 2006;
  p.lDesde2007 = year >= 2007;
  p.lDesde2008 = year >= 2008;
  p.lDesde2009 = year >= 2009;
  p.lDesde2010 = year >= 2010;
  p.lDesde2011 = year >= 2011;
  p.lDesde2012 = year >= 2012;
  p.lPortales = has("Portales");
  p.lPdf2007 = year >= 2007;
  p.lNacIso2009 = has("NacIso");
  p.l340_2010 = year >= 2010;
  p.LVER2011R03 = d.stores_totals;
  p.lBienesExt2011 = year >= 2011;
  return p;
}

std::string TablasTest::Origin(const std::string& origin) {
  const std::string root = *SuiteFolder() / origin;
  // insert reports true only for a new name, so each origin is built once and then shared by all
  // its conversions.
  if (BuiltOrigins().insert(origin).second)
    install_builder::Build(install_builder::NamedInstallation(origin), root);
  return root;
}

std::string TablasTest::PristineDestination() {
  const std::string root = *SuiteFolder() / "DEST";
  // Convert builds its own copies of DEST and does not touch this one.
  if (BuiltOrigins().insert("DEST").second)
    install_builder::Build(install_builder::NamedInstallation("DEST"), root);
  return root;
}

const Conversion& TablasTest::Converted(const std::string& origin, bool first) {
  const std::string key = origin + (first ? "" : "-LATER");
  if (!Conversions().contains(key)) Prepare(origin, first);
  return Conversions().at(key);
}

void TablasTest::Prepare(const std::string& origin, bool first) {
  // The suffix keeps the two runs of an origin apart: ORG-2005 goes to "ORG-2005-D" as first
  // company and to "ORG-2005-LATER-D" as a later one.
  Conversion c = Convert(origin, first ? "-D" : "-LATER-D",
                         [&](const std::string& company, const Conversion& at) {
                           // A failure is reported only in the test that triggers the conversion;
                           // the result is cached all the same.
                           EXPECT_TRUE(TABLAS(company, at.origin_data, State(), first));
                         });
  Conversions().emplace(origin + (first ? "" : "-LATER"), std::move(c));
}

Conversion TablasTest::Convert(
    const std::string& origin, const std::string& suffix,
    const std::function<void(const std::string& company, const Conversion&)>& run) {
  const install_builder::Description description = install_builder::NamedInstallation(origin);
  Conversion c;
  c.origin_root = Origin(origin);
  // The first company's data lies in DBF01 at level 9, in DBF at level 7 and in the root itself at
  // other levels.
  c.origin_data = description.level == 9   ? xb::PathJoin(c.origin_root, "DBF01")
                  : description.level == 7 ? xb::PathJoin(c.origin_root, "DBF")
                                           : c.origin_root;
  c.destination = *SuiteFolder() / (origin + suffix);
  // Built on every call without a look at the names already built, so two calls for one origin
  // need different suffixes.
  install_builder::Build(install_builder::NamedInstallation("DEST"), c.destination);

  // The reset comes first because it would wipe the fields set below.
  ResetState();
  ClearSkippedSteps();
  State().origin_root = c.origin_root;
  State().destination_root = c.destination;
  State().origin_level = description.level;
  State().profile = ProfileOf(description);
  State().lOrigenTpv = description.edition == install_builder::Edition::kPointOfSale;
  State().current_company = " 1";
  // The sink may have counted earlier runs, so only the difference is kept: 5 before and 12 after
  // gives 7 steps.
  const int meter_before = sink_.tables;
  run(xb::PathJoin(c.destination, "DBF01"), c);
  c.meter_steps = sink_.tables - meter_before;
  // Copied before the list is cleared, or the result would be empty.
  c.skipped = SkippedSteps();
  ClearSkippedSteps();
  ResetState();
  return c;
}

std::string TablasTest::Company(const Conversion& c, std::string_view table) {
  return xb::PathJoin(xb::PathJoin(c.destination, "DBF01"), std::string(table) + ".dbf");
}

std::string TablasTest::Installation(const Conversion& c, std::string_view table) {
  return xb::PathJoin(xb::PathJoin(c.destination, "DBF"), std::string(table) + ".dbf");
}

xb::Value TablasTest::ValueWhere(const std::string& path, std::string_view key_field,
                                 std::string_view key, std::string_view field) {
  const std::vector<xb::Value> keys = Column(path, key_field);
  const std::vector<xb::Value> values = Column(path, field);
  for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
    // The columns are read separately and matched by index. A numeric key is cut to a whole
    // number, so 4.0 matches "4"; a text key is trimmed on both sides, so `key` must come without
    // blanks.
    const std::string text = keys[i].IsNumber()
                                 ? std::to_string(static_cast<long long>(keys[i].AsNumber()))
                                 : xb::AllTrim(keys[i].TextOr());
    if (text == key) return values[i];
  }
  // A missing key fails the test but returns an empty value, so the caller carries on.
  ADD_FAILURE() << path << " has no " << key_field << " " << key;
  return {};
}

int TablasTest::Live(const std::string& path) {
  xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
  EXPECT_TRUE(area.Use(path, {.alias = "COUNTING", .shared = true, .read_only = true})) << path;
  // -1 tells a table that could not be opened from one with no live records, which gives 0.
  if (!area.Used()) return -1;
  int live = 0;
  const uint32_t count = area.RecCount();
  // Record numbers start at 1, so the last one equals the count.
  for (uint32_t recno = 1; recno <= count; ++recno) {
    area.GoTo(recno);
    if (!area.Deleted()) ++live;
  }
  area.Close();
  return live;
}

}  // namespace migration::testing
