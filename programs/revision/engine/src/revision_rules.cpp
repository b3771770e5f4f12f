/*
 * Holds the refill rule of each rebuilt table and the corrections each revision gate switches on.
 * CActualiza supplies the steps CActualizaEmpresa calls: ActualizaTabla fills a new table from its
 * X copy, adjusting some rows on the way, and ProcesoGeneral later edits the company's tables in
 * place. The gates are judged against version_text_. A refill reports trouble as a RuleOutcome
 * with its problem text, while a correction answers false and the ones after it still run.
 */
#include "revision/revision_rules.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

#include "base/index_tags.h"
#include "revision/open_table.h"
#include "revision/table_copy.h"
#include "revision/table_tags.h"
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
  // Both periods' rates are accepted, so a rate already converted is left alone: 18 and 16 give
  // 16, 8 and 7 give 7, and another rate such as 4 passes through.
  if (rate == 18 || rate == 16) return 16;
  if (rate == 8 || rate == 7) return 7;
  return rate;
}

// The counterpart for documents from the change date on: 16 and 18 both give 18, 7 and 8 both give
// 8, and other rates are unchanged.
double RateAfterChange(double rate) {
  if (rate == 18 || rate == 16) return 18;
  if (rate == 8 || rate == 7) return 8;
  return rate;
}

// A supplier's carriage VAT on an order of that date: the old rates for orders before the change.
double CarriageRate(double supplier_rate, xb::Date ordered) {
  // The day of the change counts as after it: an order of 1 July 2010 keeps a supplier's 18, one
  // of 30 June gets 16.
  if (ordered >= kVatChange) return supplier_rate;
  if (supplier_rate == 18) return 16;
  if (supplier_rate == 8) return 7;
  return supplier_rate;
}

std::string Text(const xb::Value& value) { return std::string(value.TextOr()); }

// Refills the open (new) table from the X copy, calling `each` on every new row; complete when
// every row was copied.
RuleOutcome Refill(
    const OpenTable& target, const std::string& x_path, const std::string& alias,
    const Meters& meters, const std::function<void()>& each = [] {}) {
  // Both tables are open at once, so the X copy gets an alias of its own. It is read in order 0,
  // which needs no index.
  OpenTable old(x_path, alias, 0);
  if (!old) return RuleOutcome::Failed("no se ha podido abrir su copia");
  const CopiedRows rows = CopyRows(*old, *target, meters, each);
  // A short count is a failure even though some rows arrived: "90 de 100 filas copiadas" makes
  // Actualiza keep the X copy.
  if (rows.Complete()) return {};
  return RuleOutcome::Failed(std::to_string(rows.appended) + " de " + std::to_string(rows.read) +
                             " filas copiadas");
}

RuleOutcome WithTags(const OpenTable& table, const std::vector<base::IndexTag>& tags,
                     const Meters& meters) {
  // CreateTags works on the current area, so the table has to be selected before the call.
  const auto selected = table.Select();
  if (!CreateTags(tags, meters)) return RuleOutcome::Failed("no se han podido crear sus índices");
  xb::OrderSetFocus(*table, 1);
  return {};
}

// The migration's tags of the table followed by those only this update creates.
std::vector<base::IndexTag> SharedAnd(std::string_view table, std::vector<base::IndexTag> own) {
  // The shared tags come first and keep their order numbers; a table's own tags are numbered after
  // them. WithTags selects order 1, so putting own tags in front would change the active order.
  std::vector<base::IndexTag> tags = base::SharedCompanyTags(table);
  tags.insert(tags.end(), own.begin(), own.end());
  return tags;
}

// The tags the 2012R04 revision re-creates, per table: the migration's, and on the supplier
// delivery-note lines and the stock history two and one more of its own.
const std::vector<std::pair<std::string, std::vector<base::IndexTag>>>& LineTags() {
  // Built once, on the first call, and shared afterwards. nAlbPrL3 and nAlbPrL4 have the same key
  // and differ only in direction.
  static const std::vector<std::pair<std::string, std::vector<base::IndexTag>>> tags = {
      {"AlbProL",
       SharedAnd("AlbProL",
                 {{.name = "nAlbPrL3", .key = "cRef + DTos( dFecStock )"},
                  {.name = "nAlbPrL4", .key = "cRef + DTos( dFecStock )", .descending = true}})},
      {"AlbCliL", base::SharedCompanyTags("AlbCliL")},
      {"FacCliL", base::SharedCompanyTags("FacCliL")},
      {"FacProL", base::SharedCompanyTags("FacProL")},
      {"TicketL", base::SharedCompanyTags("TicketL")},
      {"HTicketL", base::SharedCompanyTags("HTicketL")},
      {"HistMovi", SharedAnd("Histmovi", {{.name = "cProdAP",
                                           .key = "cProducto + cAlmacen + cProp1 + cProp2"}})},
  };
  return tags;
}

// The ten receipt tags of the 2012R06 revision: the migration's seven and three of its own
// (customers' invoice numbers with width 9, suppliers' with 7).
std::vector<base::IndexTag> ReceiptTags(bool customer) {
  const std::string party = customer ? "cCodCli" : "cCodPro";
  // Str pads on the left, so 12 in width 9 is seven blanks and "12" and sorts before 100; as bare
  // text "100" would come before "12".
  const std::string number = customer ? "Str( nNumFac, 9 )" : "Str( nNumFac, 7 )";
  return SharedAnd(
      customer ? "Recibos" : "RecibosP",
      {{.name = "cRecibo8", .key = "Str( nImporte, 16, 3 ) + " + party},
       {.name = "cRecibo9", .key = "Str( nEstado, 1 ) + cContador + cSerie + " + number},
       {.name = "cRecibo10", .key = party + " + DToS( dFecVcto )"}});
}

}  // namespace

// Every name here needs a branch in ActualizaTabla, which fails a name it has no rule for.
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

// Compared in upper case, so the spelling of the list does not matter. Actualiza asks this to stay
// silent when the table is already gone.
bool CActualiza::Withdrawn(const std::string& file) const {
  return xb::Upper(file) == "AIVA2010.DBF";
}

// Expects CopiaFichero to have run: live is the copied template and kept holds the company's rows.
// A complete outcome makes Actualiza erase the X copy, so a rule may give one only when all rows
// are across or the table is meant to disappear.
RuleOutcome CActualiza::ActualizaTabla(const std::string& file) {
  const std::string name = xb::Upper(file);
  const std::string live = cPathDbfXX() + file;
  const std::string kept = XPath(file);
  if (name == "AIVA2010.DBF") {
    // The template just copied is erased again, and after the complete outcome Actualiza erases
    // the X copy as well, so the company ends without the table. This stands before the OpenTable
    // below because an open table could not be erased.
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
    // Left empty when the gate does not fire or the company has no Proveedo; the row function then
    // returns at once and the rows keep their copied rate.
    std::optional<OpenTable> suppliers;
    // Without a supplier table no order has its supplier's rate to take.
    if (Fires(kGate2012R04) && xb::FileExists(cPathDbfXX() + "Proveedo.dbf")) {
      suppliers.emplace(cPathDbfXX() + "Proveedo.dbf");
      if (!*suppliers) return RuleOutcome::Failed("no se ha podido abrir Proveedo");
      // The Seek on each row goes through this index, so a missing one has to stop the rule before
      // any row is copied.
      if (!EnsureTags(**suppliers, base::SharedCompanyTags("Proveedo"), cCodEmp(), meters())) {
        return RuleOutcome::Failed("Proveedo no tiene su índice");
      }
    }
    // Tags are created before the rows arrive, so a failure here is known while the new table has
    // not yet been filled.
    if (RuleOutcome tags = WithTags(table, base::SharedCompanyTags("PedProT"), meters());
        !tags.complete) {
      return tags;
    }
    return Refill(table, kept, "PedTAnt", meters(), [&] {
      // Runs after the row has been copied, so CCODPRO and DFECPED are already the order's own.
      // With a supplier rate of 18, an order of 15 May 2010 gets 16; an order whose supplier is
      // not found keeps what was copied.
      if (!suppliers || !(*suppliers)->Seek(table.Get("CCODPRO"))) return;
      const double rate = suppliers->Get("NIVAPORTES").NumberOr();
      table.Put("NIVAPORTES", CarriageRate(rate, table.Get("DFECPED").DateOr()));
    });
  }
  if (name == "ALBPROT.DBF") {
    RuleOutcome tags = WithTags(table, base::SharedCompanyTags("AlbProT"), meters());
    return tags.complete ? Refill(table, kept, "AlbTAnt", meters()) : tags;
  }
  if (name == "CLAVES.DBF") {
    // Rows that came with the template are removed first, or the company's rows would be added
    // behind them.
    if (!table->Zap()) return RuleOutcome::Failed("no se ha podido vaciar");
    return Refill(table, kept, "ClavAnt", meters());
  }
  if (name == "PEDCLIL.DBF") {
    RuleOutcome tags = WithTags(table, base::SharedCompanyTags("PedCliL"), meters());
    return tags.complete ? Refill(table, kept, "PedLAnt", meters()) : tags;
  }
  if (name == "CTA_REM.DBF") {
    RuleOutcome tags = WithTags(table, base::SharedCompanyTags("Cta_Rem"), meters());
    if (!tags.complete) return tags;
    // The gate is tested once, not for every row. When it fires, each new row's suffix fields are
    // copied into their second pair.
    const bool suffixes = Fires(kGate2012R06);
    return Refill(table, kept, "Cta_RemAnt", meters(), [&] {
      if (!suffixes) return;
      table.Put("CSUFIJOO", table.Get("CSUFIJO"));
      table.Put("CSUFIJO58O", table.Get("CSUFIJO58"));
    });
  }
  // Failing here keeps the X copy, where a complete outcome would have let it be erased.
  return RuleOutcome::Failed("no tiene regla de actualización");
}

// Gates run from the oldest revision to the newest. Each call stands before "&& done" because the
// operator stops at the first false: with done in front, one failed correction would skip the
// later ones.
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
  // Order 0 matters because the rows are changed during the walk: under an index, a changed key
  // could move a row and make the loop miss it or meet it twice.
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
bool Retag(const std::string& path, const std::vector<base::IndexTag>& tags, const Meters& meters) {
  // A table the company does not have counts as success, so it does not mark the corrections as
  // incomplete.
  if (!xb::FileExists(path)) return true;
  OpenTable table(path);
  return table && WithTags(table, tags, meters).complete;
}

}  // namespace

// Collects the user codes first and then opens each user's own layout table, so Usuarios is closed
// by the time the layouts are changed. If Usuarios exists but does not open, nothing is deleted
// and the answer is false; if it does not exist, there are no users and the answer is true.
bool CActualiza::DeleteListLayouts(const std::vector<std::string>& titles) {
  std::vector<std::string> users;
  if (!EachRow(cPathDbf() + "Usuarios.dbf", meters(),
               [&](const OpenTable& t) { users.push_back(xb::AllTrim(Text(t.Get("CCODIGO")))); })) {
    return false;
  }
  bool done = true;
  for (const std::string& user : users) {
    const std::string path = cPathDbf() + "CnfLbx" + user + ".dbf";
    if (!xb::FileExists(path)) continue;
    OpenTable layouts(path);
    // One user's table that cannot be used marks the result false, and the remaining users are
    // still handled.
    if (!layouts || !EnsureTags(*layouts, ListLayoutTags(user), " ", meters())) {
      done = false;
      continue;
    }
    const int width = layouts->FieldLen(layouts->FieldPos("CTITWNDLB"));
    for (const std::string& title : titles) {
      // The title is padded to the field's width so that the whole field has to match. Unpadded,
      // "Búsqueda incremental 1" could also find "Búsqueda incremental 10", since a shorter key
      // matches by its beginning.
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
                   // The code is measured without its padding: with type 1, a 13-character code
                   // changes to type 2 and a 12-character one stays. Changed rows no longer have
                   // type 1, so a second run leaves them alone.
                   const size_t length = xb::AllTrim(Text(t.Get("CCODEBAR"))).size();
                   if (t.Get("NTIPOCODE").NumberOr() == 1 &&
                       (length == 13 || length == 15 || length == 18)) {
                     t.Put("NTIPOCODE", 2);
                   }
                 }) &&
         done;
  // Service VAT of supplier order and delivery-note lines, by the document's date.
  struct Lines {
    // number names a field of the lines table whose value is looked up in the header's index; date
    // names a field of the header.
    std::string lines, header, number, date;
  };
  for (const Lines& doc : {Lines{"PedProL", "PedProT", "NNUMPED", "DFECPED"},
                           Lines{"AlbProL", "AlbProT", "NNUMALB", "DFECALB"}}) {
    // Without the lines, or the articles, rates or headers they are judged by, there is nothing
    // to correct.
    if (!std::ranges::all_of(
            std::initializer_list<std::string_view>{doc.lines, "Articulo", "Ivas", doc.header},
            [&folder](std::string_view table) {
              return xb::FileExists(folder + std::string(table) + ".dbf");
            })) {
      continue;
    }
    // These three close at the end of each pass, which lets the second pass open Articulo and Ivas
    // exclusively again.
    OpenTable articles(folder + "Articulo.dbf");
    OpenTable rates(folder + "Ivas.dbf");
    OpenTable headers(folder + doc.header + ".dbf");
    if (!articles || !rates || !headers ||
        !EnsureTags(*articles, base::SharedCompanyTags("Articulo"), cCodEmp(), meters()) ||
        !EnsureTags(*rates, base::SharedCompanyTags("Ivas"), cCodEmp(), meters()) ||
        !EnsureTags(*headers, base::SharedCompanyTags(doc.header), cCodEmp(), meters())) {
      // Unlike a missing table, one that does not open or lacks its index counts as a failure; the
      // other pair of tables is still tried.
      done = false;
      continue;
    }
    done = EachRow(folder + doc.lines + ".dbf", meters(),
                   [&](const OpenTable& line) {
                     const std::string ref = Text(line.Get("CREF"));
                     // The order of the tests matters: the rate is looked up from the article row
                     // that the first Seek found. A line with no reference, or whose article,
                     // header or rate is not found, keeps its value.
                     if (xb::AllTrim(ref).empty() || !articles->Seek(ref) ||
                         !headers->Seek(line.Get(doc.number)) ||
                         !rates->Seek(articles.Get("CTIPOIVA"))) {
                       return;
                     }
                     xb::Date when = headers.Get("DFECENT").DateOr();
                     // The delivery date decides, and the document's own date stands in when it is
                     // empty.
                     if (when.IsEmpty()) when = headers.Get(doc.date).DateOr();
                     const double rate = rates.Get("NPORCIVA").NumberOr();
                     // With a stored rate of 18, a line delivered on 28 June 2010 gets 16 and one
                     // delivered on 5 July gets 18; a stored 16 would also become 18 for the July
                     // line.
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
  // Comes after the line corrections because Retag opens the tables exclusively and AlbProL was in
  // use there until its walk ended.
  for (const auto& [table, tags] : LineTags()) {
    done = Retag(folder + table + ".dbf", tags, meters()) && done;
  }
  return done;
}

// Rows whose NCLAVE is 1 are renumbered to 999, so they no longer match and a repeated run does
// not change them again.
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
      // Only the first row in natural order is changed, the one the OpenTable constructor stopped
      // on; a table without rows is left as it is and is no failure.
      settings.Put("LCONFIVAAR", false);
      settings.Put("LPERCAMIVA", false);
      settings.Put("CPRESENTAD", settings.Get("CORDENANTE"));
      settings.Put("CDNICIF_PR", settings.Get("CDNICIF"));
      settings->Flush();
    }
  }
  for (bool customer : {true, false}) {
    done = Retag(folder + (customer ? "Recibos.dbf" : "RecibosP.dbf"), ReceiptTags(customer),
                 meters()) &&
           done;
  }
  return done;
}

}  // namespace revision
