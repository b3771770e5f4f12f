// root\DBF: the company list, the version table, users, groups, configuration, menu, list
// settings, printers, the shared reference tables with their delivered rows, and the empty
// templates of every company table (a level-7 origin keeps its one company's data there).
#include <array>
#include <string>
#include <vector>

#include "build_context.h"
#include "install_builder/builder.h"

namespace install_builder {
namespace {

using xb::Value;

// The edition's table name is what an origin build uses; WriteVersion does not call this for a
// destination. kStandard leaves the switch and gets the plain name after it, as would a value that
// matches no case. There is no default label, so a compiler that checks enum switches can report a
// newly added edition.
const char* VersionTableName(Edition edition) {
  switch (edition) {
    case Edition::kProfessional:
      return "VersionP";
    case Edition::kEnterprise:
      return "VersionE";
    case Edition::kBasic:
      return "VersionB";
    case Edition::kPointOfSale:
      return "VerTpvP";
    case Edition::kStandard:
      break;
  }
  return "Version";
}

// Works like VersionTableName: kStandard falls out of the switch to the unsuffixed name. WriteMenu
// asks for it when the build is not a destination. The point-of-sale name has its own stem,
// MenuTpv, so the names cannot be formed by adding a letter to MenuWin.
const char* MenuTableName(Edition edition) {
  switch (edition) {
    case Edition::kProfessional:
      return "MenuWinP";
    case Edition::kEnterprise:
      return "MenuWinE";
    case Edition::kBasic:
      return "MenuWinB";
    case Edition::kPointOfSale:
      return "MenuTpvP";
    case Edition::kStandard:
      break;
  }
  return "MenuWin";
}

// The Spanish provinces, by code (the template rows the previous generation's migration reads).
constexpr const char* kProvinces[] = {"Álava",       "Albacete",
                                      "Alicante",    "Almería",
                                      "Ávila",       "Badajoz",
                                      "Baleares",    "Barcelona",
                                      "Burgos",      "Cáceres",
                                      "Cádiz",       "Castellón",
                                      "Ciudad Real", "Córdoba",
                                      "A Coruña",    "Cuenca",
                                      "Girona",      "Granada",
                                      "Guadalajara", "Guipúzcoa",
                                      "Huelva",      "Huesca",
                                      "Jaén",        "León",
                                      "Lleida",      "La Rioja",
                                      "Lugo",        "Madrid",
                                      "Málaga",      "Murcia",
                                      "Navarra",     "Ourense",
                                      "Asturias",    "Palencia",
                                      "Las Palmas",  "Pontevedra",
                                      "Salamanca",   "Santa Cruz de Tenerife",
                                      "Cantabria",   "Segovia",
                                      "Sevilla",     "Soria",
                                      "Tarragona",   "Teruel",
                                      "Toledo",      "Valencia",
                                      "Valladolid",  "Vizcaya",
                                      "Zamora",      "Zaragoza",
                                      "Ceuta",       "Melilla"};

// Pads with zeros on the left up to width: Code(7, 4) gives "0007" and Code(26, 4) gives "0026".
// The number must not have more than width digits, because the subtraction is unsigned and would
// wrap round to a huge count of zeros. A negative n would have its sign counted as a character and
// placed after the zeros.
std::string Code(int n, int width) {
  std::string s = std::to_string(n);
  return std::string(static_cast<size_t>(width) - s.size(), '0') + s;
}

// Adds one row per company, in the order of the description. The loop index matters beyond
// counting: the first company gets its own CNIF and is the one with LPTOVERDE set.
void WriteEmpresa(const BuildContext& c) {
  auto w = c.Writer(c.Dbf(), "Empresa", false);
  const auto& companies = c.description().companies;
  for (size_t i = 0; i < companies.size(); ++i) {
    const Company& co = companies[i];
    // Drops the first three characters of the folder name and keeps the rest, which CURL uses
    // twice. With a rest of "01" the value becomes "/DBF01/WWW/EMPRESA.HTM?01". A folder name
    // shorter than three characters would make substr throw.
    std::string nn = CompanyFolderName(co.code).substr(3);
    // CNIF is fixed for the first company and built from the index for the others, so that they
    // differ: index 1 gives "A08765431" and index 2 gives "A08765432". From index 10 on, the text
    // grows by one character.
    w->Add({{"CODEMP", Value(co.code)},
            {"CNOMBRE", Value(co.name)},
            {"CNIF", Value(i == 0 ? "B12345674" : "A0876543" + std::to_string(i))},
            {"CDIRECCION", Value("Calle Mayor, 14, 2º")},
            {"CPOBLACION", Value("Logroño")},
            {"CCODPOSTAL", Value("26001")},
            {"CPROVINCIA", Value("La Rioja")},
            {"CTLF", Value("941 123 456")},
            {"CFAX", Value("941 123 457")},
            {"CEMAIL", Value("administracion@qzinformatica.es")},
            {"CADMINIS", Value("Begoña Martínez Ruiz")},
            {"CURL", Value("/DBF" + nn + "/WWW/EMPRESA.HTM?" + nn)},
            {"CFTPDIR", Value("wendnet")},
            {"CPLANTILLA", Value("GENERAL")},
            {"CCODGRUP", Value("0001")},
            {"NTACTILART", Value(20)},
            {"NTACTILFAM", Value(10)},
            {"LASIVA2010", Value(false)},
            {"CCODDIV", Value("EUR")},
            {"DFECALTA", Value(Day(2003, 1, 2))},
            {"LPTOVERDE", Value(i == 0)},
            {"CCODPROV", Value("0026")},
            {"MNOTAS", Value::Memo("Empresa de pruebas: contabilidad en Zelmar.\r\nAño 2012.")}});
  }
  w->Finish(c.description().tags);
}

void WriteVersion(const BuildContext& c) {
  const Description& d = c.description();
  // A destination has one table name whatever its edition, while an origin carries the edition in
  // the name. A standard origin therefore ends up with the same name as a destination.
  std::string name = c.destination() ? "Version" : VersionTableName(d.edition);
  auto w = c.Writer(c.Dbf(), name, false);
  w->Add({{"VERSION", Value(d.version)},
          {"RELEASE", Value(d.release)},
          {"CPATHACT", Value(d.path_act)},
          {"LMSGACT", Value(false)}});
  w->Finish(d.tags);
}

void WriteUsers(const BuildContext& c) {
  bool tags = c.description().tags;
  // The result of FindTable is dereferenced without a null test, here and for GrpUser and Config
  // below, so these names must exist in the schema. Each of the three tables is tested by itself,
  // and a build may write one without the others.
  const schema::TableDef* usuarios = schema::FindTable("Usuarios");
  if (c.WritesTable(*usuarios)) {
    auto w = c.Writer(c.Dbf(), "Usuarios", false);
    // One right per row of the menu table ("0" none, "1" read, "2" full), in its row order.
    std::string all(255, '2');
    // The supervisor holds the full right in all 255 positions of both access fields. GRUPO "001"
    // refers to the first row of GrpUser below.
    w->Add({{"CCODIGO", Value("00")},
            {"CNOMBRE", Value("Supervisor")},
            {"CCLAVE", Value("")},
            {"LACTIVO", Value(true)},
            {"ACCESOS1", Value(all)},
            {"ACCESOS2", Value(all)},
            {"ULTEMPRESA", Value("001")},
            {"GRUPO", Value("001")},
            {"ESTADO", Value("A")},
            {"DIASVIGEN", Value(90)},
            {"PREAVISO", Value(7)},
            {"LQELBSUGE", Value(true)}});
    // A mixed set of rights, ten digits and 245 zeros, making 255 again. Read against the origin
    // menu in WriteMenu, ARCHIVO (1st) is full, CLIENTES (2nd) is read and INFORMES (9th) is none.
    // In the current menu INFORMES is the 5th row, where the same string has "1", so a copy by
    // position would give this user a right they did not have.
    w->Add({{"CCODIGO", Value("01")},
            {"CNOMBRE", Value("Íñigo Peña")},
            {"CCLAVE", Value("ñandú")},
            {"LACTIVO", Value(true)},
            {"ACCESOS1", Value("2102102201" + std::string(245, '0'))},
            {"ULTEMPRESA", Value("001")},
            {"GRUPO", Value("002")},
            {"ESTADO", Value("A")},
            {"PREGUNTA", Value("¿Ciudad natal?")},
            {"RESPUESTA", Value("Logroño")},
            {"DFECHA", Value(Day(2011, 3, 1))},
            {"TRY", Value(0)}});
    // The one Add call in this code that passes true as its second argument. The row carries just
    // a code and a name, and the name says that the user has been removed.
    w->Add({{"CCODIGO", Value("02")}, {"CNOMBRE", Value("Usuario dado de baja")}}, true);
    w->Finish(tags);
  }
  if (c.WritesTable(*schema::FindTable("GrpUser"))) {
    auto w = c.Writer(c.Dbf(), "GrpUser", false);
    w->Add({{"CODIGO", Value("001")},
            {"DESCRIPC", Value("Administración")},
            {"ACCESOS1", Value(std::string(255, '2'))},
            {"DIASVIGEN", Value(90)}});
    // Group of the second user above. Its rights text has ten characters and is not filled up to
    // 255 as in the first group, so a reader meets a short value too: five read rights, then five
    // of none.
    w->Add({{"CODIGO", Value("002")},
            {"DESCRIPC", Value("Almacén y logística")},
            {"ACCESOS1", Value("1111100000")},
            {"CADUCAPAS", Value(true)},
            {"DIASVIGEN", Value(30)},
            {"PREAVISO", Value(5)}});
    w->Finish(tags);
  }
  if (c.WritesTable(*schema::FindTable("Config"))) {
    auto w = c.Writer(c.Dbf(), "Config", false);
    // One row per company, under the same code that WriteEmpresa stores in CODEMP. The path ends
    // in the company's folder name, and the doubled backslashes are single ones in the stored
    // text.
    for (const Company& co : c.description().companies) {
      w->Add({{"CCODIGO", Value(co.code)},
              {"RUTAAEB", Value("C:\\AEB\\" + CompanyFolderName(co.code))}});
    }
    w->Finish(tags);
  }
}

void WriteMenu(const BuildContext& c) {
  if (c.description().level == 7) return;  // a level-7 origin has no menu table
  // As with the version table, a destination uses one name for every edition and an origin uses
  // the name of its edition.
  std::string name = c.destination() ? "Menu" : MenuTableName(c.description().edition);
  auto w = c.Writer(c.Dbf(), name, false);
  // The order of these rows carries meaning, since the access strings in WriteUsers give one right
  // per row. Moving or inserting an item changes which option each digit belongs to.
  const std::vector<std::array<const char*, 2>> origin_items = {
      {"ARCHIVO", "&Archivo"},      {"CLIENTES", "&Clientes"}, {"PROVEEDORES", "&Proveedores"},
      {"ARTICULOS", "A&rtículos"},  {"PEDIDOS", "Pe&didos"},   {"ALBARANES", "A&lbaranes"},
      {"FACTURAS", "&Facturas"},    {"RECIBOS", "&Recibos"},   {"INFORMES", "&Informes"},
      {"UTILIDADES", "&Utilidades"}};
  // The current menu: a heading row without NAME, the listings moved up, the dashboard options
  // and a new option, so that a right must follow its option and not its row number.
  const std::vector<std::array<const char*, 2>> current_items = {
      {"ARCHIVO", "&Archivo"},        {"", "Gestión"},
      {"CLIENTES", "&Clientes"},      {"PROVEEDORES", "&Proveedores"},
      {"INFORMES", "&Informes"},      {"ARTICULOS", "A&rtículos"},
      {"PEDIDOS", "Pe&didos"},        {"ALBARANES", "A&lbaranes"},
      {"FACTURAS", "&Facturas"},      {"RECIBOS", "&Recibos"},
      {"GODASHBOARD", "&Escritorio"}, {"CONFIGDSH", "&Configurar escritorio"},
      {"UTILIDADES", "&Utilidades"},  {"REMESAS", "Re&mesas"}};
  // Counts every row written, the heading included, so it follows the position in the list and not
  // the option.
  int n = 0;
  // Both lists must have the same type for the conditional expression to choose between them.
  // Vectors allow that although the lengths differ, 10 items against 14, and the loop runs over
  // the chosen list without copying it.
  for (const auto& item : c.destination() ? current_items : origin_items) {
    // The first row gets TIPOMENU 1 and the rest get 2. ACTION and NHELP come from the row number,
    // so they change when an option moves: UTILIDADES is "Menu9" with help 109 in the origin list,
    // and "Menu12" with help 112 in the current one. NAME is the value that stays the same between
    // the two.
    w->Add({{"NAME", Value(item[0])},
            {"ITEM", Value(item[1])},
            {"TIPOMENU", Value(n == 0 ? 1 : 2)},
            {"MSG", Value(std::string("Gestión de ") + item[0])},
            {"ACTION", Value("Menu" + std::to_string(n))},
            {"NHELP", Value(100 + n)}});
    ++n;
  }
  w->Finish(c.description().tags);
}

void WriteSettings(const BuildContext& c) {
  // The three tables below are written without asking WritesTable, for every level. The braces end
  // each writer's scope before the next table is opened.
  bool tags = c.description().tags;
  {
    auto w = c.Writer(c.Dbf(), "Listados", false);
    // ACCESOS receives digits for an origin and an empty text otherwise. The second listing leaves
    // the field out in both cases.
    w->Add({{"NIVEL1", Value("01")},
            {"NIVEL2", Value("01")},
            {"CODIGO", Value("LSTCLI")},
            {"TITULO", Value("Listado de clientes")},
            {"VISIBLE", Value("")},
            {"FUNCION", Value("LSTCLI")},
            {"ACCESOS", Value(c.origin() ? "2101" : "")}});
    w->Add({{"NIVEL1", Value("02")},
            {"NIVEL2", Value("01")},
            {"CODIGO", Value("LSTCOBANTI")},
            {"TITULO", Value("Cobros anticipados")},
            {"VISIBLE", Value(".T.")},
            {"FUNCION", Value("LSTCOBANTI")}});
    w->Finish(tags);
  }
  {
    auto w = c.Writer(c.Dbf(), "CnfLbx00", false);
    w->Add({{"CTITWNDLB", Value("Detalle de pedidos a proveedores 1")},
            {"NCOL1", Value(80)},
            {"NCOL2", Value(120)},
            {"NCOL3", Value(60)},
            {"CFACENAME", Value("Tahoma")},
            {"NWIDTH", Value(0.0)},
            {"NHEIGHT", Value(-11)},
            {"NWEIGHT", Value(400)}});
    // Sets fewer fields than the row above: one column width and no NWIDTH. Its weight of 700 goes
    // together with LBOLD, which the 400 row does not set.
    w->Add({{"CTITWNDLB", Value("Albaranes de clientes 2")},
            {"NCOL1", Value(90)},
            {"CFACENAME", Value("Tahoma")},
            {"NHEIGHT", Value(-11)},
            {"NWEIGHT", Value(700)},
            {"LBOLD", Value(true)}});
    w->Finish(tags);
  }
  {
    // The one Writer call here with a fourth argument, a second name that differs from the table
    // name.
    auto w = c.Writer(c.Dbf(), "GESPRN", false, "GESPRN01");
    // NACTIVA is passed as text, "1", while NCODIMPRES is passed as a number. The N at the start
    // of a field name does not settle the type of its value.
    w->Add({{"CNOMBRE", Value("Impresora de facturas")},
            {"CDRIVER", Value("winspool")},
            {"CPUERTO", Value("LPT1:")},
            {"CDESCRI", Value("Láser de administración")},
            {"NACTIVA", Value("1")},
            {"CFACENAME1", Value("Courier New")},
            {"NHEIGHT1", Value(-12)},
            {"NWEIGHT1", Value(400)},
            {"NSALTOLMM", Value(4.5)},
            {"NLINEASPIE", Value(3)},
            {"NCODIMPRES", Value(1)}});
    w->Finish(tags);
  }
}

// The shared reference tables and their delivered rows.
void WriteReference(const BuildContext& c) {
  bool tags = c.description().tags;
  // Tells whether this build writes a table. It dereferences what FindTable returns, so it may be
  // used just for names the schema knows. Tables below that do not go through it or through the
  // same test in the loop are written in every build.
  auto table = [&](const char* name) { return c.WritesTable(*schema::FindTable(name)); };
  if (table("NacIso")) {
    auto w = c.Writer(c.Dbf(), "NacIso", false);
    // The columns are in the order CISO, CISO3, CNOMBRE, and the loop below reads them by index.
    const char* rows[][3] = {{"ES", "ESP", "España"},
                             {"FR", "FRA", "Francia"},
                             {"PT", "PRT", "Portugal"},
                             {"DE", "DEU", "Alemania"},
                             {"GB", "GBR", "Reino Unido"}};
    for (const auto& r : rows)
      w->Add({{"CISO", Value(r[0])}, {"CISO3", Value(r[1])}, {"CNOMBRE", Value(r[2])}});
    w->Finish(tags);
  }
  {
    auto w = c.Writer(c.Dbf(), "Naciones", false);
    w->Add({{"CCODIGO", Value("ESP")}, {"CNOMBRE", Value("España")}, {"CISO", Value("ES")}});
    w->Add({{"CCODIGO", Value("FRA")}, {"CNOMBRE", Value("Francia")}, {"CISO", Value("FR")}});
    // Differs from the two rows above on purpose of content: the code has two letters and CISO is
    // not set, so readers of this table cannot count on a three-letter code or on a filled CISO.
    w->Add({{"CCODIGO", Value("PT")}, {"CNOMBRE", Value("Portugal")}});
    w->Finish(tags);
  }
  {
    auto w = c.Writer(c.Dbf(), "Bandera", false);
    w->Add({{"ORDEN", Value(1)}, {"CNOMBRE", Value("España")}, {"CFICHERO", Value("ESP.BMP")}});
    w->Add(
        {{"ORDEN", Value(2)}, {"CNOMBRE", Value("Unión Europea")}, {"CFICHERO", Value("EUR.BMP")}});
    w->Finish(tags);
  }
  {
    auto w = c.Writer(c.Dbf(), "MPago", false);
    for (const char* m : {"Efectivo", "Tarjeta de crédito", "Cheque", "Vale"})
      w->Add({{"CNOMBRE", Value(m)}});
    w->Finish(tags);
  }
  {
    auto w = c.Writer(c.Dbf(), "Bancos", false);
    // The bank and branch codes are texts, which keeps leading zeros such as those of "0049" and
    // "0418".
    w->Add({{"CENTIDAD", Value("2100")},
            {"CAGENCIA", Value("0418")},
            {"CNOMBRE", Value("Caixabank")}});
    w->Add({{"CENTIDAD", Value("0049")},
            {"CAGENCIA", Value("1500")},
            {"CNOMBRE", Value("Banco Santander")}});
    w->Finish(tags);
  }
  {
    auto w = c.Writer(c.Dbf(), "Cajas", false);
    // The warehouse AL1 and the payment code CO appear again in TClaves below, and AL1 also in the
    // Claves template row. Change them together to keep the rows consistent.
    w->Add({{"CCODCAJA", Value("001")},
            {"CDESCAJA", Value("Caja principal")},
            {"CMODCAJA", Value("001")},
            {"CCODALM", Value("AL1")},
            {"CCODPAGO", Value("CO")},
            {"CCODDIV", Value("EUR")},
            {"CTXTVISF", Value("Gracias por su visita")},
            {"LIMPTICKET", Value(true)}});
    w->Finish(tags);
  }
  {
    auto w = c.Writer(c.Dbf(), "WItemDoc", false);
    w->Add({{"NCLAVE", Value(1)},
            {"CLITERAL", Value("Número")},
            {"LCUERPO", Value(false)},
            {"CFICHERO", Value("FacCliT")},
            {"CCAMPO", Value("nNumFac")}});
    w->Add({{"NCLAVE", Value(2)},
            {"CLITERAL", Value("Descripción")},
            {"LCUERPO", Value(true)},
            {"CFICHERO", Value("FacCliL")},
            {"CCAMPO", Value("cDetalle")}});
    const int keys[] = {1002, 1003, 1247, 1248};
    // LCUERPO follows from the key: 1002 and 1003 give false, 1247 and 1248 give true. The literal
    // repeats the number, as in "Literal 1002".
    for (int k : keys) {
      w->Add({{"NCLAVE", Value(k)},
              {"CLITERAL", Value("Literal " + std::to_string(k))},
              {"LCUERPO", Value(k > 1200)},
              {"CFICHERO", Value("Claves")},
              {"CCAMPO", Value("cTitLis")},
              {"CMASCARA", Value("@!")}});
    }
    w->Finish(tags);
  }
  if (table("Fonts")) {
    auto w = c.Writer(c.Dbf(), "Fonts", false);
    w->Add({{"NFONT", Value(1)}, {"CFACENAME", Value("Arial")}, {"NHEIGHT", Value(-10)}});
    w->Add({{"NFONT", Value(2)},
            {"CFACENAME", Value("Arial")},
            {"LBOLD", Value(true)},
            {"NHEIGHT", Value(-12)}});
    w->Finish(tags);
  }
  // Tables delivered empty, or with one illustrative row.
  for (const char* name :
       {"Agenda",   "FmtAge1", "FmtAge2",  "FmtAge3",  "PlannWin", "ConcPlan", "Cajon",
        "Bascula",  "Tickets", "Visor",    "ModCajas", "IncAcc",   "Terminal", "Avisos",
        "cnfpaths", "MtrCa",   "Hist_Alm", "mtrtraza", "Portales", "MtrRecia"}) {
    const schema::TableDef* def = schema::FindTable(name);
    // The null test has to come first, because WritesTable takes a reference. Unlike the lookups
    // above, this loop tolerates a name that is not in the schema and passes over it.
    if (!def || !c.WritesTable(*def)) continue;
    auto w = c.Writer(c.Dbf(), name, false);
    // The name is a plain character pointer, and comparing it directly with a literal would
    // compare addresses. The string_view makes it a comparison of text.
    if (std::string_view(name) == "Agenda") {
      w->Add({{"CAPELLIDOS", Value("Núñez Gómez")},
              {"CNOMBRE", Value("Begoña")},
              {"CCLAVE", Value("PROV")},
              {"CCODPOSTAL", Value("26001")},
              {"MNOTAS", Value::Memo("Llamar por la mañana.")}});
    }
    // Reached for each table written, also when no row was added, so an empty table is finished in
    // the same way as a filled one.
    w->Finish(c.description().tags);
  }
  if (table("LUTables")) {
    auto w = c.Writer(c.Dbf(), "LUTables", false);
    for (const char* tracked : {"CLIENTES.DBF", "ARTICULO.DBF", "FACCLIT.DBF"}) {
      w->Add({{"CTABLENAME", Value(tracked)}});
    }
    w->Finish(tags);
  }
  if (table("LastUpd")) {
    auto w = c.Writer(c.Dbf(), "LastUpd", false);
    // CUSUARIO matches the user codes "00" and "01" of Usuarios. CEMPRESA has two digits here,
    // whereas ULTEMPRESA there has three. The timestamp is stored as text, not as a date value.
    w->Add({{"CEMPRESA", Value("01")},
            {"CUSUARIO", Value("00")},
            {"CTIMESTAMP", Value("2012-06-12T09:05:31")}});
    w->Add({{"CEMPRESA", Value("01")},
            {"CUSUARIO", Value("01")},
            {"CTIMESTAMP", Value("2012-06-14T18:40:02")}});
    w->Finish(tags);
  }
  // Both conditions must hold: a point-of-sale build, and a table that this build writes.
  if (c.point_of_sale() && table("TClaves")) {
    auto w = c.Writer(c.Dbf(), "TClaves", false);
    w->Add({{"CCODALM", Value("AL1")},
            {"CCODPAGO", Value("CO")},
            {"NDIGCANT", Value(6)},
            {"NDECCANT", Value(2)},
            {"NDIGPREC", Value(8)},
            {"NDECPREC", Value(2)},
            {"NNUMTICKET", Value(125)},
            {"NINPUTPREC", Value(2)},
            {"LTALLAS", Value(true)}});
    w->Finish(tags);
  }
}

// Template rows of company tables that the destination delivers filled.
void WriteTemplateRows(const BuildContext& c, const std::string& name, TableWriter* w) {
  // Chooses rows by table name; a name that matches no branch adds nothing and its template stays
  // empty. The caller keeps ownership of the writer and calls Finish afterwards, so this function
  // must not finish it.
  if (name == "Provinc") {
    // The code comes from the position in kProvinces, starting at 1: Álava is "0001" and Melilla
    // "0052". La Rioja, the 26th, is "0026", the value WriteEmpresa stores in CCODPROV. Inserting
    // or reordering a province would shift the codes after it.
    int n = 1;
    for (const char* p : kProvinces) {
      w->Add(
          {{"CCODPROV", Value(Code(n++, 4))}, {"CNOMPROV", Value(p)}, {"CCODZONA", Value("0001")}});
    }
  } else if (name == "ConfKey") {
    // This branch and the provinces apply to origin and destination alike; the Claves branch below
    // also requires a destination.
    w->Add({{"CCODCONF", Value("TAC")},
            {"CDESCRIP", Value("Teclado táctil")},
            {"LTACTIL", Value(true)}});
    w->Add({{"CCODCONF", Value("TA2")},
            {"CDESCRIP", Value("Teclado táctil reducido")},
            {"LTACTIL", Value(true)}});
  } else if (name == "Claves" && c.destination()) {
    w->Add({{"CTITLIS", Value("Plantilla")},
            {"NDECCANT", Value(2)},
            {"NDECPRECIO", Value(2)},
            {"CSERIE", Value("A")},
            {"CALMACEN", Value("AL1")},
            {"CCODDIVEMP", Value("EUR")}});
  }
}

}  // namespace

// Entry point for the whole folder. Users, settings and reference tables are attempted at every
// level, while a level-7 origin goes without the company list, the menu and the templates.
void WriteInstallationTables(const BuildContext& c) {
  const Description& d = c.description();
  if (d.level != 7) WriteEmpresa(c);
  // Not every build has a version table, so the description decides.
  if (d.version_table) WriteVersion(c);
  WriteUsers(c);
  WriteMenu(c);
  WriteSettings(c);
  WriteReference(c);
  if (d.level == 7) return;  // its DBF holds the company's own tables (WriteCompany)
  // The empty templates of the company tables.
  for (const schema::TableDef& t : schema::CurrentTables()) {
    // Tables with another home are left out here. Company tables that this build does not write
    // are skipped too.
    if (t.home != schema::Home::kCompany || !c.WritesTable(t)) continue;
    // The third argument is true for these templates and false in every other Writer call in this
    // code.
    auto w = c.Writer(c.Dbf(), t.name, true);
    // Rows have to be added before Finish. The writer is lent as a raw pointer and remains owned
    // by w.
    WriteTemplateRows(c, t.name, w.get());
    w->Finish(d.tags);
  }
}

}  // namespace install_builder
