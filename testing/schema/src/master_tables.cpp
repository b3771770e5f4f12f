// Company master files: agents, customers and their addresses and banks, suppliers, warehouses,
// articles with stocks, barcodes, supplier and currency prices, kits, production, templates,
// special prices, carriers, promotions, calls and routes, document management, e-invoicing.
#include <vector>

#include "catalogue_source.h"

namespace schema {
namespace {

// Used by both Clientes and ICliente, which differ in their tags only. CCODCLI is six characters
// here and in the other tables of this function that hold a customer code, and the joined keys
// rely on that width.
constexpr std::string_view kClientes =
    "CCODCLI:C6 CNOMCLI:C40? CDNICIF:C15? CCODGRUP:C4 CSUBCTA:C12? CCODEDI:C17? CDIRCLI:C40? "
    "CPOBCLI:C30? CCODPROV:C4 CPTLCLI:C5? CTFO1CLI:C20? CTFO2CLI:C20? CFAXCLI:C20? "
    "CCONTACTO:C30 CNBRBCO:C40? CDIRBCO:C40? CPOBBCO:C30? CPROVBCO:C20? CENTIDAD:C4 "
    "CAGENCIA:C4 CCUENTA:C10 CNACBCO:C4 CTFOBCO:C20? CFAXBCO:C20? CCONTACBCO:C30? "
    "COBSER1BCO:C50? COBSER2BCO:C50? COBSCLI:C50 CCODPAGO:C2 NDIA1PAGO:N2? NDIA2PAGO:N2? "
    "CCODAGE:C3 NDTO NDPP NRIESGO NRIESGOALC NMOROSOS NCOPFAC:N2? NCOPPRE:N2? NCOPPED:N2? "
    "NCOPALB:N2? NCOPABO:N2? NCOPREC:N2? CCTAREM:C2 NIVA:N1? LREQ:L CCTAVTAS:C3? "
    "CSERIEFACT:C1 LMAYORISTA:L LSELECT:L NETIQUETAS:N3? CDIRECCION:C1 EMAIL:C60? PASSWORD:C8 "
    "CNACCLI:C4 CCODDIV:C3 SCTAANTCLI:C12? SCTAANTNIC:C12? NCLAVEIDEN:N1? MOBSERV:M?";

// CCODPRO is C6, as in Articulo, PrecProv and ProveedC; widening it in one place would shift the
// parts that follow it in the PrecProv keys.
constexpr std::string_view kProveedo =
    "CCODPRO:C6 CNOMPRO:C40? CNIFDNI:C15? CSUBCTA:C12? CDIRPRO:C40? CPOBPRO:C30? CCODPROV:C4 "
    "CPTLPRO:C5? CNACPRO:C4? CTFO1PRO:C20? CTFO2PRO:C20? CFAX:C20? EMAIL:C60? NDTO CCODPAGO:C2 "
    "NDIAPAGO:N2? CNBRBCO:C40? CDIRBCO:C40? CPOBBCO:C30? CPROVBCO:C20? LSELECT:L "
    "NETIQUETAS:N3? CCODDIV:C3 NIVA:N1? NIVAPORTES NRECFINANC CSERIEFACT:C1 CCTACPRAS:C3 "
    "CCTACPRASS:C3 NCLAVEIDEN:N1?";

// LUNIDADES is field 41: the level-7 migration reads it by position.
constexpr std::string_view kArticulo =
    "CREF:C18 CDETALLE:C40? CCODFAM:C8? LBMPTACTIL:L NCANT_TAC:N17.6? CDES_TAC:C20? "
    "CCODEBAR:C18 CENTALM:C1? DENTALM:D CFORMATO:C10? NPZOREP NCOSTEPROM NCOSTEDIV "
    "CCODDIV:C3 NSTOCKMIN NSTOCKMAX NPENDSER NPENDREC NENTACU:N15.3? NSALACU:N15.3? "
    "CTIPOIVA:C1 CGRPCONTA:C12? CGRPCONTAC:C12? NPVP NPREMAYOR NPCONIVA NPMCONIVA NDTO1 NDTO2 "
    "NDTO3 NDTO4 NDTO5 NDTO6 CREFPROV:C18? NETIQUETAS:N3? NPESO:N10.3? NVOLUMEN:N10.3? "
    "CMARCA:C20? CUBICACION:C10? NMARGEN:N6.2? LUNIDADES:L LPRECPROP1:L LCTRLSTOCK:L "
    "CCODPRO:C6 NTIPOCODE:N1 CSCTAVTAS:C12? CSCTAVABON:C12? LKIT:L CIMAGEN CIMAGENORI "
    "LANTICIPO:L MOBSERV:M?";

// Fields such as NCOM1 and CIMAGEN have no type or width in the text, so these have to come from
// the code that parses the list.
constexpr std::string_view kAgentes =
    "CCODAGE:C3 CAPEAGE:C40? CNBRAGE:C30? CDNINIF:C15? CDIRAGE:C40? CPOBAGE:C30? CPTLAGE:C5? "
    "CTFOAGE:C20? CFAXAGE:C20? NIRPFAGE NCOM1 NCOM2 NCOM3 NCOM4 NCOM5 NCOM6 CCODPROV:C4 "
    "CCODDEP:C3? NCOMCLICON CDES_TAC:C20? CIMAGEN CIMAGENORI";

}  // namespace

// Appends the company tables to the caller's list. Other code takes definitions from here by name:
// the point-of-sale origin starts from a copy of Articulo.
void AddMasterTables(std::vector<TableDef>* t) {
  AddTable(t, "Agentes", kCo, kAgentes, {{"cCodAge", "cCodAge"}, {"cApeAge", "Upper( cApeAge )"}});
  AddTable(t, "AgentesC", kCo, "CCODAGE:C3 MCOMENT:M?", {{"cCodAge", "cCodAge"}});
  // The customer code leads both cDirCli and cNomCom, so the addresses of one customer lie
  // together, by identifier (6 + 2 characters) or by name.
  AddTable(t, "DirCli", kCo,
           "CCODCLI:C6 CIDENDIR:C2 CNOMCOM:C40? CCODEDI:C17? CDIRCLI:C40? CPOBCLI:C30? "
           "CCODPROV:C4 CPTLCLI:C5? CTFO1CLI:C20? EMAIL:C60?",
           {{"cDirCli", "cCodCli + cIdenDir"},
            {"cNomCom", "cCodCli + Upper( cNomCom )"},
            {"cCodEdi", "cCodEdi"}});
  // The order matters as well as the content: ICliente picks its tags from this list by index. Add
  // new tags at the end.
  const std::vector<TagDef> customer_tags = {
      {"cCodCli", "cCodCli"},  {"cNomCli", "Upper( cNomCli )"}, {"cNifCli", "Upper( cDniCif )"},
      {"cGrpCli", "cCodGrup"}, {"cSubCta", "cSubCta"},          {"cCodEdi", "cCodEdi"}};
  AddTable(t, "Clientes", kCo, kClientes, customer_tags);
  // The key joins customer, entity, branch and account, 6 + 4 + 4 + 10 = 28 characters, so one
  // customer can have several accounts and a search on the first six characters reaches the first
  // of them.
  AddTable(t, "BancosCl", kCo,
           "CCODCLI:C6 CENTIDAD:C4 CAGENCIA:C4 CCTA:C10 CNOMBRE:C40? CIBAN:C34? CDIRECCION:C40? "
           "CPOBLACION:C30? CPROVINCIA:C20? CNACBCO:C4 CTFOBCO:C20? CFAXBCO:C20? CCONTACBCO:C30? "
           "COBSER1BCO:C50? COBSER2BCO:C50? LPREDET:L",
           {{"cCodCli", "cCodCli + cEntidad + cAgencia + cCta"},
            {"cNombre", "cCodCli + Upper( cNombre )"}});
  AddTable(t, "ClienteC", kCo, "CCODCLI:C6 MCOMENT:M?", {{"cCodCli", "cCodCli"}});
  // CCLAVE comes first in both keys, so equal codes or sub-accounts under different values of it
  // stay apart. cCod is 1 + 6 + 3 = 10 characters.
  AddTable(t, "SubClien", kCo, "CCLAVE:C1 CCODCLI:C6 CCODDIV:C3 CSUBCTA:C12?",
           {{"cCod", "cClave + cCodCli + cCodDiv"}, {"cSubCta", "cClave + cSubCta"}});
  AddTable(t, "Graph", kCo, "CLAVE1:C2? CCOD:C18? CLAVE2:C4? CLAVE3:C2? NVALOR:N15.2?",
           {{"cCod", "Clave1 + cCod + Clave2 + Clave3"}});
  // Takes cCodCli, cNomCli and cNifCli, the first three entries of customer_tags. A tag inserted
  // before the third would silently change which ones this table gets.
  AddTable(t, "ICliente", kCo, kClientes, {customer_tags[0], customer_tags[1], customer_tags[2]});
  AddTable(t, "Proveedo", kCo, kProveedo,
           {{"cCodPro", "cCodPro"},
            {"cNomPro", "Upper( cNomPro )"},
            {"cNifPro", "Upper( cNifDni )"},
            {"cSubCta", "cSubCta"}});
  AddTable(t, "ProveedC", kCo, "CCODPRO:C6 MCOMENT:M?", {{"cCodPro", "cCodPro"}});
  AddTable(t, "Almacen", kCo, "CCODALM:C3 CNOMBRE:C40? CDIRECCION:C40?",
           {{"cCodAlm", "cCodAlm"}, {"cNomAlm", "Upper( cNombre )"}});
  // In cFamTacR, subtracting nCant_Tac from a large constant makes an ascending index run from the
  // highest quantity to the lowest: 5 gives just under 9999999995 and 2 just under 9999999998, so
  // 5 comes first. The width 17 holds ten digits, the point and six decimals. IIf turns the
  // logical into a character that can be joined, with 0 sorting before 1. The point-of-sale
  // Articles() copies this table and inserts a field in second place, so LUNIDADES is field 41
  // here and 42 there.
  AddTable(t, "Articulo", kCo, kArticulo,
           {{"cRef", "Upper( cRef )"},
            {"cDetalle", "Upper( cDetalle )"},
            {"cFamRef", "cCodFam + cRef"},
            {"cFamDet", "cCodFam + Upper( cDetalle)"},
            {"cFamTacR",
             "IIf( lBmpTactil, \"1\", \"0\" ) + cCodFam + Str( 9999999999.999999 - nCant_Tac, 17, "
             "6 ) + cRef"},
            {"cFamDesT", "IIf( lBmpTactil, \"1\", \"0\" ) + cCodFam + cDes_Tac"},
            {"cFamRefT", "IIf( lBmpTactil, \"1\", \"0\" ) + cCodFam + cRef"},
            {"cCodeBar", "cCodeBar"},
            {"cEntAlm", "Upper( cEntAlm ) + DToS( dEntAlm ) + Upper( cRef )"},
            {"cEntAlm2", "Upper( cEntAlm )+ DToS( dEntAlm ) + Upper( cCodFam )"},
            {"cFamilia", "Upper( cCodFam )"}});
  // The four keys hold the same 3 + 18 + 10 + 10 = 41 characters in different orders, because an
  // index finds a partial key only from its left. cStocks groups by warehouse and cRefAlm by
  // article and then warehouse, while cRefPAlm and cRefP2Al bring together the warehouses of one
  // property combination, starting with the first or the second property.
  AddTable(t, "Stocks", kCo,
           "CCODALM:C3 CREF:C18 CPROP1:C10? CPROP2:C10? NSTOCK:N15.3? NUNIDADES:N15.3?",
           {{"cStocks", "cCodAlm + cRef + cProp1 + cProp2"},
            {"cRefAlm", "cRef + cCodAlm + cProp1 + cProp2"},
            {"cRefPAlm", "cRef + cProp1 + cProp2 + cCodAlm"},
            {"cRefP2Al", "cRef + cProp2 + cProp1 + cCodAlm"}});
  AddTable(t, "CodBarP", kCo, "CREF:C18 CPROP1:C10? CPROP2:C10? CCODEBAR:C18 CDETALLE:C40?",
           {{"cRefPro", "cRef + cProp1 + cProp2"}, {"cCodBar", "cCodeBar"}});
  // cCdRfUnq and cCdDtUnq repeat the keys of cCodRef and cCodDet and differ from them only in name
  // and in the final flag. Change the expressions in pairs.
  AddTable(t, "PrecProv", kCo,
           "CREF:C18 CCODPRO:C6 CCODDIV:C3 CPROP1:C10? CPROP2:C10? CDETALLE:C40? CREFPROV:C18? "
           "NCOSTEDIV NPZOREP LHABITUAL:L",
           {{"cRefPrec", "Upper( cRef ) + cCodPro + cCodDiv + cProp1 + cProp2"},
            {"cCodRef", "cCodPro + Upper( cRef )"},
            {"cCodDet", "cCodPro + Upper( cDetalle )"},
            {"cCdRfUnq", "cCodPro + Upper( cRef )", "", true},
            {"cCdDtUnq", "cCodPro + Upper( cDetalle )", "", true}});
  AddTable(t, "ArticulC", kCo, "CREF:C18 MCOMENT:M?", {{"cRef", "Upper( cRef )"}});
  // This key takes cRef as stored, whereas ArticulC indexes Upper( cRef ); a reference with
  // lower-case letters needs a different search value in each.
  AddTable(t, "ArtCom", kCo, "CREF:C18 CCOMENT:C60?", {{"cArticCm", "cRef"}});
  // The currency follows the reference, so the prices of an article in one currency lie together:
  // 18 + 3 + 10 + 10 = 41 characters.
  AddTable(t, "PrecDiv", kCo,
           "CREF:C18 CCODDIV:C3 CPROP1:C10? CPROP2:C10? NPVP NPREMAYOR NPCONIVA NPMCONIVA",
           {{"cRefDiv", "Upper( cRef ) + cCodDiv + cProp1 + cProp2"}});
  AddTable(t, "CodBarC", kCo, "CCODIGO:C18? CDESCRIP:C40?", {{"cCodigo", "cCodigo"}});
  AddTable(t, "EtiqProp", kCo, "CREF:C18 CPROP1:C10? CPROP2:C10? NETIQUETAS:N3?",
           {{"cEtiqPp1", "cRef + cProp1 + cProp2"}});
  // cRefKit lists the components of a kit and cKitRef goes the other way, from a component to the
  // kits that contain it. cRefDet orders a kit's components by description.
  AddTable(t, "Kits", kCo,
           "CREF:C18 CREFCOMP:C18 CDETALLE:C40? NCANTIDAD:N15.3? NUNIDADES:N15.3? NPRECIO",
           {{"cRefKit", "Upper( cRef ) + Upper( cRefComp )"},
            {"cKitRef", "Upper( cRefComp )"},
            {"cRefDet", "Upper( cRef ) + Upper( cDetalle )"}});
  AddTable(t, "Personal", kCo, "CCODEMP:C3? CNOMEMP:C40? CCODSEC:C3?",
           {{"cCodEmp", "cCodEmp"}, {"cSecEmp", "cCodSec + cCodEmp"}});
  AddTable(t, "Producto", kCo, "CCODART:C18 CDESCRIP:C40?", {{"cProd1", "cCodArt"}});
  AddTable(t, "Componen", kCo,
           "CCODART:C18 CMATPRIM:C18 CPROP1:C10? CPROP2:C10? NCANTIDAD:N15.3? NUNIDADES:N15.3? "
           "LPROP1PF:L LPROP2PF:L",
           {{"cArtMat", "cCodArt + cMatPrim + cProp1 + cProp2"}});
  // CCODPLAN, C6, links this table to PlantLin, PlantCli, PlantCom and PlantAtp, and it is or
  // begins the first key in each, so its width must change in the five together.
  AddTable(t, "PlantCab", kCo, "CCODPLAN:C6? CDESPLAN:C40? CCODDIV:C3",
           {{"cPlantC1", "cCodPlan"}, {"cPlantC2", "Upper( cDesPlan )"}});
  AddTable(t, "PlantLin", kCo, "CCODPLAN:C6? CREF:C18 NCANENT:N15.3? NCANENT2:N15.3?",
           {{"cPlantL1", "cCodPlan"}, {"cPlantL2", "Upper( cRef )"}});
  AddTable(t, "PlantCli", kCo, "CCODPLAN:C6? CCODCLI:C6", {{"cPlantCl", "cCodPlan"}});
  AddTable(t, "PlantCom", kCo, "CCODPLAN:C6? MCOMENT:M?", {{"cPlantCm", "cCodPlan"}});
  AddTable(t, "PlantAtp", kCo, "CCODPLAN:C6? CCODCLI:C6 CREF:C18 NCANENT:N15.3?",
           {{"cPlantAt", "cCodPlan + cCodCli + cRef"}});
  // Both keys join the same seven fields, 49 characters in total. cAtipica starts from the
  // customer side and cAtipic2 from the article side, and each one-character selector stays
  // directly before its code, so the same code under another selector is a different entry.
  AddTable(t, "Atipicas", kCo,
           "CCLAVEC:C1? CCODCLI:C6 CCLAVEA:C1? CREF:C18 CPROP1:C10? CPROP2:C10? CCODDIV:C3 "
           "NPRECIO NDTO",
           {{"cAtipica", "cClaveC + cCodCli + cClaveA + cRef + cProp1 + cProp2 + cCodDiv"},
            {"cAtipic2", "cClaveA + cRef + cClaveC + cCodCli + cProp1 + cProp2 + cCodDiv"}});
  AddTable(t, "Transpor", kCo, "CCODTRAN:C3? CNOMTRAN:C40?",
           {{"cCodTran", "cCodTran"}, {"cNomTran", "Upper( cNomTran )"}});
  // DToS writes the date as year, month and day, so the promotions of one article or family and
  // property pair sort by start date: 20240131 comes before 20240201. dFecFin is in no key, so an
  // index search can't tell whether a promotion has ended.
  AddTable(t, "Promoc", kCo,
           "CDESCRIP:C40 CREF:C18 CPROP1:C10? CPROP2:C10? DFECINI:D DFECFIN:D CCODFAM:C8? "
           "NTIPO:N1? NTOTAL NUNI:N6? NAMBITO:N1? NDTO LVERIFICAR:L NX:N4? NY:N4? NTOTALH "
           "LAPLITIC:L LAPLIDOC:L",
           {{"cPromoc1", "cDescrip"},
            {"cPromoc2", "cRef + cProp1 + cProp2 + DToS( dFecIni )"},
            {"cPromoc3", "cCodFam + cProp1 + cProp2 + DToS( dFecIni )"}});
  // Date plus start time gives chronological order in the three tags. cLlamada3 needs Str(
  // nCliPro, 1 ) because a number can't be joined to text, and that digit keeps equal codes of the
  // two kinds of partner apart.
  AddTable(t, "Llamadas", kCo,
           "DFECHA:D CHORAINI:C5? CTIPLLAM:C3? NCLIPRO:N1? CCODCP:C6? MNOTAS:M?",
           {{"cLlamada1", "DToS( dFeCha ) + cHoraIni"},
            {"cLlamada2", "Upper( cTipLlam ) + DToS( dFeCha ) + cHoraIni"},
            {"cLlamada3", "Str( nCliPro, 1 ) + Upper( cCodCP ) + DToS( dFeCha ) + cHoraIni"}});
  AddTable(t, "TipLlama", kCo, "CTIPLLAM:C3? CDESCRIP:C40?",
           {{"cTipLlam", "cTipLlam"}, {"cDescrip", "Upper( cDescrip )"}});
  // CODRUTA, C4, also leads the keys of ExpCli, ExpArt and ExpPed and the first two of ExpFam, so
  // the rows of one route are contiguous in them.
  AddTable(t, "Rutas", kCo, "CODRUTA:C4? CDESCRIP:C40?", {{"CodRuta", "CodRuta"}});
  AddTable(t, "ExpCli", kCo, "CODRUTA:C4? CODIGO:C6?", {{"ExpCli1", "CodRuta + Codigo"}});
  AddTable(t, "ExpArt", kCo, "CODRUTA:C4? CODIGO:C18?", {{"ExpArt1", "CodRuta + Codigo"}});
  // Str( nNumPed, 7 ) pads with blanks on the left to the field's full width, so order 42 sorts
  // before order 1000; without the padding, 1000 would come first.
  AddTable(t, "ExpPed", kCo, "CODRUTA:C4? NNUMPED:N7? CCODCLI:C6",
           {{"ExpPed1", "CodRuta + Str( nNumPed, 7 )"}, {"ExpPed2", "CodRuta + cCodCli"}});
  AddTable(t, "Inven", kCo, "CCODINVEN:C4? CNOMINVEN:C40? DFECHA:D?",
           {{"cInven1", "cCodInven"}, {"cInven2", "Upper( cNomInven )"}});
  // ExpFam3 leaves out the route, which makes it possible to find a family code whatever route it
  // belongs to.
  AddTable(t, "ExpFam", kCo, "CODRUTA:C4? CODIGO:C8? CNOMFAM:C40?",
           {{"ExpFam1", "CodRuta + Codigo"},
            {"ExpFam2", "CodRuta + Upper( cNomFam )"},
            {"ExpFam3", "Codigo"}});
  // TIPODOC has the same C3 width as in GDocTipo, and both tables index it under the tag name
  // Idx_Tipo.
  AddTable(t, "GestDoc", kCo, "TIPODOC:C3 IDDOC:C20? DOCNAME:C254? DESCRIP:C60?",
           {{"Idx_Tipo", "TipoDoc"}, {"Idx_IdDoc", "IdDoc"}, {"Idx_Doc", "DocName"}}, true);
  AddTable(t, "GDocTipo", kCo, "TIPODOC:C3 DESCRIP:C40?", {{"Idx_Tipo", "TipoDoc"}});
  AddTable(t, "FormElec", kCo,
           "CCODIGO:C10? CDESCRIP:C40? LACTIVO:L NSISTEMAEN:N1? LENVPLATAF:L CWEB:C60? "
           "LEMPAQUETA:L NFORMATO:N1? NFORMATXML:N1? LSISTEMA:L CDIRPLAT:C254? NTIEMPOESP:N4? "
           "LUNICOFICH:L LFIRMARXAD:L",
           {{"cCodigo", "cCodigo"}, {"cDescrip", "Upper( cDescrip )"}});
}

}  // namespace schema
