// Installation-wide tables of root\DBF: the company list, version tables, users and groups,
// configuration, menus, list settings, printers, and the shared reference tables the first
// company fills. Structures given by the product are written in full (Usuarios, GrpUser,
// IncAcc, CnfLbx, cnfpaths, GESPRN); elsewhere the fields named by the programs with assumed
// widths.
#include <string>
#include <vector>

#include "catalogue_source.h"

namespace schema {
namespace {

// Passed as the home of each table added below. It has to stay distinct from Home::kReport,
// because FindReportFolderTable returns a catalogue entry only when its home is the report folder.
constexpr Home kInst = Home::kInstallation;

// The company list: 49 fields, the record the programs load as a whole; field 39 is the
// company's "charges PV" flag, read by position.
constexpr std::string_view kEmpresa =
    "CODEMP:C2 CNOMBRE:C40? CNIF:C15? CDIRECCION:C40? CPOBLACION:C30? CCODPOSTAL:C5? "
    "CPROVINCIA:C20? CTLF:C20? CFAX:C20? CEMAIL:C60? CADMINIS:C40? CIMGLOGO2:C254? "
    "CIMAGENORI:C254? CURL:C60? CURLFTP:C60? CFTPDIR:C30? CPLANTILLA:C20? CCODGRUP:C4 "
    "CCLAVE:C10 NTACTILART:N3? NTACTILFAM:N3? LASIVA2010:L CREGMERCAN:C60? CACTIVIDAD:C40? "
    "CEPIGRAFE:C10? CWEB:C60? CMOVIL:C20? CCONTACTO:C30? CCARGO:C30? LSOCIEDAD:L? "
    "CCODPAIS:C4? CCODDIV:C3? DFECALTA:D? DFECBAJA:D? NEJERCICIO:N4? LACTIVA:L? "
    "CSERIEDEF:C1? CALMDEF:C3? LPTOVERDE:L? CCODPROV:C4? CTIPOEMP:C1? NTIPOIVA:N1? "
    "LRECARGO:L? NIRPF:N6.2? CCNAE:C10? CCODCAJA:C3? CUSUARIO:C2? MNOTAS:M? CPASSFTP:C20?";

// One field list serves six tables, Version and the five edition tables, so a change here alters
// them together.
constexpr std::string_view kVersion = "VERSION:C10? RELEASE:C2 CPATHACT:C254? LMSGACT:L";

// The adjacent literals join into one string, so the blank that ends a line is a separator:
// without it, ACCESOS3:C255 and ACCESOS4:C255 would run together. The four ACCESOS fields give 4 x
// 255 = 1020 characters. GRUPO has the same width as GrpUser's CODIGO, C3, so a group code fits
// without being cut.
constexpr std::string_view kUsuarios =
    "CCODIGO:C2 CNOMBRE:C25 CCLAVE:C20 LACTIVO:L ACCESOS1:C255 ACCESOS2:C255 ACCESOS3:C255 "
    "ACCESOS4:C255 LLOGO:L ULTEMPRESA:C3 GRUPO:C3 ULTMATRIZ:C2 ESTADO:C1 CHGPASS:L "
    "CADUCAPAS:L DIASVIGEN:N3 PREAVISO:N2 PREGUNTA:C200 RESPUESTA:C200 DFECHA:D TRY:N1 "
    "NOCOPIAS:L LOOK2010:L LVERESCQEL:L LPERESCQEL:L LEXCLIENT:L LQELBRESP:L LQELBSUGE:L";

// ACCESOS1 to ACCESOS4, CADUCAPAS, DIASVIGEN and PREAVISO have the same types and widths as in
// kUsuarios; keep the two lists in step so that values fit in either table.
constexpr std::string_view kGrpUser =
    "CODIGO:C3 DESCRIPC:C25 ACCESOS1:C255 ACCESOS2:C255 ACCESOS3:C255 ACCESOS4:C255 "
    "CADUCAPAS:L DIASVIGEN:N3 PREAVISO:N2";

// Shared by Menu and the six origin menu tables. Only the two logical fields, MARK and INHABILITA,
// go without the question mark that follows the assumed widths.
constexpr std::string_view kMenu =
    "NAME:C20? ITEM:C60? TIPOMENU:N2? DISK:C12? MSG:C80? MARK:L ACELERA1:N4? ACELERA2:N4? "
    "ACTION:C80? NHELP:N6? INHABILITA:L";

// Printer definitions: five leading fields, three 12-field font groups, three trailing fields.
std::string GesPrnFields() {
  // The result has 5 + 3 x 12 + 3 = 44 fields. The blank at the end separates CDESCRI and NACTIVA
  // from the first font group.
  std::string f = "CNOMBRE:C64 CDRIVER:C33 CPUERTO:C33 CDESCRI:C128 NACTIVA:C1 ";
  // The percent sign marks where the group digit goes. The names are cut so that the digit still
  // fits the ten characters a DBF field name allows: LSTRIKEOUT in CnfLbxFields becomes LSTRIKEOU1
  // here.
  const char* group[] = {"CFACENAME%:C32", "NHEIGHT%:N6",  "NWEIGHT%:N6",   "LITALIC%:L",
                         "LUNDERLIN%:L",   "LSTRIKEOU%:L", "NCHARSET%:N4",  "NOUTPRECI%:N4",
                         "NCLIPPREC%:N4",  "NQUALITY%:N4", "NPITCHFAM%:N4", "NPITCHFTM%:N4"};
  // The counter is a character, not a number, so it can be written straight into the name; the
  // groups come out complete and in the order 1, 2, 3.
  for (char slot = '1'; slot <= '3'; ++slot) {
    for (const char* entry : group) {
      // The literal can't be modified, so each pass works on its own copy. An entry must contain a
      // percent sign, because the position found is used as an index unchecked. In group 2,
      // NHEIGHT%:N6 becomes NHEIGHT2:N6.
      std::string e(entry);
      e[e.find('%')] = slot;
      f += e + " ";
    }
  }
  return f + "NSALTOLMM:N5.1 NLINEASPIE:N2 NCODIMPRES:N3";
}

// Builds 1 + 50 + 16 = 67 fields: the title that the tag uses as key, the columns NCOL1 to NCOL50,
// and one font description. NCOLOR at the end doesn't clash with the numbered names.
std::string CnfLbxFields() {
  std::string f = "CTITWNDLB:C66 ";
  for (int i = 1; i <= 50; ++i) f += "NCOL" + std::to_string(i) + ":N4 ";
  return f +
         "CFACENAME:C32 NWIDTH:N12.6 NHEIGHT:N4 NESCAPEMEN:N4 NORIENTATI:N4 NWEIGHT:N4 LBOLD:L "
         "LITALIC:L LUNDERLINE:L LSTRIKEOUT:L NCHARSET:N4 NOUTPRECIS:N4 NCLIPPRECI:N4 "
         "NQUALITY:N4 NPITCHFAMI:N12 NCOLOR:N12";
}

}  // namespace

// Appends to the caller's list and leaves what is already there. The names matter beyond this
// function: FindReportFolderTable looks up Fonts by name and dereferences the result.
void AddInstallationTables(std::vector<TableDef>* t) {
  // LPTOVERDE is the 39th field of the list, so a new field placed before it would move the flag
  // that is read by position; one added after it leaves that position alone but changes the
  // record's 49 fields.
  AddTable(t, "Empresa", kInst, kEmpresa,
           {{"CodEmp", "CodEmp"}, {"cNombre", "Upper( cNombre )"}, {"cNif", "cNif"}});
  AddTable(t, "Version", kInst, kVersion);
  // The empty braces say that there are no tags; they are needed only to reach the last argument.
  for (const char* edition : {"VersionP", "VerTpvP", "VersionE", "VerTpvE", "VersionB"}) {
    AddTable(t, edition, kInst, kVersion, {}, true);
  }
  // LiveTag gives a tag the condition that leaves deleted records out, unlike the plain name and
  // key pairs used for Empresa. The Grupo key is in upper case, as is GrpUser's Codigo key, so the
  // same upper-case code serves for both.
  AddTable(t, "Usuarios", kInst, kUsuarios,
           {LiveTag("Codigo", "cCodigo"), LiveTag("Nombre", "UPPER( cNombre )"),
            LiveTag("Grupo", "UPPER( Grupo )")});
  AddTable(t, "GrpUser", kInst, kGrpUser, {LiveTag("Codigo", "UPPER( Codigo )")});
  AddTable(t, "Config", kInst, "CCODIGO:C2 LPRIORITY:L RUTAAEB:C70 LMODTICKC:L",
           {{"Codigo", "cCodigo"}});
  AddTable(t, "Menu", kInst, kMenu);
  for (const char* menu : {"MenuWin", "MenuWinP", "MenuWinE", "MenuWinB", "MenuTpvP", "MenuTpvE"}) {
    AddTable(t, menu, kInst, kMenu, {}, true);  // an origin's menu table
  }
  // The listing table: VISIBLE and FUNCION hold expressions as text, ACCESOS a run of
  // 2-character user codes (254: room for 127 users).
  AddTable(t, "Listados", kInst,
           "NIVEL1:C40? NIVEL2:C40? CODIGO:C10? TITULO:C60? VISIBLE:C100? FUNCION:C100? "
           "ACCESOS:C254?",
           {{"Niveles", "Nivel1 + Nivel2 + Codigo"}, {"Codigo", "Codigo"}});
  AddTable(t, "CnfLbx00", kInst, CnfLbxFields(), {{"cTitWndLB", "CTITWNDLB"}});
  // The key takes EMPRE before USER, although the record has them the other way round. It is 2 + 3
  // + 2 + 150 = 157 characters long, and a search value must pad each part to its full width to
  // match.
  AddTable(t, "cnfpaths", kInst, "MODE:C2 USER:C2 EMPRE:C3 CLAVE:C150 RUTA:C255",
           {{"EMPUSCLA", "MODE + EMPRE + USER + CLAVE"}}, true);
  AddTable(t, "GESPRN", kInst, GesPrnFields());
  // Last-update tracking in the start folder, created outside the programs: the newest stamp
  // per company and user, and the tables tracked (file name with extension).
  AddTable(t, "LastUpd", kInst, "CEMPRESA:C5 CUSUARIO:C2 CTIMESTAMP:C19",
           {{"cEmpUsr", "cEmpresa + cUsuario"}}, true);
  AddTable(t, "LUTables", kInst, "CTABLENAME:C20?", {}, true);

  AddTable(t, "Agenda", kInst,
           "CAPELLIDOS:C40? CNOMBRE:C30? CCLAVE:C10? CCODPOSTAL:C5? CDIRECCION CPOBLACION "
           "CTLF1:C20? CEMAIL:C60? MNOTAS:M?",
           {{"Agenda", "Upper( cApellidos )"}, {"AgeCla", "cClave"}, {"AgePos", "cCodPostal"}});
  for (const char* fmt : {"FmtAge1", "FmtAge2", "FmtAge3"}) {
    AddTable(t, fmt, kInst, "NCODFMT:N4? CDESCRIP NANCHO:N4? NALTO:N4?", {{"nCodFmt", "nCodFmt"}});
  }
  AddTable(t, "PlannWin", kInst, "CTITULO:C40? CANIO:C4? MDATOS:M?",
           {{"cTitulo", "Upper( cTitulo )"}, {"cAnio", "cAnio"}});
  AddTable(t, "ConcPlan", kInst, "CCLAVE:C10? CDESCRIP", {{"cClave", "cClave"}});
  AddTable(t, "Bandera", kInst, "ORDEN:N3? CNOMBRE:C30? CFICHERO:C30?", {{"Orden", "Orden"}});
  AddTable(t, "MPago", kInst, "CNOMBRE:C30? CCODIGO:C2?", {{"cMPago1", "Upper( cNombre )"}});
  // cNacIso3 keeps the case of the name, while cDetDiv in Naciones folds it to upper case, so a
  // search text prepared for one may fail on the other.
  AddTable(t, "NacIso", kInst, "CISO:C2 CISO3:C3 CNOMBRE:C40?",
           {{"cNacIso1", "cIso"}, {"cNacIso2", "cIso3"}, {"cNacIso3", "cNombre"}});
  // The tags cCodDiv and cDetDiv index cCodigo and cNombre; programs select them by tag name, so
  // the names must stay as they are.
  AddTable(t, "Naciones", kInst, "CCODIGO:C4? CNOMBRE:C40? CISO:C2?",
           {{"cCodDiv", "cCodigo"}, {"cDetDiv", "Upper( cNombre )"}, {"cIso", "cIso"}});
  // The first key is 4 + 4 = 8 characters, the same entity and branch pair that appears inside the
  // BancosCl key.
  AddTable(t, "Bancos", kInst, "CENTIDAD:C4 CAGENCIA:C4 CNOMBRE:C40? CDIRECCION CPOBLACION",
           {{"cBanco1", "cEntidad + cAgencia"}, {"cBanco2", "Upper( cNombre )"}});
  AddTable(t, "Cajas", kInst,
           "CCODCAJA:C3 CDESCAJA CMODCAJA:C3? LCODBAR CCODALM:C3 CCODPAGO:C2 LACTVISOR LACTPUB "
           "CTXTVISF:C40? CTXTVISV:C40? LIMPTICKET CCODDIV:C3 CFORTIC:C10? CFORTICEUR:C10? "
           "CFORAPA:C10? CFORAPAEUR:C10? CFORVAL:C10? CFORVALEUR:C10? CFORTICFRA:C10? "
           "CFORTFEUR:C10? CCODCONFT:C3? CCODALMRET:C3 CCODEMP:C3?",
           {{"cCodCaj1", "cCodCaja"}, {"cCodCaj2", "Upper( cDesCaja )"}, {"cModCaj3", "cModCaja"}});
  AddTable(t, "Cajon", kInst, "CNOMBRE:C30? NPUERTO:N2? CSECUENCIA:C30?",
           {{"cCajon1", "Upper( cNombre )"}});
  AddTable(t, "Bascula", kInst, "CNOMBRE:C30? NPUERTO:N2? NVELOCIDAD:N6?",
           {{"cBascula1", "Upper( cNombre )"}});
  AddTable(t, "Tickets", kInst, "CNOMBRE:C30? LBUFFER:L", {{"cTicket1", "Upper( cNombre )"}});
  AddTable(t, "Visor", kInst, "CNOMBRE:C30? NPUERTO:N2? NLINEAS:N1?",
           {{"cVisor1", "Upper( cNombre )"}});
  AddTable(t, "ModCajas", kInst,
           "CCODIGO:C3? CDESMOD:C40? CMPAGO1:C2? NPUERTOMP1:N2? NPUERTOMP2:N2? NPUERTOOD:N2?",
           {{"cModCaj1", "cCodigo"}, {"cModCaj2", "Upper( cDesMod )"}});
  AddTable(t, "Terminal", kInst, "CODIGO:C3? CDESCRIP", {{"Codigo", "Codigo"}}, true);
  // The second key is stored with the leading blank the product's text has.
  AddTable(t, "Avisos", kInst, "CODORIG:C3? CODDEST:C3? ESTADO:C1? FECHA:D CGUID:C38? MTEXTO:M?",
           {{"CodOrig", "CodOrig + CodDest + DtoS( Fecha )"},
            {"CodDest", " CodDest + Estado + DtoS( Fecha )"},
            {"cGUID", "cGUID"}},
           true);
  // The access-incident log.
  AddTable(t, "IncAcc", kInst,
           "CODIGO:C2 NOMBRE:C30 USERNAME:C100 MACHNAME:C100 HORA:C8 FECHA:D MOTIVO:C100 FLAG:N1 "
           "CCODEMP:C3",
           {LiveTag("INC_FECHA", "DToS( FECHA )"), LiveTag("INC_CODIGO", "CODIGO")});
  // FindReportFolderTable copies this definition for the report folder, so new fields or keys
  // reach both versions. Str( nColor, 10 ) pads to the full width of NCOLOR, which keeps equal
  // names in numeric order of colour: 255 sorts before 1000.
  AddTable(t, "Fonts", kInst,
           "NFONT:N3 CFACENAME:C25 LBOLD:L LITALIC:L NWIDTH:N6.2 NHEIGHT:N6.2 NCOLOR:N10",
           {{"Fonts", "nFont"}, {"Nombre", "Upper( cFaceName ) + Str( nColor, 10 )"}});
  AddTable(t, "WItemDoc", kInst,
           "NCLAVE:N4 CLITERAL:C40? LCUERPO:L CFICHERO:C10? CCAMPO:C30? CMASCARA:C30? "
           "CCONDICION:C100?",
           {{"wItemDoc", "nClave"}});
  // Origin-side tables whose presence sets a profile flag; their contents are never read.
  AddTable(t, "MtrCa", kInst, "CCODIGO:C10? CDESCRIP", {}, true);
  AddTable(t, "Hist_Alm", kInst, "CCODALM:C3? DFECHA:D? CDESCRIP", {}, true);
  AddTable(t, "mtrtraza", kInst, "CCODIGO:C10? CDESCRIP", {}, true);
  AddTable(t, "MtrRecia", kInst, "CCODIGO:C10? CDESCRIP NPORCREC:N6.2?", {}, true);
  AddTable(t, "Portales", kInst, "NPORTAL:N2? CNOMBRE:C40? CURL:C60?", {}, true);
  AddTable(t, "TClaves", kInst,
           "LBARRAS:L CCODALM:C3 CCODPAGO:C2 LACTVISOR:L LACTPUB:L CTXTVISF:C40? CTXTVISV:C40? "
           "LIMPTICKET:L LGENEASI:L LASIENUNIC:L NDIGCANT:N2? NDECCANT:N1? NDIGPREC:N2? "
           "NDECPREC:N1? NNUMTICKET:N9? NINPUTPREC:N1? LTALLAS:L LSERIEST:L LIVAINC:L",
           {}, true);
}

}  // namespace schema
