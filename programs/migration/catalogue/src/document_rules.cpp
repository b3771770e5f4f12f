/*
 * Decides how a document table is filled from the origin and which corrections follow.
 * ApplyHeaderRule and ApplyLineRule read the run's facts, set a pattern on the TableStep and queue
 * PostSteps; no data moves until the step runs and those closures work on context.destination in
 * queue order. Headers get currency, then party data, then carriage and euro value; lines get
 * units, numbering, agent, barcodes and stock dates. Several corrections look up other tables in
 * the destination folder through CompanyTable, so those tables must already be converted when the
 * step runs.
 */
#include "document_rules.h"

#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "migration/currency_values.h"
#include "migration/migration_state.h"
#include "migration/number_widths.h"
#include "migration/origin_tables.h"
#include "migration/progress.h"
#include "migration/stock_dates.h"
#include "migration/table_lookups.h"
#include "migration/master_conditions.h"
#include "tablas_support.h"
#include "xbase/collation.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/file_path.h"
#include "xbase/number_functions.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using xb::Value;

// The origin's units: its Claves' LUNIDADES and units key (the 65th field of a 72-field Claves
// when that field is NCLAVEUDS, else 1).
struct OriginUnits {
  // While false, quantities are copied as they are and NUNIDADES is left alone, whatever the key
  // says.
  bool in_use = false;
  int key = 1;
};

// Only the first Claves record is read. A missing or empty Claves leaves the defaults, units not
// in use and key 1, which makes UnitRule a plain copy. The field count and the name are both
// checked before position 65 is trusted, because another layout may hold something else there.
OriginUnits ReadOriginUnits(const std::string& origin_folder) {
  OriginUnits units;
  if (!FolderHolds(origin_folder, "Claves.dbf")) return units;
  WithOriginTable(origin_folder, "Claves", "CLAVESUDS", [&](xb::WorkArea& claves) {
    claves.GoTop();
    if (claves.Eof()) return;
    units.in_use = FieldFlag(claves, "LUNIDADES");
    if (claves.FCount() == 72 && xb::Upper(claves.FieldName(65)) == "NCLAVEUDS") {
      units.key = static_cast<int>(claves.FieldGet(65).NumberOr(1));
    }
  });
  return units;
}

// The unit rule on the filled record from its origin record: with the key other than 1 the
// quantity becomes (the quantity for key 3, else 1) x the second quantity; the second quantity
// is the origin's second quantity for key 1, else the origin's quantity.
void UnitRule(xb::WorkArea& filled, xb::WorkArea& origin, const OriginUnits& units,
              const std::vector<std::string>& quantities) {
  // Also protects the call to front() below, which needs at least one quantity field.
  if (quantities.empty()) return;
  // Every input comes from the origin record and none from the filled one, so the order of the
  // writes does not matter and a repeated run does not multiply twice. With an origin quantity of
  // 4 and NUNIDADES of 6, key 1 stores 4 and 6, key 3 stores 24 and 4, and another key such as 2
  // stores 6 and 4.
  const double second = OriginField(origin, "NUNIDADES").NumberOr(0);
  for (const std::string& field : quantities) {
    const double quantity = OriginField(origin, field).NumberOr(0);
    if (!units.in_use || units.key == 1) {
      FieldPut(filled, field, Value(quantity));
    } else {
      FieldPut(filled, field, Value((units.key == 3 ? quantity : 1) * second));
    }
  }
  if (units.in_use) {
    // With several quantity fields, only the first one listed can become the second quantity.
    const double quantity = OriginField(origin, quantities.front()).NumberOr(0);
    FieldPut(filled, "NUNIDADES", Value(units.key == 1 ? second : quantity));
  }
}

// The alias under which the step's origin is open: the explicit one, else the origin table's name
// plus "Ant", else the step's own table name plus "Ant". ForEachFilledRecord finds the origin
// through this name.
std::string OriginAlias(const TableStep& step) {
  return step.origin_alias.empty() ? (step.origin.empty() ? step.table : step.origin) + "Ant"
                                   : step.origin_alias;
}

// Without a version table, the currency of every document: pesetas at 1, or for suppliers the
// value of pesetas in the company's currencies.
PostStep PesetaCurrency(Side side) {
  // The value is worked out once, before the walk, as it is the same for every row.
  return [side](const StepContext& context) {
    double value = 1;
    if (side == Side::kSupplier) {
      CompanyTable currencies(context.folders.destination, "Divisas", "DIVDOC");
      // A supplier run ends with 0 when Divisas does not open or has no PTS row, so the customers'
      // default of 1 must not survive here.
      value = 0;
      if (currencies.open()) {
        xb::WorkArea& d = currencies.area();
        xb::OrderSetFocus(d, 0);
        for (d.GoTop(); !d.Eof(); d.Skip()) {
          if (FieldTrimmed(d, "CCODDIV") == "PTS") {
            value = FieldNumber(d, "NVALDIV");
            break;
          }
        }
      }
    }
    ForEachRow(*context.destination, [&](xb::WorkArea& row) {
      FieldPut(row, "CCODDIV", Value("PTS"));
      FieldPut(row, "NVALDIV", Value(value));
    });
  };
}

// Without a configuration table: customer documents take their customer's prompt-payment
// discount, supplier documents their supplier's payment method ("CO" when empty).
PostStep FromTheirParty(Side side) {
  return [side](const StepContext& context) {
    const bool customer = side == Side::kCustomer;
    CompanyTable parties(context.folders.destination, customer ? "Clientes" : "Proveedo",
                         customer ? "CLIDOC" : "PRODOC");
    ForEachRow(*context.destination, [&](xb::WorkArea& row) {
      // A document whose party is not found is treated differently on each side: a customer
      // document keeps the NDPP it has, while a supplier document gets "CO" just as if the
      // supplier's payment method were empty.
      const bool found = parties.Seek(FieldValue(row, customer ? "CCODCLI" : "CCODPRO"));
      if (customer) {
        if (found) FieldPut(row, "NDPP", FieldValue(parties.area(), "NDPP"));
        return;
      }
      const std::string payment = found ? FieldTrimmed(parties.area(), "CCODPAGO") : "";
      FieldPut(row, "CCODPAGO", Value(payment.empty() ? "CO" : payment));
    });
  };
}

// Without MtrCa: the carriage VAT (the company's for customers, the supplier's for supplier
// delivery notes and invoices) and the euro value of every document.
PostStep CarriageAndEuro(Side side, bool supplier_carriage) {
  // A supplier table without carriage passes supplier_carriage as false; no Proveedo is opened and
  // its NIVAPORTES is not touched, but NVALEURO is still computed.
  return [side, supplier_carriage](const StepContext& context) {
    std::unique_ptr<CompanyTable> suppliers;
    if (supplier_carriage)
      suppliers = std::make_unique<CompanyTable>(context.folders.destination, "Proveedo", "PRODOC");
    const double company_rate = State().options.carriage_vat;
    ForEachRow(*context.destination, [&](xb::WorkArea& row) {
      if (side == Side::kCustomer) {
        FieldPut(row, "NIVAPORTES", Value(company_rate));
      } else if (suppliers) {
        const bool found = suppliers->Seek(FieldValue(row, "CCODPRO"));
        FieldPut(row, "NIVAPORTES",
                 Value(found ? FieldNumber(suppliers->area(), "NIVAPORTES") : 0.0));
      }
      // Reads the NVALDIV and CCODDIV stored in the row, so PesetaCurrency, which may set both,
      // has to be queued earlier.
      FieldPut(row, "NVALEURO",
               Value(NVALEURO(FieldNumber(row, "NVALDIV"), FieldTrimmed(row, "CCODDIV"))));
    });
  };
}

// Without Fonts: the lines numbered per document in natural order (the first line of each is 1);
// a line without reference gets its number as NSERVICIO, the others 0; customer lines take
// their header's commission.
PostStep NumberLines(const LineRule& rule) {
  // The counter restarts whenever the key differs from the previous line's, so the lines of one
  // document must be adjacent in record order. It counts every line, referenced or not: references
  // "X", "", "Y" give NSERVICIO 0, 2, 0.
  return [rule](const StepContext& context) {
    CompanyTable headers(context.folders.destination, rule.headers, "CABNUM");
    Value document;
    double counter = 0;
    ForEachRow(*context.destination, [&](xb::WorkArea& line) {
      const Value key = DocumentKey(line, rule.key_fields, rule.side);
      // The nil test makes the first line of the table start a document, whatever its key is.
      if (document.IsNil() || !(key == document)) {
        document = key;
        counter = 0;
      }
      counter += 1;
      FieldPut(line, "NSERVICIO", Value(FieldTrimmed(line, "CREF").empty() ? counter : 0.0));
      // A line without a header keeps its own NCOMISION.
      if (rule.side == Side::kCustomer && headers.Seek(key)) {
        FieldPut(line, "NCOMISION", FieldValue(headers.area(), "NCOMISION"));
      }
    });
  };
}

// The text of the field at the position ("" when the table has no such field), held in `held`.
std::string_view TextAt(xb::WorkArea& area, int pos, Value& held) {
  held = pos == 0 ? Value() : area.FieldGet(pos);
  return held.TextOr();
}

// A static string, so callers can keep a pointer to it; it stands for "no barcode" in
// BarcodesFromArticles.
const std::string& NoBarcode() {
  static const std::string blanks(18, ' ');
  return blanks;
}

}  // namespace

PostStep FieldsFromHeader(std::string headers, std::vector<std::string> key_fields, Side side,
                          std::vector<std::string> fields) {
  return [=](const StepContext& context) {
    CompanyTable header(context.folders.destination, headers, "CABCAMPOS");
    // The fields of both tables, found once: the line's key fields, and each field copied
    // {the header's, the line's}.
    xb::WorkArea& lines = *context.destination;
    std::vector<int> key_positions;
    for (const std::string& field : key_fields) key_positions.push_back(lines.FieldPos(field));
    std::vector<std::pair<int, int>> copies;
    // With the headers closed the source position is 0, but it is never read, because Seek then
    // fails and the row is left before the copy.
    for (const std::string& field : fields)
      copies.emplace_back(header.open() ? header.area().FieldPos(field) : 0, lines.FieldPos(field));
    // A document's lines follow one another: the header found for one line serves the next
    // lines of its document (nothing moves or changes the headers meanwhile). The key is made
    // again only when the stored bytes of the line's key fields differ from the line before's.
    std::optional<Value> last_key;
    std::string last_bytes, bytes;
    bool found = false;
    ForEachRow(lines, [&](xb::WorkArea& line) {
      bytes.clear();
      for (int pos : key_positions) bytes.append(line.FieldBytes(pos));
      if (!last_key || bytes != last_bytes) {
        Value key = DocumentKey(line, key_fields, side);
        // Different bytes can still give an equal key, for instance the same number stored with
        // other padding; the previous search result then stands, found or not.
        if (!last_key || !(key == *last_key)) {
          found = header.Seek(key);
          last_key = std::move(key);
        }
        last_bytes.swap(bytes);
      }
      // Misses are remembered too, so the lines of a document without a header cost one search and
      // keep their own values.
      if (!found) return;
      for (const auto& [from, to] : copies) PutFieldAt(line, to, FieldAt(header.area(), from));
    });
  };
}

// The width is part of the search key: it must match the one in the headers' index expression, or
// no document is found.
int NumberWidth(Side side) {
  return side == Side::kCustomer ? NLENNUMFACCLI() : kSupplierNumberWidth;
}

// One key field gives a numeric key; two give the first field's text followed by the second's
// number, right-aligned. With a width of 7, series "A" and number 123 make "A" plus four blanks
// plus "123". The series is not trimmed, so a blank one still takes its place in the key.
Value DocumentKey(xb::WorkArea& area, const std::vector<std::string>& key_fields, Side side) {
  if (key_fields.size() == 1) return Value(FieldNumber(area, key_fields[0]));
  return Value(std::string(FieldValue(area, key_fields[0]).TextOr()) +
               xb::Str(FieldNumber(area, key_fields[1]), NumberWidth(side)));
}

// Without `keep` every origin row qualifies and the step's own field mapping does the filling.
// With `keep` rows must be chosen one by one, so the step's pattern brings none and a post step
// adds them.
void FillFromOldMap(TableStep& step, OldMap map) {
  if (!map.keep) {
    step.pattern = Pattern::ZF;
    step.origin = map.table;
    step.fields = std::move(map.fields);
    return;
  }
  step.pattern = Pattern::Z;
  // Placed first in the list so that corrections already queued, and those queued later, find the
  // rows in place.
  step.after.insert(step.after.begin(), [map = std::move(map)](const StepContext& context) {
    xb::WorkArea& filled = *context.destination;
    WithOriginTable(
        context.folders.origin, map.table, map.table + "Ant", [&](xb::WorkArea& origin) {
          xb::OrderSetFocus(origin, 0);
          for (origin.GoTop(); !origin.Eof(); origin.Skip()) {
            if (!map.keep(origin)) continue;
            if (!filled.AppendBlank()) {
              // A failed append ends the whole fill: the rows already added stay, the table is
              // recorded as skipped and the rest of the origin is not read.
              RecordSkipped(xb::PathJoin(context.folders.destination, filled.alias() + ".dbf"),
                            "no se han podido añadir todos sus registros");
              return;
            }
            for (const FieldMapEntry& entry : map.fields) {
              // An entry with a `value` function computes from the whole origin record; otherwise
              // the field named in `from` is copied.
              FieldPut(filled, entry.field,
                       entry.value ? entry.value(origin) : OriginField(origin, entry.from));
            }
            LCAMBIAICO();
          }
        });
  });
}

// The first branch that fits decides the fill: a later level appends, the previous generation goes
// through its old map if one is given, and the rest take nothing from the origin. The corrections
// below are chosen separately, by what the origin's profile lacks, so they can accompany any of
// the three.
void ApplyHeaderRule(TableStep& step, const RunFacts& run, Side side, OldMap previous,
                     bool supplier_carriage) {
  if (run.LaterLevel()) {
    step.pattern = Pattern::ZA;
  } else if (run.PreviousGeneration() && !previous.table.empty()) {
    FillFromOldMap(step, std::move(previous));
  } else {
    step.pattern = Pattern::Z;
    // Keeps the step from filling the table, while the queued corrections remain in the list.
    step.fill_if = [](const StepContext&) { return false; };
  }
  const OriginProfile& p = run.profile;
  if (!p.lConVersion) step.after.push_back(PesetaCurrency(side));
  if (!p.lConConfig) step.after.push_back(FromTheirParty(side));
  if (!p.lConMtrCa) step.after.push_back(CarriageAndEuro(side, supplier_carriage));
}

// Works like ApplyHeaderRule, with one more case: a later level without a version table, whose
// copied quantities then need the unit rule and, for a till, the gift flag.
void ApplyLineRule(TableStep& step, const RunFacts& run, const LineRule& rule, OldMap previous) {
  const OriginProfile& p = run.profile;
  if (run.LaterLevel() && p.lConVersion) {
    step.pattern = Pattern::ZA;
  } else if (run.LaterLevel()) {
    // Without a version table the lines are copied by position (a level-9 origin that lost its
    // version table too, so that no line is left behind).
    if (run.lOrigenTpv) {
      step.pattern = Pattern::ZF;
      for (const std::string& field : rule.till_fields)
        step.fields.push_back({.field = field, .from = field});
      // The till's size column has another name here, so it cannot join the fields above, which
      // are copied under their own names.
      step.fields.push_back({.field = "CPROP1", .from = "CTALLA"});
    } else {
      step.pattern = Pattern::ZM;
    }
    // Taken now, by value, because the step is not at hand when the closure runs.
    const std::string origin_alias = OriginAlias(step);
    const LineRule copy = rule;
    step.after.push_back([copy, origin_alias](const StepContext& context) {
      const OriginUnits units = ReadOriginUnits(context.folders.origin);
      const bool till = context.run.lOrigenTpv;
      CompanyTable headers(context.folders.destination, copy.headers, "CABREG");
      ForEachFilledRecord(context, origin_alias, [&](xb::WorkArea& filled, xb::WorkArea& origin) {
        UnitRule(filled, origin, units, copy.quantities);
        // The tests run in this order for a reason: the header is searched only for lines at 100
        // discount, and its LREGALO is read only after Seek has placed the table on the right
        // record. A 100 line in a gift document is marked; a 50 line in the same one is not.
        if (till && FieldNumber(filled, "NDTO") == 100 &&
            headers.Seek(DocumentKey(filled, copy.key_fields, copy.side)) &&
            FieldFlag(headers.area(), "LREGALO")) {
          FieldPut(filled, "LREGALO", Value(true));
        }
        LCAMBIAICO();
      });
    });
  } else if (run.PreviousGeneration() && !previous.table.empty()) {
    FillFromOldMap(step, std::move(previous));
  } else {
    step.pattern = Pattern::Z;
    step.fill_if = [](const StepContext&) { return false; };
  }
  if (!p.lFontsOrigen) step.after.push_back(NumberLines(rule));
  if (!p.lConConfig && rule.side == Side::kCustomer) {
    step.after.push_back(FieldsFromHeader(rule.headers, rule.key_fields, rule.side, {"CCODAGE"}));
  }
  if (!p.lConMtrCa) step.after.push_back(BarcodesFromArticles);
  // Queued last, so the stock dates are worked out on lines that have had their other corrections.
  if (!p.lDesde2006 && rule.stock_dates) step.after.push_back(StockDates(rule));
}

// Without MtrCa: every line's barcode from the article's barcodes (reference and properties,
// else the reference with blank properties, else blanks). The barcodes do not change during the
// walk: what was found for a reference and its properties serves every line that repeats them.
// A line whose barcode already reads as it would be stored is left as it is.
void BarcodesFromArticles(const StepContext& context) {
  CompanyTable barcodes(context.folders.destination, "CodBarP", "CODBARDOC");
  const auto width = [&](const char* field) {
    if (!barcodes.open()) return 0;
    xb::WorkArea& b = barcodes.area();
    return b.FieldLen(b.FieldPos(field));
  };
  const int ref_len = width("CREF"), p1_len = width("CPROP1"), p2_len = width("CPROP2");
  xb::WorkArea& lines = *context.destination;
  const int ref = lines.FieldPos("CREF"), p1 = lines.FieldPos("CPROP1"),
            p2 = lines.FieldPos("CPROP2"), code = lines.FieldPos("CCODBAR");
  // The comparison of stored bytes further down only makes sense for a character field; for any
  // other type the value is written every time.
  const bool code_is_text = code != 0 && lines.FieldType(code) == 'C';
  std::unordered_map<std::string, std::string> found;
  std::string with, stored;
  Value held;
  ForEachRow(lines, [&](xb::WorkArea& line) {
    // Stays in force when CodBarP does not open: every line then gets blanks.
    const std::string* barcode = &NoBarcode();
    if (barcodes.open()) {
      with.clear();
      xb::AppendPadR(with, TextAt(line, ref, held), ref_len);
      xb::AppendPadR(with, TextAt(line, p1, held), p1_len);
      xb::AppendPadR(with, TextAt(line, p2, held), p2_len);
      auto known = found.find(with);
      if (known == found.end()) {
        const std::string without = with.substr(0, ref_len) + std::string(p1_len + p2_len, ' ');
        std::string answer = NoBarcode();
        // The second search runs only if the first fails, so the record read below belongs to
        // whichever one succeeded.
        if (barcodes.Seek(Value(with)) || barcodes.Seek(Value(without))) {
          answer = std::string(FieldValue(barcodes.area(), "CCODEBAR").TextOr());
        }
        // Blanks are stored for articles without a barcode as well, which spares repeating both
        // searches on their other lines.
        known = found.emplace(with, std::move(answer)).first;
      }
      barcode = &known->second;
    }
    if (code_is_text) {
      stored.clear();
      // The barcode is brought to the field's full length first, since the stored bytes include
      // the trailing blanks.
      xb::AppendPadR(stored, *barcode, line.FieldLen(code));
      if (line.FieldBytes(code) == stored) return;
    }
    FieldPut(line, "CCODBAR", Value(*barcode));
  });
}

// Older than 2006: the stock dates of the lines from their headers.
PostStep StockDates(const LineRule& rule) {
  return [rule](const StepContext& context) {
    CompanyTable headers(context.folders.destination, rule.headers, "CABSTK");
    const bool customers = rule.side == Side::kCustomer;
    // Only invoices refer to delivery notes: headers such as "FacCliT" bring in "AlbCliT", and the
    // supplier ones "AlbProT".
    const std::string notes_table =
        rule.headers.starts_with("Fac") ? (customers ? "AlbCliT" : "AlbProT") : "";
    std::unique_ptr<CompanyTable> notes;
    if (!notes_table.empty())
      notes = std::make_unique<CompanyTable>(context.folders.destination, notes_table, "ALBSTK");
    std::unique_ptr<CompanyTable> links;
    if (!rule.rectifications.empty() &&
        FolderHolds(context.folders.origin, rule.rectifications + ".dbf")) {
      // Unlike the headers and delivery notes, the rectifications are read from the origin folder.
      links = std::make_unique<CompanyTable>(context.folders.origin, rule.rectifications, "RECSTK");
    }
    if (!headers.open()) return;
    xb::WorkArea& lines = *context.destination;
    // ForEachRow leaves order 1 selected, but this step may run without a walk before it, so the
    // order is set here explicitly.
    xb::OrderSetFocus(lines, 1);
    ACTDFECSTOCK({.customers = customers,
                  .headers = "CABSTK",
                  .lines = lines.alias(),
                  .delivery_notes = notes && notes->open() ? "ALBSTK" : "",
                  .rectifications = links && links->open() ? "RECSTK" : ""});
  };
}

// A step with pattern Z and a non-empty list is taken to have its own fill in first place, as
// FillFromOldMap and EmptiedStep leave it, and the new post goes right behind it: fill, A becomes
// fill, P, A. Otherwise it goes to the front. A second call therefore places its post ahead of the
// first one's.
void AddAfterFill(TableStep& step, PostStep post) {
  const bool own_fill = step.pattern == Pattern::Z && !step.after.empty();
  step.after.insert(step.after.begin() + (own_fill ? 1 : 0), std::move(post));
}

// Gives the unit rule to steps that do not go through ApplyLineRule. The alias must be the one the
// step's origin is open under, as OriginAlias builds it.
PostStep QuantitiesWithUnits(std::string origin_alias, std::vector<std::string> quantities) {
  return [origin_alias, quantities](const StepContext& context) {
    const OriginUnits units = ReadOriginUnits(context.folders.origin);
    ForEachFilledRecord(context, origin_alias, [&](xb::WorkArea& filled, xb::WorkArea& origin) {
      UnitRule(filled, origin, units, quantities);
      LCAMBIAICO();
    });
  };
}

// Moves the trailing blanks to just before `position`, keeping the length: "ABC12" plus three
// blanks, with position 4, becomes "ABC", three blanks, "12". Text without trailing blanks comes
// back unchanged.
std::string MoveBlanks(std::string_view text, int position) {
  const std::string head = xb::Left(text, position - 1);
  const std::string rest = xb::RTrim(xb::SubStr(text, position));
  const int64_t blanks =
      static_cast<int64_t>(text.size()) - static_cast<int64_t>(head.size() + rest.size());
  return head + std::string(blanks > 0 ? blanks : 0, ' ') + rest;
}

void MoveBlanksOnEveryRecord(xb::WorkArea& area, const std::vector<std::string>& fields,
                             int position) {
  ForEachRow(area, [&](xb::WorkArea& row) {
    for (const std::string& field : fields) {
      const Value value = FieldValue(row, field);
      // A nil value has no text to rearrange; writing it back would turn it into an empty string.
      if (value.IsNil()) continue;
      FieldPut(row, field, Value(MoveBlanks(value.TextOr(), position)));
    }
  });
}

// Walks in record order because a body may change fields of the active index, and a row moved
// within that index could be visited twice or passed over. Afterwards order 1 is selected,
// whichever was active before, so a caller needing another must set it again.
void ForEachRow(xb::WorkArea& area, const std::function<void(xb::WorkArea&)>& body) {
  if (!area.Used()) return;
  xb::OrderSetFocus(area, 0);
  WalkPump pump;
  for (area.GoTop(); !area.Eof(); area.Skip()) {
    body(area);
    pump();
  }
  xb::OrderSetFocus(area, 1);
}

// A table that does not open is recorded as skipped and the object stays without one: Seek then
// returns false, and callers must test open() or a successful Seek before using area(). Searches
// go through the first order, so keys must follow its expression.
CompanyTable::CompanyTable(const std::string& folder, std::string_view table, std::string alias,
                           bool write) {
  xb::AreaGuard keep;
  const std::string file = xb::PathJoin(folder, std::string(table) + ".dbf");
  table_ = write ? DestinationTable(file, alias) : OriginTable(file, alias);
  if (!table_) {
    RecordSkipped(file, write ? "no se ha podido abrir en exclusiva" : "no se ha podido abrir");
    return;
  }
  xb::OrderSetFocus(*table_, 1);
}

bool CompanyTable::Seek(const Value& key) { return table_ && SeekKey(*table_, key); }

bool LaterOrigin(const StepContext& context) { return context.run.LaterLevel(); }

TableStep AppendStep(std::string table, std::vector<TagSpec> tags, StepCondition fill_if) {
  return {.table = std::move(table),
          .tags = std::move(tags),
          .pattern = Pattern::ZA,
          .fill_if = std::move(fill_if)};
}

// With `fill` false, or without the table in the origin, no rows are brought in. The origin's file
// is tested when the step runs, not when it is built.
TableStep EmptiedStep(std::string table, std::vector<TagSpec> tags, bool fill) {
  TableStep step{.table = table, .tags = std::move(tags), .pattern = Pattern::Z};
  if (fill) {
    step.after.push_back([table](const StepContext& context) {
      if (FolderHolds(context.folders.origin, table + ".dbf")) AppendKeeping(table)(context);
    });
  }
  return step;
}

// Rows are matched by field name and added behind those already present. An incomplete append is
// recorded, and the rows that did get in are not removed here.
PostStep AppendKeeping(std::string origin_table) {
  return [origin_table](const StepContext& context) {
    xb::WorkArea& destination = *context.destination;
    WithOriginTable(
        context.folders.origin, origin_table, origin_table + "Ant", [&](xb::WorkArea& origin) {
          xb::Areas().Select(destination.number());
          if (!AppendByName(destination, origin)) {
            RecordSkipped(xb::PathJoin(context.folders.destination, origin_table + ".dbf"),
                          "no se han podido añadir todos sus registros");
          }
        });
  };
}

}  // namespace migration
