/*
 * Fills DFECSTOCK, the stock date of document lines, from the dates of their headers, delivery
 * notes, heading lines or rectified invoices. ACTDFECSTOCK walks all the headers and, for
 * invoices, FillInvoice picks the source of the date; RELLENALINSTK handles just the header its
 * area stands on. Both end in FillLines, which seeks the document's first line and goes on while
 * lines belong to it. The lines therefore need an active order that matches KeyOf and keeps each
 * document's lines together.
 */
#include "migration/stock_dates.h"

#include <string>

#include "migration/number_widths.h"
#include "migration/progress.h"
#include "migration/rectification_links.h"
#include "migration/table_lookups.h"
#include "xbase/date_functions.h"
#include "xbase/number_functions.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

// NNUMFAC is tested first because invoice headers may also carry NNUMALB, which FillInvoice reads
// from them.
DocumentKind KindOf(xb::WorkArea& headers) {
  if (headers.FieldPos("NNUMFAC") != 0) return DocumentKind::Invoice;
  if (headers.FieldPos("NNUMALB") != 0 && headers.FieldPos("DFECALB") != 0) {
    return DocumentKind::DeliveryNote;
  }
  if (headers.FieldPos("NNUMTICKET") != 0) return DocumentKind::Ticket;
  return DocumentKind::Other;
}

int Width(const StockDateOptions& options) {
  return options.customers ? NLENNUMFACCLI() : kSupplierNumberWidth;
}

// The lines' key and the test that a line belongs to the document.
struct LineKey {
  xb::Value key;
  std::string series;
  double number = 0;
  // False for documents keyed by number alone, whose lines are then not compared by series.
  bool with_series = true;
  std::string_view number_field = "NNUMFAC";
};

// Must give the key in the form the lines' index uses. Invoice 45 of series A in width 9 is "A",
// seven spaces and "45"; a delivery note's key is the number 45 itself.
LineKey KeyOf(const StockDateOptions& options, DocumentKind kind, const std::string& series,
              double number) {
  switch (kind) {
    case DocumentKind::Invoice:
      return {series + xb::Str(number, Width(options)), series, number, true, "NNUMFAC"};
    case DocumentKind::Ticket:
      return {series + xb::Str(number, NLENNUMTICKETS()), series, number, true, "NNUMTICKET"};
    default:
      return {number, series, number, false, "NNUMALB"};
  }
}

bool Belongs(xb::WorkArea& lines, const LineKey& key) {
  if (lines.Eof() || FieldNumber(lines, key.number_field) != key.number) return false;
  return !key.with_series || FieldTrimmed(lines, "CSERIE") == key.series;
}

// The stock dates of an invoice's ordinary lines (not LCONTROL nor LCONTROL2, with a CREF).
void CollectDates(xb::WorkArea& lines, const LineKey& key, std::vector<xb::Date>* dates) {
  // The caller's place in the lines is put back at the end, since the search moves it.
  const uint32_t kept = lines.RecNo();
  if (SeekKey(lines, key.key)) {
    for (; Belongs(lines, key); lines.Skip()) {
      if (FieldFlag(lines, "LCONTROL") || FieldFlag(lines, "LCONTROL2")) continue;
      if (FieldTrimmed(lines, "CREF").empty()) continue;
      dates->push_back(FieldDate(lines, "DFECSTOCK"));
    }
  }
  lines.GoTo(kept);
}

// "S/NNNNNNNNN" or "SNNNNNNNNN": series the first character, number from `from`.
LineKey InvoiceNamed(const StockDateOptions& options, std::string_view text, int from) {
  const std::string series = xb::Left(text, 1);
  // Both "A/45" with from 3 and "A45" with from 2 give series A and number 45.
  return KeyOf(options, DocumentKind::Invoice, series, xb::Val(xb::SubStr(text, from)));
}

// The dates a rectifying invoice gives its lines.
std::vector<xb::Date> RectifiedDates(const StockDateOptions& options, xb::WorkArea& headers,
                                     xb::WorkArea& lines) {
  // The order of this list matters: FillLines hands the dates out one by one. Those of the invoice
  // named in the header come first, then those of the invoices found through the rectifications,
  // in that table's order.
  std::vector<xb::Date> dates;
  CollectDates(lines, InvoiceNamed(options, FieldTrimmed(headers, "CNUMFACREC"), 3), &dates);
  xb::WorkArea* rectifications =
      options.rectifications.empty() ? nullptr : AreaOf(options.rectifications);
  if (rectifications == nullptr) return dates;
  const std::string invoice = RectificationLink(FieldTrimmed(headers, "CSERIE"),
                                                FieldNumber(headers, "NNUMFAC"), Width(options));
  const uint32_t kept = rectifications->RecNo();
  for (rectifications->GoTop(); !rectifications->Eof(); rectifications->Skip()) {
    // Both links are in the same padded form, so differences in spacing or leading zeros do not
    // hide a match.
    if (RectificationLink(FieldValue(*rectifications, "CFACREC").TextOr(), Width(options)) !=
        invoice)
      continue;
    CollectDates(lines, InvoiceNamed(options, FieldTrimmed(*rectifications, "CABONO"), 2), &dates);
  }
  rectifications->GoTo(kept);
  return dates;
}

// The fields a line's walk reads, found once per document.
struct LineFields {
  explicit LineFields(const xb::WorkArea& lines, std::string_view number_field)
      : number(lines.FieldPos(number_field)),
        series(lines.FieldPos("CSERIE")),
        control(lines.FieldPos("LCONTROL")),
        control2(lines.FieldPos("LCONTROL2")),
        ref(lines.FieldPos("CREF")),
        delivered(lines.FieldPos("DFECALB")),
        stock(lines.FieldPos("DFECSTOCK")) {}
  int number, series, control, control2, ref, delivered, stock;
};

// Belongs, with the fields found.
bool BelongsAt(xb::WorkArea& lines, const LineKey& key, const LineFields& fields) {
  if (lines.Eof() || FieldAt(lines, fields.number).NumberOr(0) != key.number) return false;
  return !key.with_series || TrimmedAt(lines, fields.series) == key.series;
}

// The line's stock date: left alone when the field already holds it.
void PutStockDate(xb::WorkArea& lines, const LineFields& fields, xb::Date date, bool lock) {
  // The field's stored bytes are compared with the date as yyyymmdd, which spares a lock and a
  // write.
  if (lines.FieldBytes(fields.stock) == xb::DToS(date)) return;
  // A line whose lock is refused keeps its old date and the walk goes on.
  if (lock && !lines.RLock()) return;
  FieldPut(lines, "DFECSTOCK", date);
  if (lock) lines.Unlock();
}

// RELLENALINSTK, with the walk's pump.
void FillLines(const StockDateOptions& options, DocumentKind kind, xb::Date date,
               const std::vector<xb::Date>* dates, WalkPump& pump) {
  xb::WorkArea* headers = AreaOf(options.headers);
  xb::WorkArea* lines = AreaOf(options.lines);
  if (headers == nullptr || lines == nullptr) return;
  const std::string_view number_field = kind == DocumentKind::Invoice  ? "NNUMFAC"
                                        : kind == DocumentKind::Ticket ? "NNUMTICKET"
                                                                       : "NNUMALB";
  const LineKey key =
      KeyOf(options, kind, FieldTrimmed(*headers, "CSERIE"), FieldNumber(*headers, number_field));
  if (!SeekKey(*lines, key.key)) return;
  const LineFields fields(*lines, key.number_field);
  // An invoice with neither a date nor a list takes its dates from its own heading lines.
  const bool follow_headings = kind == DocumentKind::Invoice && date == xb::Date() && !dates;
  size_t next = 0;
  for (; BelongsAt(*lines, key, fields); lines->Skip()) {
    pump();
    // Outside invoices each line takes the document's date, headings included, and no lock is
    // asked for.
    if (kind != DocumentKind::Invoice) {
      PutStockDate(*lines, fields, date, false);
      continue;
    }
    if (FieldAt(*lines, fields.control).IsTrue()) {
      // The heading's DFECALB holds for the lines below it until the next heading. Lines above the
      // first heading get an empty date.
      if (follow_headings) date = DateAt(*lines, fields.delivered);
      continue;
    }
    if (FieldAt(*lines, fields.control2).IsTrue() || TrimmedAt(*lines, fields.ref).empty())
      continue;
    // With two dates and three ordinary lines, the third keeps the date it had. An empty list
    // changes nothing.
    if (dates && next >= dates->size()) continue;
    PutStockDate(*lines, fields, dates ? (*dates)[next++] : date, true);
  }
}

// Chooses where an invoice's stock dates come from. Series A and B depend on NTIPOFAC, series R
// with a CNUMFACREC takes the dates of the invoices it rectifies, and the rest use the invoice's
// own date.
void FillInvoice(const StockDateOptions& options, xb::WorkArea& headers, xb::WorkArea& lines,
                 WalkPump& pump) {
  const std::string series = FieldTrimmed(headers, "CSERIE");
  const xb::Date invoiced = FieldDate(headers, "DFECFAC");
  if (series == "A" || series == "B") {
    const int type = static_cast<int>(FieldNumber(headers, "NTIPOFAC"));
    // The empty date of type 3 makes FillLines follow the heading lines.
    xb::Date date = type == 3 ? xb::Date() : invoiced;
    xb::WorkArea* notes = AreaOf(options.delivery_notes);
    if (type == 2 && notes != nullptr) {
      const uint32_t kept = notes->RecNo();
      // A delivery note that is not found also leaves the date empty, so the heading lines decide.
      // If the notes table is not open, the invoice's date stays.
      date = SeekKey(*notes, FieldNumber(headers, "NNUMALB")) ? FieldDate(*notes, "DFECALB")
                                                              : xb::Date();
      notes->GoTo(kept);
    }
    FillLines(options, DocumentKind::Invoice, date, nullptr, pump);
  } else if (series == "R" && !FieldTrimmed(headers, "CNUMFACREC").empty()) {
    const std::vector<xb::Date> dates = RectifiedDates(options, headers, lines);
    // The empty date is not used, as the list takes its place.
    FillLines(options, DocumentKind::Invoice, xb::Date(), &dates, pump);
  } else {
    FillLines(options, DocumentKind::Invoice, invoiced, nullptr, pump);
  }
}

}  // namespace

// Works on the header record where the headers area stands and does not move it.
void RELLENALINSTK(const StockDateOptions& options, DocumentKind kind, xb::Date date,
                   const std::vector<xb::Date>* dates) {
  WalkPump pump;
  FillLines(options, kind, date, dates, pump);
}

void ACTDFECSTOCK(const StockDateOptions& options) {
  xb::WorkArea* headers = AreaOf(options.headers);
  xb::WorkArea* lines = AreaOf(options.lines);
  if (headers == nullptr || lines == nullptr) return;
  const DocumentKind kind = KindOf(*headers);
  // One pump serves headers and lines alike, so its stride carries over from one document to the
  // next.
  WalkPump pump;
  // Starts at the top whatever the current record, and leaves the headers at Eof.
  for (headers->GoTop(); !headers->Eof(); headers->Skip()) {
    pump();
    switch (kind) {
      case DocumentKind::Invoice:
        FillInvoice(options, *headers, *lines, pump);
        break;
      case DocumentKind::DeliveryNote:
        FillLines(options, kind, FieldDate(*headers, "DFECALB"), nullptr, pump);
        break;
      // Tickets and tables of no known kind take their date from DFECHA.
      default:
        FillLines(options, kind, FieldDate(*headers, "DFECHA"), nullptr, pump);
        break;
    }
  }
}

}  // namespace migration
