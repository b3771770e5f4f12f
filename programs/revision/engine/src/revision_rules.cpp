#include "revision/revision_rules.h"

#include <functional>

#include "revision/open_table.h"
#include "revision/table_copy.h"
#include "revision/version_text.h"
#include "xbase/cdx_orders.h"
#include "xbase/date_functions.h"
#include "xbase/file_services.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace revision {
namespace {

const xb::Date kVatChange = xb::MakeDate(2010, 7, 1);  // the VAT rates rose from 16/7 to 18/8

// The rate before the VAT change of a rate of either period.
double RateBeforeChange(double rate) {
  if (rate == 18 || rate == 16) return 16;
  if (rate == 8 || rate == 7) return 7;
  return rate;
}

double RateAfterChange(double rate) {
  if (rate == 18 || rate == 16) return 18;
  if (rate == 8 || rate == 7) return 8;
  return rate;
}

// A supplier's carriage VAT on an order of that date: the old rates for orders before the change.
double CarriageRate(double supplier_rate, xb::Date ordered) {
  if (ordered >= kVatChange) return supplier_rate;
  if (supplier_rate == 18) return 16;
  if (supplier_rate == 8) return 7;
  return supplier_rate;
}

std::string Text(const xb::Value& value) { return std::string(value.TextOr()); }
xb::Date DateOf(const xb::Value& value) { return value.IsDate() ? value.AsDate() : xb::Date(); }

// Refills the open (new) table from the X copy, calling `each` on every new row; complete when
// every row was copied.
RuleOutcome Refill(const OpenTable& target, const std::string& x_path, const std::string& alias,
                   const Meters& meters, const std::function<void()>& each = [] {}) {
  OpenTable old(x_path, alias, 0);
  if (!old) return RuleOutcome::Failed("no se ha podido abrir su copia");
  const CopiedRows rows = CopyRows(*old, *target, meters, each);
  if (rows.Complete()) return {};
  return RuleOutcome::Failed(std::to_string(rows.appended) + " de " + std::to_string(rows.read) +
                             " filas copiadas");
}

RuleOutcome WithTags(const OpenTable& table, const std::vector<TagSpec>& tags,
                     const Meters& meters) {
  const auto selected = table.Select();
  if (!CreateTags(tags, meters)) return RuleOutcome::Failed("no se han podido crear sus índices");
  xb::OrderSetFocus(*table, 1);
  return {};
}

// The tags the 2012R04 revision re-creates, per table.
const std::vector<std::pair<std::string, std::vector<TagSpec>>>& LineTags() {
  static const std::vector<std::pair<std::string, std::vector<TagSpec>>> tags = {
      {"AlbProL",
       {{"nAlbPrL1", "nNumAlb"},
        {"nAlbPrL2", "cRef"},
        {"nAlbPrL3", "cRef + DTos( dFecStock )"},
        {"nAlbPrL4", "cRef + DTos( dFecStock )", true}}},
      {"AlbCliL",
       {{"nAlbClL1", "nNumAlb"},
        {"nAlbClL2", "cRef + Str( nNumAlb, 7 )"},
        {"nAlbClL3", "cRef + DToS( dFecStock )"},
        {"nAlbClL4", "cRef + DToS( dFecStock )", true}}},
      {"FacCliL",
       {{"nFacClL1", "cSerie + Str( nNumFac, 9 )"},
        {"nFacClL2", "Upper( cRef )"},
        {"nFacClL3", "cSerie + Str( nNumFac, 9 ) + cCodAge"},
        {"nFacClL4", "cSerie + cRef + Str( nNumFac, 9 )"},
        {"nFacClL5", "cRef + DToS( dFecStock )"},
        {"nFacClL6", "cRef + DToS( dFecStock )", true}}},
      {"FacProL",
       {{"nFacPrL1", "cSerie + Str( nNumFac, 7 )"},
        {"nFacPrL2", "Upper( cRef )"},
        {"nFacPrL3", "cRef + DToS( dFecStock )"},
        {"nFacPrL4", "cRef + DToS( dFecStock )", true}}},
      {"TicketL",
       {{"nTickL1", "cSerie + Str( nNumTicket, 9 )"},
        {"nTickL2", "cSerie + Str( nNumTicket, 9 ) + cCodEmp"},
        {"nTickL3", "Upper( cRef )"},
        {"nTickL4", "cRef +DToS( dFecStock ) "},
        {"nTickL5", "cRef + DToS( dFecStock  ) ", true}}},
      {"HTicketL",
       {{"nHTickL1", "cSerie + Str( nNumTicket, 9 )"},
        {"nHTickL2", "cSerie + Str( nNumTicket, 9 ) + cCodEmp"},
        {"nHTickL3", "Upper( cRef )"},
        {"nHTickL4", "cRef + DToS( dFecStock ) "},
        {"nHTickL5", "cRef + DToS( dFecStock ) ", true}}},
      {"HistMovi",
       {{"cHistRef", "cProducto"},
        {"cProdAlm", "cProducto + cAlmacen + DToS( dFecha )"},
        {"cAlmProd", "cAlmacen + cProducto + DToS( dFecha )"},
        {"cProdFT", "cProducto + DToS( dFecha ) + cHora"},
        {"cProdTFD", "cProducto + DToS( dFecha ) + cHora", true},
        {"cProdAP", "cProducto + cAlmacen + cProp1 + cProp2"}}},
  };
  return tags;
}

// The ten receipt tags of the 2012R06 revision: customers (invoice width 9) or suppliers (7).
std::vector<std::string> ReceiptKeys(bool customer) {
  const std::string party = customer ? "cCodCli" : "cCodPro";
  const std::string number = customer ? "Str( nNumFac, 9 )" : "Str( nNumFac, 7 )";
  return {"cSerie + " + number + " + cContador",
          "nNumRem",
          "dFecVcto",
          "cSerie + " + party,
          party + " + cSerie + " + number + " + cContador",
          "DToS( dFecVcto ) + cSerie + " + number + " + cContador",
          "DToS( dFecCierre ) + Str( nContador, 1 ) + cSerie + " + number + " + cContador",
          "Str( nImporte, 16, 3 ) + " + party,
          "Str( nEstado, 1 ) + cContador + cSerie + " + number,
          party + " + DToS( dFecVcto )"};
}

constexpr std::string_view kReceiptTagNames[] = {"cRecibo1", "nRecibo2", "dRecibo3", "cRecibo4",
                                                 "cRecibo5", "dRecibo6", "cRecibo7", "cRecibo8",
                                                 "cRecibo9", "cRecibo10"};

}  // namespace

const std::vector<std::string>& RebuiltTables() {
  static const std::vector<std::string> files = {"PedProT.dbf", "AlbProT.dbf", "Claves.dbf",
                                                 "PedCliL.dbf", "Cta_Rem.dbf", "AIva2010.dbf"};
  return files;
}

CActualiza::CActualiza(std::vector<std::string> files, std::string company_code,
                       const std::string& root, Meters& meters, std::string version_text,
                       bool take_timings)
    : CActualizaEmpresa(std::move(files), std::move(company_code), root, meters, take_timings),
      version_text_(std::move(version_text)) {}

bool CActualiza::Fires(std::string_view gate) const { return GateFires(version_text_, gate); }

bool CActualiza::Withdrawn(const std::string& file) const {
  return xb::Upper(file) == "AIVA2010.DBF";
}

RuleOutcome CActualiza::ActualizaTabla(const std::string& file) {
  const std::string name = xb::Upper(file);
  const std::string live = cPathDbfXX() + file;
  const std::string kept = XPath(file);
  if (name == "AIVA2010.DBF") {
    for (std::string_view extension : {".dbf", ".cdx", ".fpt"}) {
      const std::string path = cPathDbfXX() + "AIva2010" + std::string(extension);
      if (xb::FileExists(path) && !xb::EraseFile(path)) {
        return RuleOutcome::Failed("no se ha podido borrar " + path);
      }
    }
    return {};
  }
  OpenTable table(live);
  if (!table) return RuleOutcome::Failed("no se ha podido abrir");
  if (name == "PEDPROT.DBF") {
    std::optional<OpenTable> suppliers;
    if (Fires(kGate2012R04)) {
      suppliers.emplace(cPathDbfXX() + "Proveedo.dbf");
      if (!*suppliers) return RuleOutcome::Failed("no se ha podido abrir Proveedo");
    }
    if (RuleOutcome tags = WithTags(table,
                                    {{"nPedPrT1", "nNumPed"},
                                     {"cPedPrT2", "cCodPro + Str( nNumPed, 7 )"},
                                     {"lPedPrT3", "lCalcula"}},
                                    meters());
        !tags.complete) {
      return tags;
    }
    return Refill(table, kept, "PedTAnt", meters(), [&] {
      if (!suppliers || !(*suppliers)->Seek(table.Get("CCODPRO"))) return;
      const double rate = suppliers->Get("NIVAPORTES").NumberOr();
      table.Put("NIVAPORTES", CarriageRate(rate, DateOf(table.Get("DFECPED"))));
    });
  }
  if (name == "ALBPROT.DBF") {
    RuleOutcome tags = WithTags(table,
                                {{"nAlbPrT1", "nNumAlb"},
                                 {"cAlbPrT2", "cCodPro + Str( nNumAlb, 7 )"},
                                 {"cAlbPrT3", "SuAlbaran"},
                                 {"lAlbPrT4", "lCalcula"}},
                                meters());
    return tags.complete ? Refill(table, kept, "AlbTAnt", meters()) : tags;
  }
  if (name == "CLAVES.DBF") {
    if (!table->Zap()) return RuleOutcome::Failed("no se ha podido vaciar");
    return Refill(table, kept, "ClavAnt", meters());
  }
  if (name == "PEDCLIL.DBF") {
    RuleOutcome tags =
        WithTags(table, {{"nPedClL1", "nNumPed"}, {"cPedClL2", "cRef"}}, meters());
    return tags.complete ? Refill(table, kept, "PedLAnt", meters()) : tags;
  }
  if (name == "CTA_REM.DBF") {
    RuleOutcome tags =
        WithTags(table, {{"cCtaRem", "cCtaRem"}, {"cCtaNom", "Upper( cNomCta )"}}, meters());
    if (!tags.complete) return tags;
    const bool suffixes = Fires(kGate2012R06);
    return Refill(table, kept, "Cta_RemAnt", meters(), [&] {
      if (!suffixes) return;
      table.Put("CSUFIJOO", table.Get("CSUFIJO"));
      table.Put("CSUFIJO58O", table.Get("CSUFIJO58"));
    });
  }
  return RuleOutcome::Failed("no tiene regla de actualización");
}

bool CActualiza::ProcesoGeneral() {
  bool done = true;
  if (Fires(kGate2012R04)) done = CorrectionsFor2012R04() && done;
  if (Fires(kGate2012R05)) done = CorrectionsFor2012R05() && done;
  if (Fires(kGate2012R06)) done = CorrectionsFor2012R06() && done;
  return done;
}

namespace {

// Runs `correct` on every row of a company table (natural order), the pump running; a table the
// company does not have is nothing to correct. False when it exists and did not open.
bool EachRow(const std::string& path, const Meters& meters,
             const std::function<void(const OpenTable&)>& correct) {
  if (!xb::FileExists(path)) return true;
  OpenTable table(path, "", 0);
  if (!table) return false;
  for (table->GoTop(); !table->Eof(); table->Skip()) {
    correct(table);
    meters.Pump();
  }
  table->Flush();
  return true;
}

// Re-creates the tags of a company table (order 1 selected after); a missing table has none.
bool Retag(const std::string& path, const std::vector<TagSpec>& tags, const Meters& meters) {
  if (!xb::FileExists(path)) return true;
  OpenTable table(path);
  return table && WithTags(table, tags, meters).complete;
}

}  // namespace

bool CActualiza::DeleteListLayouts(const std::vector<std::string>& titles) {
  std::vector<std::string> users;
  if (!EachRow(cPathDbf() + "Usuarios.dbf", meters(), [&](const OpenTable& t) {
        users.push_back(xb::AllTrim(Text(t.Get("CCODIGO"))));
      })) {
    return false;
  }
  bool done = true;
  for (const std::string& user : users) {
    const std::string path = cPathDbf() + "CnfLbx" + user + ".dbf";
    if (!xb::FileExists(path)) continue;
    OpenTable layouts(path);
    if (!layouts) {
      done = false;
      continue;
    }
    const int width = layouts->FieldLen(layouts->FieldPos("CTITWNDLB"));
    for (const std::string& title : titles) {
      if (layouts->Seek(xb::PadR(title, width))) layouts->Delete();
    }
  }
  return done;
}

bool CActualiza::CorrectionsFor2012R04() {
  const std::string& folder = cPathDbfXX();
  bool done = DeleteListLayouts(
      {"Detalle de pedidos a proveedores 1", "Detalle de Albaranes de Proveedores 1"});
  done = EachRow(folder + "Articulo.dbf", meters(),
                 [](const OpenTable& t) {
                   const size_t length = xb::AllTrim(Text(t.Get("CCODEBAR"))).size();
                   if (t.Get("NTIPOCODE").NumberOr() == 1 &&
                       (length == 13 || length == 15 || length == 18)) {
                     t.Put("NTIPOCODE", 2);
                   }
                 }) &&
         done;
  // Service VAT of supplier order and delivery-note lines, by the document's date.
  struct Lines {
    std::string lines, header, number, date;
  };
  for (const Lines& doc : {Lines{"PedProL", "PedProT", "NNUMPED", "DFECPED"},
                           Lines{"AlbProL", "AlbProT", "NNUMALB", "DFECALB"}}) {
    if (!xb::FileExists(folder + doc.lines + ".dbf")) continue;
    OpenTable articles(folder + "Articulo.dbf");
    OpenTable rates(folder + "Ivas.dbf");
    OpenTable headers(folder + doc.header + ".dbf");
    if (!articles || !rates || !headers) {
      done = false;
      continue;
    }
    done = EachRow(folder + doc.lines + ".dbf", meters(),
                   [&](const OpenTable& line) {
                     const std::string ref = Text(line.Get("CREF"));
                     if (xb::AllTrim(ref).empty() || !articles->Seek(ref) ||
                         !headers->Seek(line.Get(doc.number)) ||
                         !rates->Seek(articles.Get("CTIPOIVA"))) {
                       return;
                     }
                     xb::Date when = DateOf(headers.Get("DFECENT"));
                     if (when.IsEmpty()) when = DateOf(headers.Get(doc.date));
                     const double rate = rates.Get("NPORCIVA").NumberOr();
                     line.Put("NIVASERV",
                              when < kVatChange ? RateBeforeChange(rate) : RateAfterChange(rate));
                   }) &&
           done;
  }
  done = EachRow(folder + "Proveedo.dbf", meters(),
                 [](const OpenTable& t) {
                   if (t.Get("NIVA").NumberOr() == 0) t.Put("NIVA", 1);
                 }) &&
         done;
  for (const auto& [table, tags] : LineTags()) {
    done = Retag(folder + table + ".dbf", tags, meters()) && done;
  }
  return done;
}

bool CActualiza::CorrectionsFor2012R05() {
  return EachRow(cPathDbfXX() + "wLinDocC.dbf", meters(), [](const OpenTable& t) {
    if (t.Get("NCLAVE").NumberOr() != 1) return;
    t.Put("NCLAVE", 999);
    t.Put("CCAMPO", "");
    t.Put("CCONDICION", "lAgrupa");
  });
}

bool CActualiza::CorrectionsFor2012R06() {
  const std::string& folder = cPathDbfXX();
  bool done = DeleteListLayouts({"Búsqueda incremental 1", "Búsqueda incremental de propiedades 1",
                                 "Búsqueda incremental de Artículos 1"});
  if (xb::FileExists(folder + "Claves.dbf")) {
    OpenTable settings(folder + "Claves.dbf", "", 0);
    if (!settings) {
      done = false;
    } else if (!settings->Eof()) {
      settings.Put("LCONFIVAAR", false);
      settings.Put("LPERCAMIVA", false);
      settings.Put("CPRESENTAD", settings.Get("CORDENANTE"));
      settings.Put("CDNICIF_PR", settings.Get("CDNICIF"));
      settings->Flush();
    }
  }
  for (bool customer : {true, false}) {
    const std::vector<std::string> keys = ReceiptKeys(customer);
    std::vector<TagSpec> tags;
    for (size_t i = 0; i < keys.size(); ++i) tags.push_back({kReceiptTagNames[i], keys[i]});
    done = Retag(folder + (customer ? "Recibos.dbf" : "RecibosP.dbf"), tags, meters()) && done;
  }
  return done;
}

}  // namespace revision
