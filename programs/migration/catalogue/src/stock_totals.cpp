// The running stock totals of the articles, rebuilt from the company's documents: pending to
// receive and to serve, accumulated entries and sales. A kit article hands its quantity on to its
// components (each by its quantity in the kit).
#include <string>
#include <vector>

#include "migration/number_widths.h"
#include "migration/point_of_sale.h"
#include "migration/progress.h"
#include "migration/table_lookups.h"
#include "till_support.h"
#include "xbase/collation.h"
#include "xbase/number_functions.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

// Works on the current record of Articulo: Found moves to the article and Put writes there. Put
// adds to what is stored, so Clear must run once before the first quantity or old totals would be
// counted again. It keeps references to the areas, so the CompanyTables must outlive it.
class StockTotals {
 public:
  explicit StockTotals(const CompanyTables& tables)
      : articles_(tables["Articulo"]), kits_(tables["Kits"]) {}

  // Adds the quantity to the field of the article of the reference, when it is found.
  void Add(const xb::Value& reference, std::string_view field, double quantity) {
    if (Found(reference)) Put(field, quantity);
  }

  // The same, a kit's quantity going to each of its components instead.
  void Spread(const xb::Value& reference, std::string_view field, double quantity) {
    if (!Found(reference)) return;
    if (!FieldFlag(articles_, "LKIT")) {
      Put(field, quantity);
      return;
    }
    // Found has just placed Articulo on the kit. A kit's own total is not changed, and a kit
    // without rows in Kits adds nothing.
    const std::string kit = xb::Upper(reference.TextOr());
    struct Component {
      xb::Value reference;
      double quantity;
    };
    std::vector<Component> components;
    if (SeekKey(kits_, xb::Value(kit))) {
      // The walk stops at the first other reference, so Kits must be in an order that keeps a
      // kit's rows together.
      for (; !kits_.Eof() && xb::Upper(FieldValue(kits_, "CREF").TextOr()) == kit; kits_.Skip()) {
        components.push_back({FieldValue(kits_, "CREFCOMP"), FieldNumber(kits_, "NCANTIDAD")});
      }
    }
    // A kit sold 4 times with 2 of one component and 3 of another adds 8 and 12. Components go
    // through Add and not Spread, so a component that is itself a kit receives the quantity on its
    // own row and is not broken down further.
    for (const Component& component : components)
      Add(component.reference, field, quantity * component.quantity);
  }

  void Clear() {
    for (articles_.GoTop(); !articles_.Eof(); articles_.Skip()) {
      for (const char* field : {"NPENDREC", "NPENDSER", "NENTACU", "NSALACU"})
        FieldPut(articles_, field, xb::Value(0));
      LCAMBIAICO();
    }
  }

 private:
  // Leaves Articulo on the article when it succeeds. A blank reference is rejected without a seek.
  bool Found(const xb::Value& reference) {
    const std::string text(reference.TextOr());
    return !xb::AllTrim(text).empty() && SeekKey(articles_, xb::Value(xb::Upper(text)));
  }
  void Put(std::string_view field, double quantity) {
    FieldPut(articles_, field, xb::Value(FieldNumber(articles_, field) + quantity));
  }

  xb::WorkArea& articles_;
  xb::WorkArea& kits_;
};

// Calls `row` on every record of the area in its current order (the pump runs per record).
template <typename Row>
void EachRow(xb::WorkArea& area, Row row) {
  // The callback must leave this area on the same record, because Skip continues from wherever it
  // stands. The callbacks below move Articulo, Kits and the line tables, none of which is being
  // walked here.
  for (area.GoTop(); !area.Eof(); area.Skip()) {
    row();
    LCAMBIAICO();
  }
}

// Calls `line` on every line of the current header (lines in order 1: series + number).
template <typename Line>
void EachLineOf(xb::WorkArea& header, xb::WorkArea& lines, int width, Line line) {
  // Str right-aligns the number, so with width 7 series "A" and number 12 give "A" followed by
  // five spaces and "12". The width has to match the one in the lines' index or the seek finds
  // nothing.
  const std::string key = std::string(FieldValue(header, "CSERIE").TextOr()) +
                          xb::Str(FieldNumber(header, "NNUMFAC"), width);
  if (!SeekKey(lines, xb::Value(key))) return;
  const std::string series(FieldValue(header, "CSERIE").TextOr());
  const double number = FieldNumber(header, "NNUMFAC");
  // The seek lands on the first line of the document; the walk ends as soon as series or number
  // differs.
  for (; !lines.Eof() && FieldValue(lines, "CSERIE").TextOr() == series &&
         FieldNumber(lines, "NNUMFAC") == number;
       lines.Skip()) {
    line();
  }
}

// Invoices of type 1 outside the rectifying series.
bool Direct(xb::WorkArea& header) {
  return FieldNumber(header, "NTIPOFAC") == 1 && FieldTrimmed(header, "CSERIE") != "R";
}

}  // namespace

bool RebuildStockTotals(const StepContext& context) {
  // With origin level 0 the totals are left as they are and no table is opened.
  if (context.run.origin_level == 0) return true;
  const CompanyTables t(context,
                        {"Articulo", "PedProL", "PedCliL", "AlbProL", "CabProd", "Kits", "FacProT",
                         "FacProL", "AlbCliL", "FacCliT", "FacCliL", "HTicketL", "HistMovi"},
                        1);
  // Leaving before Clear keeps the existing totals when a table could not be opened.
  if (!t.ok()) return false;
  StockTotals totals(t);
  totals.Clear();
  // 10 ordered and 4 delivered leave 6 pending. 10 ordered and 12 delivered give -2, which the
  // tests below skip, so an over-delivered line does not lower the pending total of others.
  const auto pending = [](xb::WorkArea& lines) {
    return FieldNumber(lines, "NCANPED") - FieldNumber(lines, "NCANENT");
  };
  xb::WorkArea& supplier_orders = t["PedProL"];
  // Supplier orders, like the other entries below, use Add, so a kit that is bought or produced
  // counts on the kit itself. Customer documents use Spread and reach the components.
  EachRow(supplier_orders, [&] {
    if (pending(supplier_orders) > 0)
      totals.Add(FieldValue(supplier_orders, "CREF"), "NPENDREC", pending(supplier_orders));
  });
  xb::WorkArea& customer_orders = t["PedCliL"];
  EachRow(customer_orders, [&] {
    if (pending(customer_orders) > 0)
      totals.Spread(FieldValue(customer_orders, "CREF"), "NPENDSER", pending(customer_orders));
  });
  xb::WorkArea& supplier_notes = t["AlbProL"];
  EachRow(supplier_notes, [&] {
    totals.Add(FieldValue(supplier_notes, "CREF"), "NENTACU",
               FieldNumber(supplier_notes, "NCANENT"));
  });
  xb::WorkArea& production = t["CabProd"];
  EachRow(production, [&] {
    // Production orders that are not closed add no entry.
    if (FieldFlag(production, "LCERRADA"))
      totals.Add(FieldValue(production, "CREF"), "NENTACU", FieldNumber(production, "NCANTIDAD"));
  });
  xb::WorkArea& supplier_invoices = t["FacProT"];
  xb::WorkArea& supplier_lines = t["FacProL"];
  EachRow(supplier_invoices, [&] {
    if (!Direct(supplier_invoices)) return;
    EachLineOf(supplier_invoices, supplier_lines, kSupplierNumberWidth, [&] {
      totals.Add(FieldValue(supplier_lines, "CREF"), "NENTACU",
                 FieldNumber(supplier_lines, "NCANENT"));
    });
  });
  xb::WorkArea& moves = t["HistMovi"];
  EachRow(moves, [&] {
    if (FieldTrimmed(moves, "CMOTIVO") != "R") return;
    const double quantity = FieldNumber(moves, "NCANTIDAD");
    const bool entry = FieldTrimmed(moves, "CTIPO") == "E";
    // Valued rows change the entries: type "E" adds the quantity and other types subtract it. The
    // pair StockWalk writes for a stock of 5 therefore adds 5, since its exit is not valued.
    if (FieldFlag(moves, "LVALORADA"))
      totals.Add(FieldValue(moves, "CPRODUCTO"), "NENTACU", entry ? quantity : -quantity);
    // Independent of the test above: a valued exit of 3 with this flag lowers NENTACU by 3 and
    // raises NSALACU by 3.
    if (FieldFlag(moves, "LMOVADDEMP") && FieldTrimmed(moves, "CTIPO") == "S") {
      totals.Add(FieldValue(moves, "CPRODUCTO"), "NSALACU", quantity);
    }
  });
  xb::WorkArea& customer_notes = t["AlbCliL"];
  EachRow(customer_notes, [&] {
    totals.Spread(FieldValue(customer_notes, "CREF"), "NSALACU",
                  FieldNumber(customer_notes, "NCANENT"));
  });
  xb::WorkArea& customer_invoices = t["FacCliT"];
  xb::WorkArea& customer_lines = t["FacCliL"];
  EachRow(customer_invoices, [&] {
    if (!Direct(customer_invoices)) return;
    // Invoices of series "C" take their quantities back out of the sales: a line of 2 counts as
    // -2, also when it is spread over a kit's components.
    const double sign = FieldTrimmed(customer_invoices, "CSERIE") == "C" ? -1 : 1;
    EachLineOf(customer_invoices, customer_lines, NLENNUMFACCLI(), [&] {
      totals.Spread(FieldValue(customer_lines, "CREF"), "NSALACU",
                    sign * FieldNumber(customer_lines, "NCANENT"));
    });
  });
  xb::WorkArea& ticket_lines = t["HTicketL"];
  EachRow(ticket_lines, [&] {
    totals.Spread(FieldValue(ticket_lines, "CREF"), "NSALACU", FieldNumber(ticket_lines, "NCANT"));
  });
  return true;
}

}  // namespace migration
