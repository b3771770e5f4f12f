// The schema catalogue: every table makes a valid table, the structures the product gives in
// full are exact, fields read by position sit at their positions, tags are well formed.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "schema/catalogue.h"
#include "xbase/dbf_format.h"

namespace {

using schema::FieldDef;
using schema::FindTable;
using schema::TableDef;

std::string Layout(const TableDef& t) {
  std::string out;
  for (const FieldDef& f : t.fields) {
    out += f.name + ":" + f.type + std::to_string(f.length) +
           (f.decimals ? "." + std::to_string(f.decimals) : "") + " ";
  }
  return out;
}

TEST(SchemaCatalogue, EveryTableIsAValidStructureWithDistinctWellFormedTags) {
  std::set<std::string> names;
  for (const auto* list : {&schema::CurrentTables(), &schema::PreviousGenerationTables()}) {
    for (const TableDef& t : *list) {
      SCOPED_TRACE(t.name);
      EXPECT_NO_THROW(xb::BuildDbfHeader(schema::SpecsOf(t)));
      std::set<std::string> tags;
      for (const schema::TagDef& tag : t.tags) {
        EXPECT_FALSE(tag.key.empty()) << tag.name;
        EXPECT_LE(tag.name.size(), 10u) << tag.name;
        EXPECT_TRUE(tags.insert(tag.name).second) << "duplicate tag " << tag.name;
      }
    }
  }
  for (const TableDef& t : schema::CurrentTables()) {
    EXPECT_TRUE(names.insert(t.name).second) << "duplicate table " << t.name;
  }
}

TEST(SchemaCatalogue, StructuresGivenInFullAreExact) {
  const TableDef* gesprn = FindTable("GESPRN");
  ASSERT_NE(gesprn, nullptr);
  ASSERT_EQ(gesprn->fields.size(), 44u);
  EXPECT_EQ(Layout(*gesprn).substr(0, 70),
            "CNOMBRE:C64 CDRIVER:C33 CPUERTO:C33 CDESCRI:C128 NACTIVA:C1 CFACENAME1");
  EXPECT_EQ(gesprn->fields[5 + 12].name, "CFACENAME2");  // the "2" group follows the "1" group
  EXPECT_EQ(gesprn->fields[16].name, "NPITCHFTM1");
  const std::string layout = Layout(*gesprn);
  EXPECT_EQ(layout.substr(layout.size() - 43), "NSALTOLMM:N5.1 NLINEASPIE:N2 NCODIMPRES:N3 ");
  EXPECT_EQ(Layout(*FindTable("cnfpaths")), "MODE:C2 USER:C2 EMPRE:C3 CLAVE:C150 RUTA:C255 ");
  EXPECT_EQ(FindTable("cnfpaths")->tags.at(0).key, "MODE + EMPRE + USER + CLAVE");
  const TableDef* usuarios = FindTable("Usuarios");
  ASSERT_EQ(usuarios->fields.size(), 28u);
  EXPECT_EQ(usuarios->fields[9].name, "ULTEMPRESA");
  EXPECT_EQ(usuarios->fields[27].name, "LQELBSUGE");
  for (const schema::TagDef& tag : usuarios->tags) EXPECT_EQ(tag.for_text, ".NOT. DELETED()");
  EXPECT_EQ(FindTable("GrpUser")->fields.size(), 9u);
  EXPECT_EQ(FindTable("CnfLbx00")->fields.size(), 1u + 50u + 16u);
  EXPECT_EQ(Layout(*FindTable("Version")), "VERSION:C10 RELEASE:C2 CPATHACT:C254 LMSGACT:L1 ");
  EXPECT_EQ(FindTable("Columnas")->tags.at(3).key,
            "Upper( Informe ) + Str( Linea, 3 ) + Str( PInicial, 3 )");
}

TEST(SchemaCatalogue, FieldsReadByPositionSitAtTheirPositions) {
  const TableDef* empresa = FindTable("Empresa");
  ASSERT_EQ(empresa->fields.size(), 49u);
  EXPECT_EQ(empresa->fields[38].type, 'L');  // the company's PV flag, element 39
  const TableDef* claves = FindTable("Claves");
  EXPECT_EQ(schema::FieldPosition(*claves, "NCLAVEUDS"), 65);
  EXPECT_GE(claves->fields.size(), 145u);
  EXPECT_EQ(claves->fields.front().name, "CTITLIS");  // the loading order
  EXPECT_EQ(schema::FieldPosition(*FindTable("Articulo"), "LUNIDADES"), 41);
  EXPECT_EQ(claves->tags.size(), 0u);
}

TEST(SchemaCatalogue, WidthsFixedByValuesAndKeys) {
  const struct {
    const char* table;
    const char* field;
    char type;
    int length;
  } cases[] = {{"Clientes", "CCODCLI", 'C', 6},  {"Clientes", "PASSWORD", 'C', 8},
               {"Articulo", "CREF", 'C', 18},    {"Articulo", "CCODEBAR", 'C', 18},
               {"Recibos", "CCONTADOR", 'C', 2}, {"Recibos", "NNUMFAC", 'N', 9},
               {"RecibosP", "NNUMFAC", 'N', 7},  {"PedProT", "NNUMPED", 'N', 7},
               {"FacCliT", "NNUMFAC", 'N', 9},   {"Claves", "CPATHBCH", 'C', 50},
               {"Claves", "CLITERAL1", 'C', 10}, {"Claves", "CSCTADPP", 'C', 12},
               {"Provinc", "CCODPROV", 'C', 4},  {"FacRecP", "CABONO", 'C', 8},
               {"Agrupar", "CMATRIZ", 'C', 12},  {"WItemDoc", "NCLAVE", 'N', 4}};
  for (const auto& c : cases) {
    const TableDef* t = FindTable(c.table);
    ASSERT_NE(t, nullptr) << c.table;
    int pos = schema::FieldPosition(*t, c.field);
    ASSERT_GT(pos, 0) << c.table << "." << c.field;
    EXPECT_EQ(t->fields[pos - 1].type, c.type) << c.table << "." << c.field;
    EXPECT_EQ(t->fields[pos - 1].length, c.length) << c.table << "." << c.field;
  }
}

TEST(SchemaCatalogue, FieldListNotationAndSecondCurrencyNames) {
  auto f = schema::ParseFields("CCODDIV:C3 cDetDiv NVALDIV:N16.6? DFECHA LSELECT:L");
  ASSERT_EQ(f.size(), 5u);
  EXPECT_FALSE(f[0].assumed);
  EXPECT_EQ(f[1].name, "CDETDIV");
  EXPECT_TRUE(f[1].assumed);
  EXPECT_EQ(f[2].decimals, 6);
  EXPECT_TRUE(f[2].assumed);
  EXPECT_EQ(f[3].type, 'D');
  EXPECT_EQ(f[4].length, 1);
  EXPECT_THROW(schema::ParseFields("TRANS"), std::invalid_argument);  // no type letter
  EXPECT_THROW(schema::ParseFields("NAMETOOLONG1:C3"), std::invalid_argument);
  EXPECT_THROW(schema::ParseFields("CX:C"), std::invalid_argument);
  const std::pair<const char*, const char*> names[] = {{"NTOTFAC", "NTOTFACD"},
                                                       {"NTOTRECFIN", "NTOTRECFID"},
                                                       {"NBASEBRUT1", "NBASEBRUD1"},
                                                       {"NBASEBRUTA", "NBASEBRUTD"}};
  for (const auto& [base, twin] : names) EXPECT_EQ(schema::SecondCurrencyName(base), twin);
  // Every twin in the catalogue is distinct from the other fields.
  EXPECT_NO_THROW(xb::BuildDbfHeader(schema::SpecsOf(*FindTable("FacProT"))));
  EXPECT_GT(schema::FieldPosition(*FindTable("FacProT"), "NBASEBRUD3"), 0);
}

// The parameter loader reads these fields by name besides its loading list (pictures, fields of
// other names, the customisation and the company currency); a field the table lacks would leave
// its accessor unset. Every name states its type by its first letter.
TEST(SchemaCatalogue, ClavesHasEveryFieldTheParameterLoaderReads) {
  const TableDef* claves = FindTable("Claves");
  for (const char* field :
       {"CTITLIS",    "CLOCALIDAD", "NENTCANT",   "NDECCANT",   "NENTCOMP",   "NDECCOMP",
        "NENTPRECIO", "NDECPRECIO", "NENTRES",    "NDECRES",    "NDECPORC",   "NENCANTTIC",
        "NDECANTTIC", "NENPRECTIC", "NDEPRECTIC", "NDEPRECTEU", "NENRESTIC",  "NDERESTIC",
        "LCTRLBAMIN", "LCOMFACPRO", "NIRPFA",     "NIRPFB",     "NCOSTE",     "CPATHZOLTE",
        "NDESGLOSE",  "NTIPENLACE", "NDESGLOTIC", "CDRIVERC",   "CINDEXC",    "NPROPERTY",
        "SEGINGGAS",  "NPORTAL",    "NTIPOIDPOR", "CUSERPORT",  "CCONTRPORT", "NFORMATENV",
        "NFORMATFIR", "CFORMATFIR", "CCODDIVEMP", "LDUALEMP",   "CCODEMP",    "CCODEMP2",
        "CDNICIF",    "LASIVA2010", "LCONFIVAAR", "CPRESENTAD", "CDNICIF_PR"}) {
    const int pos = schema::FieldPosition(*claves, field);
    ASSERT_GT(pos, 0) << field;
    if (field[0] != 'S') {
      EXPECT_EQ(claves->fields[pos - 1].type, field[0]) << field;
    }
  }
  for (const FieldDef& f : claves->fields) {
    if (std::string("CNLD").find(f.name[0]) != std::string::npos) {
      EXPECT_EQ(f.type, f.name[0]) << f.name;
    }
  }
}

// An origin made of the first n fields of Claves has the fields its version had: each step of
// the migration's ladder gives defaults to fields that lie between the step below and its count.
TEST(SchemaCatalogue, ClavesGrowsByTheVersionLadder) {
  const TableDef* claves = FindTable("Claves");
  const struct {
    const char* field;
    int after;  // the origin with this many fields lacks it
    int by;     // the origin with this many has it
  } cases[] = {{"NCLAVEUDS", 64, 65}, {"CDRIVERC", 60, 72},      {"CSCTADPP", 60, 72},
               {"LGRAFCLI", 72, 82},  {"NDOCUMENTO", 72, 82},    {"LCTRLBAMIN", 82, 85},
               {"CPATHBCH", 82, 85},  {"CSCTACOMPC", 85, 139},   {"NDESGLOTIC", 85, 139},
               {"CSCTAPV", 139, 145}, {"NIVASERV", 139, 145},    {"LVENTAA", 53, 60},
               {"LNUMPED", 40, 50},   {"LASIVA2010", 145, 1000}, {"CPRESENTAD", 145, 1000}};
  for (const auto& c : cases) {
    const int pos = schema::FieldPosition(*claves, c.field);
    EXPECT_GT(pos, c.after) << c.field;
    EXPECT_LE(pos, c.by) << c.field;
  }
  EXPECT_LE(claves->fields.size(), 255u);
}

// The report folder holds the dictionary's 23 table formats; every tag shows live rows only.
TEST(SchemaCatalogue, ReportFolderHoldsTheWholeDictionary) {
  const char* formats[] = {"Tablas",   "Campos",   "Indices", "Relacion", "RelTab",   "CampoRes",
                           "Expresio", "ExprCol",  "Entorno", "Informes", "Condicio", "Columnas",
                           "Recol",    "CnfColum", "Inicial", "Graficos", "GrafCat",  "Fonts",
                           "Categor",  "CabeH",    "CabeD",   "SubCat",   "MtrDirec"};
  for (const char* name : formats) {
    const TableDef* t = schema::FindReportFolderTable(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_EQ(t->tags.empty(), std::string(name) == "MtrDirec") << name;
    for (const schema::TagDef& tag : t->tags) EXPECT_EQ(tag.for_text, ".NOT. DELETED()") << name;
  }
  EXPECT_TRUE(FindTable("Fonts")->tags.at(0).for_text.empty());  // root\DBF's own
  EXPECT_EQ(schema::FindReportFolderTable("Clientes"), nullptr);
  for (const TableDef& t : schema::CurrentTables()) {
    if (t.home != schema::Home::kReport) continue;
    for (const schema::TagDef& tag : t.tags) EXPECT_EQ(tag.for_text, ".NOT. DELETED()") << t.name;
  }
  EXPECT_EQ(Layout(*FindTable("Indices")),
            "TABLA:C10 ORDEN:N2 TAG:C15 EXPRESION:C120 UNICO:L1 DESCRIPC:C60 ");
  EXPECT_EQ(FindTable("RelTab")->tags.at(4).key,
            "Upper( TabOrigen + TabDestino ) + Str( IdRel, 5 ) + Str( IdDirecta, 5 )");
  EXPECT_TRUE(FindTable("CABEDT")->optional);
}

// A till origin keeps its own tickets, closes and articles: the ticket headers of the till have
// the name of the current comment table, its closes keep the current positions of the fields
// copied by position, and its articles carry one more field in second place.
TEST(SchemaCatalogue, PointOfSaleOriginHasItsOwnVersionsOfSharedNames) {
  const TableDef* header = schema::FindPointOfSaleOriginTable("TicketC");
  ASSERT_NE(header, nullptr);
  for (const char* field : {"NNUMTICKET", "DFECHA", "CCODPAGO", "NDTO", "NTOTAL", "NENTREGA"}) {
    EXPECT_GT(schema::FieldPosition(*header, field), 0) << field;
  }
  EXPECT_EQ(schema::FieldPosition(*FindTable("TicketC"), "NTOTAL"), 0);
  EXPECT_GT(schema::FieldPosition(*schema::FindPointOfSaleOriginTable("HTicketL"), "CTALLA"), 0);
  const TableDef* closes = schema::FindPointOfSaleOriginTable("Cierre");
  for (const char* field : {"DFECHA", "NCONTADOR", "LCONTAB", "CCODEMP"}) {
    EXPECT_EQ(schema::FieldPosition(*closes, field),
              schema::FieldPosition(*FindTable("Cierre"), field))
        << field;
  }
  const TableDef* articles = schema::FindPointOfSaleOriginTable("Articulo");
  EXPECT_EQ(articles->fields[0].name, "CREF");
  EXPECT_EQ(articles->fields.size(), FindTable("Articulo")->fields.size() + 5);
  EXPECT_EQ(schema::FieldPosition(*articles, "LUNIDADES"), 42);  // 41 once the second is skipped
  EXPECT_GT(schema::FieldPosition(*articles, "NPSINIVA"), 0);
  EXPECT_EQ(FindTable("Empleado"), nullptr);  // not a table of the current version
  EXPECT_NE(schema::FindPointOfSaleOriginTable("Empleado"), nullptr);
}

// The previous generation's positional fields have the kind the migration's conversion needs.
TEST(SchemaCatalogue, PreviousGenerationFieldsHaveTheKindsTheMigrationReads) {
  const struct {
    const char* table;
    const char* field;
    char type;
  } cases[] = {{"Clientes", "CL10", 'N'}, {"Clientes", "CL11", 'C'}, {"Clientes", "CL41", 'N'},
               {"Clientes", "CL58", 'C'}, {"Clientes", "CL62", 'N'}, {"Proveedo", "PR5", 'N'},
               {"Proveedo", "PR6", 'C'},  {"Articulo", "AR5", 'C'},  {"Articulo", "AR35", 'N'},
               {"Articulo", "AR43", 'N'}, {"Recibos", "RE1", 'C'},   {"Recibos", "RE2", 'N'},
               {"Recibos", "RE5", 'N'},   {"Moneda", "MO4", 'D'},    {"Vendedor", "VE2", 'N'},
               {"Vendedor", "VE3", 'C'},  {"FCT", "FCT3", 'N'},      {"FCT", "FCT40", 'N'},
               {"FCL", "FCL2", 'C'},      {"ACT", "ACT21", 'N'},     {"ACL", "ACL7", 'C'}};
  for (const auto& c : cases) {
    const TableDef* t = schema::FindPreviousGenerationTable(c.table);
    ASSERT_NE(t, nullptr) << c.table;
    const int pos = schema::FieldPosition(*t, c.field);
    ASSERT_GT(pos, 0) << c.table << "." << c.field;
    EXPECT_EQ(t->fields[pos - 1].type, c.type) << c.table << "." << c.field;
  }
}

}  // namespace
