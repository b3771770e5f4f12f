// The formats of the report dictionary's tables, the delivered copies and the view order.
#include "reports/dictionary_tables.h"

#include <algorithm>
#include <array>
#include <span>

#include "base/program_hooks.h"
#include "reports/dictionary_codes.h"
#include "xbase/registry.h"
#include "xbase/collation.h"
#include "xbase/file_path.h"

namespace reports {
namespace {

// Holds the field layouts and index tags of the report dictionary's tables as one list, built on
// first use and kept for the life of the program. Lookups by name return pointers into that list,
// and the delivered copies borrow their format from it through a numbered table of names. Three
// functions turn the same list into nested arrays and are added to the function registry, so a
// change to a layout reaches C++ callers and registry callers together. The remaining helpers
// build search keys and the paths of table and index files.
xb::DbfFieldSpec C(const char* name, int length) { return {name, 'C', length, 0}; }
// In a DBF numeric field the length is the whole width, decimal point included: N("NWIDTH", 6, 2)
// has room for 999.99, not for six digits before the point.
xb::DbfFieldSpec N(const char* name, int length, int decimals = 0) {
  return {name, 'N', length, decimals};
}
xb::DbfFieldSpec L(const char* name) { return {name, 'L', 1, 0}; }

// Each entry is a table name, its fields in record order, and its tags as pairs of tag name and
// key expression. The key expressions name the fields, so renaming a field means changing its keys
// too. Entry order matters as well: AFICHEROS and ASTRUFICHEROS both follow it, and callers can
// pair them by position.
std::vector<DictTable> BuildTables() {
  // Numbers inside composite keys go through Str or StrZero with a fixed width so that text order
  // equals numeric order. With Str( Orden, 3 ), 7 becomes "  7" and sorts before " 12"; without
  // the padding "12" would come before "7". When a numeric field used in a key is widened, the
  // width in the expression must grow with it.
  return {
      {"Tablas",
       {C("TABLA", 10), C("RUTA", 100), C("FICHERO", 50), C("DESCRIPC", 60), L("EXACTA"),
        C("VISIBLE", 1), L("TEMPORAL"), C("PRODUCTOS", 100)},
       {{"Tabla", "Upper( Tabla )"},
        {"Fichero", "Upper( Fichero )"},
        {"Descrip", "Upper( Descripc )"},
        {"TablaVi", "Upper( Tabla + Visible )"}}},
      {"Campos",
       {C("TABLA", 10), N("ORDEN", 3), C("CAMPO", 15), C("TIPO", 1), N("LONGITUD", 3),
        N("DECIMAL", 3), C("DESCRIPC", 60), C("VISIBLE", 1), C("MASCARA", 60), N("ANCHOMAX", 3),
        L("VALORES"), C("DIVISA", 1), C("FUNCTIT", 50), C("PRODUCTOS", 100)},
       {{"Tabla", "Upper( Tabla + Str( Orden, 3 ) + Campo )"},
        {"Campo", "Upper( Campo )"},
        {"Descrip", "Upper( Descripc )"},
        {"TCampo", "Upper( Tabla + Campo )"},
        {"Visible", "Upper( Tabla + Visible )"}}},
      {"Indices",
       {C("TABLA", 10), N("ORDEN", 2), C("TAG", 15), C("EXPRESION", 120), L("UNICO"),
        C("DESCRIPC", 60)},
       {{"Tabla", "Upper( Tabla + StrZero( Orden, 2 ) )"},
        {"TabTag", "Upper( Tabla + Tag )"},
        {"Descrip", "Upper( Descripc )"}}},
      {"Relacion",
       {C("TABORIGEN", 10), C("EXPBUSCAR", 100), C("TABDESTINO", 10), C("INDDESTINO", 15),
        C("DESCRIPC", 60), N("IDREL", 5), L("DIRECTA"), C("PRODUCTOS", 100)},
       {{"TablaOr", "Upper( TabOrigen + Str( IdRel, 5 ) )"},
        {"TablaDe", "Upper( TabDestino )"},
        {"Descrip", "Upper( Descripc )"},
        {"IdRel", "Str( IdRel, 5 )"}}},
      {"RelTab",
       {C("TABORIGEN", 10), C("TABDESTINO", 10), N("IDREL", 5), N("IDDIRECTA", 5),
        C("PRODUCTOS", 200)},
       {{"OrigDes", "Upper( TabOrigen + TabDestino )"},
        {"TabDe", "Upper( TabDestino )"},
        {"IdRel", "Str( IdRel, 5 )"},
        {"IdDirecta", "Str( IdDirecta, 5 )"},
        {"RelTab", "Upper( TabOrigen + TabDestino ) + Str( IdRel, 5 ) + Str( IdDirecta, 5 )"}}},
      {"CampoRes",
       {C("TABLA", 10), C("CAMPO", 15), C("VALOR", 3), C("RESULTA", 20)},
       {{"TCampo", "Upper( Tabla + Campo )"}}},
      {"Expresio",
       {C("CODIGO", 10), C("DESCRIPC", 60), C("TABLA", 10), C("EXPRESION", 100), C("FUNDATOS", 100),
        C("FUNCOLUMNA", 100), C("ENTORNO", 10), L("GRUPO"), C("PRODUCTOS", 100)},
       {{"Codigo", "Upper( Codigo )"},
        {"Descrip", "Upper( Descripc )"},
        {"Entorno", "Upper( Entorno )"},
        {"Tabla", "Upper( Tabla )"}}},
      {"ExprCol",
       {C("CODIGO", 10), N("PARAMETRO", 2), C("TIPO", 1), N("LONGITUD", 3), N("DECIMAL", 3),
        C("MASCARA", 60), C("DESCRIPC", 60), C("CAMPO", 10), N("ANCHOMAX", 3), C("DIVISA", 1),
        C("VISIBLE", 1)},
       {{"Codigo", "Upper( Codigo )"}, {"Descrip", "Upper( Descripc )"}}},
      {"Entorno",
       {C("ENTORNO", 10), C("DESCRIPC", 60), C("TABLA", 10), N("ORDEN", 3), C("INICIAL", 1)},
       {{"Entorno", "Upper( Entorno + Str( Orden, 3 ) )"}, {"Entorn2", "Inicial"}}},
      {"Informes",
       {C("INFORME", 10),   C("CATEGORIA", 5),   C("TABLAMAST", 10), C("DESCRIPC", 60),
        C("CABECERA", 3),   C("TITULO", 250),    C("DESDE", 50),     C("HASTA", 50),
        L("LJUMP"),         N("MARGEN", 3),      N("LINEASR", 1),    N("FNT_TIT", 3),
        N("FNT_LIN", 3),    N("FNT_SUB", 3),     N("FNT_TOT", 3),    L("DESGLOSE"),
        N("ORIENTACIO", 1), C("PRODUCTOS", 100), L("MAESTRO"),       C("INFMASTER", 10),
        C("SUBCAT", 5),     L("DIRECTO"),        C("ACCESO1", 200),  C("ACCESO2", 200)},
       {{"Informe", "Upper( Informe )"},
        {"Categoria", "Upper( Categoria )"},
        {"Descrip", "Upper( Descripc )"},
        {"InfMaster", "Upper( InfMaster )"},
        {"SubCat", "Upper( Categoria + SubCat + Descripc )"}}},
      {"Condicio",
       {C("INFORME", 10), C("TIPO", 1), C("ORDEN", 1), N("ENLACE", 1), C("TABLA", 10),
        C("CAMPO", 30), N("OPERADOR", 2), C("VALOR", 80), C("FLDTIPO", 1), C("INFDOC", 1),
        C("TEXTOTIT", 30), C("TEXTOPIE", 30), C("COLUMNA", 10), C("IMPRIME", 30)},
       {{"Informe", "Upper( Informe ) + InfDoc + Tipo + Orden"}}},
      {"Columnas",
       {C("INFORME", 10),  N("IDCOL", 3),     N("TIPOCOL", 1),    C("TITULO", 100),
        C("DATOS", 150),   N("ANCHO", 3),     N("NUMDECIMAL", 1), C("ALINEACION", 1),
        L("TOTAL"),        L("PICTURE"),      C("MASCARA", 60),   C("CAMPO", 15),
        C("TIPO", 1),      N("LONGITUD", 3),  N("DECIMAL", 3),    C("CODEXPR", 10),
        N("PARAMETRO", 2), C("CAMPOREL", 15), N("LINEA", 1),      N("PINICIAL", 3),
        C("FUNDATOS", 50), C("DESCRIPC", 60), N("ANCHOMAX", 3),   L("IMPRIMIR"),
        C("DIVISA", 1),    C("FUNCTIT", 50),  C("VISIBLE", 1),    L("INIGRUPO")},
       {{"Informe", "Upper( Informe + StrZero( IdCol, 3 ) )"},
        {"Campo", "Upper( CampoRel )"},
        {"InfoCol", "Upper( Informe + Str( TipoCol, 1 ) )"},
        {"Listar", "Upper( Informe ) + Str( Linea, 3 ) + Str( PInicial, 3 )"}}},
      {"Recol",
       {C("INFORME", 10), N("IDCOL", 3), N("ORDEN", 3), C("TABBUSCAR", 10), C("INDBUSCAR", 15),
        C("EXPBUSCAR", 100), C("INFDOC", 1), N("IDCUERPO", 3)},
       {{"InCoOrd",
         "Upper( Informe + InfDoc + Str( IDCuerpo, 3 ) + Str( IdCol, 3 ) + Str( Orden, 3 ) )"}}},
      {"CnfColum",
       {C("INFORME", 10), N("IDCOL", 3), N("FNT_TIT", 3), N("FNT_LIN", 3), N("FNT_SUB", 3),
        N("FNT_TOT", 3)},
       {{"Informe", "Upper( Informe ) + Str( IDCol, 3 )"}}},
      {"Inicial",
       {C("INFORME", 10), N("ORDEN", 1), C("FUNCION", 100), C("DESCRIPC", 60), C("INFDOC", 1)},
       {{"Informe", "Upper( Informe + InfDoc )"}}},
      {"Graficos",
       {C("CODIGO", 10), C("CATEGORIA", 10), C("DESCRIPC", 60), C("FUNCION", 150)},
       {{"Codigo", "Upper( Codigo )"},
        {"Descripc", "Upper( Descripc )"},
        {"Categor", "Upper( Categoria )"}}},
      {"GrafCat",
       {C("CODIGO", 10), C("DESCRIPC", 50)},
       {{"Codigo", "Upper( Codigo )"}, {"Descripc", "Upper( Descripc )"}}},
      {"Fonts",
       {N("NFONT", 3), C("CFACENAME", 25), L("LBOLD"), L("LITALIC"), N("NWIDTH", 6, 2),
        N("NHEIGHT", 6, 2), N("NCOLOR", 10)},
       {{"Fonts", "nFont"}, {"Nombre", "Upper( cFaceName ) + Str( nColor, 10 )"}}},
      {"Categor",
       {C("CATEGORIA", 5), C("DESCRIPC", 60), C("INFDOC", 1), C("MAESTRA", 10), C("CUERPO1", 10),
        C("CUERPO2", 10), C("CUERPO3", 10), C("COMENTARIO", 10), C("PRODUCTOS", 100)},
       {{"Categoria", "Upper( Categoria )"},
        {"Descrip", "Upper( Descripc )"},
        {"InfDoc", "InfDoc + Upper( Categoria )"}}},
      {"CabeH",
       {C("COD", 3), C("DESCRIP", 100), N("POSICION", 5, 1), L("ACTIVO"), N("PFINAL", 5, 1)},
       {{"Codigo", "Cod"}, {"Descrip", "Upper( Descrip )"}}},
      {"CabeD",
       {C("COD", 3), N("DATO", 3), C("TEXTO", 100), N("LINEA", 5, 1), N("COLUMNA", 5, 1),
        N("LINEA2", 5, 1), N("COLUMNA2", 5, 1), N("LONGMAX", 5, 1), N("INTERLINEA", 5, 1),
        C("AJUSTE", 1), L("ACTIVO"), N("GROSOR", 3), N("FUENTE", 3)},
       {{"Codigo", "Cod + Str(Linea, 5, 1) + Str(Columna, 5, 1)"}}},
      {"SubCat",
       {C("SUBCAT", 5), C("DESCRIPC", 60), C("CATEGORIA", 5), C("PRODUCTOS", 100)},
       {{"SubCat", "Upper( SubCat )"}, {"Categoria", "Upper( Categoria + SubCat )"}}},
      {"MtrDirec",
       {C("TEXTO", 100), N("FILA", 3), N("COLUMNA", 3), N("TFUENTE", 1), L("SUBRAYADO"),
        C("ALINEACION", 1), L("STARTGRP"), N("GRUPO", 3)},
       {}},
  };
}

// This is a separate order from that of BuildTables, so a position in one list must not be used in
// the other: RelTab is fifth there and seventeenth here. MtrDirec has a format but no place in
// this list. The array size is written out, so adding a name means raising it too.
constexpr std::array<std::string_view, 22> kViewOrder = {
    "Tablas",   "Campos",   "Indices",  "Relacion", "CampoRes", "Expresio", "ExprCol",  "Entorno",
    "Informes", "Condicio", "Columnas", "Recol",    "CnfColum", "Inicial",  "Graficos", "GrafCat",
    "RelTab",   "CabeH",    "CabeD",    "Categor",  "Fonts",    "SubCat"};

// The position gives the number of the copy: entry 0 is DInfo1 with the format of Informes, entry
// 7 is DInfo8 with that of SubCat. Reordering the names would give existing copies another table's
// format. Each name has to exist in BuildTables, or the lookup for that copy yields null.
constexpr std::array<std::string_view, kDeliveredCopies> kDeliveredOf = {
    "Informes", "Condicio", "Columnas", "Recol", "CnfColum", "Inicial", "Categor", "SubCat"};

// Wraps a row in a shared array so that it can be an element of another array; this is how the
// nested lists below are made.
xb::Value ArrayOf(xb::Array items) {
  return xb::Value(std::make_shared<xb::Array>(std::move(items)));
}

}  // namespace

// The static is filled once, on the first call, and is const afterwards. Spans and DictTable
// pointers taken from it therefore stay valid until the program ends.
std::span<const DictTable> DictionaryTables() {
  static const std::vector<DictTable> tables = BuildTables();
  return tables;
}

// Both sides are put in upper case, so "informes" finds Informes, but no blanks are trimmed here.
// An unknown name gives null. TInforme::RunInforme uses the result for "Condicio" without a test,
// so that entry must remain in the list.
const DictTable* FindDictionaryTable(std::string_view name) {
  const std::string wanted = xb::Upper(name);
  for (const DictTable& table : DictionaryTables()) {
    if (xb::Upper(table.name) == wanted) return &table;
  }
  return nullptr;
}

std::span<const std::string_view> DictionaryViewOrder() { return kViewOrder; }

// Does no range check; DeliveredCopyFormat is where numbers outside the range are turned away.
std::string DeliveredCopyName(int n) { return "DInfo" + std::to_string(n); }

const DictTable* DeliveredCopyFormat(int n) {
  // Copies are numbered from 1 while the array starts at 0, so the range has to be tested before n
  // - 1 is used as an index. For 0, or for one past kDeliveredCopies, the answer is null.
  if (n < 1 || n > kDeliveredCopies) return nullptr;
  return FindDictionaryTable(kDeliveredOf[n - 1]);
}

// Finds the number by generating each copy name and comparing whole names without regard to case.
// "dinfo3" gives the format of Columnas; "DInfo03" matches none and gives null.
const DictTable* DeliveredCopyFormat(std::string_view copy_name) {
  for (int n = 1; n <= kDeliveredCopies; ++n) {
    if (xb::Upper(copy_name) == xb::Upper(DeliveredCopyName(n))) return DeliveredCopyFormat(n);
  }
  return nullptr;
}

// One {name, indexed flag} row for each table. The flag tells a caller which tables have an entry
// in AINDEXFICHEROS.
xb::ArrayPtr AFICHEROS() {
  auto list = std::make_shared<xb::Array>();
  for (const DictTable& table : DictionaryTables())
    list->push_back(ArrayOf({xb::Value(table.name), xb::Value(table.indexed())}));
  return list;
}

// One element for each table, in the same order as AFICHEROS, holding a row {name, type, length,
// decimals} for each field.
xb::ArrayPtr ASTRUFICHEROS() {
  auto list = std::make_shared<xb::Array>();
  for (const DictTable& table : DictionaryTables()) {
    xb::Array fields;
    for (const xb::DbfFieldSpec& field : table.fields) {
      // The type is a single char in the field specification and is turned into a one-letter text
      // here, giving rows such as {"NWIDTH", "N", 6, 2}.
      fields.push_back(ArrayOf({xb::Value(field.name), xb::Value(std::string(1, field.type)),
                                xb::Value(field.length), xb::Value(field.decimals)}));
    }
    list->push_back(ArrayOf(std::move(fields)));
  }
  return list;
}

xb::ArrayPtr AINDEXFICHEROS() {
  auto list = std::make_shared<xb::Array>();
  for (const DictTable& table : DictionaryTables()) {
    // A table without indexes is left out rather than given an empty list. Positions here agree
    // with AFICHEROS only up to the first such table, so a caller walking both must advance in
    // this list only on rows flagged as indexed.
    if (!table.indexed()) continue;
    xb::Array tags;
    for (const DictTag& tag : table.tags)
      tags.push_back(ArrayOf({xb::Value(tag.name), xb::Value(tag.key)}));
    list->push_back(ArrayOf(std::move(tags)));
  }
  return list;
}

// Gives a code the form it has in an Upper( ... ) key over a field of kCodeWidth characters: cut,
// put in upper case, then filled with blanks. "ab" becomes "AB" plus blanks; unpadded, it would
// also be a prefix of the key for "ABC". An empty code becomes all blanks, and a longer one loses
// its tail without notice.
std::string CodeKey(std::string_view code) {
  std::string key = xb::Upper(code.substr(0, std::min<size_t>(code.size(), kCodeWidth)));
  key.resize(kCodeWidth, ' ');
  return key;
}

std::string TablePath(std::string_view folder, std::string_view name) {
  return xb::WithTrailingSeparator(folder) + std::string(name) + ".dbf";
}

// Unlike TablePath, which writes ".dbf" itself, this adds no dot: the extension from
// base::INDEXEXT() has to bring its own.
std::string IndexPath(std::string_view folder, std::string_view name) {
  return xb::WithTrailingSeparator(folder) + std::string(name) + base::INDEXEXT();
}

// The texts are the names by which registry callers reach these functions, so they must not change
// when a C++ function is renamed.
void RegisterDictionaryTableFunctions(xb::FunctionRegistry& registry) {
  registry.Add("AFICHEROS", &AFICHEROS);
  registry.Add("ASTRUFICHEROS", &ASTRUFICHEROS);
  registry.Add("AINDEXFICHEROS", &AINDEXFICHEROS);
}

}  // namespace reports
