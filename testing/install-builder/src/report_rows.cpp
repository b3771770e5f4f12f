// root\INF: the eight report-definition tables and their delivered copies DInfo1..DInfo8 (the
// same structures and tags, in the order Informes, Condicio, Columnas, Recol, CnfColum,
// Inicial, Categor, SubCat), the dictionary half, graphs, report fonts and the page-heading
// tables. The delivered copies hold the sixteen reports the 2012 revisions restore (and, in a
// destination, those the migration restores); the live tables hold some of them edited, a
// report of the user's own, and document-design rows (INFDOC "D") that must survive. An origin's
// live columns have the narrow widths older versions had, which the migration widens.
#include <string>
#include <vector>

#include "build_context.h"
#include "schema/catalogue.h"

namespace install_builder {
namespace {

using xb::Value;

// ReportRows takes each CATEGORIA from the first three letters of these codes. All sixteen start
// with LST, ASE or EST, the three categories CategoryRows writes, so a code with another start
// would also need a category row there.
constexpr const char* kDelivered[] = {"LSTCOBC",    "LSTFACPAG",  "ASECOBC",    "ASEFACPAG",
                                      "LSTCOBANTI", "ASECOBANTI", "LSTPAGANTI", "ASEPAGANTI",
                                      "LSTCOBP",    "ASECOBP",    "LSTFACPAGP", "ASEFACPAGP",
                                      "LSTREMCOB",  "ASEREMCOB",  "ESTPARTC",   "ESTPARTP"};
// The reports a migration restores from the delivered copies, by the origin's profile.
constexpr const char* kMigrationDelivered[] = {
    "LSTCONSU4", "CIERRE",     "ARQUEO",    "ESTPRODII", "GRPCOMP",    "LSTDOCUM",
    "LSTPAGOS",  "LSTDIARFRC", "LSTFACFRP", "LSTEDOCUM", "ASEDIARFRC", "ASERECIB",
    "LSTDIARFI", "ASEDIAFRCD", "LSTPLCOBC", "LSTPLCOBP"};
// Each of these must also be in kDelivered, so that an edited live report has a delivered
// counterpart to be compared with or restored from. LSTCOBANTI and ESTPARTC also get extra live
// rows in WriteReportTables.
constexpr const char* kLiveDelivered[] = {"LSTCOBC", "LSTCOBANTI", "ESTPARTC"};
// The position is a contract: ReportRows, CategoryRows and MigrationCategoryRows choose their rows
// by it, and the delivered copy's number is the position plus one. Columnas, for example, is 2
// here, case 2 in ReportRows and DInfo3. Reordering means changing all of them together.
constexpr const char* kTables[] = {"Informes", "Condicio", "Columnas", "Recol",
                                   "CnfColum", "Inicial",  "Categor",  "SubCat"};

// The result is the first three characters: "LSTCOBC" gives "LST" and "USR001" gives "USR". A code
// shorter than three characters comes back whole, as substr stops at the end.
std::string Category(const std::string& code) {
  return code.substr(0, 3) == "ASE" ? "ASE" : code.substr(0, 3);
}

// The rows of one report in the table `table` (its position in kTables).
void ReportRows(int table, const std::string& code, bool edited, TableWriter* w) {
  // Only the Informes row uses `edited`, here and in PRODUCTOS. An edited report therefore differs
  // from its delivered copy in that one row, while its filters, columns and other rows are
  // identical.
  std::string title = (edited ? "Listado modificado: " : "Listado de ") + code;
  switch (table) {
    case 0:
      // CABECERA is the COD of the heading that WriteReportTables writes to the CabeH and CabeD
      // tables, and FNT_TIT and FNT_LIN are NFONT numbers from the Fonts rows in WriteDictionary.
      // Changing a number on one side leaves the report pointing at nothing.
      w->Add({{"INFORME", Value(code)},
              {"CATEGORIA", Value(Category(code))},
              {"TABLAMAST", Value("Recibos")},
              {"DESCRIPC", Value(title)},
              {"CABECERA", Value("001")},
              {"TITULO", Value("Relación de cobros")},
              {"DESDE", Value("Suma y sigue")},
              {"HASTA", Value("Total general")},
              {"MARGEN", Value(10)},
              {"LINEASR", Value(1)},
              {"FNT_TIT", Value(2)},
              {"FNT_LIN", Value(1)},
              {"DESGLOSE", Value(true)},
              {"PRODUCTOS", Value(edited ? "WENDRIC" : "WENDRIC PRO")},
              {"MAESTRO", Value(true)}});
      break;
    case 1:
      // ORDEN is text in this table but a number in Recol and Inicial. INFDOC "I" marks a report's
      // row, as against the "D" of document-design rows.
      w->Add({{"INFORME", Value(code)},
              {"TIPO", Value("F")},
              {"ORDEN", Value("1")},
              {"TABLA", Value("Recibos")},
              {"CAMPO", Value("dFecVcto")},
              {"OPERADOR", Value(5)},
              {"FLDTIPO", Value("D")},
              {"INFDOC", Value("I")},
              {"TEXTOTIT", Value("Vencimiento desde")}});
      break;
    case 2:
      // IDCOL runs from 1 because the Recol and CnfColum rows refer to these columns by number.
      // PINICIAL gives 12, 24 and 36; with widths 10, 10 and 14 that leaves two free positions
      // between columns. Only the third, the amount, is totalled.
      for (int col = 1; col <= 3; ++col) {
        w->Add({{"INFORME", Value(code)},
                {"IDCOL", Value(col)},
                {"TIPOCOL", Value(1)},
                {"TITULO", Value(col == 1   ? "Nº recibo"
                                 : col == 2 ? "Cliente"
                                            : "Importe")},
                {"DATOS", Value(col == 1   ? "cSerie"
                                : col == 2 ? "cCodCli"
                                           : "nImporte")},
                {"ANCHO", Value(col == 3 ? 14 : 10)},
                {"TOTAL", Value(col == 3)},
                {"CAMPO", Value("C" + std::to_string(col))},
                {"LINEA", Value(1)},
                {"PINICIAL", Value(col * 12)},
                {"VISIBLE", Value("S")}});
      }
      break;
    case 3:
      // IDCOL 2 is the customer column, whose data is cCodCli. This row has that code looked up in
      // Clientes by the cCodCli tag and yields the name, so it must follow any renumbering of the
      // columns.
      w->Add({{"INFORME", Value(code)},
              {"IDCOL", Value(2)},
              {"ORDEN", Value(1)},
              {"TABBUSCAR", Value("Clientes")},
              {"INDBUSCAR", Value("cCodCli")},
              {"EXPBUSCAR", Value("cNomCli")},
              {"INFDOC", Value("I")}});
      break;
    case 4:
      // IDCOL 3 is the amount column. Its line font is 2, the bold one, where the report as a
      // whole uses 1 for lines, so the row is a real override.
      w->Add({{"INFORME", Value(code)},
              {"IDCOL", Value(3)},
              {"FNT_TIT", Value(2)},
              {"FNT_LIN", Value(2)}});
      break;
    case 5:
      w->Add({{"INFORME", Value(code)},
              {"ORDEN", Value(1)},
              {"FUNCION", Value("INICOBROS")},
              {"DESCRIPC", Value("Preparación de cobros")},
              {"INFDOC", Value("I")}});
      break;
    // Tables 6 and 7 hold categories rather than reports. The caller passes all eight positions
    // for every code, so these two have to be accepted and add nothing.
    default:
      break;
  }
}

// Called for all eight positions, it adds rows only at 6 (Categor) and 7 (SubCat). The delivered
// copy and the live table get the same rows.
void CategoryRows(int table, TableWriter* w) {
  if (table == 6) {
    for (const char* cat : {"LST", "ASE", "EST"}) {
      w->Add({{"CATEGORIA", Value(cat)},
              {"DESCRIPC", Value(std::string("Categoría ") + cat)},
              {"INFDOC", Value("I")},
              {"MAESTRA", Value("Recibos")},
              {"PRODUCTOS", Value("WENDRIC")}});
    }
  } else if (table == 7) {
    // The CATEGORIA of both subcategories must be one of the codes written at position 6, here
    // LST.
    w->Add({{"SUBCAT", Value("COB")},
            {"DESCRIPC", Value("Cobros")},
            {"CATEGORIA", Value("LST")},
            {"PRODUCTOS", Value("WENDRIC")}});
    w->Add({{"SUBCAT", Value("PAG")}, {"DESCRIPC", Value("Pagos")}, {"CATEGORIA", Value("LST")}});
  }
}

// The categories a migration from an origin older than 2009 adds: the accounting-entry category
// and its subcategories (ASPRO's category is not delivered: it is not added).
void MigrationCategoryRows(int table, TableWriter* w) {
  // These rows go to the delivered copies only, so the live tables lack INF_A until something
  // brings it over.
  if (table == 6) {
    w->Add({{"CATEGORIA", Value("INF_A")},
            {"DESCRIPC", Value("Asientos contables")},
            {"INFDOC", Value("I")},
            {"PRODUCTOS", Value("WENDRIC PRO")}});
  } else if (table == 7) {
    // Each of the four hangs from INF_A, the category added at position 6; the two codes must stay
    // equal.
    for (const char* sub : {"ASFAC", "ASINV", "ASREC", "ASLIQ"}) {
      w->Add({{"SUBCAT", Value(sub)},
              {"DESCRIPC", Value(std::string("Asientos ") + sub)},
              {"CATEGORIA", Value("INF_A")},
              {"PRODUCTOS", Value("WENDRIC PRO")}});
    }
    w->Add({{"SUBCAT", Value("ASPRO")},
            {"DESCRIPC", Value("Asientos de producción")},
            {"CATEGORIA", Value("PROD")}});
  }
}

// An origin's report of receipts laid out on one line with the widths of older versions: one
// column for each widening rule of the migration (narrow), then the columns that follow them on
// the line; a column already wide and one that no rule matches stay as they are.
void NarrowColumns(TableWriter* w) {
  // The order of the entries sets both IDCOL and the place on the line. d_Recibo and d_FacturaT
  // each appear twice with a different parameter, so DATOS alone does not identify a column:
  // PARAMETRO has to be compared too.
  const struct {
    const char* datos;
    const char* expr;
    int parameter;
    const char* related;
    int length;
  } columns[] = {{"d_Recibo", "NUMRECIBO", 1, "", 10},
                 {"d_FacturaT", "NUMFACTURA", 3, "", 12},
                 {"d_FacRec", "DATOSRECTI", 2, "", 12},
                 {"Matriz", "RECIBOS", 0, "CMATRIZ", 10},
                 {"Número de Recibo", "MTRRECIA", 0, "CNUMREC", 10},
                 {"NNUMALB", "MTRLST1", 0, "NNUMALB", 7},
                 {"d_Recibo", "NUMRECIBO", 2, "", 10},
                 {"d_FacturaT", "NUMFACTURA", 1, "", 15},
                 {"cNomCli", "", 0, "CNOMCLI", 30}};
  int start = 0;
  int id = 1;
  for (const auto& col : columns) {
    // The one length fills ANCHO, LONGITUD and ANCHOMAX, so all three start out equal in each
    // column.
    w->Add({{"INFORME", Value("LSTRECANT")},
            {"IDCOL", Value(id)},
            {"TIPOCOL", Value(3)},
            {"TITULO", Value(col.datos)},
            {"DATOS", Value(col.datos)},
            {"ANCHO", Value(col.length)},
            {"CAMPO", Value("Colum" + std::to_string(id))},
            {"TIPO", Value("C")},
            {"LONGITUD", Value(col.length)},
            {"CODEXPR", Value(col.expr)},
            {"PARAMETRO", Value(col.parameter)},
            {"CAMPOREL", Value(col.related)},
            {"LINEA", Value(1)},
            {"PINICIAL", Value(start)},
            {"ANCHOMAX", Value(col.length)},
            {"VISIBLE", Value("S")}});
    // One free position separates neighbours, so the starts are 0, 11, 24, 37, 48, 59, 67, 78 and
    // 94. A column that grows by more than one position would overlap the next unless all the
    // later ones on the line move as well.
    start += col.length + 1;
    // After the nine columns id is 10, which the second-line row below takes, so no IDCOL repeats
    // within the report.
    ++id;
  }
  // The same receipt number on the report's second line starts its own run of positions.
  w->Add({{"INFORME", Value("LSTRECANT")},
          {"IDCOL", Value(id)},
          {"TIPOCOL", Value(3)},
          {"DATOS", Value("d_Recibo")},
          {"ANCHO", Value(10)},
          {"TIPO", Value("C")},
          {"LONGITUD", Value(10)},
          {"CODEXPR", Value("NUMRECIBO")},
          {"PARAMETRO", Value(1)},
          {"LINEA", Value(2)},
          {"PINICIAL", Value(0)},
          {"ANCHOMAX", Value(10)}});
}

// The dictionary half: the tables it knows, their fields and tags (from the catalogue), the
// relations between them, coded values, one expression with its environment, graphs.
void WriteDictionary(const BuildContext& c) {
  const bool tags = c.description().tags;
  constexpr const char* kKnown[][2] = {{"Clientes", "Clientes"},
                                       {"FacCliT", "Facturas de clientes"},
                                       {"Recibos", "Recibos de clientes"}};
  // The three writers stay open together because one pass over the known tables fills them all.
  auto tablas = c.Writer(c.Inf(), "Tablas", false);
  auto campos = c.Writer(c.Inf(), "Campos", false);
  auto indices = c.Writer(c.Inf(), "Indices", false);
  for (const auto& known : kKnown) {
    // The result is used without a test, so every name in kKnown has to exist in the catalogue.
    const schema::TableDef* t = schema::FindTable(known[0]);
    tablas->Add({{"TABLA", Value(t->name)},
                 {"FICHERO", Value(t->name + ".dbf")},
                 {"DESCRIPC", Value(known[1])},
                 {"VISIBLE", Value("S")}});
    int order = 1;
    for (const schema::FieldDef& f : t->fields) {
      // A memo field is entered as type C and hidden, since its VISIBLE is "N". VALORES is true
      // just for NESTADO, the field whose codes the CampoRes rows spell out for Recibos.
      campos->Add({{"TABLA", Value(t->name)},
                   {"ORDEN", Value(order++)},
                   {"CAMPO", Value(f.name)},
                   {"TIPO", Value(std::string(1, f.type == 'M' ? 'C' : f.type))},
                   {"LONGITUD", Value(f.length)},
                   {"DECIMAL", Value(f.decimals)},
                   {"DESCRIPC", Value(f.name)},
                   {"VISIBLE", Value(f.type == 'M' ? "N" : "S")},
                   {"ANCHOMAX", Value(f.length)},
                   {"VALORES", Value(f.name == "NESTADO")}});
    }
    int tag_order = 1;
    // Tags are numbered from 1 in each table, apart from the fields, in catalogue order.
    for (const schema::TagDef& tag : t->tags) {
      indices->Add({{"TABLA", Value(t->name)},
                    {"ORDEN", Value(tag_order++)},
                    {"TAG", Value(tag.name)},
                    {"EXPRESION", Value(tag.key)},
                    {"UNICO", Value(tag.unique)},
                    {"DESCRIPC", Value("Orden " + tag.name)}});
    }
  }
  // This temporary table is not taken from the catalogue: it has a Tablas row but no Campos or
  // Indices rows. It is added before Tablas is finished.
  tablas->Add({{"TABLA", Value("TMPCOBROS")},
               {"FICHERO", Value("TmpCob.dbf")},
               {"DESCRIPC", Value("Cobros pendientes (temporal)")},
               {"VISIBLE", Value("N")},
               {"TEMPORAL", Value(true)}});
  tablas->Finish(tags);
  campos->Finish(tags);
  indices->Finish(tags);
  auto relacion = c.Writer(c.Inf(), "Relacion", false);
  relacion->Add({{"TABORIGEN", Value("FacCliT")},
                 {"EXPBUSCAR", Value("cCodCli")},
                 {"TABDESTINO", Value("Clientes")},
                 {"INDDESTINO", Value("cCodCli")},
                 {"DESCRIPC", Value("Cliente de la factura")},
                 {"IDREL", Value(1)}});
  // The search expression has to build the same key as the nFacClT1 tag: the series, then the
  // number right-aligned in nine characters, so invoice 123 is preceded by six blanks.
  relacion->Add({{"TABORIGEN", Value("Recibos")},
                 {"EXPBUSCAR", Value("cSerie + Str( nNumFac, 9 )")},
                 {"TABDESTINO", Value("FacCliT")},
                 {"INDDESTINO", Value("nFacClT1")},
                 {"DESCRIPC", Value("Factura del recibo")},
                 {"IDREL", Value(2)}});
  relacion->Finish(tags);
  auto reltab = c.Writer(c.Inf(), "RelTab", false);
  // The IDREL numbers are those given to the Relacion rows above, so both tables must be
  // renumbered together.
  reltab->Add(
      {{"TABORIGEN", Value("FacCliT")}, {"TABDESTINO", Value("Clientes")}, {"IDREL", Value(1)}});
  reltab->Add(
      {{"TABORIGEN", Value("Recibos")}, {"TABDESTINO", Value("FacCliT")}, {"IDREL", Value(2)}});
  // No single relation joins receipts to customers. The path goes through the invoice: IDREL 2
  // leads from Recibos to FacCliT, and IDDIRECTA 1 is the relation from FacCliT to Clientes.
  reltab->Add({{"TABORIGEN", Value("Recibos")},
               {"TABDESTINO", Value("Clientes")},
               {"IDREL", Value(2)},
               {"IDDIRECTA", Value(1)}});
  reltab->Finish(tags);
  auto coded = c.Writer(c.Inf(), "CampoRes", false);
  const char* states[] = {"Pendiente", "Cobrado", "Devuelto", "Remesado"};
  // The position in `states` is the stored code, written as text: "0" is Pendiente and "3" is
  // Remesado. A new state goes at the end, with the loop's limit raised to match.
  for (int i = 0; i < 4; ++i) {
    coded->Add({{"TABLA", Value("Recibos")},
                {"CAMPO", Value("NESTADO")},
                {"VALOR", Value(std::to_string(i))},
                {"RESULTA", Value(states[i])}});
  }
  coded->Finish(tags);
  auto expresio = c.Writer(c.Inf(), "Expresio", false);
  // CODIGO ties this expression to its ExprCol rows and ENTORNO to the Entorno rows below; TABLA
  // matches the first table of that environment.
  expresio->Add({{"CODIGO", Value("TOTFACCLI")},
                 {"DESCRIPC", Value("Totales de la factura")},
                 {"TABLA", Value("FacCliT")},
                 {"EXPRESION", Value("aTotFacCli")},
                 {"ENTORNO", Value("FACTURAS")}});
  expresio->Finish(tags);
  auto exprcol = c.Writer(c.Inf(), "ExprCol", false);
  const char* totals[] = {"Base imponible", "Cuota de IVA", "Total factura"};
  for (int i = 0; i < 3; ++i) {
    // PARAMETRO counts from 1 while the loop counts from 0, so "Total factura", at index 2,
    // becomes parameter 3 and field nTot3.
    exprcol->Add({{"CODIGO", Value("TOTFACCLI")},
                  {"PARAMETRO", Value(i + 1)},
                  {"TIPO", Value("N")},
                  {"LONGITUD", Value(15)},
                  {"DECIMAL", Value(2)},
                  {"MASCARA", Value("@E 999,999,999.99")},
                  {"DESCRIPC", Value(totals[i])},
                  {"CAMPO", Value("nTot" + std::to_string(i + 1))},
                  {"ANCHOMAX", Value(15)},
                  {"DIVISA", Value("E")},
                  {"VISIBLE", Value("S")}});
  }
  exprcol->Finish(tags);
  auto entorno = c.Writer(c.Inf(), "Entorno", false);
  // The two rows share one ENTORNO code and are told apart by ORDEN. Only the invoice table is
  // marked INICIAL; Clientes is reached from it by relation 1.
  entorno->Add({{"ENTORNO", Value("FACTURAS")},
                {"DESCRIPC", Value("Facturación")},
                {"TABLA", Value("FacCliT")},
                {"ORDEN", Value(1)},
                {"INICIAL", Value("S")}});
  entorno->Add({{"ENTORNO", Value("FACTURAS")},
                {"DESCRIPC", Value("Facturación")},
                {"TABLA", Value("Clientes")},
                {"ORDEN", Value(2)},
                {"INICIAL", Value("N")}});
  entorno->Finish(tags);
  auto grafcat = c.Writer(c.Inf(), "GrafCat", false);
  grafcat->Add({{"CODIGO", Value("VENTAS")}, {"DESCRIPC", Value("Gráficos de ventas")}});
  grafcat->Finish(tags);
  auto graficos = c.Writer(c.Inf(), "Graficos", false);
  // CATEGORIA must equal the CODIGO of the GrafCat row written just before.
  graficos->Add({{"CODIGO", Value("VTASMES")},
                 {"CATEGORIA", Value("VENTAS")},
                 {"DESCRIPC", Value("Ventas por mes")},
                 {"FUNCION", Value("GrafVentasMes()")}});
  graficos->Finish(tags);
  // The definition comes from the report-folder lookup instead of a plain name as for the other
  // tables, and it must be found, since the pointer is dereferenced at once.
  auto fonts = c.Writer(c.Inf(), *schema::FindReportFolderTable("Fonts"), false);
  fonts->Add({{"NFONT", Value(1)}, {"CFACENAME", Value("Arial")}, {"NHEIGHT", Value(-10)}});
  fonts->Add({{"NFONT", Value(2)},
              {"CFACENAME", Value("Arial")},
              {"LBOLD", Value(true)},
              {"NHEIGHT", Value(-12)}});
  fonts->Add({{"NFONT", Value(3)},
              {"CFACENAME", Value("Courier New")},
              {"NHEIGHT", Value(-9)},
              {"NCOLOR", Value(128)}});
  fonts->Finish(tags);
  // Finished with no Add, so this table gets its structure but no rows.
  c.Writer(c.Inf(), "MtrDirec", false)->Finish(tags);
}

}  // namespace

// For each of the eight positions it completes the delivered copy, then the live table, and after
// the loop writes the headings and the dictionary. Both tables of a pair use the same kTables name
// for their structure, which keeps them alike.
void WriteReportTables(const BuildContext& c) {
  const bool tags = c.description().tags;
  for (int i = 0; i < 8; ++i) {
    // The delivered copy.
    auto d = c.Writer(c.Inf(), kTables[i], false, "DInfo" + std::to_string(i + 1));
    for (const char* code : kDelivered) {
      // The test is repeated for each table, so an undelivered report is missing from all its
      // delivered copies and not just from Informes. The live rows below ignore this list.
      if (!Listed(c.description().undelivered_reports, code)) ReportRows(i, code, false, d.get());
    }
    if (c.description().migration_reports) {
      for (const char* code : kMigrationDelivered) ReportRows(i, code, false, d.get());
      MigrationCategoryRows(i, d.get());
    }
    CategoryRows(i, d.get());
    d->Finish(tags);
    // The live table: some delivered reports, edited; a user report; design rows.
    auto w = c.Writer(c.Inf(), kTables[i], false);
    // These are written whatever the delivered copies hold, so a live report may exist with no
    // delivered row to restore it from.
    for (const char* code : kLiveDelivered) ReportRows(i, code, true, w.get());
    // USR001 is in neither delivered list, which makes it the report that a restore by delivered
    // codes must leave untouched.
    ReportRows(i, "USR001", false, w.get());
    CategoryRows(i, w.get());
    if (i == 1) {
      // This row has the same INFORME, TIPO and ORDEN as the report's own filter from ReportRows,
      // and only INFDOC differs. Replacing a report's rows by code alone would therefore delete
      // the design row too.
      w->Add({{"INFORME", Value("LSTCOBANTI")},
              {"TIPO", Value("F")},
              {"ORDEN", Value("1")},
              {"INFDOC", Value("D")},
              {"TEXTOTIT", Value("Diseño de documento")}});
      if (c.origin()) {
        // The rectification filters that origins older than 2006 had and a migration removes
        // (the logical one only), beside one of another field type that stays.
        for (const char* type : {"L", "N"}) {
          // The two rows share report, table and field, and differ in FLDTIPO and ORDEN: "L" gets
          // order 2 and "N" order 3. A removal that ignored the field type would take both.
          w->Add({{"INFORME", Value("ESTPARTC")},
                  {"TIPO", Value("C")},
                  {"ORDEN", Value(type[0] == 'L' ? "2" : "3")},
                  {"TABLA", Value("LRECTIC")},
                  {"CAMPO", Value("lRectic")},
                  {"FLDTIPO", Value(type)},
                  {"INFDOC", Value("I")}});
        }
      }
    } else if (i == 2 && c.origin()) {
      // The narrow columns go to the live table only; the delivered copy of Columnas never gets
      // them.
      NarrowColumns(w.get());
    } else if (i == 3) {
      // A design row beside the report's own lookup, which is on column 2 with INFDOC "I".
      w->Add({{"INFORME", Value("LSTCOBANTI")},
              {"IDCOL", Value(1)},
              {"ORDEN", Value(1)},
              {"INFDOC", Value("D")},
              {"IDCUERPO", Value(1)}});
    }
    w->Finish(tags);
  }
  auto h = c.Writer(c.Inf(), "CabeH", false);
  // COD "001" joins the heading tables to each other and to the CABECERA of every Informes row.
  h->Add({{"COD", Value("001")},
          {"DESCRIP", Value("Cabecera estándar")},
          {"POSICION", Value(25.5)},
          {"ACTIVO", Value(true)},
          {"PFINAL", Value(10)}});
  h->Finish(tags);
  auto d = c.Writer(c.Inf(), "CabeD", false);
  d->Add({{"COD", Value("001")},
          {"DATO", Value(1)},
          {"TEXTO", Value("QZ Informática Profesional")},
          {"LINEA", Value(5)},
          {"COLUMNA", Value(10)},
          {"AJUSTE", Value("I")},
          {"ACTIVO", Value(true)}});
  d->Finish(tags);
  // Unlike CabeH and CabeD, this table is written only where the installation has it, so the
  // condition must guard the writer as well as the row.
  if (c.WritesTable(*schema::FindTable("CABEDT"))) {
    auto t = c.Writer(c.Inf(), "CABEDT", false);
    t->Add({{"COD", Value("001")},
            {"LINEA", Value(1)},
            {"TEXTO", Value("Página &P de &T")},
            {"FUENTE", Value(1)}});
    t->Finish(tags);
  }
  WriteDictionary(c);
}

}  // namespace install_builder
