/*
 * Works out which differences are expected between a migrated table and the table it was made
 * from, and how many rows each one accounts for. Predicates on the origin's Description decide
 * whether a rule applies, and counting functions read the origin's and the destination's tables to
 * give the number of rows gone or added. The rules sit in constant lists built on first use.
 * RowRulesFor and DerivedFieldsFor filter them by table and origin and return pointers into them,
 * while RewrittenFields goes by table alone. WithDerivedFields takes what DerivedFieldsFor found
 * and puts the computed values into a copy of the source rows.
 */
#include "row_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "support/installation_facts.h"
#include "xbase/collation.h"

namespace end_to_end {
namespace {

using Description = install_builder::Description;

// The match is exact, including case and spaces, so a code or table name must be written just as
// the list holds it.
bool Has(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// ---- Which origins a rule concerns ----
bool Always(const Description&) { return true; }
// Documents whose totals the run recalculates: origins that did not store them, and the previous
// generation.
bool Recalculated(const Description& d) { return !d.stores_totals || d.level < 7; }
// The fixed data patch of 2005 origins with rectifying invoices.
bool Patched2005(const Description& d) { return d.level == 9 && d.version == "2005"; }
// Origins of level 7 or later older than 2006: their stocks are walked again.
bool StocksWalked(const Description& d) { return d.level >= 7 && d.version < "2006"; }
bool FromLevel7(const Description& d) { return d.level >= 7; }
bool LevelSeven(const Description& d) { return d.level == 7; }
// Passes for every level below 9, the previous generation (below 7) included.
bool Level7OrBelow(const Description& d) { return d.level < 9; }
// Versions are compared as text, which orders them correctly as long as they are years of four
// digits: "2009" sorts before "2012".
bool Before2012(const Description& d) { return d.level == 9 && d.version < "2012"; }
bool PreviousGeneration(const Description& d) { return d.level < 7; }
bool PointOfSale(const Description& d) {
  return d.edition == install_builder::Edition::kPointOfSale;
}
// The company profile of optional tables is read for level-9 origins only.
bool WithoutNacIso(const Description& d) {
  // Levels 7 and 8 pass whatever optional tables they list, because the list only counts at level
  // 9. So level 7 passes, level 9 passes only without NacIso, and level 5 never does.
  return d.level >= 7 && !(d.level == 9 && Has(d.optional_tables, "NacIso"));
}
// Unlike WithoutNacIso this has no lower limit: origins below level 7 pass too, and only a level-9
// origin that lists Grp_Comp is left out.
bool WithoutGroups(const Description& d) {
  return d.level != 9 || !Has(d.optional_tables, "Grp_Comp");
}

// ---- What they count ----
int Rows(const RuleSources& s, const char* table) {
  // A negative result of LiveRecords is raised to 0, so that it cannot lower a sum such as the one
  // in Tickets. ArticleBarcodes calls LiveRecords directly because it needs to see the sign.
  const int live = LiveRecords(s.origin_folder + "\\" + table + ".dbf");
  return std::max(live, 0);
}
// Used as the `missing` side of a rule, this says that none of the compared rows survive. Paired
// with After it describes a table that is rebuilt from nothing.
int Before(const RuleSources& s) { return static_cast<int>(s.before.rows.size()); }
int After(const RuleSources& s) { return static_cast<int>(s.after.rows.size()); }

// Gives one value per row, in row order, or an empty list when the table lacks the field. The
// counters built on it therefore return 0 for an absent field instead of failing, which matters
// because origins of different levels have different fields.
std::vector<std::string> Column(const TableValues& table, const std::string& field) {
  std::vector<std::string> values;
  const int pos = table.Field(field);
  if (pos < 0) return values;
  for (const auto& row : table.rows) values.push_back(row[static_cast<size_t>(pos)]);
  return values;
}

// An empty value counts as one value like any other, so all rows with a blank field together add
// 1.
int Distinct(const TableValues& table, const std::string& field) {
  const std::vector<std::string> values = Column(table, field);
  return static_cast<int>(std::set<std::string>(values.begin(), values.end()).size());
}

int Count(const TableValues& table, const std::string& field, const std::string& value) {
  const std::vector<std::string> values = Column(table, field);
  return static_cast<int>(std::count(values.begin(), values.end(), value));
}

// Blank means the empty string and nothing else.
int NotBlank(const TableValues& table, const std::string& field) {
  const std::vector<std::string> values = Column(table, field);
  return static_cast<int>(
      std::count_if(values.begin(), values.end(), [](const std::string& v) { return !v.empty(); }));
}

// The table is read anew at each call, so a function that needs several columns keeps the result
// in a local variable.
TableValues Origin(const RuleSources& s, const char* table) {
  return ReadTableValues(s.origin_folder + "\\" + table + ".dbf");
}

// The 2005 patch keeps the first row of each credit note (CABONO) and deletes the later ones.
int LaterRowsOfACreditNote(const RuleSources& s) {
  // Each distinct CABONO keeps one row, so the rest are the deleted ones. Five rows with A, A, B,
  // C, C have three distinct values, which gives 5 - 3 = 2 rows gone. Rows with a blank CABONO
  // form one group.
  return Before(s) - Distinct(s.before, "CABONO");
}

// The payment methods every company has (the web shop's card and cash on delivery, and cash),
// added when missing; the previous generation's methods come from CondPago.
int PaymentMethodsAdded(const RuleSources& s) {
  std::vector<std::string> codes = Column(s.before, "CCODPAGO");
  int old = 0;
  // The same limit as PreviousGeneration: only those origins have their methods read from
  // CondPago.
  if (s.origin.level < 7) {
    const TableValues conditions = Origin(s, "CondPago");
    const std::vector<std::string> more = Column(conditions, "CP1");
    // The CondPago codes join the list before the fixed codes are looked up; otherwise a "CO" that
    // comes from CondPago would be counted once as its row and again as a missing method.
    codes.insert(codes.end(), more.begin(), more.end());
    old = static_cast<int>(conditions.rows.size());
  }
  // Every CondPago row counts as added, then each fixed code found nowhere adds one more. With 4
  // CondPago rows, one of them "CO", and none of the three codes in `before`, the result is 4 + 2
  // = 6.
  int added = old;
  for (const char* code : {"@T", "@C", "CO"}) added += Has(codes, code) ? 0 : 1;
  return added;
}

// One barcode row per article that has a barcode, or per size barcode when the origin has them.
int ArticleBarcodes(const RuleSources& s) {
  // The presence of the table decides, not its content: a CodBarT with no live records gives 0 and
  // does not fall back to the barcodes of the articles.
  if (LiveRecords(s.origin_folder + "\\CodBarT.dbf") >= 0) return Rows(s, "CodBarT");
  return NotBlank(Origin(s, "Articulo"), "CCODEBAR");
}

// The previous generation: a stock row per article and warehouse column (AR35 to AR40) not 0.
int OldStocks(const RuleSources& s) {
  // Counts cells, not articles: one with 3 in AR35, 2 in AR37 and 0 in the other columns gives two
  // rows. The test compares text with "0", and a column that the table lacks adds nothing.
  const TableValues articles = Origin(s, "Articulo");
  int rows = 0;
  for (int column = 35; column <= 40; ++column) {
    const int pos = articles.Field("AR" + std::to_string(column));
    for (const auto& row : articles.rows)
      rows += pos >= 0 && row[static_cast<size_t>(pos)] != "0" ? 1 : 0;
  }
  return rows;
}

// The previous generation's components (Tabla_Co), and one product per component's article.
int OldProducts(const RuleSources& s) {
  // The set makes an article used in several components count once. Codes are put in upper case
  // first, so "a1" and "A1" are the same product.
  std::set<std::string> articles;
  // Column returns copies of the values, so the loop does not depend on the temporary table that
  // Origin returned.
  for (const std::string& code : Column(Origin(s, "Tabla_Co"), "TC1"))
    articles.insert(xb::Upper(code));
  return static_cast<int>(articles.size());
}

// The previous generation's comments: a delivery-note or invoice line with a comment gives one.
int OldComments(const RuleSources& s, const char* table, const char* field) {
  // Only lines whose comment field is not empty count, so the result can be well below the number
  // of lines in the table.
  return NotBlank(Origin(s, table), field);
}
// A rule stores a plain function pointer that takes only the sources, so the table and field of
// each kind of document are fixed in a small function of their own.
int OldDeliveryComments(const RuleSources& s) { return OldComments(s, "ACL", "ACL7"); }
int OldInvoiceComments(const RuleSources& s) { return OldComments(s, "FCL", "FCL3"); }
// A constant that reads no source: the expected number of added rows is 3 whatever the origin
// holds.
int ThreeVatKinds(const RuleSources&) { return 3; }

// A point-of-sale origin's sizes: the property "TALLA" with one value per size, and its prices
// per series, one per size of the series.
int SizeProperty(const RuleSources& s) { return Rows(s, "Tallas") > 0 ? 1 : 0; }
// Joins the two tables on the series: each PrecSer row gives as many prices as Tallas has sizes of
// its series. Two price rows for a series of 3 sizes give 6, and a price row whose series has no
// sizes gives none.
int PricesPerSize(const RuleSources& s) {
  const std::vector<std::string> sizes = Column(Origin(s, "Tallas"), "CSERIET");
  int rows = 0;
  for (const std::string& series : Column(Origin(s, "PrecSer"), "CSERIET")) {
    rows += static_cast<int>(std::count(sizes.begin(), sizes.end(), series));
  }
  return rows;
}

// The keyboards of the program's templates (the touch keyboard "TAC" ...) that the company lacks
// join it: rows of keyboards the company had are never added.
int KeyboardRows(const RuleSources& s) {
  // The rows counted are those of the destination whose keyboard code is absent from `before`. If
  // the company had "TAC" and the destination holds two rows of "TAC" and three of another code,
  // the result is 3. A row wrongly added to "TAC" is thus not covered by this number, and it shows
  // up as a difference.
  const std::vector<std::string> own = Column(s.before, "CCODCONF");
  int rows = 0;
  for (const std::string& code : Column(s.after, "CCODCONF")) rows += Has(own, code) ? 0 : 1;
  return rows;
}

// One bank row per customer with bank data, for origins that kept it on the customer.
int CustomerBanks(const RuleSources& s) {
  // The customers are read from the destination, not from the origin, so the count follows the
  // customers as they were migrated.
  const TableValues customers = ReadTableValues(s.destination_folder + "\\Clientes.dbf");
  int rows = 0;
  for (const auto& row : customers.rows) {
    // One filled field is enough and several still give a single bank row. A field that the table
    // lacks is passed over as if it were blank.
    bool any = false;
    for (const char* field :
         {"CNBRBCO", "CENTIDAD", "CAGENCIA", "CCUENTA", "CDIRBCO", "CPOBBCO", "CNACBCO", "CTFOBCO",
          "CFAXBCO", "CCONTACBCO", "COBSER1BCO", "COBSER2BCO"}) {
      const int pos = customers.Field(field);
      any = any || (pos >= 0 && !row[static_cast<size_t>(pos)].empty());
    }
    rows += any ? 1 : 0;
  }
  return rows;
}

// The platform is added only once: a company that already has a row with CCODIGO "CECA" gets none.
int CecaPlatform(const RuleSources& s) { return Count(s.before, "CCODIGO", "CECA") > 0 ? 0 : 1; }
// The CLAVES rule uses this on both sides, so all the rows compared are gone and the same number
// come in their place. The row count stays the same while the content is free to differ.
int Replaced(const RuleSources& s) { return Before(s); }
// Fills an empty table only: with one row or more in `before` nothing is added.
int OneRow(const RuleSources& s) { return Before(s) == 0 ? 1 : 0; }

// The company's bank-link folder (the installation's Config) and the parameters' folder setting
// move to the path store.
int FolderSettings(const RuleSources& s) {
  // Both parts come from the path itself: the parent folder is the installation's root and the
  // last two characters are the company's code. "X:\OLD\E01" gives "X:\OLD" and "01". The path
  // must therefore end in the code, with no backslash after it.
  const std::string root = s.origin_folder.substr(0, s.origin_folder.find_last_of('\\'));
  const std::string code = s.origin_folder.substr(s.origin_folder.size() - 2);
  const TableValues config = ReadTableValues(root + "\\DBF\\Config.dbf");
  int rows = 0;
  const int company = config.Field("CCODIGO");
  const int folder = config.Field("RUTAAEB");
  for (const auto& row : config.rows) {
    // Config is shared by the companies of the installation, so only rows of this company's code
    // count, and only if their folder is filled in.
    if (company >= 0 && folder >= 0 && row[static_cast<size_t>(company)] == code &&
        !row[static_cast<size_t>(folder)].empty())
      ++rows;
  }
  // The parameters add one row at most, however many Claves rows have CPATHFICHE filled in. They
  // are read from the destination, whereas Config comes from the origin's installation.
  return rows + (NotBlank(ReadTableValues(s.destination_folder + "\\Claves.dbf"), "CPATHFICHE") > 0
                     ? 1
                     : 0);
}

// Two history rows (an exit and a valued entry) per stocked row of an article without entries,
// purchases or production.
int StockAdjustments(const RuleSources& s) {
  // References with a purchase line or a production record; a stock row of any of them needs no
  // adjustment.
  std::set<std::string> moved;
  for (const char* table : {"AlbProL", "FacProL", "CabProd"}) {
    for (const std::string& ref : Column(Origin(s, table), "CREF")) moved.insert(ref);
  }
  const TableValues articles = Origin(s, "Articulo");
  const int ref = articles.Field("CREF");
  const int entries = articles.Field("NENTACU");
  std::set<std::string> without_entries;
  for (const auto& row : articles.rows) {
    // If the table has no NENTACU column, every article counts as one without entries. Otherwise
    // the text of the accumulated value must be exactly "0".
    if (entries < 0 || row[static_cast<size_t>(entries)] == "0")
      without_entries.insert(row[static_cast<size_t>(ref)]);
  }
  const TableValues stocks = Origin(s, "Stocks");
  const int stock_ref = stocks.Field("CREF");
  const int stock = stocks.Field("NSTOCK");
  const int units = stocks.Field("NUNIDADES");
  int rows = 0;
  for (const auto& row : stocks.rows) {
    const std::string& reference = row[static_cast<size_t>(stock_ref)];
    // Either quantity makes the row stocked, and an origin that has only one of the two columns is
    // judged by that one. A negative quantity counts too, since the test is only for a text other
    // than "0".
    const bool stocked = (stock >= 0 && row[static_cast<size_t>(stock)] != "0") ||
                         (units >= 0 && row[static_cast<size_t>(units)] != "0");
    // The unit is the stock row, not the article: an article without entries that has stock in two
    // rows gives 2 x 2 = 4 history rows. A reference that Articulo does not hold gives none,
    // because it never got into `without_entries`.
    if (stocked && without_entries.contains(reference) && !moved.contains(reference)) rows += 2;
  }
  return rows;
}

// A point-of-sale origin's closed tickets come from its open and closed ticket tables.
int Tickets(const RuleSources& s) { return Rows(s, "TicketC") + Rows(s, "HTicketC"); }
int TicketLines(const RuleSources& s) { return Rows(s, "TicketL") + Rows(s, "HTicketL"); }
int TicketCustomers(const RuleSources& s) { return Rows(s, "ClTicket") + Rows(s, "HClTick"); }

// Makes a separate function for each table name, so that a plain row count fits the function
// pointer of a rule, which has no place for the name.
template <const char* kTable>
int RowsOf(const RuleSources& s) {
  return Rows(s, kTable);
}

// The names are arrays at namespace scope because a string literal cannot be a template argument.
// Each use of RowsOf needs its array here.
constexpr char kVendedor[] = "Vendedor";
constexpr char kMoneda[] = "Moneda";
constexpr char kFamilias[] = "Familias";
constexpr char kGruVent[] = "Gru_Vent";
constexpr char kClientes[] = "Clientes";
constexpr char kProveedo[] = "Proveedo";
constexpr char kArticulo[] = "Articulo";
constexpr char kRecibos[] = "Recibos";
constexpr char kPPT[] = "PPT";
constexpr char kPPL[] = "PPL";
constexpr char kAPT[] = "APT";
constexpr char kAPL[] = "APL";
constexpr char kPCT[] = "PCT";
constexpr char kPCL[] = "PCL";
constexpr char kACT[] = "ACT";
constexpr char kACL[] = "ACL";
constexpr char kFCT[] = "FCT";
constexpr char kFCL[] = "FCL";
constexpr char kEmpleado[] = "Empleado";
constexpr char kCierre[] = "Cierre";
constexpr char kHDepart[] = "HDepart";
constexpr char kHMovim[] = "HMovim";
constexpr char kMovimien[] = "Movimien";
constexpr char kDepart[] = "Depart";
constexpr char kPromoc[] = "Promoc";
constexpr char kTallas[] = "Tallas";
constexpr char kTablaCo[] = "Tabla_Co";

// The list is built once, at the first call, and never changes afterwards. RowRulesFor hands out
// pointers to its elements, so adding a rule later could move them and leave those pointers
// dangling.
const std::vector<RowRule>& Rules() {
  static const std::vector<RowRule> rules = [] {
    std::vector<RowRule> r;
    // The recalculation rebuilds every document's VAT breakdown: one row per rate it uses.
    const std::pair<const char*, std::vector<std::string>> breakdowns[] = {
        {"ALBCLIB", {"NNUMALB", "NIVA"}},
        {"PEDCLIB", {"NNUMPED", "NIVA"}},
        {"PRECLIB", {"NNUMPRE", "NIVA"}},
        {"FACCLIB", {"CSERIE", "NNUMFAC", "NIVA"}},
        {"FACPROB", {"CSERIE", "NNUMFAC", "NIVA"}},
        {"TICKETB", {"CSERIE", "NNUMTICKET", "NIVA"}},
        {"HTICKETB", {"CSERIE", "NNUMTICKET", "NIVA"}}};
    for (const auto& [table, key] : breakdowns) {
      // With Before rows gone and After rows added, the expected total is always what the
      // destination holds. What gives the rule its strength is the key: a document may not have
      // two rows for the same rate.
      r.push_back({table, Recalculated,
                   "the recalculation rebuilds every document's VAT breakdown, one row per rate",
                   Before, After, key});
    }
    // Only the `missing` side is given, so the extra rows stay at their default of none: the patch
    // takes rows away and adds nothing.
    r.push_back({"FACREC", Patched2005, "the 2005 patch keeps the first row of each credit note",
                 LaterRowsOfACreditNote});
    r.push_back({"FACRECP", Patched2005, "the 2005 patch keeps the first row of each credit note",
                 LaterRowsOfACreditNote});
    // The null stands in the place of `missing`: rows are only added here, and those the origin
    // had must all still be there. The same form is used for most of the rules below.
    r.push_back({"HISTMOVI", StocksWalked,
                 "stock adjustment rows: an exit and a valued entry per stocked article "
                 "without entries, purchases or production",
                 nullptr, StockAdjustments});
    r.push_back({"FPAGO", Always,
                 "the web shop's card and cash on delivery, and cash, join every company (and the "
                 "previous generation's CondPago)",
                 nullptr, PaymentMethodsAdded});
    r.push_back({"CODBARP", FromLevel7, "one barcode row per article with a barcode", nullptr,
                 ArticleBarcodes});
    // These tables are all keyed by CCODCONF, so one counter serves them; it sees each through the
    // `before` and `after` of the table being checked.
    for (const char* table : {"CONFKEY", "CONFKEYC", "CONFKEYD", "CONFKEYP"}) {
      r.push_back({table, Always, "the keyboards of the templates that the company lacks join it",
                   nullptr, KeyboardRows});
    }
    r.push_back({"FORMELEC", WithoutNacIso,
                 "the CECA electronic-invoice platform joins the companies of origins "
                 "older than the 2009 nations table",
                 nullptr, CecaPlatform});
    r.push_back({"BANCOSCL", Level7OrBelow,
                 "one bank row per customer with bank data on the customer", nullptr,
                 CustomerBanks});
    r.push_back({"CLAVES", PreviousGeneration,
                 "the previous generation's parameters rewrite the template's row", Replaced,
                 Replaced});
    r.push_back(
        {"GRP_COMP", WithoutGroups, "the purchase group every company has", nullptr, OneRow});
    r.push_back({"CNFPATHS", Before2012, "the parameters' folder setting moves to the path store",
                 nullptr, FolderSettings});
    r.push_back({"ENTALM", Level7OrBelow, "the warehouse-entry settings row of origins without one",
                 nullptr, OneRow});
    // A point-of-sale origin's own tables feed these.
    r.push_back(
        {"AGENTES", PointOfSale, "its employees become agents", nullptr, RowsOf<kEmpleado>});
    r.push_back(
        {"ARTICULO", PointOfSale, "its articles, of its own layout", nullptr, RowsOf<kArticulo>});
    r.push_back({"CIERRE", PointOfSale, "its closes", nullptr, RowsOf<kCierre>});
    // Counts the same origin table as CIERRE: with a single till, each close gives one row in
    // both.
    r.push_back({"CIERRECA", PointOfSale, "its closes, one row per close for the one till", nullptr,
                 RowsOf<kCierre>});
    r.push_back(
        {"HDEPART", PointOfSale, "its department totals of closes", nullptr, RowsOf<kHDepart>});
    r.push_back({"HMOVIMCA", PointOfSale, "its closed cash movements", nullptr, RowsOf<kHMovim>});
    r.push_back({"MOVIMCAJ", PointOfSale, "its open cash movements", nullptr, RowsOf<kMovimien>});
    // The rows compared are all given as gone, because the destination's tickets come from TicketC
    // and HTicketC instead. With 10 rows in `before`, 4 open tickets and 20 closed ones, 10 rows
    // go and 24 come.
    r.push_back({"HTICKETT", PointOfSale,
                 "its open and closed tickets become the closed tickets (the table of "
                 "that name is not read)",
                 Before, Tickets});
    // Uses the ticket count again, so this table and HTICKETT must receive the same number of new
    // rows.
    r.push_back({"MOVIMT", PointOfSale, "one payment row per ticket", nullptr, Tickets});
    r.push_back(
        {"HTICKETL", PointOfSale, "its open and closed ticket lines", nullptr, TicketLines});
    r.push_back({"HTICKETD", PointOfSale, "its ticket customers", nullptr, TicketCustomers});
    r.push_back({"PRECDIV", PointOfSale, "its prices per series, one per size of the series",
                 nullptr, PricesPerSize});
    r.push_back(
        {"DEPART", PointOfSale, "its departments, of its own layout", nullptr, RowsOf<kDepart>});
    r.push_back(
        {"PROMOC", PointOfSale, "its promotions, of their own layout", nullptr, RowsOf<kPromoc>});
    r.push_back(
        {"PROP", PointOfSale, "its sizes become the property TALLA", nullptr, SizeProperty});
    r.push_back({"PROPD", PointOfSale, "one value of the property TALLA per size", nullptr,
                 RowsOf<kTallas>});
    // The previous generation's tables, each feeding its table of the current one.
    const std::pair<const char*, int (*)(const RuleSources&)> previous[] = {
        {"AGENTES", RowsOf<kVendedor>},   {"DIVISAS", RowsOf<kMoneda>},
        {"FAMILIAS", RowsOf<kFamilias>},  {"GRP_VENT", RowsOf<kGruVent>},
        {"CLIENTES", RowsOf<kClientes>},  {"PROVEEDO", RowsOf<kProveedo>},
        {"ARTICULO", RowsOf<kArticulo>},  {"RECIBOS", RowsOf<kRecibos>},
        {"PEDPROT", RowsOf<kPPT>},        {"PEDPROL", RowsOf<kPPL>},
        {"ALBPROT", RowsOf<kAPT>},        {"ALBPROL", RowsOf<kAPL>},
        {"PEDCLIT", RowsOf<kPCT>},        {"PEDCLIL", RowsOf<kPCL>},
        {"ALBCLIT", RowsOf<kACT>},        {"ALBCLIL", RowsOf<kACL>},
        {"FACCLIT", RowsOf<kFCT>},        {"FACCLIL", RowsOf<kFCL>},
        {"DIRCLI", RowsOf<kClientes>},    {"COMPONEN", RowsOf<kTablaCo>},
        {"PRODUCTO", OldProducts},        {"STOCKS", OldStocks},
        {"ALBCLIC", OldDeliveryComments}, {"FACCLIC", OldInvoiceComments},
        {"IVAS", ThreeVatKinds}};
    // These rules only add, so any rows in `before` must remain. One source may feed several
    // tables: Clientes gives both the customers and their addresses, one row of each per customer.
    // AGENTES and ARTICULO also have point-of-sale rules above, and the predicates decide which of
    // them apply.
    for (const auto& [table, rows] : previous) {
      r.push_back(
          {table, PreviousGeneration, "made from the previous generation's table", nullptr, rows});
    }
    return r;
  }();
  return rules;
}

// A field listed here is exempt from the comparison with the source for every origin: the reasons
// name particular origins, but no predicate goes with them. Each name added therefore weakens the
// check for the whole table. A table may have several entries, as CLAVES and WLINDOCC do, and
// RewrittenFields joins them. Names must be in upper case.
const std::vector<FieldRule>& Rewrites() {
  static const std::vector<FieldRule> rewrites = {
      {"AGENTES", {"CDES_TAC"}, "touch-screen text from the name (origins without ConfTac)"},
      {"ALBCLIL",
       {"CCODAGE", "CCODBAR", "NTOTBRUTO", "NTOTLINEA"},
       "line totals recalculated; barcode from CodBarP; agent from the header (origins without "
       "Config)"},
      {"ALBCLIT",
       {"CCODDIV", "CSERIE", "LCALCULA", "NBASEESP", "NDPP", "NETIQUETAS", "NIVAPORTES", "NTOTALB",
        "NTOTALIVA", "NTOTBRUTO", "NTOTFAC", "NTOTNETO", "NVALDIV", "NVALEURO"},
       "totals recalculated; currency values; defaults of older origins"},
      {"ALBPROL",
       {"CCODBAR", "DFECSTOCK", "NCANPED", "NIVA", "NTOTBRUTO", "NTOTLINEA"},
       "line totals recalculated; barcode; stock dates (older than 2006); point-of-sale line "
       "fields"},
      {"ALBPROT",
       {"CCODDIV", "CCODPAGO", "LCALCULA", "NIVAPORTES", "NTOTALB", "NVALDIV", "NVALEURO"},
       "totals recalculated; currency values; payment code of older origins"},
      {"ARTICULO",
       {"CDES_TAC", "CENTALM", "CGRPCONTAC", "CREFPROV", "NENTACU", "NETIQUETAS", "NPCONIVA",
        "NPENDREC", "NPENDSER", "NPMCONIVA", "NPREMAYOR", "NSALACU", "NTIPOCODE"},
       "running stock totals rebuilt; touch text; prices with VAT and defaults of origins without "
       "Config"},
      {"CIERRECA", {"CCODDIV"}, "currency PTS (origins without ConfTac)"},
      {"CLAVES",
       {"CCODDEF_EC", "CCODDEF_EP", "CCODDIVEMP", "CCODGRU_EC", "CCTARECASO", "CDEPARTCON",
        "CEMAILCONT", "CFAXCONTAC", "CLITERAL1",  "CLITERAL2",  "CNOMCONTAC", "CPAGO_EC",
        "CPAGO_EP",   "CSCDPPCNIC", "CSCDPPNIC",  "CSCGASEMPC", "CSCTAANNIC", "CSERDEF_EC",
        "CSERDEF_EP", "CTLFCONTAC", "LVACACIREC", "NABONO_E",   "NCONTACTO",  "NCOPFAC_EC",
        "NDECRES",    "NDEPRECTEU", "NDTO_EC",    "NENTCOMP",   "NENTPRECIO", "NFACCLI_BE",
        "NFACRECCLI", "NFACRECC_E", "NFACRECPRO", "NFORMATENV", "NGASTORECC", "NGASTORECP",
        "NIVA_EC",    "NIVA_EP",    "NPORTAL",    "NVENCAPART"},
       "the company parameters: contact data from the company list and the first department, "
       "counters and defaults of the current version"},
      {"CLIENTES",
       {"NCLAVEIDEN", "NCOPABO", "NCOPALB", "NCOPPED", "NCOPPRE", "NCOPREC", "NRIESGOALC",
        "SCTAANTNIC"},
       "risk rebuilt; tax-code class; account and copies of older origins"},
      {"CTA_REM", {"CIBAN", "CSUFIJO"}, "IBAN computed from the account; suffix default"},
      {"DIRCLI", {"EMAIL"}, "address e-mail of older origins"},
      {"DIVISAS",
       {"LSELECT", "LZONAEURO", "NBANDERA", "NDECPREC", "NDECRES", "NENTPREC", "NENTRES", "NVALDIV",
        "NVALEURO99"},
       "currency settings of the current version"},
      {"FACCLIL",
       {"CCODBAR", "DFECSTOCK", "LRECTIFICA", "NIMPPV", "NPRESINIVA", "NTOTBRUTO", "NTOTLINEA"},
       "line totals recalculated; stock dates; rectification marks (older than 2006)"},
      {"FACCLIT",
       {"CCODDIV",    "CCODPROV",   "CDIRCLI",    "CDNICIF",    "CNACCLI",    "CNOMCLI",
        "CPOBCLI",    "CPTLCLI",    "CRAZONRECT", "CTIPOPM340", "DFECENT",    "DVTOULTREC",
        "LCALCULA",   "LGETLINREC", "LVACACIREC", "NBASECOM",   "NBASECOMD",  "NBASEESP",
        "NBASEESPD",  "NDTOESPREC", "NIVAPORTES", "NSUPLIDOS",  "NSUPLIDOSD", "NTOTALIVA",
        "NTOTALIVAD", "NTOTBRUTO",  "NTOTBRUTOD", "NTOTNETO",   "NTOTNETOD",  "NTOTPV",
        "NTOTPVD",    "NTRECFIN",   "NVALDIV",    "NVALEURO",   "NVENCAPART", "CNUMFACREC"},
       "totals recalculated; the customer's tax data copied in; rectification data; currency "
       "values; the 2005 patch and the blank move of CNUMFACREC"},
      {"FACPROL", {"CCODBAR", "NTOTBRUTO", "NTOTLINEA"}, "line totals recalculated; barcode"},
      {"FACPROT",
       {"CCODPROV",   "CNIFDNI",    "CNOMPRO",    "CPOBPRO",    "CRAZONRECT", "CTIPOPM340",
        "DFECENT",    "DVTOULTREC", "LCALCULA",   "LGETLINREC", "LVACACIREC", "NBASE1",
        "NBASE1D",    "NBASE2",     "NBASE2D",    "NBASEBRUD1", "NBASEBRUD2", "NBASEBRUT1",
        "NBASEBRUT2", "NBASEESP",   "NBASEESPD",  "NCLAVEIDEN", "NIVA1",      "NIVA1D",
        "NIVA2",      "NIVA2D",     "NIVAPORTES", "NTIPOIVA",   "NTOTALIVA",  "NTOTALIVAD",
        "NTOTALREC",  "NTOTALRECD", "NTOTBRUTO",  "NTOTBRUTOD", "NTOTFAC",    "NTOTFACD",
        "NTOTIRPF",   "NTOTIRPFD",  "NTOTNETO",   "NTOTNETOD",  "NVALEURO",   "NVENCAPART",
        "SUALBARAN",  "CNUMFACREC"},
       "totals recalculated; the supplier's tax data copied in; rectification data"},
      {"FACREC",
       {"CABONO", "CFACORIGEN", "CFACREC", "CTIPO"},
       "the 2005 patch and the blank move of the link keys"},
      {"FACRECD", {"CFACREC", "CFACORIGEN"}, "the blank move of the link keys"},
      {"FACRECP", {"CABONO", "CFACORIGEN", "CFACREC", "CTIPO"}, "the 2005 patch of the link keys"},
      {"FAMILIAS", {"CDES_TAC"}, "touch text from the name (origins without ConfTac)"},
      {"FPAGO",
       {"CDES_TAC", "CIMAGEN", "CIMAGENORI", "NVENCAPART"},
       "touch text; stored image paths; instalment default"},
      {"HTICKETT",
       {"LCALCULA", "CCODDIV", "NTOTBRUTO", "NTOTNETO", "NTOTALIVA", "NBASECOM", "NBASEESP"},
       "totals recalculated; currency PTS"},
      {"HTICKETL", {"NPRESINIVA", "NTOTBRUTO", "NTOTLINEA"}, "line totals recalculated"},
      {"PEDCLIL",
       {"CCODAGE", "CCODBAR", "NSERVICIO", "NTOTBRUTO", "NTOTLINEA"},
       "line totals recalculated; barcode; line numbering; agent from the header"},
      {"PEDCLIT",
       {"CCODDIV", "LCALCULA", "NBASEESP", "NIVAPORTES", "NTOTALIVA", "NTOTANTI", "NTOTBRUTO",
        "NTOTFAC", "NTOTNETO", "NTOTPED", "NVALEURO"},
       "totals recalculated; currency values"},
      {"PEDPROL",
       {"CCODBAR", "DFECSTOCK", "NIVA", "NTOTBRUTO", "NTOTLINEA"},
       "line totals recalculated; barcode; stock dates"},
      {"PEDPROT",
       {"CCODDIV", "CCODPAGO", "LCALCULA", "NTOTPED", "NVALDIV", "NVALEURO"},
       "totals recalculated; currency values"},
      {"PRECLIL",
       {"CCODAGE", "CCODBAR", "NTOTBRUTO", "NTOTLINEA"},
       "line totals recalculated; barcode; agent from the header"},
      {"PRECLIT",
       {"CCODDIV", "LCALCULA", "NBASEESP", "NIVAPORTES", "NTOTALIVA", "NTOTBRUTO", "NTOTFAC",
        "NTOTNETO", "NTOTPRE", "NVALDIV", "NVALEURO"},
       "totals recalculated; currency values"},
      {"PROVEEDO",
       {"CCODDIV", "CCTACPRAS", "CCTACPRASS", "NCLAVEIDEN", "NETIQUETAS", "NIVA", "NRECFINANC"},
       "tax-code class; accounts and defaults of older origins"},
      {"RECIBOS",
       {"CCODDIV", "DFECCIERRE", "LCERRADO", "NCONTADOR", "NESTADO", "NIMPMASGAS", "NTIPOCTA",
        "NVALDIV", "NVALEURO"},
       "receipt state, close and currency values of older origins"},
      {"RECIBOSP", {"CSUREC", "LCERRADO"}, "receipt state of older origins"},
      {"TICKETL", {"NPRESINIVA", "NTOTBRUTO", "NTOTLINEA"}, "line totals recalculated"},
      {"TICKETT",
       {"CCODDIV", "LCALCULA", "NBASECOM", "NBASEESP", "NTOTALIVA", "NTOTBRUTO", "NTOTNETO"},
       "totals recalculated; currency PTS"},
      {"WCABDOC", {"MDISENO"}, "print-format designs of older origins updated"},
      {"WLINDOCC",
       {"CCAMPO", "CCONDICION", "CFICHERO", "CMASCARA", "NFMTFECHA", "NLINEA"},
       "print-format items taken from the templates (ACTDOCUMEN)"},
      // What Tamblor's revisions then change in a migrated company; the values they write are
      // checked against a road where no revision applies (whole_road_test.cpp).
      {"PEDPROL", {"NIVASERV"}, "service VAT by the order's date (revisions)"},
      {"ALBPROL", {"NIVASERV"}, "service VAT by the delivery note's date (revisions)"},
      {"PEDPROT", {"NIVAPORTES"}, "carriage VAT from the supplier by the order's date (revisions)"},
      {"CTA_REM", {"CSUFIJOO", "CSUFIJO58O"}, "the suffixes copied (revisions)"},
      {"WLINDOCC", {"NCLAVE"}, "grouping items of the print formats (revisions)"},
      {"CLAVES",
       {"LCONFIVAAR", "LPERCAMIVA", "CPRESENTAD", "CDNICIF_PR"},
       "the presenter's data (revisions)"},
  };
  return rewrites;
}

// ---- Values computed from the row ----
double NumberOf(const TableValues& table, const std::vector<std::string>& row,
                const std::string& field) {
  // An absent field and an empty value both read as 0, so callers need not test for them. Text
  // that does not start with a number makes std::stod throw.
  const int pos = table.Field(field);
  return pos < 0 || row[static_cast<size_t>(pos)].empty()
             ? 0
             : std::stod(row[static_cast<size_t>(pos)]);
}

// A level-7 origin's code kept as a number (`number`) becomes the text code of 4 characters with
// leading zeros; an origin holding the text code (`text`) keeps it.
std::string FourDigits(const TableValues& before, const std::vector<std::string>& row,
                       const std::string& number, const std::string& text) {
  // The presence of the number field decides the form, even if the text field is there as well. An
  // empty number counts as 0 and is padded like any other, so it does not stay blank.
  if (before.Field(number) >= 0) {
    const std::string digits = NumberText(NumberOf(before, row, number), 0);
    // 8 becomes "0008" and 28 becomes "0028". The size is tested first because the subtraction is
    // unsigned: for five digits, 4 - 5 would wrap round to a huge number of zeros. Longer numbers
    // pass through whole.
    return std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
  }
  // The text code is returned as it is, without padding, and a table with neither field gives an
  // empty string.
  const int pos = before.Field(text);
  return pos < 0 ? std::string() : row[static_cast<size_t>(pos)];
}

// Binds the pair of field names, so that the function has the signature DerivedField stores.
std::string ProvinceCode(const TableValues& before, const std::vector<std::string>& row) {
  return FourDigits(before, row, "NCODPROV", "CCODPROV");
}

std::string LinkProvince(const TableValues& before, const std::vector<std::string>& row) {
  return FourDigits(before, row, "NPROVCONT", "CPROVCONT");
}

// A level-7 currency's value with its increment (NINCDIV, percent), rounded to 3 decimals; the
// euro's is the pesetas it is worth.
std::string CurrencyValue(const TableValues& before, const std::vector<std::string>& row) {
  const int code = before.Field("CCODDIV");
  // The euro is settled before its own value and increment are read, so whatever the row holds for
  // them has no effect.
  if (code >= 0 && row[static_cast<size_t>(code)] == "EUR") return "166.386";
  const double value = NumberOf(before, row, "NVALDIV");
  const double increment = NumberOf(before, row, "NINCDIV");
  // Multiplying by 1000 before rounding and dividing after keeps three decimals. A value of 1.2345
  // with an increment of 10 gives 1.35795, then 1357.95, rounded to 1358, and so 1.358. A missing
  // increment counts as 0 and leaves just the rounding.
  return NumberText(std::round(value * (1 + increment / 100) * 1000) / 1000, 3);
}

// Built once and constant, like the row rules, because DerivedFieldsFor returns pointers to its
// elements. NVALDIV of DIVISAS is also among the rewritten fields; its entry here is what keeps it
// compared, against the computed value.
const std::vector<DerivedField>& Derived() {
  static const std::vector<DerivedField> derived = [] {
    std::vector<DerivedField> d;
    // One shape serves all the tables of the loop; the length of 4 matches the padding in
    // FourDigits.
    const FieldShape province{.name = "CCODPROV", .type = 'C', .len = 4};
    for (const char* table : {"PROVINC", "AGENTES", "CLIENTES", "ICLIENTE", "DIRCLI", "PROVEEDO"}) {
      d.push_back({table, LevelSeven, province, ProvinceCode,
                   "the province number as its code of 4 characters (level 7)"});
    }
    d.push_back({"CLAVES",
                 LevelSeven,
                 {.name = "CPROVCONT", .type = 'C', .len = 4},
                 LinkProvince,
                 "the accounting link's province number as its code (level 7)"});
    d.push_back({"DIVISAS",
                 LevelSeven,
                 {.name = "NVALDIV", .type = 'N', .len = 15, .dec = 6},
                 CurrencyValue,
                 "the value with its increment, the euro's fixed (level 7)"});
    return d;
  }();
  return derived;
}

}  // namespace

std::vector<const DerivedField*> DerivedFieldsFor(const std::string& table,
                                                  const install_builder::Description& origin) {
  std::vector<const DerivedField*> found;
  for (const DerivedField& field : Derived()) {
    // The comparison with the name is exact, so the caller must pass the table in upper case. The
    // predicate leaves out the fields of other levels, and the result is then empty.
    if (table == field.table && field.applies(origin)) found.push_back(&field);
  }
  return found;
}

// `before` is taken by value, so the caller's table keeps its original rows. The fields are
// applied in order, and a later one sees the results of those before it.
TableValues WithDerivedFields(TableValues before, const std::vector<const DerivedField*>& derived) {
  for (const DerivedField* d : derived) {
    std::vector<std::string> values;
    // All values are computed while the fields and the rows still agree. If the new field were
    // added first, a lookup by name could give a position beyond the end of rows not yet extended.
    for (const auto& row : before.rows) values.push_back(d->value(before, row));
    // The position is looked up once, before the field list changes. After push_back the field
    // would be found, and the row loop would overwrite a cell that does not exist instead of
    // appending it.
    const int pos = before.Field(d->field.name);
    // The field's shape is replaced along with its values, so the comparison sees the
    // destination's type and length and not those of the origin.
    if (pos >= 0) before.fields[static_cast<size_t>(pos)] = d->field;
    if (pos < 0) before.fields.push_back(d->field);
    // Every row gets exactly one value, which keeps the rows as wide as the field list. A level-7
    // PROVINC row with NCODPROV 8 and no CCODPROV keeps its number and gains "0008" at the end.
    for (size_t i = 0; i < before.rows.size(); ++i) {
      if (pos >= 0) before.rows[i][static_cast<size_t>(pos)] = values[i];
      if (pos < 0) before.rows[i].push_back(values[i]);
    }
  }
  return before;
}

// Can return more than one rule, in the order of the list, when two entries for a table both
// accept the origin; the caller has to take them all into account. An empty result means the table
// must hold exactly the rows it was made from.
std::vector<const RowRule*> RowRulesFor(const std::string& table,
                                        const install_builder::Description& origin) {
  std::vector<const RowRule*> found;
  for (const RowRule& rule : Rules()) {
    if (table == rule.table && rule.applies(origin)) found.push_back(&rule);
  }
  return found;
}

// Takes no origin, so the fields of all the entries for the table are joined. A table without
// entries gives an empty list, which leaves all its fields to be compared.
std::vector<std::string> RewrittenFields(const std::string& table) {
  std::vector<std::string> fields;
  for (const FieldRule& rule : Rewrites()) {
    if (table == rule.table) fields.insert(fields.end(), rule.fields.begin(), rule.fields.end());
  }
  return fields;
}

}  // namespace end_to_end
