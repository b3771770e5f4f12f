// root\INF: the eight report-definition tables and their delivered copies DInfo1..DInfo8 (the
// same structures and tags, in the order Informes, Condicio, Columnas, Recol, CnfColum,
// Inicial, Categor, SubCat), plus the page-heading tables. The delivered copies hold the
// sixteen reports the 2012 revisions restore; the live tables hold some of them edited, a
// report of the user's own, and document-design rows (INFDOC "D") that must survive.
#include <string>
#include <vector>

#include "build_context.h"

namespace install_builder {
namespace {

using xb::Value;

constexpr const char* kDelivered[] = {
    "LSTCOBC",  "LSTFACPAG",  "ASECOBC",    "ASEFACPAG",  "LSTCOBANTI", "ASECOBANTI",
    "LSTPAGANTI", "ASEPAGANTI", "LSTCOBP", "ASECOBP",   "LSTFACPAGP", "ASEFACPAGP",
    "LSTREMCOB", "ASEREMCOB", "ESTPARTC",   "ESTPARTP"};
constexpr const char* kLiveDelivered[] = {"LSTCOBC", "LSTCOBANTI", "ESTPARTC"};
constexpr const char* kTables[] = {"Informes", "Condicio", "Columnas", "Recol",
                                   "CnfColum", "Inicial",  "Categor",  "SubCat"};

std::string Category(const std::string& code) { return code.substr(0, 3) == "ASE" ? "ASE" : code.substr(0, 3); }

// The rows of one report in the table `table` (its position in kTables).
void ReportRows(int table, const std::string& code, bool edited, TableWriter* w) {
  std::string title = (edited ? "Listado modificado: " : "Listado de ") + code;
  switch (table) {
    case 0:
      w->Add({{"INFORME", Value(code)}, {"CATEGORIA", Value(Category(code))}, {"TABLAMAST", Value("Recibos")},
              {"DESCRIPC", Value(title)}, {"CABECERA", Value("001")}, {"TITULO", Value("Relación de cobros")},
              {"DESDE", Value("Suma y sigue")}, {"HASTA", Value("Total general")}, {"MARGEN", Value(10)},
              {"LINEASR", Value(1)}, {"FNT_TIT", Value(2)}, {"FNT_LIN", Value(1)}, {"DESGLOSE", Value(true)},
              {"PRODUCTOS", Value("WENDRIC")}, {"MAESTRO", Value(true)}});
      break;
    case 1:
      w->Add({{"INFORME", Value(code)}, {"TIPO", Value("F")}, {"ORDEN", Value("1")}, {"TABLA", Value("Recibos")},
              {"CAMPO", Value("dFecVcto")}, {"OPERADOR", Value(5)}, {"FLDTIPO", Value("D")}, {"INFDOC", Value("I")},
              {"TEXTOTIT", Value("Vencimiento desde")}});
      break;
    case 2:
      for (int col = 1; col <= 3; ++col) {
        w->Add({{"INFORME", Value(code)}, {"IDCOL", Value(col)}, {"TIPOCOL", Value(1)},
                {"TITULO", Value(col == 1 ? "Nº recibo" : col == 2 ? "Cliente" : "Importe")},
                {"DATOS", Value(col == 1 ? "cSerie" : col == 2 ? "cCodCli" : "nImporte")},
                {"ANCHO", Value(col == 3 ? 14 : 10)}, {"TOTAL", Value(col == 3)}, {"CAMPO", Value("C" + std::to_string(col))},
                {"LINEA", Value(1)}, {"PINICIAL", Value(col * 12)}, {"VISIBLE", Value("S")}});
      }
      break;
    case 3:
      w->Add({{"INFORME", Value(code)}, {"IDCOL", Value(2)}, {"ORDEN", Value(1)}, {"TABBUSCAR", Value("Clientes")},
              {"INDBUSCAR", Value("cCodCli")}, {"EXPBUSCAR", Value("cNomCli")}, {"INFDOC", Value("I")}});
      break;
    case 4:
      w->Add({{"INFORME", Value(code)}, {"IDCOL", Value(3)}, {"FNT_TIT", Value(2)}, {"FNT_LIN", Value(2)}});
      break;
    case 5:
      w->Add({{"INFORME", Value(code)}, {"ORDEN", Value(1)}, {"FUNCION", Value("INICOBROS")},
              {"DESCRIPC", Value("Preparación de cobros")}, {"INFDOC", Value("I")}});
      break;
    default:
      break;
  }
}

void CategoryRows(int table, TableWriter* w) {
  if (table == 6) {
    for (const char* cat : {"LST", "ASE", "EST"}) {
      w->Add({{"CATEGORIA", Value(cat)}, {"DESCRIPC", Value(std::string("Categoría ") + cat)},
              {"INFDOC", Value("I")}, {"MAESTRA", Value("Recibos")}, {"PRODUCTOS", Value("WENDRIC")}});
    }
  } else if (table == 7) {
    w->Add({{"SUBCAT", Value("COB")}, {"DESCRIPC", Value("Cobros")}, {"CATEGORIA", Value("LST")},
            {"PRODUCTOS", Value("WENDRIC")}});
    w->Add({{"SUBCAT", Value("PAG")}, {"DESCRIPC", Value("Pagos")}, {"CATEGORIA", Value("LST")}});
  }
}

}  // namespace

void WriteReportTables(const BuildContext& c) {
  const bool tags = c.description().tags;
  for (int i = 0; i < 8; ++i) {
    // The delivered copy.
    auto d = c.Writer(c.Inf(), kTables[i], false, "DInfo" + std::to_string(i + 1));
    for (const char* code : kDelivered) {
      if (!Listed(c.description().undelivered_reports, code)) ReportRows(i, code, false, d.get());
    }
    CategoryRows(i, d.get());
    d->Finish(tags);
    // The live table: some delivered reports, edited; a user report; design rows.
    auto w = c.Writer(c.Inf(), kTables[i], false);
    for (const char* code : kLiveDelivered) ReportRows(i, code, true, w.get());
    ReportRows(i, "USR001", false, w.get());
    CategoryRows(i, w.get());
    if (i == 1) {
      w->Add({{"INFORME", Value("LSTCOBANTI")}, {"TIPO", Value("F")}, {"ORDEN", Value("1")},
              {"INFDOC", Value("D")}, {"TEXTOTIT", Value("Diseño de documento")}});
    } else if (i == 3) {
      w->Add({{"INFORME", Value("LSTCOBANTI")}, {"IDCOL", Value(1)}, {"ORDEN", Value(1)},
              {"INFDOC", Value("D")}, {"IDCUERPO", Value(1)}});
    }
    w->Finish(tags);
  }
  auto h = c.Writer(c.Inf(), "CabeH", false);
  h->Add({{"COD", Value("001")}, {"DESCRIP", Value("Cabecera estándar")}, {"POSICION", Value(25.5)},
          {"ACTIVO", Value(true)}, {"PFINAL", Value(10)}});
  h->Finish(tags);
  auto d = c.Writer(c.Inf(), "CabeD", false);
  d->Add({{"COD", Value("001")}, {"DATO", Value(1)}, {"TEXTO", Value("QZ Informática Profesional")},
          {"LINEA", Value(5)}, {"COLUMNA", Value(10)}, {"AJUSTE", Value("I")}, {"ACTIVO", Value(true)}});
  d->Finish(tags);
}

}  // namespace install_builder
