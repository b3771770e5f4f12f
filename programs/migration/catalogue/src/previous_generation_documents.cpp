/*
 * Describes how the previous generation's orders, delivery notes, invoices and receipts become
 * rows of the current tables. Each map names an old table, the rows to keep and, for each new
 * field, either the old column it comes from or a function that computes it from the old row. Old
 * columns are named by table prefix and position, so the numbers in the lists are what ties a map
 * to its source. Customer note and invoice tables are each read by two maps, one for lines and one
 * for comments. The closing steps work on converted rows instead, filling in what the old tables
 * lack from the destination's Articulo, Ivas and Clientes, which must be filled by then.
 */
#include "previous_generation_documents.h"

#include <string>
#include <utility>

#include "migration/master_conditions.h"
#include "migration/table_lookups.h"
#include "xbase/collation.h"
#include "xbase/number_functions.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using xb::Value;
using Compute = std::function<Value(xb::WorkArea&)>;

// An entry whose value is computed from the old row, where From names a column to take as it is.
FieldMapEntry Set(std::string field, Compute value) {
  return {.field = std::move(field), .value = std::move(value)};
}

std::string Text(xb::WorkArea& origin, const std::string& field) {
  return std::string(OriginField(origin, field).TextOr());
}
// A missing number counts as 0, which AgentCode and the note type below take as "none".
double Number(xb::WorkArea& origin, const std::string& field) {
  return OriginField(origin, field).NumberOr(0);
}

// A customer or supplier code of the previous generation: "00" + the old number as 4 digits.
Compute PartyCode(std::string field) {
  // Old number 57 gives "000057". The field name is captured by value because the function runs
  // long after the map has been built.
  return [field](xb::WorkArea& o) { return Value("00" + ZeroPadded(Number(o, field), 4)); };
}
// An agent: the old number as 3 digits, empty when 0.
Compute AgentCode(std::string field) {
  return [field](xb::WorkArea& o) {
    const double agent = Number(o, field);
    // Agent 12 gives "012"; 0 must not become "000", which would read as a real code.
    return Value(agent == 0 ? std::string() : ZeroPadded(agent, 3));
  };
}
// A reference upper-cased; 18 blanks when it begins with "&&" (a comment row).
Compute Reference(std::string field, bool comments) {
  // The "&&" test applies only when comments is true; the order lines and supplier notes pass
  // false, and such a reference is just upper-cased there.
  return [field, comments](xb::WorkArea& o) {
    const std::string ref = Text(o, field);
    if (comments && ref.starts_with("&&")) return Value(std::string(18, ' '));
    return Value(xb::Upper(ref));
  };
}
bool Has(xb::WorkArea& o, const std::string& field) { return !xb::AllTrim(Text(o, field)).empty(); }

// Turns pairs of new field and position into column entries: prefix "PPT" with {"CCODDIV", 12}
// reads PPT12.
std::vector<FieldMapEntry> Positions(const std::string& prefix,
                                     std::vector<std::pair<std::string, int>> fields) {
  std::vector<FieldMapEntry> map;
  for (auto& [field, position] : fields)
    map.push_back(From(std::move(field), prefix + std::to_string(position)));
  return map;
}

void Append(std::vector<FieldMapEntry>& map, std::vector<FieldMapEntry> more) {
  for (FieldMapEntry& entry : more) map.push_back(std::move(entry));
}

// The heading text of a delivered note in an old invoice: "Albarán Nº " + the note's number.
std::string HeadingReference(xb::WorkArea& o) {
  // The escapes are the single-byte codes of the accented a and the ordinal sign, as the tables
  // hold them. The prefix has 11 characters and the number takes up to 9 from position 12 on, 20
  // in all, so an 18-character field keeps only 7 of the number.
  return "Albar\xE1n N\xBA " + xb::SubStr(Text(o, "FCL2"), 12, 9);
}
// Tells a heading row from an article row by its text alone: upper case, without accent, blanks
// around it ignored.
bool IsHeading(xb::WorkArea& o) { return xb::AllTrim(Text(o, "FCL2")).starts_with("ALBARAN"); }

}  // namespace

// Header of the supplier orders. CCODDIV comes from the old row, but NVALDIV is fixed at 1 and the
// warehouse at "AL1", as in the other supplier maps.
OldMap OldSupplierOrders() {
  OldMap map{.table = "PPT"};
  map.fields = Positions("PPT", {{"NNUMPED", 1},
                                 {"DFECPED", 2},
                                 {"CCODDIV", 12},
                                 {"DFECENT", 8},
                                 {"CESTADO", 7},
                                 {"CSUPED", 13},
                                 {"CCONDENT", 10},
                                 {"CEXPED", 9},
                                 {"COBSERV", 14}});
  Append(map.fields, {Set("CCODPRO", PartyCode("PPT3")), Set("CCODALM", Fixed(Value("AL1"))),
                      Set("NVALDIV", Fixed(Value(1)))});
  return map;
}

// The order number is at position 5 in the lines and at position 1 in the header; both must land
// in NNUMPED for the lines to find their order.
OldMap OldSupplierOrderLines() {
  OldMap map{.table = "PPL"};
  map.fields = Positions("PPL", {{"NNUMPED", 5}, {"NCANPED", 3}, {"NPREDIV", 4}});
  Append(map.fields, {Set("CREF", Reference("PPL1", false)), Set("CCODALM", Fixed(Value("AL1")))});
  return map;
}

// Shares most positions with the supplier orders; position 21 adds the number of the order the
// note came from.
OldMap OldSupplierNotes() {
  OldMap map{.table = "APT"};
  map.fields = Positions("APT", {{"NNUMALB", 1},
                                 {"DFECALB", 2},
                                 {"CCODDIV", 12},
                                 {"DFECENT", 8},
                                 {"CSUPED", 13},
                                 {"CCONDENT", 10},
                                 {"CEXPED", 9},
                                 {"NNUMPED", 21}});
  Append(map.fields, {Set("CCODPRO", PartyCode("APT3")), Set("CCODALM", Fixed(Value("AL1"))),
                      Set("NVALDIV", Fixed(Value(1)))});
  return map;
}

// Position 3 is the quantity, stored here as NCANENT where the order lines store it as NCANPED.
OldMap OldSupplierNoteLines() {
  OldMap map{.table = "APL"};
  map.fields = Positions("APL", {{"NNUMALB", 5}, {"NPREDIV", 4}, {"NCANENT", 3}});
  Append(map.fields, {Set("CREF", Reference("APL1", false)), Set("CCODALM", Fixed(Value("AL1")))});
  return map;
}

// Positions do not carry over from the supplier tables: 9 is the agent here, so CEXPED comes from
// 28. CCODDIV is fixed at "PTS" instead of being read.
OldMap OldCustomerOrders() {
  OldMap map{.table = "PCT"};
  map.fields = Positions("PCT", {{"NNUMPED", 1},
                                 {"DFECPED", 2},
                                 {"CESTADO", 7},
                                 {"DFECENT", 8},
                                 {"CSUPED", 13},
                                 {"CEXPED", 28},
                                 {"CCODPAGO", 18},
                                 {"NBULTOS", 29},
                                 {"NPORTES", 16},
                                 {"NCOMISION", 19}});
  Append(map.fields, {Set("CCODCLI", PartyCode("PCT3")), Set("CIDENDIR", Fixed(Value("0"))),
                      Set("CCODAGE", AgentCode("PCT9")), Set("LEDI", Fixed(Value(false))),
                      Set("CCODALM", Fixed(Value("AL1"))), Set("CCODDIV", Fixed(Value("PTS"))),
                      Set("NVALDIV", Fixed(Value(1)))});
  return map;
}

OldMap OldCustomerOrderLines() {
  OldMap map{.table = "PCL"};
  map.fields = Positions("PCL", {{"NNUMPED", 5}, {"NCANPED", 3}, {"NPREUNIT", 4}, {"NDTO", 6}});
  Append(map.fields, {Set("CREF", Reference("PCL1", false)), Set("CCODALM", Fixed(Value("AL1")))});
  return map;
}

OldMap OldCustomerNotes() {
  OldMap map{.table = "ACT"};
  map.fields = Positions("ACT", {{"NNUMALB", 1},
                                 {"DFECALB", 2},
                                 {"DFECENT", 8},
                                 {"CEXPED", 28},
                                 {"CCODPAGO", 18},
                                 {"NBULTOS", 29},
                                 {"NPORTES", 16},
                                 {"NCOMISION", 19},
                                 {"NNUMPED", 21}});
  // LFACTURADO is true only for an "F" in ACT7. ACT21, which also fills NNUMPED, decides the type:
  // 0 gives 1, any order number gives 2.
  Append(map.fields,
         {Set("CCODCLI", PartyCode("ACT3")), Set("CIDENDIR", Fixed(Value("0"))),
          Set("LFACTURADO",
              [](xb::WorkArea& o) { return Value(xb::AllTrim(Text(o, "ACT7")) == "F"); }),
          Set("CCODAGE", AgentCode("ACT9")),
          Set("NTIPOALB", [](xb::WorkArea& o) { return Value(Number(o, "ACT21") == 0 ? 1 : 2); }),
          Set("LEDI", Fixed(Value(false))), Set("CCODALM", Fixed(Value("AL1"))),
          Set("CCODDIV", Fixed(Value("PTS"))), Set("NVALDIV", Fixed(Value(1)))});
  return map;
}

OldMap OldCustomerNoteLines() {
  // Rows with a blank ACL1 are dropped. Comment rows beginning with "&&" pass this test and become
  // lines with a blank reference.
  OldMap map{.table = "ACL", .keep = [](xb::WorkArea& o) { return Has(o, "ACL1"); }};
  map.fields = Positions(
      "ACL",
      {{"NNUMALB", 5}, {"CDETALLE", 7}, {"NPREUNIT", 4}, {"NCANENT", 3}, {"NDTO", 6}, {"NIVA", 8}});
  Append(map.fields, {Set("CREF", Reference("ACL1", true)), Set("LCONTROL", Fixed(Value(false))),
                      Set("CCODALM", Fixed(Value("AL1")))});
  return map;
}

OldMap OldCustomerNoteComments() {
  // Reads the same rows as the lines, so one with both columns filled gives a line and a comment;
  // ACL7 goes to CDETALLE there and to CCOMENT here.
  return {.table = "ACL",
          .keep = [](xb::WorkArea& o) { return Has(o, "ACL1") && Has(o, "ACL7"); },
          .fields = Positions("ACL", {{"NNUMALB", 5}, {"CCOMENT", 7}})};
}

OldMap OldCustomerInvoices() {
  OldMap map{.table = "FCT"};
  map.fields = Positions("FCT", {{"NNUMFAC", 1},
                                 {"DFECFAC", 2},
                                 {"LCONTAB", 38},
                                 {"DFECENT", 8},
                                 {"CSUPED", 13},
                                 {"CEXPED", 44},
                                 {"CCODPAGO", 18},
                                 {"NBULTOS", 45},
                                 {"NPORTES", 25},
                                 {"NCOMISION", 19},
                                 {"NNUMALB", 21},
                                 {"NDTOESP", 12},
                                 {"NDPP", 31}});
  // The old invoices have no series of their own here; lines, comments and receipts fix the same
  // "A", and all four must agree for their keys to match.
  Append(map.fields, {Set("CSERIE", Fixed(Value("A"))), Set("CCODCLI", PartyCode("FCT3")),
                      Set("CIDENDIR", Fixed(Value("0"))), Set("CCODAGE", AgentCode("FCT9")),
                      Set("NTIPOFAC",
                          [](xb::WorkArea& o) {
                            const double kind = Number(o, "FCT40");
                            // Kind 3 becomes 2, kind 4 becomes 3, and anything else, 0 included,
                            // becomes 1.
                            return Value(kind == 3 ? 2 : kind == 4 ? 3 : 1);
                          }),
                      Set("NIRPF", Fixed(Value(0))), Set("LLIQUIDADA", Fixed(Value(false))),
                      Set("LEDI", Fixed(Value(false))), Set("CCODALM", Fixed(Value("AL1"))),
                      Set("CCODDIV", Fixed(Value("PTS"))), Set("NVALDIV", Fixed(Value(1)))});
  return map;
}

OldMap OldCustomerInvoiceLines() {
  OldMap map{.table = "FCL", .keep = [](xb::WorkArea& o) { return Has(o, "FCL2"); }};
  // Pairs two computations and picks one for each row as it is read, so a single map serves both
  // heading rows and article rows.
  auto line = [](Compute heading, Compute ordinary) {
    return [heading = std::move(heading), ordinary = std::move(ordinary)](xb::WorkArea& o) {
      return IsHeading(o) ? heading(o) : ordinary(o);
    };
  };
  // Only the pointer is captured, so the name must outlive the map; string literals do.
  auto number = [](const char* field) {
    return [field](xb::WorkArea& o) { return Value(Number(o, field)); };
  };
  auto text = [](const char* field) {
    return [field](xb::WorkArea& o) { return OriginField(o, field); };
  };
  // In a heading row the amounts are set to 0 and FCL4 survives only as text in the detail, 8 wide
  // with 2 decimals: 1250.5 becomes " 1250.50".
  map.fields = {
      Set("CSERIE", Fixed(Value("A"))),
      From("NNUMFAC", "FCL1"),
      Set("CREF", line([](xb::WorkArea& o) { return Value(HeadingReference(o)); },
                       Reference("FCL2", true))),
      Set("CDETALLE", line([](xb::WorkArea& o) { return Value(xb::Str(Number(o, "FCL4"), 8, 2)); },
                           text("FCL3"))),
      Set("NPREUNIT", line(Fixed(Value(0)), number("FCL4"))),
      Set("NCANENT", line(Fixed(Value(0)), number("FCL5"))),
      Set("NDTO", line(Fixed(Value(0)), number("FCL6"))),
      Set("NIVA", line(Fixed(Value(0)), number("FCL8"))),
      Set("LCONTROL", [](xb::WorkArea& o) { return Value(IsHeading(o)); }),
      // The note's number whole: the heading reference is cut to the field's 18 characters.
      Set("NNUMALB",
          line([](xb::WorkArea& o) { return Value(xb::Val(xb::SubStr(Text(o, "FCL2"), 12, 9))); },
               Fixed(Value(0)))),
      Set("CCODALM", Fixed(Value("AL1"))),
  };
  return map;
}

OldMap OldCustomerInvoiceComments() {
  return {.table = "FCL",
          .keep = [](xb::WorkArea& o) { return Has(o, "FCL2") && Has(o, "FCL3"); },
          .fields = {Set("CSERIE", Fixed(Value("A"))), From("NNUMFAC", "FCL1"),
                     From("CCOMENT", "FCL3")}};
}

OldMap OldReceipts() {
  OldMap map{.table = "Recibos"};
  map.fields = {
      Set("CSERIE", Fixed(Value("A"))),
      From("NNUMFAC", "RE5"),
      Set("CCONTADOR",
          [](xb::WorkArea& o) {
            const std::string text = Text(o, "RE1");
            // The counter is the one character after the first dash, behind a blank: "123-2" gives
            // " 2". Without a dash it is " 1".
            const size_t dash = text.find('-');
            if (dash == std::string::npos) return Value(" 1");
            return Value(" " + text.substr(dash + 1, 1));
          }),
      Set("CCODCLI", PartyCode("RE6")),
      From("DFECEXPED", "RE3"),
      From("DFECVCTO", "RE4"),
      From("NIMPORTE", "RE2"),
      Set("CCTAREM", Fixed(Value("  "))),
      Set("NNUMREM", Fixed(Value(0))),
      Set("NESTADO",
          [](xb::WorkArea& o) {
            // RE8 is tested first, so "S" there gives 3 whatever RE7 holds; after that "P" in RE7
            // gives 2, and the rest 1.
            if (xb::AllTrim(Text(o, "RE8")) == "S") return Value(3);
            return Value(xb::AllTrim(Text(o, "RE7")) == "P" ? 2 : 1);
          }),
      Set("CCODDIV", Fixed(Value("PTS"))),
      Set("NVALDIV", Fixed(Value(1))),
  };
  return map;
}

// Returns a step that runs on the converted lines, taking the detail from the article and, when
// asked, the rate too.
PostStep DetailFromArticles(bool with_rate) {
  return [with_rate](const StepContext& context) {
    CompanyTable articles(context.folders.destination, "Articulo", "ARTDOC");
    std::unique_ptr<CompanyTable> rates;
    if (with_rate)
      rates = std::make_unique<CompanyTable>(context.folders.destination, "Ivas", "IVADOC");
    ForEachRow(*context.destination, [&](xb::WorkArea& line) {
      const std::string ref = xb::Upper(xb::RTrim(FieldValue(line, "CREF").TextOr()));
      // An empty reference is not sought, because an xBase seek compares the start of the key and
      // an empty one can match any article. When no article is found the line keeps its CDETALLE.
      const bool found = !ref.empty() && articles.Seek(Value(ref));
      if (found) FieldPut(line, "CDETALLE", FieldValue(articles.area(), "CDETALLE"));
      if (!with_rate) return;
      // The rate used when the article, or its CTIPOIVA in Ivas, is not found. It is written to
      // every line, replacing the NIVA the map may have set.
      double rate = 15;
      if (found && rates && rates->Seek(FieldValue(articles.area(), "CTIPOIVA")))
        rate = FieldNumber(rates->area(), "NPORCIVA");
      FieldPut(line, "NIVA", Value(rate));
    });
  };
}

// Looks customers up by the new six-character code, so the invoices must already be converted and
// Clientes must hold codes of the same form.
void VatFromCustomers(const StepContext& context) {
  CompanyTable customers(context.folders.destination, "Clientes", "CLIIVA");
  ForEachRow(*context.destination, [&](xb::WorkArea& invoice) {
    const bool found = customers.Seek(FieldValue(invoice, "CCODCLI"));
    // Only a customer with NIVA 3 gives 3; any other value, or a customer not found, gives 1, and
    // without a customer LRECARGO is false.
    FieldPut(invoice, "NTIPOIVA",
             Value(found && FieldNumber(customers.area(), "NIVA") == 3 ? 3 : 1));
    FieldPut(invoice, "LRECARGO", Value(found && FieldFlag(customers.area(), "LREQ")));
  });
}

}  // namespace migration
