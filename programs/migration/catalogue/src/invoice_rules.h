// What customer and supplier invoices share: the rectified invoice's discounts, the marks of a
// rectifying invoice's lines, the party's tax data copied into the invoice, the last due date
// of its receipts, and links named by series and number.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document_rules.h"

namespace migration {

// A document named by its series and number ("R/000000012", "A000000007"): the series is the
// first character, the number read from `from` (1-based).
struct DocumentName {
  std::string series;
  double number = 0;
  bool operator<(const DocumentName& other) const {
    return series != other.series ? series < other.series : number < other.number;
  }
  bool operator==(const DocumentName& other) const = default;
};
DocumentName NameIn(std::string_view text, int from);

// Older than 2006, when the origin's invoices have CNUMFACREC: every invoice LGETLINREC, and
// NDTOESPREC, NDPPREC from the invoice it rectifies (0 when not found).
PostStep RectifiedDiscounts(Side side, std::string origin_invoices);

// Older than 2006 with the origin's rectification links (`links`, FacRec or FacRecP): when the
// origin's lines have LRECTIFICA, every series "R" line that is not LRECTIFICA keeps its price
// and discounts as the rectified ones; the lines of a linked series "R" invoice after as many
// lines as the rectified invoice has are marked LDEABONO.
PostStep RectificationMarks(Side side, std::string origin_lines, std::string links);

// Without stored totals: the invoice's receipts fall due apart (LVACACIREC, NVENCAPART 2) and
// its last due date is the latest of its receipts in the origin's table open under `receipts`
// ("" when there is none: an empty date). The invoices' fields are found once, for every
// invoice of their table.
class DueDates {
 public:
  DueDates(const xb::WorkArea& invoices, std::string_view receipts, Side side);
  void operator()(xb::WorkArea& invoice) const;

 private:
  std::string receipts_;
  Side side_;
  int apart_, count_, series_, number_, last_;
};
// The origin's receipts table opened for DueDatesFromReceipts under the alias "RECVTO"; nullptr
// when the origin stores totals or has no such table.
std::unique_ptr<CompanyTable> OriginReceipts(const StepContext& context, Side side);

// The party's tax data (the fields listed, from Clientes or Proveedo by the invoice's code) into
// an invoice; a field the parties lack is left alone. The fields of both tables are found once,
// for every invoice of their table.
class PartyTaxData {
 public:
  PartyTaxData(const xb::WorkArea& invoices, CompanyTable& parties, Side side,
               const std::vector<std::string>& fields);
  void operator()(xb::WorkArea& invoice) const;

 private:
  CompanyTable& parties_;
  int code_;
  std::vector<std::pair<int, int>> copies_;  // {the party's field, the invoice's}
};

}  // namespace migration
