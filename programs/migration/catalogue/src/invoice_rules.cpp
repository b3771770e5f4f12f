/*
 * Builds the rules applied to converted invoices and their lines. RectifiedDiscounts and
 * RectificationMarks return a PostStep that captures its table names and does its work only when
 * run with a StepContext, by walking the step's destination table. DueDates and PartyTaxData
 * instead find their field positions in the constructor and are then called with one invoice at a
 * time, so that invoice must belong to the table they were built on. Links between invoices are
 * matched by series and number, through DocumentName for the discounts and through
 * RectificationLink text for the line marks.
 */
#include "invoice_rules.h"

#include <optional>

#include "base/receipt_lookups.h"
#include "migration/origin_tables.h"
#include "migration/rectification_links.h"
#include "migration/table_lookups.h"
#include "tablas_support.h"
#include "xbase/cdx_orders.h"
#include "xbase/number_functions.h"
#include "xbase/text_functions.h"

namespace migration {
using xb::Value;

// Positions count from the first non-blank character, because the text is trimmed before it is
// cut. "R/000000012" read from 3 gives {"R", 12}, and "A000000007" read from 2 gives {"A", 7}.
DocumentName NameIn(std::string_view text, int from) {
  const std::string trimmed = xb::AllTrim(text);
  return {xb::Left(trimmed, 1), xb::Val(xb::SubStr(trimmed, from))};
}

PostStep RectifiedDiscounts(Side side, std::string origin_invoices) {
  (void)side;
  return [origin_invoices](const StepContext& context) {
    if (context.run.profile.lDesde2006 ||
        !OriginTableHasField(context.folders.origin, origin_invoices, "CNUMFACREC"))
      return;
    // The fields of every invoice, found once for both walks.
    xb::WorkArea& invoices = *context.destination;
    const int series = invoices.FieldPos("CSERIE"), number = invoices.FieldPos("NNUMFAC"),
              special = invoices.FieldPos("NDTOESP"), prompt = invoices.FieldPos("NDPP"),
              get_lines = invoices.FieldPos("LGETLINREC"), named = invoices.FieldPos("CNUMFACREC"),
              special_rec = invoices.FieldPos("NDTOESPREC"),
              prompt_rec = invoices.FieldPos("NDPPREC");
    // The discounts of all invoices are gathered before any is looked up, since a rectified
    // invoice may stand later in the table than the one that rectifies it. If two rows share
    // series and number, the later row's pair is kept.
    std::map<DocumentName, std::pair<double, double>> discounts;
    ForEachRow(invoices, [&](xb::WorkArea& invoice) {
      discounts[{TrimmedAt(invoice, series), FieldAt(invoice, number).NumberOr(0)}] = {
          FieldAt(invoice, special).NumberOr(0), FieldAt(invoice, prompt).NumberOr(0)};
    });
    ForEachRow(invoices, [&](xb::WorkArea& invoice) {
      PutFieldAt(invoice, get_lines, Value(true));
      const std::string rectified = TrimmedAt(invoice, named);
      // Reading from 3 skips the separator: "A/000000012" looks up {"A", 12}. A blank name goes
      // straight to "not found" and so gets zeros.
      auto found = rectified.empty() ? discounts.end() : discounts.find(NameIn(rectified, 3));
      const bool known = found != discounts.end();
      PutFieldAt(invoice, special_rec, Value(known ? found->second.first : 0.0));
      PutFieldAt(invoice, prompt_rec, Value(known ? found->second.second : 0.0));
    });
  };
}

PostStep RectificationMarks(Side side, std::string origin_lines, std::string links) {
  return [side, origin_lines, links](const StepContext& context) {
    if (context.run.profile.lDesde2006 || !FolderHolds(context.folders.origin, links + ".dbf"))
      return;
    const bool own_prices = OriginTableHasField(context.folders.origin, origin_lines, "LRECTIFICA");
    // The rectified invoice of each rectifying one, from the links; invoices by their link.
    const int width = NumberWidth(side);
    std::map<std::string, std::string> rectified;
    WithOriginTable(context.folders.origin, links, "LINKSMARK", [&](xb::WorkArea& l) {
      for (l.GoTop(); !l.Eof(); l.Skip()) {
        const std::string rectifying = RectificationLink(FieldValue(l, "CFACREC").TextOr(), width);
        // Only links whose rectifying invoice is of series "R" count, and the first link of an
        // invoice wins over later ones.
        if (xb::Left(rectifying, 1) == "R" && !rectified.contains(rectifying)) {
          rectified[rectifying] = RectificationLink(FieldValue(l, "CFACORIGEN").TextOr(), width);
        }
      }
    });
    if (!own_prices && rectified.empty()) return;  // no rectifying invoice: no line to mark
    // One walk: the prices of rectifying lines, the lines of each rectified invoice counted, the
    // lines of each rectifying invoice listed in natural order (marked once every count is
    // known). A document's lines follow one another: a line's link is worked out again only
    // when its series or number differs from the line before's.
    std::map<std::string, int> line_counts;
    // The counts are seeded with the rectified invoices alone, so the walk below counts no other
    // invoice. Two rectifying invoices that name the same one share its entry.
    for (const auto& [rectifying, invoice] : rectified) line_counts.emplace(invoice, 0);
    // The pointers refer to keys inside the rectified map. They stay valid because map nodes do
    // not move and nothing is erased from it after this point.
    std::vector<std::pair<uint32_t, const std::string*>> rectifying_lines;
    std::optional<std::pair<std::string, double>> last;
    auto counted = line_counts.end();
    auto link = rectified.end();
    // The lines' fields, found once for the walk; the prices a line keeps as the rectified
    // ones, {from, to}.
    xb::WorkArea& lines = *context.destination;
    const int series_pos = lines.FieldPos("CSERIE"), number_pos = lines.FieldPos("NNUMFAC"),
              rectifies_pos = lines.FieldPos("LRECTIFICA");
    constexpr std::pair<const char*, const char*> kOwnPrices[] = {
        {"NPREUNIT", "NPRECIOREC"}, {"NDTO", "NDTOREC"}, {"NDTOLIN", "NDTOLINREC"}};
    std::vector<std::pair<int, int>> own_copies;
    for (const auto& [from, to] : kOwnPrices)
      own_copies.emplace_back(lines.FieldPos(from), lines.FieldPos(to));
    ForEachRow(lines, [&](xb::WorkArea& line) {
      std::string series = TrimmedAt(line, series_pos);
      if (own_prices && series == "R" && !FieldAt(line, rectifies_pos).IsTrue()) {
        for (const auto& [from, to] : own_copies) PutFieldAt(line, to, FieldAt(line, from));
      }
      // The price copy above does not depend on the links, so it has to come before this exit.
      if (rectified.empty()) return;
      const double number = FieldAt(line, number_pos).NumberOr(0);
      if (!last || last->first != series || last->second != number) {
        const std::string name = RectificationLink(series, number, width);
        counted = line_counts.find(name);
        link = rectified.find(name);
        // The series is moved from here, so this must stay after the name has been built from it.
        last.emplace(std::move(series), number);
      }
      // The two tests are independent: an invoice that rectifies one and is itself rectified by
      // another has its lines both counted and listed.
      if (counted != line_counts.end()) ++counted->second;
      if (link != rectified.end()) rectifying_lines.emplace_back(line.RecNo(), &link->first);
    });
    if (rectifying_lines.empty()) return;
    // The lines of a rectifying invoice past the count of its rectified invoice's lines.
    xb::OrderSetFocus(lines, 0);
    std::map<std::string, int> seen;
    for (const auto& [recno, name] : rectifying_lines) {
      const int position = ++seen[*name];
      // With 3 lines in the rectified invoice and 5 in the rectifying one, positions 1 to 3 are
      // passed over and 4 and 5 are marked. A rectified invoice without lines has a count of 0, so
      // every line of its rectifying invoice is marked.
      if (position <= line_counts[rectified[*name]]) continue;
      lines.GoTo(recno);
      if (lines.RLock()) {
        FieldPut(lines, "LDEABONO", Value(true));
        lines.Unlock(lines.RecNo());
      }
    }
    lines.GoTo(lines.RecCount() + 1);  // where a walk ends
    xb::OrderSetFocus(lines, 1);
  };
}

// The alias is copied into a string of its own, so the caller's view need not outlive the
// constructor.
DueDates::DueDates(const xb::WorkArea& invoices, std::string_view receipts, Side side)
    : receipts_(receipts),
      side_(side),
      apart_(invoices.FieldPos("LVACACIREC")),
      count_(invoices.FieldPos("NVENCAPART")),
      series_(invoices.FieldPos("CSERIE")),
      number_(invoices.FieldPos("NNUMFAC")),
      last_(invoices.FieldPos("DVTOULTREC")) {}

// The two fixed values are written whether or not there is a receipts table; the alias only
// decides whether a date is looked up. That table must already be open under the alias when this
// runs.
void DueDates::operator()(xb::WorkArea& invoice) const {
  PutFieldAt(invoice, apart_, Value(true));
  PutFieldAt(invoice, count_, Value(2));
  xb::Date last;
  if (!receipts_.empty()) {
    last = base::DBUSCARRECIBOCONFECHAVENCIMIENTOMAYOR(receipts_, TrimmedAt(invoice, series_),
                                                       FieldAt(invoice, number_).NumberOr(0),
                                                       side_ == Side::kSupplier);
  }
  PutFieldAt(invoice, last_, Value(last));
}

// The caller owns the table. A non-null result says that the file was found, while CompanyTable's
// open() tells whether it could be opened.
std::unique_ptr<CompanyTable> OriginReceipts(const StepContext& context, Side side) {
  const std::string table = side == Side::kCustomer ? "Recibos" : "RecibosP";
  if (context.run.profile.LVER2011R03 || !FolderHolds(context.folders.origin, table + ".dbf"))
    return nullptr;
  return std::make_unique<CompanyTable>(context.folders.origin, table, "RECVTO");
}

// Keeps a reference to the parties table, which must therefore outlive this object. If that table
// is not open, no field pairs are listed and nothing can be copied.
PartyTaxData::PartyTaxData(const xb::WorkArea& invoices, CompanyTable& parties, Side side,
                           const std::vector<std::string>& fields)
    : parties_(parties), code_(invoices.FieldPos(side == Side::kCustomer ? "CCODCLI" : "CCODPRO")) {
  if (!parties.open()) return;
  for (const std::string& field : fields) {
    const int from = parties.area().FieldPos(field);
    if (from != 0) copies_.emplace_back(from, invoices.FieldPos(field));
  }
}

void PartyTaxData::operator()(xb::WorkArea& invoice) const {
  // The seek also leaves the parties table on the matching row, which the FieldGet calls below
  // read. An invoice whose code is not found keeps its fields as they are.
  if (!parties_.Seek(FieldAt(invoice, code_))) return;
  for (const auto& [from, to] : copies_) {
    const Value value = parties_.area().FieldGet(from);
    if (!value.IsNil()) PutFieldAt(invoice, to, value);
  }
}

}  // namespace migration
