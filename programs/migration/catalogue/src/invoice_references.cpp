// The invoice reference of the customer delivery notes (CFACTURA), rebuilt from the invoices that
// took them: an invoice of one delivery note (type 2) names it in its header, an invoice of several
// (type 3) in its heading lines (LCONTROL).
#include <string>

#include "migration/number_widths.h"
#include "migration/point_of_sale.h"
#include "migration/progress.h"
#include "migration/table_lookups.h"
#include "till_support.h"
#include "xbase/number_functions.h"

namespace migration {
namespace {

// Writes the reference into the delivery note of that number (AlbCliT in order 1, by number).
void Refer(xb::WorkArea& notes, double number, const std::string& reference) {
  if (SeekKey(notes, xb::Value(number))) FieldPut(notes, "CFACTURA", xb::Value(reference));
}

}  // namespace

bool RebuildInvoiceReferences(const StepContext& context) {
  if (context.run.origin_level == 0) return true;
  const CompanyTables t(context, {"AlbCliT", "FacCliT", "FacCliL"}, 1);
  if (!t.ok()) return false;
  xb::WorkArea& notes = t["AlbCliT"];
  xb::WorkArea& invoices = t["FacCliT"];
  xb::WorkArea& lines = t["FacCliL"];
  const int width = NLENNUMFACCLI();
  for (invoices.GoTop(); !invoices.Eof(); invoices.Skip()) {
    const std::string series(FieldValue(invoices, "CSERIE").TextOr());
    const double number = FieldNumber(invoices, "NNUMFAC");
    const std::string reference = series + xb::Str(number, width);
    const double type = FieldNumber(invoices, "NTIPOFAC");
    if (type == 2 && FieldNumber(invoices, "NNUMALB") != 0)
      Refer(notes, FieldNumber(invoices, "NNUMALB"), reference);
    if (type == 3 && SeekKey(lines, xb::Value(reference))) {
      for (; !lines.Eof() && FieldValue(lines, "CSERIE").TextOr() == series &&
             FieldNumber(lines, "NNUMFAC") == number;
           lines.Skip()) {
        if (FieldFlag(lines, "LCONTROL")) Refer(notes, FieldNumber(lines, "NNUMALB"), reference);
      }
    }
    LCAMBIAICO();
  }
  return true;
}

}  // namespace migration
