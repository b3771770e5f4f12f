// The installation builder and the checker: every named installation builds and reads back
// with its tags, the layout follows the level, the same name gives the same bytes, memos and
// accented texts read back, and the tags walk in key order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "install_builder/builder.h"
#include "install_builder/checker.h"
#include "schema/catalogue.h"
#include "xbase/cdx_format.h"
#include "xbase/cdx_orders.h"
#include "xbase/date_functions.h"
#include "xbase/dbf_table.h"
#include "xbase/cdx_format.h"
#include "xbase/file_services.h"
#include "xbase/mem_file.h"
#include "xbase/settings.h"
#include "xbase/work_area.h"

namespace {

using install_builder::Build;
using install_builder::NamedInstallation;
using install_builder::ReadInstallation;
using install_builder::TableSummary;

// A fresh folder under the system's temporary folder, removed at the end.
class Scratch {
 public:
  Scratch() {
    std::string reserved;
    EXPECT_TRUE(xb::CreateTempFile(xb::TempFolder(), "ibuild", "", &reserved));
    EXPECT_TRUE(xb::EraseFile(reserved));
    path_ = reserved;
  }
  ~Scratch() {
    xb::Areas().CloseAll();
    EXPECT_TRUE(xb::RemoveTree(path_));
  }
  std::string operator/(std::string_view name) const { return path_ + "\\" + std::string(name); }

 private:
  std::string path_;
};

std::map<std::string, TableSummary> ByPath(const std::vector<TableSummary>& tables) {
  std::map<std::string, TableSummary> m;
  for (const TableSummary& t : tables) m[t.path] = t;
  return m;
}

xb::Value FieldOf(const std::string& path, uint32_t recno, std::string_view field) {
  auto t = xb::DbfTable::Open(path, {.shared = false, .read_only = true});
  EXPECT_NE(t, nullptr) << path;
  std::vector<uint8_t> record(t->RecordLength());
  EXPECT_TRUE(t->ReadRecord(recno, record));
  int index = t->FieldIndex(field);
  EXPECT_GE(index, 0) << field;
  xb::Value v = t->GetValue(record, static_cast<size_t>(index));
  t->Close();
  return v;
}

std::vector<uint32_t> Walk(const std::string& path, std::string_view tag) {
  EXPECT_TRUE(xb::Areas().Use(path, true, {.alias = "WALK", .shared = false, .read_only = true}));
  xb::WorkArea& area = xb::Areas().Current();
  EXPECT_TRUE(xb::OrderSetFocus(area, tag)) << tag;
  std::vector<uint32_t> order = xb::OrderRecords(area);
  area.Close();
  return order;
}

// A named installation without its index files: for tests of structures and rows (the tags of
// every named installation are checked once, by the parameterised test).
install_builder::Description Untagged(std::string_view name) {
  install_builder::Description d = NamedInstallation(name);
  d.tags = false;
  return d;
}

class NamedInstallationTest : public testing::TestWithParam<std::string> {};

// Every named installation builds; every table opens with its tags; the tags of each table are
// the catalogue's, in order, and hold a key per record (FOR tags: per live record).
TEST_P(NamedInstallationTest, BuildsAndReadsBackWithTheCatalogueTags) {
  Scratch scratch;
  const std::string root = scratch / GetParam();
  const install_builder::Description description = NamedInstallation(GetParam());
  const bool till =
      description.level != 0 && description.edition == install_builder::Edition::kPointOfSale;
  ASSERT_NO_THROW(Build(description, root));
  std::vector<TableSummary> tables;
  ASSERT_NO_THROW(tables = ReadInstallation(root));
  ASSERT_FALSE(tables.empty());
  for (const TableSummary& t : tables) {
    std::string file = t.path.substr(t.path.find_last_of('\\') + 1);
    file = file.substr(0, file.size() - 4);
    if (file.rfind("DInfo", 0) == 0 || file.rfind("X", 0) == 0 || file.rfind("GESPRN", 0) == 0)
      continue;
    const bool root_folder = t.path.find('\\') == std::string::npos;
    const schema::TableDef* own = till ? schema::FindPointOfSaleOriginTable(file) : nullptr;
    const schema::TableDef* def = root_folder ? schema::FindPreviousGenerationTable(file)
                                  : own       ? own
                                  : t.path.rfind("INF\\", 0) == 0
                                      ? schema::FindReportFolderTable(file)
                                      : schema::FindTable(file);
    ASSERT_NE(def, nullptr) << t.path;
    ASSERT_EQ(t.tags.size(), def->tags.size()) << t.path;
    for (size_t i = 0; i < t.tags.size(); ++i) {
      // A level-7 origin keeps the province code as a number: its tag is on the number as text.
      const bool numbered = description.level == 7 && def->tags[i].key == "cCodProv";
      EXPECT_EQ(t.tags[i].key, numbered ? "Str( NCODPROV, 2 )" : def->tags[i].key) << t.path;
      EXPECT_EQ(t.tags[i].for_text, def->tags[i].for_text) << t.path;
      const uint32_t expected = def->tags[i].unique             ? t.tags[i].keys
                                : def->tags[i].for_text.empty() ? t.records
                                                                : t.records - t.deleted;
      EXPECT_EQ(t.tags[i].keys, expected) << t.path << " " << t.tags[i].name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(All, NamedInstallationTest,
                         testing::ValuesIn(install_builder::InstallationNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(InstallationBuilder, TheSameNameGivesByteIdenticalFiles) {
  Scratch scratch;
  Build(NamedInstallation("REV-R03"), scratch / "a");
  Build(NamedInstallation("REV-R03"), scratch / "b");
  Build(NamedInstallation("REV-R03"), scratch / "b");  // over an earlier build: the same bytes
  std::vector<std::string> files;
  for (const TableSummary& t : ReadInstallation(scratch / "a")) {
    std::string stem = t.path.substr(0, t.path.size() - 4);
    for (const char* ext : {".dbf", ".cdx", ".fpt"}) {
      if (xb::FileExists(scratch / "a" + "\\" + stem + ext)) files.push_back(stem + ext);
    }
  }
  ASSERT_GT(files.size(), 300u);
  for (const std::string& f : files) {
    std::string a, b;
    ASSERT_TRUE(xb::ReadWholeFile(scratch / "a" + "\\" + f, &a)) << f;
    ASSERT_TRUE(xb::ReadWholeFile(scratch / "b" + "\\" + f, &b)) << f;
    // An index's whole mark (its change counter and bytes 16-31 of its header) names the
    // write times of the index and its table, which differ from build to build.
    if (f.ends_with(".cdx") && a.size() >= xb::kCdxHeaderSize && b.size() >= xb::kCdxHeaderSize) {
      for (std::string* bytes : {&a, &b}) {
        bytes->replace(xb::kCdxCounterAt, 4, 4, '\0');
        bytes->replace(xb::kCdxEvidenceAt, xb::kCdxEvidenceSize, xb::kCdxEvidenceSize, '\0');
      }
    }
    EXPECT_TRUE(a == b) << f << " differs between two builds";
  }
  // The header date is the builder's fixed day, not today's.
  std::string header;
  ASSERT_TRUE(xb::ReadWholeFile(scratch / "a" + "\\DBF\\Empresa.dbf", &header));
  EXPECT_EQ(static_cast<uint8_t>(header[1]), 112);  // 2012
  EXPECT_EQ(static_cast<uint8_t>(header[2]), 6);
  EXPECT_EQ(static_cast<uint8_t>(header[3]), 15);
}

TEST(InstallationBuilder, RevisionInstallationHasItsCompanyCases) {
  Scratch scratch;
  const std::string root = scratch / "rev";
  Build(NamedInstallation("REV-R03"), root);
  auto t = ByPath(ReadInstallation(root));
  EXPECT_EQ(t["DBF\\Empresa.dbf"].records, 6u);
  EXPECT_EQ(t["DBF\\Version.dbf"].records, 1u);
  EXPECT_TRUE(t.count("DBF07\\Claves.dbf")) << "\" 7\" lives in DBF07";
  EXPECT_FALSE(xb::FolderExists(root + "\\DBF03"));
  EXPECT_FALSE(xb::FolderExists(root + "\\DBF00"));
  EXPECT_EQ(t["DBF04\\XPedProT.dbf"].records, 3u);
  EXPECT_EQ(t["DBF04\\PedProT.dbf"].records, 1u);
  EXPECT_FALSE(t.count("DBF05\\Cta_Rem.dbf"));
  EXPECT_TRUE(t.count("DBF05\\PedProT.dbf"));
  EXPECT_TRUE(t.count("DBF\\AIva2010.dbf"));
  // The six rebuilt templates carry one more trailing field than the company tables.
  EXPECT_EQ(t["DBF\\PedProT.dbf"].fields.size(), t["DBF01\\PedProT.dbf"].fields.size() + 1);
  EXPECT_EQ(t["DBF\\Claves.dbf"].records, 1u);
  EXPECT_EQ(t["INF\\DInfo1.dbf"].records, 16u);
  EXPECT_EQ(FieldOf(root + "\\DBF\\Version.dbf", 1, "RELEASE").AsText(), "03");
  EXPECT_TRUE(xb::FileExists(root + "\\EXE\\brelko.exe"));
  EXPECT_TRUE(xb::FolderExists(root + "\\EXE\\DashBoard\\Iconos"));
  // Last-update tracking in the start folder.
  EXPECT_EQ(t["DBF\\LUTables.dbf"].records, 3u);
  ASSERT_EQ(t["DBF\\LastUpd.dbf"].tags.size(), 1u);
  EXPECT_EQ(t["DBF\\LastUpd.dbf"].tags[0].key, "cEmpresa + cUsuario");
  // The dictionary half describes its tables from the catalogue: a field row per field.
  EXPECT_EQ(t["INF\\Campos.dbf"].records, schema::FindTable("Clientes")->fields.size() +
                                              schema::FindTable("FacCliT")->fields.size() +
                                              schema::FindTable("Recibos")->fields.size());
  EXPECT_EQ(t["INF\\RelTab.dbf"].records, 3u);
  EXPECT_TRUE(t["INF\\MtrDirec.dbf"].tags.empty());
  EXPECT_EQ(t["INF\\Fonts.dbf"].records, 3u);
  EXPECT_FALSE(t.count("INF\\CABEDT.dbf"));

  Build(Untagged("REV-R03-NOAIVA"), scratch / "noaiva");
  EXPECT_FALSE(xb::FileExists(scratch / "noaiva" + "\\DBF\\AIva2010.dbf"));
  Build(Untagged("REV-R03-SKIP"), scratch / "skip");
  EXPECT_EQ(ByPath(ReadInstallation(scratch / "skip"))["INF\\DInfo1.dbf"].records, 15u);
  Build(Untagged("REV-NOVER"), scratch / "nover");
  EXPECT_FALSE(xb::FileExists(scratch / "nover" + "\\DBF\\Version.dbf"));
  Build(Untagged("REV-R06V"), scratch / "r06v");
  EXPECT_EQ(FieldOf(scratch / "r06v" + "\\DBF\\Version.dbf", 1, "CPATHACT").AsText().substr(0, 8),
            "D:\\OLD\\ ");
}

TEST(InstallationBuilder, OriginLayoutFollowsLevelYearAndEdition) {
  Scratch scratch;
  Build(Untagged("ORG-2005"), scratch / "o5");
  auto o5 = ByPath(ReadInstallation(scratch / "o5"));
  EXPECT_TRUE(xb::FileExists(scratch / "o5" + "\\EXE\\HalvikW.EXE"));
  EXPECT_FALSE(xb::FileExists(scratch / "o5" + "\\EXE\\QelbPdf.dll"));
  EXPECT_TRUE(xb::FileExists(scratch / "o5" +
                             "\\EXE\\DashBoard\\UI\\WorkingArea\\WENDRIC.WorkingAreaShell1.xml"));
  EXPECT_TRUE(xb::FileExists(scratch / "o5" + "\\DBF01\\BMP\\LOGOBMP.BMP"));
  EXPECT_TRUE(xb::FileExists(scratch / "o5" + "\\BCO\\REMESA01.TXT"));
  EXPECT_TRUE(o5.count("DBF\\MenuWin.dbf"));
  EXPECT_FALSE(o5.count("DBF\\mtrtraza.dbf"));
  EXPECT_TRUE(o5.count("DBF01\\Clientes.dbf")) << "\" 1\" lives in DBF01";
  EXPECT_TRUE(o5.count("DBF02\\Clientes.dbf"));
  EXPECT_EQ(o5["DBF\\Claves.dbf"].fields.size(), 80u);
  EXPECT_EQ(o5["DBF\\Usuarios.dbf"].fields.size(), 22u);
  auto has = [](const TableSummary& t, std::string_view field) {
    return std::any_of(t.fields.begin(), t.fields.end(),
                       [&](const xb::DbfFieldSpec& f) { return f.name == field; });
  };
  EXPECT_FALSE(has(o5["DBF01\\FacCliT.dbf"], "NTOTFAC"));
  const auto& invoice = o5["DBF01\\FacCliT.dbf"].fields;
  auto net = std::find_if(invoice.begin(), invoice.end(),
                          [](const xb::DbfFieldSpec& f) { return f.name == "NTOTNETO"; });
  ASSERT_NE(net, invoice.end());
  EXPECT_EQ(net->length, 8);  // the narrow total of this origin
  EXPECT_EQ(FieldOf(scratch / "o5" + "\\DBF01\\PreCliT.dbf", 1, "CSERIE").AsText(), "B");
  EXPECT_FALSE(has(o5["DBF\\FacProT.dbf"], "NIVADEDUC"));
  EXPECT_FALSE(has(o5["DBF\\TempDia.dbf"], "L340"));
  // The valuation documents: thirteen invoices (D7 to D20), the rectification link, the tickets.
  EXPECT_EQ(o5["DBF01\\FacCliT.dbf"].records, 13u);
  EXPECT_EQ(o5["DBF01\\FacRecD.dbf"].records, 1u);
  EXPECT_EQ(o5["DBF01\\FacCliB.dbf"].records, 0u);
  EXPECT_EQ(FieldOf(scratch / "o5" + "\\DBF01\\TicketT.dbf", 2, "NDTO").AsNumber(), 100);
  EXPECT_EQ(FieldOf(scratch / "o5" + "\\DBF01\\FacCliT.dbf", 12, "CCODDIV").AsText(), "PTS");
  EXPECT_EQ(FieldOf(scratch / "o5" + "\\DBF01\\PedCliL.dbf", 2, "CREF").AsText().substr(0, 6),
            "ANT001");
  EXPECT_EQ(o5["DBF02\\FacCliT.dbf"].records, 3u);  // the second company keeps the ordinary rows
  // The report folder with the narrow columns of older versions and the heading texts.
  EXPECT_TRUE(o5.count("INF\\CABEDT.dbf"));
  const std::string columns = scratch / "o5" + "\\INF\\Columnas.dbf";
  const uint32_t first_narrow = o5["INF\\Columnas.dbf"].records - 9;
  EXPECT_EQ(FieldOf(columns, first_narrow, "DATOS").AsText().substr(0, 8), "d_Recibo");
  EXPECT_EQ(FieldOf(columns, first_narrow, "LONGITUD").AsNumber(), 10);
  EXPECT_EQ(FieldOf(columns, first_narrow + 1, "PINICIAL").AsNumber(), 11);

  Build(Untagged("ORG-2008U"), scratch / "o8");
  auto o8 = ByPath(ReadInstallation(scratch / "o8"));
  ASSERT_EQ(o8["DBF\\Usuarios.dbf"].fields.size(), 24u);
  EXPECT_EQ(o8["DBF\\Usuarios.dbf"].fields[1].name, "CCLAVE");  // not a prefix of the current

  Build(Untagged("ORG-2011T"), scratch / "o11");
  auto o11 = ByPath(ReadInstallation(scratch / "o11"));
  EXPECT_TRUE(has(o11["DBF01\\FacCliT.dbf"], "NTOTFAC"));
  EXPECT_TRUE(has(o11["DBF\\FacCliT.dbf"], "LBIENESEXT"));
  EXPECT_TRUE(has(o11["DBF\\TempDia.dbf"], "METALEJE"));
  EXPECT_TRUE(xb::FileExists(scratch / "o11" + "\\EXE\\QelbPdf.dll"));

  Build(Untagged("ORG-EDP"), scratch / "edp");
  EXPECT_TRUE(xb::FileExists(scratch / "edp" + "\\DBF\\VersionP.dbf"));
  EXPECT_TRUE(xb::FileExists(scratch / "edp" + "\\DBF\\MenuWinP.dbf"));
  EXPECT_FALSE(xb::FileExists(scratch / "edp" + "\\DBF\\Version.dbf"));

  Build(Untagged("ORG-L7"), scratch / "l7");
  auto l7 = ByPath(ReadInstallation(scratch / "l7"));
  EXPECT_FALSE(l7.count("DBF\\MenuWin.dbf"));
  EXPECT_FALSE(l7.count("DBF\\Menu.dbf"));
  EXPECT_FALSE(xb::FolderExists(scratch / "l7" + "\\DBF01"));
  EXPECT_EQ(l7["DBF\\Clientes.dbf"].records, 5u);
  ASSERT_EQ(l7["DBF\\Claves.dbf"].fields.size(), 72u);
  EXPECT_EQ(l7["DBF\\Claves.dbf"].fields[64].name, "NCLAVEUDS");
  EXPECT_EQ(l7["DBF\\Articulo.dbf"].fields[40].name, "LUNIDADES");
  const auto& customers = l7["DBF\\Clientes.dbf"].fields;
  ASSERT_GE(customers.size(), 47u);
  EXPECT_EQ(customers[36].name, "LMAYORISTA");  // positions 37 to 47
  EXPECT_EQ(customers[39].name, "NETIQUETAS");
  EXPECT_EQ(customers[46].name, "CCODDIV");
  // The first 36 positions are the current table's; the later fields moved from among them
  // left old fields of their type in their places, and the province is a number.
  const schema::TableDef& current = *schema::FindTable("Clientes");
  for (size_t i = 0; i < 36; ++i) {
    SCOPED_TRACE(current.fields[i].name);
    if (current.fields[i].name == "CCODPROV") continue;
    EXPECT_EQ(customers[i].type, current.fields[i].type);
    EXPECT_EQ(customers[i].length, current.fields[i].length);
  }
  EXPECT_EQ(customers[3].name, "XCODGRUP");
  EXPECT_EQ(customers[8].name, "NCODPROV");
  EXPECT_EQ(customers[8].type, 'N');
  EXPECT_EQ(customers[19].name, "CAGENCIA");
  EXPECT_EQ(customers[45].name, "CCODGRUP");
  // The fields the current table holds from position 37 follow the version's own, by name.
  EXPECT_EQ(customers[47].name, "NMOROSOS");
  EXPECT_TRUE(has(l7["DBF\\Clientes.dbf"], "CSERIEFACT"));
  EXPECT_TRUE(has(l7["DBF\\Clientes.dbf"], "MOBSERV"));
  const auto& imported = l7["DBF\\ICliente.dbf"].fields;
  ASSERT_EQ(imported.size(), customers.size()) << "the customers' layout";
  for (size_t i = 0; i < customers.size(); ++i) EXPECT_EQ(imported[i].name, customers[i].name);
  // The province codes the migration reads as numbers: provinces, agents, the accounting link;
  // and the currencies' increment, the price decimals among the 72 parameters.
  const std::string l7dbf = scratch / "l7" + "\\DBF\\";
  EXPECT_EQ(FieldOf(l7dbf + "Provinc.dbf", 1, "NCODPROV").AsNumber(), 26);
  EXPECT_FALSE(has(l7["DBF\\Provinc.dbf"], "CCODPROV"));
  EXPECT_EQ(FieldOf(l7dbf + "Agentes.dbf", 2, "NCODPROV").AsNumber(), 31);
  EXPECT_EQ(FieldOf(l7dbf + "Claves.dbf", 1, "NPROVCONT").AsNumber(), 26);
  EXPECT_EQ(FieldOf(l7dbf + "Claves.dbf", 1, "NDECPRECIO").AsNumber(), 2);
  EXPECT_EQ(FieldOf(l7dbf + "Divisas.dbf", 3, "NINCDIV").AsNumber(), 2.5);
  EXPECT_EQ(FieldOf(l7dbf + "Clientes.dbf", 1, "NCODPROV").AsNumber(), 26);
  EXPECT_EQ(FieldOf(l7dbf + "DirCli.dbf", 1, "NCODPROV").AsNumber(), 26);
  EXPECT_EQ(FieldOf(l7dbf + "Proveedo.dbf", 1, "NCODPROV").AsNumber(), 26);

  Build(Untagged("ORG-L7TPV"), scratch / "tpv");
  auto tpv = ByPath(ReadInstallation(scratch / "tpv"));
  EXPECT_TRUE(xb::FileExists(scratch / "tpv" + "\\EXE\\Posk.EXE"));
  EXPECT_TRUE(tpv.count("DBF\\TClaves.dbf"));
  EXPECT_EQ(tpv["DBF\\Articulo.dbf"].fields[1].name, "CCODTPV");  // the extra second field
  EXPECT_EQ(tpv["DBF\\Empleado.dbf"].records, 3u);
  EXPECT_EQ(tpv["DBF\\HMovim.dbf"].records, 1u);
  // The till's own tickets: open ones in TicketC, closed ones in HTicketC, within two closes
  // whose ranges overlap; lines with sizes.
  EXPECT_EQ(tpv["DBF\\TicketC.dbf"].records, 2u);
  EXPECT_EQ(tpv["DBF\\HTicketC.dbf"].records, 6u);
  EXPECT_EQ(FieldOf(scratch / "tpv" + "\\DBF\\HTicketC.dbf", 2, "CCODEMP").AsText(), "E02");
  EXPECT_EQ(FieldOf(scratch / "tpv" + "\\DBF\\HTicketL.dbf", 2, "CTALLA").AsText().substr(0, 1),
            "M");
  EXPECT_GE(FieldOf(scratch / "tpv" + "\\DBF\\Cierre.dbf", 1, "NTICKFIN").AsNumber(),
            FieldOf(scratch / "tpv" + "\\DBF\\Cierre.dbf", 2, "NTICKINI").AsNumber());
  EXPECT_TRUE(has(tpv["DBF\\Depart.dbf"], "CCODSEC"));
  EXPECT_TRUE(has(tpv["DBF\\Promoc.dbf"], "CTALLA"));
  EXPECT_FALSE(xb::FileExists(scratch / "l7" + "\\DBF\\Empleado.dbf"));
}

TEST(InstallationBuilder, PreviousGenerationHasItsVersionFileAndPositionalTables) {
  Scratch scratch;
  const struct {
    const char* name;
    const char* verhal;
  } cases[] = {{"ORG-L4", "4.1"}, {"ORG-L5", "5.1"}, {"ORG-L6", "6.2 "}, {"ORG-L5BAD", "5.0"}};
  for (const auto& c : cases) {
    const std::string root = scratch / c.name;
    Build(NamedInstallation(c.name), root);
    xb::MemFile mem = xb::MemFile::Read(root + "\\Ver_Hal.Mem");
    ASSERT_TRUE(mem.ok()) << c.name << ": " << mem.error();
    ASSERT_NE(mem.Find("VERHAL"), nullptr);
    EXPECT_EQ(mem.Find("VERHAL")->AsText(), c.verhal);
    EXPECT_TRUE(xb::FileExists(root + "\\Quelm0.EXE"));
    EXPECT_FALSE(xb::FolderExists(root + "\\EXE"));
    xb::MemFile iva = xb::MemFile::Read(root + "\\TIPOSIVA.MEM");
    ASSERT_NE(iva.Find("T_I1"), nullptr);
    EXPECT_EQ(iva.Find("T_I1")->AsNumber(), 16);
  }
  const std::string l5 = scratch / "ORG-L5";
  EXPECT_EQ(FieldOf(l5 + "\\Clientes.dbf", 1, "CL10").AsNumber(), 17);
  EXPECT_EQ(FieldOf(l5 + "\\Recibos.dbf", 1, "RE1").AsText().substr(0, 3), "x-2");
  auto tables = ByPath(ReadInstallation(l5));
  EXPECT_EQ(tables["Clientes.dbf"].fields.size(), 62u);
  EXPECT_EQ(tables["Articulo.dbf"].fields.size(), 43u);
  EXPECT_EQ(tables["Clientes.dbf"].deleted, 1u);
  EXPECT_EQ(tables["FCT.dbf"].fields.size(), 45u);
  EXPECT_EQ(FieldOf(l5 + "\\FCL.dbf", 1, "FCL2").AsText().substr(0, 7), "ALBARAN");
  EXPECT_EQ(FieldOf(l5 + "\\FCT.dbf", 2, "FCT40").AsNumber(), 3);
  EXPECT_EQ(FieldOf(l5 + "\\Articulo.dbf", 1, "AR5").AsText().substr(0, 6), "ace001");
  EXPECT_TRUE(FieldOf(l5 + "\\Moneda.dbf", 3, "MO4").AsDate().IsEmpty());
  // Every document kind has rows: orders, delivery notes (with a comment line), invoices.
  for (const char* table : {"PPT.dbf", "PPL.dbf", "APT.dbf", "APL.dbf", "PCT.dbf", "PCL.dbf",
                            "ACT.dbf", "ACL.dbf", "FCT.dbf", "FCL.dbf"}) {
    EXPECT_GT(tables[table].records, 0u) << table;
  }
  EXPECT_EQ(FieldOf(l5 + "\\ACL.dbf", 2, "ACL1").AsText().substr(0, 2), "&&");
}

// A migration's destination: its delivered report copies also hold the reports a migration
// restores, and its start folder tracks last updates.
TEST(InstallationBuilder, DestinationDeliversTheReportsAMigrationRestores) {
  Scratch scratch;
  const std::string root = scratch / "dest";
  Build(NamedInstallation("DEST"), root);
  auto t = ByPath(ReadInstallation(root));
  EXPECT_EQ(t["INF\\DInfo1.dbf"].records, 32u);
  EXPECT_EQ(t["INF\\Informes.dbf"].records, 4u);
  EXPECT_TRUE(t.count("DBF\\LastUpd.dbf"));
  EXPECT_EQ(t["DBF\\Claves.dbf"].records, 1u);
  EXPECT_EQ(t["DBF\\Claves.dbf"].fields.size(), schema::FindTable("Claves")->fields.size());
  // Seek order by report code finds the ones the migration asks for.
  const std::vector<uint32_t> order = Walk(root + "\\INF\\DInfo1.dbf", "Informe");
  ASSERT_EQ(order.size(), 32u);
  EXPECT_EQ(FieldOf(root + "\\INF\\DInfo1.dbf", order.front(), "INFORME").AsText().substr(0, 6),
            "ARQUEO");
}

TEST(InstallationBuilder, TextsMemosAndEmptyDatesReadBack) {
  Scratch scratch;
  const std::string root = scratch / "d";
  Build(Untagged("ORG-2012"), root);
  const std::string clientes = root + "\\DBF01\\Clientes.dbf";
  EXPECT_EQ(FieldOf(clientes, 1, "CNOMCLI").AsText().substr(0, 23), "Peña Ibáñez, José María");
  xb::Value memo = FieldOf(clientes, 1, "MOBSERV");
  ASSERT_TRUE(memo.IsMemo());
  EXPECT_EQ(memo.AsText(), "Cliente desde 1998.\r\nPrefiere entregas por la mañana.");
  EXPECT_TRUE(FieldOf(root + "\\DBF01\\PedProT.dbf", 3, "DFECPED").AsDate().IsEmpty());
  EXPECT_EQ(FieldOf(root + "\\DBF01\\PedProT.dbf", 1, "DFECPED").AsDate(),
            xb::MakeDate(2010, 6, 30));
  EXPECT_EQ(FieldOf(root + "\\DBF\\Empresa.dbf", 1, "CODEMP").AsText(), " 1");
  EXPECT_EQ(FieldOf(root + "\\DBF\\Empresa.dbf", 1, "LPTOVERDE").AsLogical(), true);
  EXPECT_EQ(FieldOf(root + "\\DBF\\Empresa.dbf", 1, "CURL").AsText().substr(0, 25),
            "/DBF01/WWW/EMPRESA.HTM?01");
}

TEST(InstallationBuilder, OldOriginsKeepTextsInTheOemCodePage) {
  Scratch scratch;
  Build(Untagged("ORG-2005B"), scratch / "b");
  const std::string name = FieldOf(scratch / "b" + "\\DBF01\\Clientes.dbf", 1, "CNOMCLI").AsText();
  EXPECT_EQ(name.substr(0, 4),
            "Pe\xA4"
            "a");  // "Peña" with the OEM byte of "ñ"
  EXPECT_EQ(ByPath(ReadInstallation(scratch / "b"))["DBF\\Claves.dbf"].fields.size(), 80u);
  EXPECT_FALSE(xb::FileExists(scratch / "b" + "\\DBF\\Config.dbf"));
}

TEST(InstallationBuilder, TagsWalkInKeyOrder) {
  Scratch scratch;
  const std::string root = scratch / "w";
  Build(NamedInstallation("REV-R03"), root);
  // Upper( cNomCli ): Café, Cliente dado de baja, Distribuciones, Exportaciones, Peña.
  EXPECT_EQ(Walk(root + "\\DBF01\\Clientes.dbf", "cNomCli"),
            (std::vector<uint32_t>{3, 5, 2, 4, 1}));
  // cCodFam + cRef: the deleted article without family first, then ALIM, BEB, FERR.
  EXPECT_EQ(Walk(root + "\\DBF01\\Articulo.dbf", "cFamRef"),
            (std::vector<uint32_t>{6, 1, 3, 5, 2, 4}));
  // dFecPed of the orders is not a tag; cPedPrT2 orders by supplier then number.
  EXPECT_EQ(Walk(root + "\\DBF01\\PedProT.dbf", "cPedPrT2"), (std::vector<uint32_t>{1, 2, 3, 4}));
  // FOR .NOT. DELETED(): the deleted user has no key.
  EXPECT_EQ(Walk(root + "\\DBF\\Usuarios.dbf", "Nombre"), (std::vector<uint32_t>{2, 1}));
  // A descending date part does not put the later movement first under "ESWIN" (as in other
  // engines): 2012-01-10 and 2012-02-03 differ at "1" and "2", whose DESCEND bytes are "Ï", a
  // letter, and "Î", which is not and sorts after every letter.
  EXPECT_EQ(Walk(root + "\\DBF01\\HistMovi.dbf", "cProdTFD"), (std::vector<uint32_t>{1, 2}));
  // Numeric keys: receipts by remittance number (0 before 1).
  EXPECT_EQ(Walk(root + "\\DBF01\\Recibos.dbf", "nRecibo2"), (std::vector<uint32_t>{1, 2}));
}

// The builder writes under "ESWIN", as the programs do: Upper( cNomProv ) upper-cases the
// accented letters, and the tag lists the provinces in that collation's order ("CÁ" after
// every "CA" and before "CE"), as the programs and other engines read it.
TEST(InstallationBuilder, UpperKeysAreTheProgramsCollationsKeys) {
  xb::settings::Restorer restore;
  xb::settings::SetCollationName("EN");  // the data core's default: the builder selects its own
  Scratch scratch;
  const std::string root = scratch / "w";
  Build(NamedInstallation("REV-R03"), root);
  const std::string provinces = root + "\\DBF\\Provinc.dbf";
  std::vector<std::string> names;
  for (uint32_t recno : Walk(provinces, "cNomProv")) {
    const std::string name = FieldOf(provinces, recno, "CNOMPROV").AsText();
    names.push_back(name.substr(0, name.find_last_not_of(' ') + 1));
  }
  ASSERT_EQ(names.size(), 52u);
  const auto burgos = std::find(names.begin(), names.end(), "Burgos");
  ASSERT_LE(burgos + 9, names.end());
  EXPECT_EQ(std::vector<std::string>(burgos, burgos + 9),
            (std::vector<std::string>{"Burgos", "Cantabria", "Castellón", "Cáceres", "Cádiz",
                                      "Ceuta", "Ciudad Real", "Córdoba", "Cuenca"}));
  EXPECT_EQ(names.front(), "A Coruña");
  EXPECT_EQ(names.back(), "Zaragoza");
  // The builder leaves the caller's collation as it found it.
  EXPECT_EQ(xb::settings::CollationName(), "EN");
}

}  // namespace

// The benchmark's scale: the first company grows by the generated rows (ten lines to an invoice,
// every tenth article with a memo); the tags hold every generated key; other companies keep theirs.
// An origin whose first company holds the valuation documents gets them after those.
TEST(InstallationBuilder, ScaleAddsGeneratedRowsToTheFirstCompany) {
  Scratch scratch;
  std::map<std::string, TableSummary> plain;  // ORG-2012's, whose generated rows are read below
  for (const char* name : {"ORG-2005", "ORG-2012"}) {
    SCOPED_TRACE(name);
    const std::string origin = name;
    Build(NamedInstallation(origin), scratch / (origin + "-plain"));
    install_builder::Description scaled = NamedInstallation(origin);
    scaled.scale_invoice_lines = 25;
    scaled.scale_customers = 3;
    scaled.scale_articles = 11;
    Build(scaled, scratch / (origin + "-scaled"));
    plain = ByPath(ReadInstallation(scratch / (origin + "-plain")));
    auto grown = ByPath(ReadInstallation(scratch / (origin + "-scaled")));
    const struct {
      const char* table;
      uint32_t added;
    } cases[] = {{"DBF01\\FacCliL.dbf", 25}, {"DBF01\\FacCliT.dbf", 3},
                 {"DBF01\\Clientes.dbf", 3}, {"DBF01\\Articulo.dbf", 11},
                 {"DBF02\\FacCliL.dbf", 0},  {"DBF02\\Clientes.dbf", 0}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.table);
      EXPECT_EQ(grown[c.table].records, plain[c.table].records + c.added);
      EXPECT_EQ(grown[c.table].deleted, plain[c.table].deleted);
      for (size_t i = 0; i < grown[c.table].tags.size() && i < plain[c.table].tags.size(); ++i) {
        if (!grown[c.table].tags[i].for_text.empty()) continue;
        EXPECT_EQ(grown[c.table].tags[i].keys, plain[c.table].tags[i].keys + c.added)
            << grown[c.table].tags[i].name;
      }
    }
  }
  const std::string lines = scratch / "ORG-2012-scaled" + "\\DBF01\\FacCliL.dbf";
  const uint32_t first = plain["DBF01\\FacCliL.dbf"].records + 1;
  EXPECT_EQ(FieldOf(lines, first, "CSERIE").AsText(), "G");
  EXPECT_EQ(FieldOf(lines, first + 10, "NNUMFAC").AsNumber(), 2) << "ten lines to an invoice";
  EXPECT_EQ(FieldOf(lines, first + 24, "NNUMFAC").AsNumber(), 3);
  EXPECT_EQ(FieldOf(lines, first + 10, "CREF").AsText().substr(0, 8), "G0000010");
  const std::string articles = scratch / "ORG-2012-scaled" + "\\DBF01\\Articulo.dbf";
  const uint32_t article = plain["DBF01\\Articulo.dbf"].records + 1;
  ASSERT_TRUE(
      xb::Areas().Use(articles, true, {.alias = "ART", .shared = false, .read_only = true}));
  xb::WorkArea& area = xb::Areas().Current();
  const int memo = area.FieldPos("MOBSERV");
  area.GoTo(article);
  EXPECT_EQ(area.FieldGet(memo).AsText(), "Observaciones del artículo 0.");
  area.GoTo(article + 1);
  EXPECT_EQ(area.FieldGet(memo).AsText(), "");
  area.Close();
}
