// The report dictionary of root\INF, given in full: the dictionary half (tables, fields, tags,
// relations and their paths, coded values, expressions and their environments), the eight
// definition tables, graphs, the page headings and the direct lists' grid; every tag carries
// FOR ".NOT. DELETED()". The delivered copies DInfo1..DInfo8 have the structures and tags of the
// eight definition tables. The report fonts share the structure and tag keys of the Fonts table
// of root\DBF; in root\INF their tags too carry FOR ".NOT. DELETED()" (FindReportFolderTable).
// CABEDT, which a migration copies along with the headings, has no documented structure: ours
// is assumed, and only origins that list it have one.
#include <vector>

#include "catalogue_source.h"

namespace schema {
namespace {
// The home that marks a table as part of the report folder; FindReportFolderTable tests for this
// same value before it returns a catalogue entry.
constexpr Home kInf = Home::kReport;
}  // namespace

// Adds the report folder's own tables to the caller's list. The report fonts are not among them,
// because they are derived from the Fonts definition when FindReportFolderTable is first called.
void AddReportTables(std::vector<TableDef>* t) {
  AddTable(
      t, "Tablas", kInf,
      "TABLA:C10 RUTA:C100 FICHERO:C50 DESCRIPC:C60 EXACTA:L VISIBLE:C1 TEMPORAL:L "
      "PRODUCTOS:C100",
      {LiveTag("Tabla", "Upper( Tabla )"), LiveTag("Fichero", "Upper( Fichero )"),
       LiveTag("Descrip", "Upper( Descripc )"), LiveTag("TablaVi", "Upper( Tabla + Visible )")});
  // The first key is 10 + 3 + 15 = 28 characters. Str pads Orden with blanks, so within a table
  // field 9 sorts before field 10. TCampo leaves the order out for a direct search by table and
  // field.
  AddTable(t, "Campos", kInf,
           "TABLA:C10 ORDEN:N3 CAMPO:C15 TIPO:C1 LONGITUD:N3 DECIMAL:N3 DESCRIPC:C60 VISIBLE:C1 "
           "MASCARA:C60 ANCHOMAX:N3 VALORES:L DIVISA:C1 FUNCTIT:C50 PRODUCTOS:C100",
           {LiveTag("Tabla", "Upper( Tabla + Str( Orden, 3 ) + Campo )"),
            LiveTag("Campo", "Upper( Campo )"), LiveTag("Descrip", "Upper( Descripc )"),
            LiveTag("TCampo", "Upper( Tabla + Campo )"),
            LiveTag("Visible", "Upper( Tabla + Visible )")});
  // StrZero fills with zeros, not blanks: order 2 becomes 02. A search value must be built the
  // same way, as one made with Str would not match.
  AddTable(t, "Indices", kInf, "TABLA:C10 ORDEN:N2 TAG:C15 EXPRESION:C120 UNICO:L DESCRIPC:C60",
           {LiveTag("Tabla", "Upper( Tabla + StrZero( Orden, 2 ) )"),
            LiveTag("TabTag", "Upper( Tabla + Tag )"), LiveTag("Descrip", "Upper( Descripc )")});
  AddTable(t, "Relacion", kInf,
           "TABORIGEN:C10 EXPBUSCAR:C100 TABDESTINO:C10 INDDESTINO:C15 DESCRIPC:C60 IDREL:N5 "
           "DIRECTA:L PRODUCTOS:C100",
           {LiveTag("TablaOr", "Upper( TabOrigen + Str( IdRel, 5 ) )"),
            LiveTag("TablaDe", "Upper( TabDestino )"), LiveTag("Descrip", "Upper( Descripc )"),
            LiveTag("IdRel", "Str( IdRel, 5 )")});
  // The RelTab key is 10 + 10 + 5 + 5 = 30 characters and identifies one step of a path between
  // two tables. OrigDes uses just the first 20, enough to find the paths of a pair.
  AddTable(t, "RelTab", kInf, "TABORIGEN:C10 TABDESTINO:C10 IDREL:N5 IDDIRECTA:N5 PRODUCTOS:C200",
           {LiveTag("OrigDes", "Upper( TabOrigen + TabDestino )"),
            LiveTag("TabDe", "Upper( TabDestino )"), LiveTag("IdRel", "Str( IdRel, 5 )"),
            LiveTag("IdDirecta", "Str( IdDirecta, 5 )"),
            LiveTag("RelTab",
                    "Upper( TabOrigen + TabDestino ) + Str( IdRel, 5 ) + Str( IdDirecta, 5 )")});
  // VALOR is not in the key, so the coded values of one field share a key and must be read one
  // after another.
  AddTable(t, "CampoRes", kInf, "TABLA:C10 CAMPO:C15 VALOR:C3 RESULTA:C20",
           {LiveTag("TCampo", "Upper( Tabla + Campo )")});
  AddTable(t, "Expresio", kInf,
           "CODIGO:C10 DESCRIPC:C60 TABLA:C10 EXPRESION:C100 FUNDATOS:C100 FUNCOLUMNA:C100 "
           "ENTORNO:C10 GRUPO:L PRODUCTOS:C100",
           {LiveTag("Codigo", "Upper( Codigo )"), LiveTag("Descrip", "Upper( Descripc )"),
            LiveTag("Entorno", "Upper( Entorno )"), LiveTag("Tabla", "Upper( Tabla )")});
  // PARAMETRO is not in the Codigo key, so the tag groups the rows of an expression but doesn't
  // sort them by parameter.
  AddTable(t, "ExprCol", kInf,
           "CODIGO:C10 PARAMETRO:N2 TIPO:C1 LONGITUD:N3 DECIMAL:N3 MASCARA:C60 DESCRIPC:C60 "
           "CAMPO:C10 ANCHOMAX:N3 DIVISA:C1 VISIBLE:C1",
           {LiveTag("Codigo", "Upper( Codigo )"), LiveTag("Descrip", "Upper( Descripc )")});
  AddTable(
      t, "Entorno", kInf, "ENTORNO:C10 DESCRIPC:C60 TABLA:C10 ORDEN:N3 INICIAL:C1",
      {LiveTag("Entorno", "Upper( Entorno + Str( Orden, 3 ) )"), LiveTag("Entorn2", "Inicial")});
  // INFORME is C10 here and in the other definition tables that hold a report code, whose keys
  // begin with it. SubCat joins category, subcategory and description, 5 + 5 + 60 characters, for
  // a listing sorted by title inside each subcategory.
  AddTable(t, "Informes", kInf,
           "INFORME:C10 CATEGORIA:C5 TABLAMAST:C10 DESCRIPC:C60 CABECERA:C3 TITULO:C250 "
           "DESDE:C50 HASTA:C50 LJUMP:L MARGEN:N3 LINEASR:N1 FNT_TIT:N3 FNT_LIN:N3 FNT_SUB:N3 "
           "FNT_TOT:N3 DESGLOSE:L ORIENTACIO:N1 PRODUCTOS:C100 MAESTRO:L INFMASTER:C10 SUBCAT:C5 "
           "DIRECTO:L ACCESO1:C200 ACCESO2:C200",
           {LiveTag("Informe", "Upper( Informe )"), LiveTag("Categoria", "Upper( Categoria )"),
            LiveTag("Descrip", "Upper( Descripc )"), LiveTag("InfMaster", "Upper( InfMaster )"),
            LiveTag("SubCat", "Upper( Categoria + SubCat + Descripc )")});
  // Upper covers only the report code; InfDoc, Tipo and Orden enter the key as stored, so a search
  // must give them in their exact case.
  AddTable(t, "Condicio", kInf,
           "INFORME:C10 TIPO:C1 ORDEN:C1 ENLACE:N1 TABLA:C10 CAMPO:C30 OPERADOR:N2 VALOR:C80 "
           "FLDTIPO:C1 INFDOC:C1 TEXTOTIT:C30 TEXTOPIE:C30 COLUMNA:C10 IMPRIME:C30",
           {LiveTag("Informe", "Upper( Informe ) + InfDoc + Tipo + Orden")});
  // The Informe key writes IdCol with zeros, 7 as 007. Listar follows the printed layout, line
  // first and then starting position; Linea has one digit but takes three characters in the key,
  // so a search must pad it to three as well.
  AddTable(t, "Columnas", kInf,
           "INFORME:C10 IDCOL:N3 TIPOCOL:N1 TITULO:C100 DATOS:C150 ANCHO:N3 NUMDECIMAL:N1 "
           "ALINEACION:C1 TOTAL:L PICTURE:L MASCARA:C60 CAMPO:C15 TIPO:C1 LONGITUD:N3 DECIMAL:N3 "
           "CODEXPR:C10 PARAMETRO:N2 CAMPOREL:C15 LINEA:N1 PINICIAL:N3 FUNDATOS:C50 "
           "DESCRIPC:C60 ANCHOMAX:N3 IMPRIMIR:L DIVISA:C1 FUNCTIT:C50 VISIBLE:C1 INIGRUPO:L",
           {LiveTag("Informe", "Upper( Informe + StrZero( IdCol, 3 ) )"),
            LiveTag("Campo", "Upper( CampoRel )"),
            LiveTag("InfoCol", "Upper( Informe + Str( TipoCol, 1 ) )"),
            LiveTag("Listar", "Upper( Informe ) + Str( Linea, 3 ) + Str( PInicial, 3 )")});
  // The key is 10 + 1 + 3 + 3 + 3 = 20 characters, with Orden last, so the searches of one column
  // come out in the order in which they are numbered.
  AddTable(t, "Recol", kInf,
           "INFORME:C10 IDCOL:N3 ORDEN:N3 TABBUSCAR:C10 INDBUSCAR:C15 EXPBUSCAR:C100 INFDOC:C1 "
           "IDCUERPO:N3",
           {LiveTag("InCoOrd",
                    "Upper( Informe + InfDoc + Str( IDCuerpo, 3 ) + Str( IdCol, 3 ) + "
                    "Str( Orden, 3 ) )")});
  // Here the column number is padded with blanks, whereas the Informe tag of Columnas pads it with
  // zeros. For column 7 the two keys end differently, so a key built for one table can't be reused
  // in the other.
  AddTable(t, "CnfColum", kInf, "INFORME:C10 IDCOL:N3 FNT_TIT:N3 FNT_LIN:N3 FNT_SUB:N3 FNT_TOT:N3",
           {LiveTag("Informe", "Upper( Informe ) + Str( IDCol, 3 )")});
  AddTable(t, "Inicial", kInf, "INFORME:C10 ORDEN:N1 FUNCION:C100 DESCRIPC:C60 INFDOC:C1",
           {LiveTag("Informe", "Upper( Informe + InfDoc )")});
  AddTable(t, "Categor", kInf,
           "CATEGORIA:C5 DESCRIPC:C60 INFDOC:C1 MAESTRA:C10 CUERPO1:C10 CUERPO2:C10 CUERPO3:C10 "
           "COMENTARIO:C10 PRODUCTOS:C100",
           {LiveTag("Categoria", "Upper( Categoria )"), LiveTag("Descrip", "Upper( Descripc )"),
            LiveTag("InfDoc", "InfDoc + Upper( Categoria )")});
  AddTable(
      t, "SubCat", kInf, "SUBCAT:C5 DESCRIPC:C60 CATEGORIA:C5 PRODUCTOS:C100",
      {LiveTag("SubCat", "Upper( SubCat )"), LiveTag("Categoria", "Upper( Categoria + SubCat )")});
  // CATEGORIA is C10, the width of GrafCat's CODIGO, and not the C5 used for report categories in
  // Categor.
  AddTable(t, "Graficos", kInf, "CODIGO:C10 CATEGORIA:C10 DESCRIPC:C60 FUNCION:C150",
           {LiveTag("Codigo", "Upper( Codigo )"), LiveTag("Descripc", "Upper( Descripc )"),
            LiveTag("Categor", "Upper( Categoria )")});
  AddTable(t, "GrafCat", kInf, "CODIGO:C10 DESCRIPC:C50",
           {LiveTag("Codigo", "Upper( Codigo )"), LiveTag("Descripc", "Upper( Descripc )")});
  AddTable(t, "CabeH", kInf, "COD:C3 DESCRIP:C100 POSICION:N5.1 ACTIVO:L PFINAL:N5.1",
           {LiveTag("Codigo", "Cod"), LiveTag("Descrip", "Upper( Descrip )")});
  // With one decimal in five characters, 9.5 and 12.5 align on the point, so the items of a
  // heading sort from top to bottom and then from left to right.
  AddTable(t, "CabeD", kInf,
           "COD:C3 DATO:N3 TEXTO:C100 LINEA:N5.1 COLUMNA:N5.1 LINEA2:N5.1 COLUMNA2:N5.1 "
           "LONGMAX:N5.1 INTERLINEA:N5.1 AJUSTE:C1 ACTIVO:L GROSOR:N3 FUENTE:N3",
           {LiveTag("Codigo", "Cod + Str(Linea, 5, 1) + Str(Columna, 5, 1)")});
  // No tags are given, so rows come in the order they were stored unless the reader sorts them.
  AddTable(
      t, "MtrDirec", kInf,
      "TEXTO:C100 FILA:N3 COLUMNA:N3 TFUENTE:N1 SUBRAYADO:L ALINEACION:C1 STARTGRP:L GRUPO:N3");
  AddTable(t, "CABEDT", kInf, "COD:C3? LINEA:N3? TEXTO:C254? FUENTE:N3?",
           {LiveTag("Codigo", "Cod + Str( Linea, 3 )")}, true);
}

// Returns null for an unknown name and for a table whose home is another folder; Empresa, for
// example, is found in the catalogue but rejected. The caller doesn't own the result.
const TableDef* FindReportFolderTable(std::string_view name) {
  // Built once, on the first call, and kept for the life of the program, so the pointer returned
  // to it stays valid.
  static const TableDef report_fonts = [] {
    // A copy, so that the changes below don't touch the catalogue's own entry. Fonts must be in
    // the catalogue, since the pointer is dereferenced without a test.
    TableDef fonts = *FindTable("Fonts");
    fonts.home = Home::kReport;
    // Rebuilds each tag from its name and key alone, which adds the condition on deleted records.
    for (TagDef& tag : fonts.tags) tag = LiveTag(tag.name, tag.key);
    return fonts;
  }();
  // This test must come before the catalogue lookup: there Fonts has the installation home, and
  // the last line would turn it into null.
  if (SameName(name, report_fonts.name)) return &report_fonts;
  const TableDef* table = FindTable(name);
  return table && table->home == Home::kReport ? table : nullptr;
}

}  // namespace schema
