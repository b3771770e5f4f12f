// Company reference tables (the first group the migration fills): currencies, VAT kinds,
// zones, provinces, properties, families, payment methods, remittance accounts, groups,
// document formats, keyboard and till configuration, departments.
#include <vector>

#include "catalogue_source.h"

namespace schema {
// Fills the caller's vector with the company reference tables, one AddTable call per table name. A
// call gives the table name, a field list in the notation of field_list.cpp, and the index tags as
// pairs of name and key expression. Where two tables share a structure, one field list or one loop
// serves both, so their columns stay equal. AddClavesTables receives the same vector part-way
// through, after the document formats and before CodCaja, so its tables belong to this group too.
void AddClavesTables(std::vector<TableDef>* tables);

void AddCompanyTables(std::vector<TableDef>* t) {
  // NVALDIV, NVALEURO, NVALEURO99 and NTASACONV state no width, so DefaultField gives them N15.6
  // from the prefixes NVAL and NTASA. NVALEURO99 has ten characters, the longest name ParseEntry
  // accepts.
  AddTable(t, "Divisas", kCo,
           "CCODDIV:C3 CDETDIV:C30? DFECACT:D NVALDIV NBANDERA:N3? NENTPREC:N2? NDECPREC:N1? "
           "NENTRES:N2? NDECRES:N1? NVALEURO NVALEURO99 NTASACONV LZONAEURO:L LSELECT:L",
           {{"cCodDiv", "cCodDiv"}, {"cDetDiv", "Upper( cDetDiv )"}});
  // The rate and surcharge fields are not named by the programs: NPORCIVA and NPORCREC.
  AddTable(t, "Ivas", kCo, "CTIPOIVA:C1 CDETIVA:C30? NPORCIVA:N6.2? NPORCREC:N6.2? CSCTAREASO",
           {{"cTipoIva", "cTipoIva"}, {"cDetIva", "Upper( cDetIva )"}});
  AddTable(t, "Zonas", kCo, "CCODZONA:C4? CNOMZONA:C40?",
           {{"cCodZona", "cCodZona"}, {"cNomZona", "Upper( cNomZona )"}});
  // CCODZONA keeps the C4 it has in Zonas, so a zone code fits both tables; change the two widths
  // together.
  AddTable(t, "Provinc", kCo, "CCODPROV:C4 CNOMPROV:C30? CCODZONA:C4?",
           {{"cCodProv", "cCodProv"}, {"cNomProv", "Upper( cNomProv )"}});
  AddTable(t, "Prop", kCo,
           "CCODPROP:C10? CNOMPROP:C30? CLITPROP:C10? LDUPLICADO:L LTABLA:L LFECHA:L",
           {{"cCodProp", "cCodProp"}, {"cNomProp", "Upper( cNomProp )"}});
  // The three tags start with cCodProp, which keeps the values of one property together, sorted by
  // value, by order number or by description. Str pads nOrden to its field width: 5 becomes two
  // blanks and "5", so it sorts before " 12".
  AddTable(t, "PropD", kCo, "CCODPROP:C10? CPROP:C10? CDESCRIP:C30? NORDEN:N3?",
           {{"cCodProp", "cCodProp + cProp"},
            {"cPOrden", "cCodProp + Str( nOrden, 3 )"},
            {"cPDescri", "cCodProp + Upper( cDescrip )"}});
  // cCanTac sorts the largest quantity first by subtracting it from the highest value that fits
  // N17.6 (10 digits, point, 6 decimals). A quantity of 20 gives 9999999979.999999 and 5 gives
  // 9999999994.999999, so 20 comes first; cCodFam orders equal quantities.
  AddTable(t, "Familias", kCo,
           "CCODFAM:C8? CNOMFAM:C40? CCODPROP1:C10? CCODPROP2:C10? NCANT_TAC:N17.6? "
           "CDES_TAC:C20? CIMAGEN CIMAGENORI",
           {{"cCodFam", "cCodFam"},
            {"cNomFam", "Upper( cNomFam )"},
            {"cFamPp1", "cCodProp1"},
            {"cFamPp2", "cCodProp2"},
            {"cCanTac", "Str( 9999999999.999999 - nCant_Tac, 17, 6 ) + cCodFam"},
            {"cDesTac", "cDes_Tac"}});
  AddTable(t, "FPago", kCo,
           "CCODPAGO:C2 CDESPAGO:C40? NIMPAPL NDIASAPL:N3? NPORC1 NPORC2 NPORC3 NPORC4 NPORC5 "
           "NAPL1:N3? NAPL2:N3? NAPL3:N3? NAPL4:N3? NAPL5:N3? NMODALIDAD:N1? LPAGADO:L "
           "NINTERNET:N1? NVENCAPART:N1? CDES_TAC:C20? CIMAGEN CIMAGENORI",
           {{"cCodPago", "cCodPago"}, {"cDesPago", "Upper( cDesPago )"}});
  AddTable(t, "Rappels", kCo, "CCODRAP:C4? CDESRAP NPORC1 NIMPORTE1", {{"cCodRap", "cCodRap"}});
  AddTable(t, "Cta_Rem", kCo,
           "CCTAREM:C2 CNOMCTA:C40? CENTIDAD:C4 CAGENCIA:C4 CDC:C2? CCUENTA:C10 CIBAN:C34? "
           "CSUFIJO:C3 CSUFIJOO:C3 CSUFIJO58:C3 CSUFIJO58O:C3",
           {{"cCtaRem", "cCtaRem"}, {"cCtaNom", "Upper( cNomCta )"}});
  AddTable(t, "GrupCli", kCo, "CCODIGO:C4? CDESCRIP:C40?",
           {{"cGrupCod", "cCodigo"}, {"cGrupDes", "Upper( cDescrip )"}});
  // Several names here do not begin with their type letter, so the types must be written out. Left
  // bare, TRANS would be rejected by DefaultField and MONEDAUSO would become a memo.
  AddTable(t, "Anexo", kCo,
           "TRANS:N6? BANCO:C4 CUADERNO:C2? TIPOOPERA:C2? ESTADO:C1? FICHEROCSB:C40? MONEDAUSO:C1?",
           {{"Bch1", "Trans"},
            {"Bch2", "Banco + Str( Trans, 6 )"},
            {"Bch3", "Banco + Cuaderno + TipoOpera + Estado + Str( Trans, 6 )"},
            {"Bch4", "Cuaderno + TipoOpera + Estado + Str( Trans, 6 )"},
            {"Bch5", "Upper( FicheroCSB )"}});
  // Both tables get the same tag names, so a tag name identifies an index only together with its
  // table.
  for (const char* name : {"Grp_Vent", "Grp_Comp"}) {
    AddTable(t, name, kCo, "CGRPCONTA:C12? CGRPNOM:C40?",
             {{"cGrpConta", "cGrpConta"}, {"cGrpNom", "Upper( cGrpNom )"}});
  }
  AddTable(t, "Seccion", kCo, "CCODSEC:C3? CDESSEC:C40?",
           {{"cCodSec", "cCodSec"}, {"cDesSec", "Upper( cDesSec )"}});
  AddTable(t, "Operaci", kCo, "CCODOPE:C3? CDESOPE:C40?",
           {{"cCodOpe", "cCodOpe"}, {"cDesOpe", "Upper( cDesOpe )"}});
  AddTable(t, "Huecos", kCo, "CTIPODOCU:C3? NNUMERO:N9? CSERIE:C1", {{"cHuecos", "cTipoDocu"}});
  // Document formats: type letter(s) + 5-character format key ("13TKC").
  AddTable(t, "WCabDoc", kCo, "CTIPO:C2? CCODIGO:C5? CDESCRIP:C40? NLINEAS:N3? MDISENO:M?",
           {{"wCabDoc", "cTipo + cCodigo"}});
  // Shared by WLinDoc and WLinDocC: a column added here reaches both.
  constexpr std::string_view kLinDoc =
      "CCODIGO:C5? NLINEA:N4? NCOLUMNA:N5? NCLAVE:N4 CFICHERO:C10? CCAMPO:C30? CMASCARA:C30? "
      "CLITERAL:C40? CCONDICION:C100? NFMTFECHA:N1? NTIPOITEM:N2?";
  // Sorts the items of one format by line and then by column. CCODIGO must keep the C5 of WCabDoc
  // for the codes to match.
  AddTable(t, "WLinDoc", kCo, kLinDoc,
           {{"wLinDoc", "cCodigo + Str( nLinea, 4 ) + Str( nColumna, 5 )"}, {"nClave", "nClave"}});
  AddTable(t, "WLinDocC", kCo, kLinDoc,
           {{"wLinDocC", "cCodigo + Str( nLinea, 2 ) + Str( nColumna, 5 )"}, {"nClave", "nClave"}});
  AddClavesTables(t);
  AddTable(t, "CodCaja", kCo, "CCODCAJA:C3 CDESCRIP:C40?",
           {{"cCodCaja1", "cCodCaja"}, {"cDesCaja2", "Upper( cDescrip )"}});
  AddTable(t, "ConfKey", kCo, "CCODCONF:C3? CDESCRIP:C40? LTACTIL:L",
           {{"ConfKE", "cCodConf"}, {"ConfKED", "Upper( cDescrip )"}});
  constexpr std::string_view kKeyAction =
      "CCODCONF:C3? NACTION:N2? CLITERAL:C30? NKEY:N4? NCONTROL:N4? CBOTON:C20? LVISIBLE:L";
  AddTable(t, "ConfKeyC", kCo, kKeyAction, {{"ConfKC", "cCodConf + Str( nAction, 2 )"}});
  AddTable(t, "ConfKeyD", kCo, "CCODCONF:C3? NPOS:N2? CREF:C18? CDESCRIP:C30?",
           {{"ConfKD", "cCodConf + Str( nPos, 2 )"}});
  // The blank before LCAPTURAR separates it from the last entry of kKeyAction. Without it the text
  // would read "LVISIBLE:LLCAPTURAR:L", which ParseEntry rejects.
  AddTable(t, "ConfKeyP", kCo, std::string(kKeyAction) + " LCAPTURAR:L",
           {{"ConfKP", "cCodConf + Str( nAction, 2 )"}});
  AddTable(t, "ConfTac", kCo, "CCODTAC:C3? CDESCRIP:C40?",
           {{"cCodTac", "cCodTac"}, {"cDescrip", "Upper( cDescrip )"}});
  AddTable(t, "ConfRemL", kCo, "CCODIGO:C3? NORDEN:N2? CCAMPO:C30? NLONG:N3?",
           {{"cCodRem", "cCodigo + Str( nOrden, 2 )"}});
  // The tag cCodRem exists in ConfRemL too, but there the key adds the order number; here it is
  // the code alone.
  AddTable(t, "ConfRemT", kCo, "CCODIGO:C3? CDESCRIP:C40?", {{"cCodRem", "cCodigo"}});
  AddTable(t, "Depart", kCo, "CCODDEP:C3? CDESDEP:C40?",
           {{"cCodDep", "cCodDep"}, {"cDesDep", "Upper( cDesDep )"}});
  // Withdrawn by the 2012 revisions; its structure is our own (only erased by the programs).
  AddTable(t, "AIva2010", kCo, "CTIPOIVA:C1 NPORCIVA:N6.2? NPORCREC:N6.2? DFECHA:D?", {}, true);
}

}  // namespace schema
