#include "invoice_rules.h"

#include "base/receipt_lookups.h"
#include "migration/migration_state.h"
#include "migration/origin_tables.h"
#include "migration/rectification_links.h"
#include "migration/table_lookups.h"
#include "tablas_support.h"
#include "xbase/number_functions.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using xb::Value;

DocumentName NameOf(xb::WorkArea& area) {
  return {TrimmedField(area, "CSERIE"), NumberOf(area, "NNUMFAC")};
}

}  // namespace

DocumentName NameIn(std::string_view text, int from) {
  const std::string trimmed = xb::AllTrim(text);
  return {xb::Left(trimmed, 1), xb::Val(xb::SubStr(trimmed, from))};
}

PostStep RectifiedDiscounts(Side side, std::string origin_invoices) {
  (void)side;
  return [origin_invoices](const StepFolders& folders) {
    if (State().profile.lDesde2006 ||
        !OriginTableHasField(folders.origin, origin_invoices, "CNUMFACREC"))
      return;
    std::map<DocumentName, std::pair<double, double>> discounts;
    ForEachRow([&](xb::WorkArea& invoice) {
      discounts[NameOf(invoice)] = {NumberOf(invoice, "NDTOESP"), NumberOf(invoice, "NDPP")};
    });
    ForEachRow([&](xb::WorkArea& invoice) {
      PutField(invoice, "LGETLINREC", Value(true));
      const std::string named = TrimmedField(invoice, "CNUMFACREC");
      auto found = named.empty() ? discounts.end() : discounts.find(NameIn(named, 3));
      const bool known = found != discounts.end();
      PutField(invoice, "NDTOESPREC", Value(known ? found->second.first : 0.0));
      PutField(invoice, "NDPPREC", Value(known ? found->second.second : 0.0));
    });
  };
}

PostStep RectificationMarks(Side side, std::string origin_lines, std::string links) {
  return [side, origin_lines, links](const StepFolders& folders) {
    if (State().profile.lDesde2006 || !FolderHolds(folders.origin, links + ".dbf")) return;
    if (OriginTableHasField(folders.origin, origin_lines, "LRECTIFICA")) {
      ForEachRow([&](xb::WorkArea& line) {
        if (TrimmedField(line, "CSERIE") != "R" || FlagOf(line, "LRECTIFICA")) return;
        PutField(line, "NPRECIOREC", FieldOf(line, "NPREUNIT"));
        PutField(line, "NDTOREC", FieldOf(line, "NDTO"));
        PutField(line, "NDTOLINREC", FieldOf(line, "NDTOLIN"));
      });
    }
    // The rectified invoice of each rectifying one, from the links; invoices by their link.
    const int width = NumberWidth(side);
    const auto link_of = [width](xb::WorkArea& area) {
      return RectificationLink(TrimmedField(area, "CSERIE"), NumberOf(area, "NNUMFAC"), width);
    };
    std::map<std::string, std::string> rectified;
    WithOriginTable(folders.origin, links, "LINKSMARK", [&](xb::WorkArea& l) {
      for (l.GoTop(); !l.Eof(); l.Skip()) {
        const std::string rectifying = RectificationLink(FieldOf(l, "CFACREC").TextOr(), width);
        if (xb::Left(rectifying, 1) == "R" && !rectified.contains(rectifying)) {
          rectified[rectifying] = RectificationLink(FieldOf(l, "CFACORIGEN").TextOr(), width);
        }
      }
    });
    if (rectified.empty()) return;  // no rectifying invoice: no line to mark
    // Lines are counted only for the rectified invoices.
    std::map<std::string, int> line_counts;
    for (const auto& [rectifying, invoice] : rectified) line_counts.emplace(invoice, 0);
    ForEachRow([&](xb::WorkArea& line) {
      auto counted = line_counts.find(link_of(line));
      if (counted != line_counts.end()) ++counted->second;
    });
    std::map<std::string, int> seen;
    ForEachRow([&](xb::WorkArea& line) {
      const std::string name = link_of(line);
      auto link = rectified.find(name);
      if (link == rectified.end()) return;
      const int position = ++seen[name];
      if (position <= line_counts[link->second]) return;
      if (line.RLock()) {
        PutField(line, "LDEABONO", Value(true));
        line.Unlock(line.RecNo());
      }
    });
  };
}

void DueDatesFromReceipts(xb::WorkArea& invoice, std::string_view receipts, Side side) {
  PutField(invoice, "LVACACIREC", Value(true));
  PutField(invoice, "NVENCAPART", Value(2));
  xb::Date last;
  if (!receipts.empty()) {
    last = base::DBUSCARRECIBOCONFECHAVENCIMIENTOMAYOR(receipts, TrimmedField(invoice, "CSERIE"),
                                                       NumberOf(invoice, "NNUMFAC"),
                                                       side == Side::kSupplier);
  }
  PutField(invoice, "DVTOULTREC", Value(last));
}

std::unique_ptr<CompanyTable> OriginReceipts(const StepFolders& folders, Side side) {
  const std::string table = side == Side::kCustomer ? "Recibos" : "RecibosP";
  if (State().profile.LVER2011R03 || !FolderHolds(folders.origin, table + ".dbf")) return nullptr;
  return std::make_unique<CompanyTable>(folders.origin, table, "RECVTO");
}

void CopyPartyTaxData(xb::WorkArea& invoice, CompanyTable& parties, Side side,
                      const std::vector<std::string>& fields) {
  if (!parties.Seek(FieldOf(invoice, side == Side::kCustomer ? "CCODCLI" : "CCODPRO"))) return;
  for (const std::string& field : fields) {
    const Value value = FieldOf(parties.area(), field);
    if (!value.IsNil()) PutField(invoice, field, value);
  }
}

}  // namespace migration
