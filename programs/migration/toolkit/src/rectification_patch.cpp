/*
 * Mends the rectification tables of a company folder, first the customers' and then the
 * suppliers'. On each side the rectifications are corrected and packed, and only if that succeeds
 * are the invoices they name marked with the rectifying invoice. The Side values carry what
 * differs between the two: file names, number width and how a rectifying invoice is recognised.
 */
#include "migration/rectification_patch.h"

#include <functional>
#include <set>
#include <string>

#include "migration/opened_table.h"
#include "migration/origin_tables.h"
#include "migration/progress.h"
#include "migration/rectification_links.h"
#include "migration/table_lookups.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/file_path.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

struct Side {
  const char* rectifications;
  const char* invoices;
  // Characters the number takes in a link, which must agree with the key of the invoices' index.
  int width;
  // Whether a CFACREC names the rectifying invoice itself (the others take the last such one).
  std::function<bool(const std::string&)> names_invoice;
};

// Steps 1 and 2 on the rectifications table.
bool MendRectifications(xb::WorkArea& rows, const Side& side) {
  std::string last;
  std::set<std::string> seen;
  const uint32_t count = rows.RecCount();
  for (uint32_t recno = 1; recno <= count; ++recno) {
    rows.GoTo(recno);
    LCAMBIAICO();
    if (rows.Deleted()) continue;
    const std::string rectifying = FieldText(rows, "CFACREC");
    if (side.names_invoice(rectifying)) {
      // Later rows that do not name a rectifying invoice take this one, so the walk must go in
      // record order. Rows before the first such name keep their CFACREC.
      last = rectifying;
    } else if (!last.empty() && !FieldPut(rows, "CFACREC", last)) {
      return false;
    }
    // The first row for each CABONO stays and later ones are deleted. Links are compared in key
    // form, so "A12" and "A 12" are the same invoice.
    if (!seen.insert(RectificationLink(FieldText(rows, "CABONO"), side.width)).second &&
        !rows.Delete())
      return false;
  }
  // Removes the deleted rows, so MarkInvoices does not meet them.
  return rows.Pack();
}

// Step 3: the invoices named in CABONO get their CNUMFACREC.
bool MarkInvoices(xb::WorkArea& rows, xb::WorkArea& invoices, const Side& side) {
  for (rows.GoTop(); !rows.Eof(); rows.Skip()) {
    LCAMBIAICO();
    // A link is the invoice's key: its first character and the number in the side's width.
    const std::string credited = RectificationLink(FieldText(rows, "CABONO"), side.width);
    const std::string rectifying = RectificationLink(FieldText(rows, "CFACREC"), side.width);
    // A link that is empty or not found is passed over without counting as a failure; so are all
    // of them if the invoices have no active order.
    if (credited.empty() || !SeekKey(invoices, credited)) continue;
    // For "R" and 25 in width 9 the mark is "R/", seven spaces and "25".
    const std::string mark = xb::Left(rectifying, 1) + "/" + xb::Right(rectifying, side.width);
    if (!FieldPut(invoices, "CNUMFACREC", mark)) return false;
  }
  return true;
}

bool Patch(std::string_view folder, const Side& side) {
  xb::AreaGuard keep;
  const std::string rows_file = xb::PathJoin(folder, std::string(side.rectifications) + ".dbf");
  const std::string invoices_file = xb::PathJoin(folder, std::string(side.invoices) + ".dbf");
  const OpenedTable rows = DestinationTable(rows_file);
  if (!rows) {
    RecordSkipped(rows_file, "no se ha podido abrir en exclusiva");
    return false;
  }
  // Order 0 is the natural one, so the GoTop and Skip of MarkInvoices follow the records as
  // stored.
  xb::OrderSetFocus(*rows, 0);
  bool done = MendRectifications(*rows, side);
  if (!done) {
    RecordSkipped(rows_file, "no se ha podido corregir");
  } else if (const OpenedTable invoices = DestinationTable(invoices_file)) {
    done = MarkInvoices(*rows, *invoices, side);
    if (!done) RecordSkipped(invoices_file, "no se ha podido corregir");
  } else {
    RecordSkipped(invoices_file, "no se ha podido abrir en exclusiva");
    done = false;
  }
  return done;
}

}  // namespace

bool PARCHE2005R01(std::string_view company_folder) {
  const Side customers{"FacRec", "FacCliT", 9,
                       [](const std::string& text) { return xb::Left(text, 1) != "C"; }};
  const Side suppliers{"FacRecP", "FacProT", 7,
                       [](const std::string& text) { return xb::Left(text, 1) == "R"; }};
  const bool customers_done = Patch(company_folder, customers);
  // Patch is called before customers_done is looked at, so the suppliers are mended even when the
  // customers failed.
  return Patch(company_folder, suppliers) && customers_done;
}

}  // namespace migration
