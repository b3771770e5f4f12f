/*
 * Answers questions about receipts, groupings and articles in work areas that are already open,
 * and searches a column of an array of rows. The receipt lookups build an index key from the
 * series and the invoice number, padded to 9 characters for customers or 7 for suppliers, so that
 * width has to agree with the index. An alias that is not open gives false or an empty date.
 */
#include "base/receipt_lookups.h"

#include "base/kept_position.h"
#include "base/named_fields.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/number_functions.h"
#include "xbase/registry.h"
#include "xbase/work_area.h"

namespace base {
namespace {

constexpr int kCustomerWidth = 9;
constexpr int kSupplierWidth = 7;

double NumberOf(const xb::Value& value) { return value.IsNumber() ? value.AsNumber() : 0; }

}  // namespace

// The codes are compared with their leading blank: " 5" gives 9, while "5" or an empty text gives
// 7.
int NLENNUMFACIMPRDOC(std::string_view document_type) {
  return document_type == " 5" || document_type == " 6" ? kCustomerWidth : kSupplierWidth;
}

bool LMATRIZ(std::string_view receipts, std::string_view grouping) {
  xb::WorkArea* receipt = xb::AreaOf(receipts);
  xb::WorkArea* groups = xb::AreaOf(grouping);
  if (receipt == nullptr || groups == nullptr) return false;
  // The presence of CCODPRO tells a supplier table from a customer one. With width 7, invoice 123
  // enters the key as four blanks and "123".
  const int width = receipt->FieldPos("CCODPRO") != 0 ? kSupplierWidth : kCustomerWidth;
  const std::string key = FieldText(*receipt, "CSERIE") +
                          xb::Str(FieldNumber(*receipt, "NNUMFAC"), width) +
                          FieldText(*receipt, "CCONTADOR");
  // Searches in the order the grouping area has in focus, and leaves that area where the seek
  // ends.
  return groups->Seek(xb::Value(key));
}

xb::Date DBUSCARRECIBOCONFECHAVENCIMIENTOMAYOR(std::string_view receipts, std::string_view series,
                                               double invoice, bool supplier_side) {
  xb::WorkArea* area = xb::AreaOf(receipts);
  if (area == nullptr) return {};
  KeptPosition kept(*area);
  xb::OrderSetFocus(*area, 1);
  const std::string key =
      std::string(series) + xb::Str(invoice, supplier_side ? kSupplierWidth : kCustomerWidth);
  xb::Date latest;
  const int due = area->FieldPos("DFECVCTO");
  if (due == 0) return latest;
  // Entries with the same key are adjacent in the order, so the walk starts at the first and stops
  // at the first other key. Several due dates for one invoice give the latest; no match gives the
  // empty date.
  for (bool found = area->Seek(xb::Value(key)); found && !area->Eof(); area->Skip()) {
    if (!area->order()->KeyMatches(area->RecNo(), xb::Value(key))) break;
    const xb::Value date = area->FieldGet(due);
    if (date.IsDate() && date.AsDate() > latest) latest = date.AsDate();
  }
  return latest;
}

bool LANTICIPO(const xb::Value& reference, std::string_view articles) {
  xb::WorkArea* area = xb::AreaOf(articles);
  if (area == nullptr) return false;
  KeptPosition kept(*area);
  xb::OrderSetFocus(*area, 1);
  if (!area->Seek(reference)) return false;
  return FieldFlag(*area, "LANTICIPO");
}

// Returns the row's position counted from 1, or 0 when nothing matches. For rows {a, 1} and {b,
// 2}, looking for 2 in column 2 gives 2. Elements that are not arrays, or are too short for the
// column, are passed over but still count in the position.
int ASCANCOL(const xb::Array& rows, const xb::Value& value, int column) {
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].IsArray()) continue;
    const xb::Array& row = *rows[i].AsArray();
    if (column < 1 || static_cast<size_t>(column) > row.size()) continue;
    if (xb::Equal(row[column - 1], value)) return static_cast<int>(i + 1);
  }
  return 0;
}

void RegisterReceiptLookupFunctions(xb::FunctionRegistry& registry) {
  registry.Register("NLENNUMFACIMPRDOC", [](std::span<const xb::Value> args) -> xb::Value {
    return NLENNUMFACIMPRDOC(args.empty() ? "" : args[0].TextOr());
  });
  registry.Register("ASCANCOL", [](std::span<const xb::Value> args) -> xb::Value {
    if (args.size() < 3 || !args[0].IsArray()) return 0;
    return ASCANCOL(*args[0].AsArray(), args[1], static_cast<int>(NumberOf(args[2])));
  });
}

}  // namespace base
