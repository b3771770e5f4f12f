// The named installations of the tests and the demo: a destination with the current templates,
// origins of each level and of several version years, and the revision installations of the
// 2012 releases.
#include <algorithm>
#include <cctype>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "install_builder/builder.h"
#include "schema/catalogue.h"

namespace install_builder {
namespace {

// Installations are described here, not built: a fixed list pairs each name with a function that
// returns a Description. Those functions start from Destination, Origin9 or Revision and then
// overwrite single fields, except the level 4 to 6 origins, which fill in a Description directly.
// NamedInstallation searches the list from the top and runs the function it finds, so a caller
// gets a new Description on each call and may change it freely. InstallationNames reads the same
// list in the same order.
const std::string kMainCompany = "QZ Informática Profesional";

// This year's installation as the programs are built for it: VERSION "2012" (Brelko hands it to
// Tamblor, whose revisions then all apply). "DEST-2013" is the same already past every revision:
// a migration into it leaves Tamblor nothing to do.
Description Destination(std::string name = "DEST", std::string version = "2012") {
  Description d;
  d.name = std::move(name);
  d.level = 0;
  d.version = std::move(version);
  d.release = "01";
  d.companies = {{.code = "01", .name = kMainCompany, .rows = false}};
  d.extra_folders = {"_DBF01"};
  d.migration_reports = true;
  d.optional_tables = {"LastUpd", "LUTables"};
  return d;
}

// A level-9 origin of the given year with the profile tables that year had.
Description Origin9(std::string name, std::string year, bool totals) {
  Description d;
  d.name = std::move(name);
  d.level = 9;
  d.version = std::move(year);
  d.release = "01";
  // The catalogue passes false for the years 2005 to 2009 and true for 2011 and 2012.
  d.stores_totals = totals;
  // The first code is padded with a blank, " 1", and the second with a zero, "02", so both
  // spellings of a two-character code are present.
  d.companies = {{.code = " 1", .name = kMainCompany},
                 {.code = "02", .name = "Comercial Cigüeña, S.L."}};
  // An entry that assigns this list replaces all nine names, while one that uses push_back adds to
  // them: ORG-2009P ends with eleven.
  d.optional_tables = {"Config", "Grp_Comp", "ConfTac", "Inven",   "Hist_Alm",
                       "Fonts",  "mtrtraza", "MtrCa",   "MtrRecia"};
  return d;
}

// A revision installation: the current generation at VERSION "2012" and the given release,
// with the company list the revision tests need.
Description Revision(std::string name, std::string version, std::string release) {
  Description d;
  d.name = std::move(name);
  d.level = 0;
  d.version = std::move(version);
  // Kept as text exactly as given: REV-R05, REV-TXT1 and REV-TXT2 pass "05", " 5" and "5 ", a
  // difference that trimming or a conversion to a number would erase.
  d.release = std::move(release);
  d.template_extra_field = true;
  d.optional_tables = {"AIva2010", "LastUpd", "LUTables"};
  // One company for each situation: a plain one, a blank-padded code without rows, one listed
  // without a folder, a code of two blanks, one with PedProT in both x_copies and half_filled, and
  // one lacking Cta_Rem.
  d.companies = {
      {.code = "01", .name = kMainCompany},
      {.code = " 7", .name = "Sucursal de Peñíscola", .rows = false},
      {.code = "03", .name = "Empresa sin carpeta", .folder = false},
      {.code = "  ", .name = "Código en blanco", .folder = false},
      {.code = "04",
       .name = "Reanudación, S.L.",
       .x_copies = {"PedProT"},
       .half_filled = {"PedProT"}},
      {.code = "05", .name = "Sin remesas, S.A.", .missing_tables = {"Cta_Rem"}},
  };
  return d;
}

// Built once, on the first call, and returned by reference. The lambdas put off making a
// Description until it is asked for, and let Destination be called with its default arguments,
// which a std::function without parameters cannot do by itself. An entry writes its name twice, as
// the key and in the Description, and the two have to agree. The first matching key wins, so keys
// must differ under schema::SameName.
const std::vector<std::pair<std::string, std::function<Description()>>>& Catalogue() {
  static const std::vector<std::pair<std::string, std::function<Description()>>> named = {
      {"DEST", [] { return Destination(); }},
      {"DEST-2013", [] { return Destination("DEST-2013", "2013"); }},
      {"ORG-2005",
       [] {
         Description d = Origin9("ORG-2005", "2005", false);
         // No mtrtraza: the 2005 patch runs. The report folder has the heading texts table.
         d.optional_tables = {"Config", "Hist_Alm", "Fonts", "CABEDT"};
         d.claves_fields = 80;
         d.usuarios_fields = 22;
         d.narrow_totals = true;
         d.valuation_documents = true;
         return d;
       }},
      {"ORG-2005B",
       [] {
         Description d = Origin9("ORG-2005B", "2005", false);
         d.optional_tables = {
             "Hist_Alm"};  // no Config, no mtrtraza: the OEM pass and the 2005 patch
         d.claves_fields = 80;
         d.oem_texts = true;
         return d;
       }},
      {"ORG-2009P",
       [] {
         Description d = Origin9("ORG-2009P", "2009", false);
         d.optional_tables.push_back("Portales");
         d.optional_tables.push_back("NacIso");
         return d;
       }},
      {"ORG-2008U",
       [] {
         Description d = Origin9("ORG-2008U", "2008", false);
         d.usuarios_fields = 24;
         d.usuarios_reordered = true;
         return d;
       }},
      {"ORG-2011T", [] { return Origin9("ORG-2011T", "2011", true); }},
      {"ORG-2012", [] { return Origin9("ORG-2012", "2012", true); }},
      {"ORG-EDP",
       [] {
         Description d = Origin9("ORG-EDP", "2012", true);
         d.edition = Edition::kProfessional;
         return d;
       }},
      {"ORG-NOUSR",
       [] {
         Description d = Origin9("ORG-NOUSR", "2012", true);
         d.absent_tables = {"Usuarios", "GrpUser"};
         return d;
       }},
      {"ORG-L7",
       [] {
         // Level 7 borrows the level-9 description and then lowers the level, so what is not
         // overwritten stays as Origin9 set it: release "01" and the nine optional tables.
         Description d = Origin9("ORG-L7", "2008", false);
         d.level = 7;
         d.companies = {{.code = "01", .name = kMainCompany}};
         d.claves_fields = 72;
         d.oem_texts = true;
         return d;
       }},
      {"ORG-L7TPV",
       [] {
         Description d = Origin9("ORG-L7TPV", "2008", false);
         d.level = 7;
         d.edition = Edition::kPointOfSale;
         d.companies = {{.code = "01", .name = kMainCompany}};
         // Replaces the nine tables that ORG-L7 keeps; claves_fields also stays at its default
         // here instead of 72.
         d.optional_tables = {"TClaves"};
         d.oem_texts = true;
         return d;
       }},
      {"ORG-L4",
       [] {
         // Members left out keep their defaults, and the designators have to follow the order in
         // which Description declares them. WritePreviousGeneration puts the verhal text into
         // Ver_Hal.Mem.
         return Description{.name = "ORG-L4",
                            .level = 4,
                            .version_table = false,
                            .oem_texts = true,
                            .verhal = "4.1"};
       }},
      {"ORG-L5",
       [] {
         return Description{.name = "ORG-L5",
                            .level = 5,
                            .version_table = false,
                            .oem_texts = true,
                            .verhal = "5.1"};
       }},
      {"ORG-L6",
       [] {
         // The blank after 6.2 is part of the value and must not be trimmed.
         return Description{.name = "ORG-L6",
                            .level = 6,
                            .version_table = false,
                            .oem_texts = true,
                            .verhal = "6.2 "};
       }},
      {"ORG-L5BAD",
       [] {
         // Differs from ORG-L5 only in name and VERHAL, "5.0" instead of "5.1".
         return Description{.name = "ORG-L5BAD",
                            .level = 5,
                            .version_table = false,
                            .oem_texts = true,
                            .verhal = "5.0"};
       }},
      {"REV-R03", [] { return Revision("REV-R03", "2012", "03"); }},
      {"REV-R03-NOAIVA",
       [] {
         Description d = Revision("REV-R03-NOAIVA", "2012", "03");
         d.optional_tables = {"LastUpd", "LUTables"};
         return d;
       }},
      {"REV-R03-SKIP",
       [] {
         Description d = Revision("REV-R03-SKIP", "2012", "03");
         d.undelivered_reports = {"ESTPARTP"};
         return d;
       }},
      {"REV-R04", [] { return Revision("REV-R04", "2012", "04"); }},
      {"REV-R05", [] { return Revision("REV-R05", "2012", "05"); }},
      {"REV-R06", [] { return Revision("REV-R06", "2012", "06"); }},
      {"REV-2013", [] { return Revision("REV-2013", "2013", "01"); }},
      {"REV-R06V",
       [] {
         Description d = Revision("REV-R06V", "2012", "06");
         d.path_act = "D:\\OLD\\";
         return d;
       }},
      {"REV-TXT1", [] { return Revision("REV-TXT1", "2012", " 5"); }},
      {"REV-TXT2", [] { return Revision("REV-TXT2", "2012", "5 "); }},
      {"REV-NOVER",
       [] {
         Description d = Revision("REV-NOVER", "2012", "03");
         d.version_table = false;
         return d;
       }},
  };
  return named;
}

}  // namespace

std::vector<std::string> InstallationNames() {
  std::vector<std::string> names;
  for (const auto& [name, make] : Catalogue()) names.push_back(name);
  return names;
}

// An unknown name throws std::invalid_argument instead of giving an empty Description, so a
// mistyped name shows up at once. What counts as a match is decided by schema::SameName, not by
// plain equality.
Description NamedInstallation(std::string_view name) {
  for (const auto& [n, make] : Catalogue()) {
    if (schema::SameName(n, name)) return make();
  }
  throw std::invalid_argument("no installation named " + std::string(name));
}

}  // namespace install_builder
