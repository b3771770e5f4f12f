// Stocks of origins of level 7 or later older than 2006, walked by reference, and the two
// history rows (an exit and a valued entry at the average cost) that give each stocked article
// without purchases or production its cost.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/process_state.h"
#include "migration/master_conditions.h"
#include "migration/master_files.h"
#include "migration/origin_keys.h"
#include "migration/origin_tables.h"
#include "migration/record_copy.h"
#include "migration/table_fills.h"
#include "migration/table_lookups.h"
#include "migration/text_helpers.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/clock.h"
#include "xbase/collation.h"
#include "xbase/file_path.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

// The set of moved references and the walk's own keys both pass through here, so they compare in
// one form: " ab1 " and "AB1" are the same reference.
std::string Key(const xb::Value& reference) { return xb::Upper(xb::AllTrim(reference.TextOr())); }

// The references that moved in the origin's supplier delivery notes, supplier invoices or
// production orders. The origin's documents are read: the company's own are converted later.
std::set<std::string> ReferencesWithMoves(const StepContext& context) {
  std::set<std::string> moved;
  for (const char* table : {"AlbProL", "FacProL", "CabProd"}) {
    const std::string file = std::string(table) + ".dbf";
    // A table the origin does not have adds no references; the other tables are still read.
    if (!FolderHolds(context.folders.origin, file)) continue;
    ForEachOriginRow(context, file, std::string(table) + "Mov",
                     [&moved](xb::WorkArea& row) { moved.insert(Key(OriginField(row, "CREF"))); });
  }
  return moved;
}

// The origin's units and moved references are read in the constructor, before Run opens a table.
// Start time and date are also taken once, so the history rows of a run share one day and count
// their seconds from one instant.
class StockWalk {
 public:
  explicit StockWalk(const StepContext& context)
      : context_(context),
        units_(ReadOriginUnits(context.folders.origin)),
        moved_(ReferencesWithMoves(context)),
        start_(xb::Time()),
        day_(base::DSETDATE()) {}

  bool Run() {
    if (!OpenUnder(xb::PathJoin(context_.folders.destination, "Stocks.dbf"), "Stocks", true))
      return false;
    // Failing to open the articles or the history does not stop the stock copy: Walk still fills
    // Stocks, History writes nothing, and Run returns false at the end.
    const bool articles =
        OpenUnder(xb::PathJoin(context_.folders.destination, "Articulo.dbf"), "ArtStk", false);
    const bool history =
        OpenUnder(xb::PathJoin(context_.folders.destination, "HistMovi.dbf"), "Histmovi", true);
    if (articles) xb::OrderSetFocus(*AreaOf("ArtStk"), 1);
    const bool walked =
        OpenUnder(xb::PathJoin(context_.folders.origin, "Stocks.dbf"), "StocksAnt", false);
    if (walked) Walk(*AreaOf("StocksAnt"), history);
    for (const char* alias : {"StocksAnt", "Stocks", "ArtStk", "Histmovi"}) CloseAlias(alias);
    return walked && articles && history;
  }

 private:
  void Walk(xb::WorkArea& origin, bool history) {
    // Reference order: the records' numbers sorted by reference, equal ones in natural order.
    std::vector<std::pair<std::string, uint32_t>> order;
    // Order 0 is the natural record order. Together with the stable sort below, it keeps rows of
    // the same reference in their original sequence.
    xb::OrderSetFocus(origin, 0);
    for (origin.GoTop(); !origin.Eof(); origin.Skip())
      order.push_back({Key(OriginField(origin, "CREF")), origin.RecNo()});
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    xb::WorkArea& stocks = *AreaOf("Stocks");
    CopyPlan plan;
    std::string reference;
    for (const auto& [key, recno] : order) {
      origin.GoTo(recno);
      if (!stocks.AppendBlank()) continue;
      // With a version table the record is copied by COPIAREG with one plan shared by the whole
      // walk, and Stocks has to be the selected area during the call. Otherwise Fill copies the
      // few known fields by name.
      if (context_.run.profile.lConVersion) {
        xb::AreaGuard keep;
        xb::Areas().Select(stocks.number());
        if (!COPIAREG(origin, plan, true)) continue;
      } else {
        Fill(stocks, origin);
      }
      // This works because the sort made equal references adjacent. Two stocked rows of one
      // article use seconds 0 and 1, then 2 and 3; the next article starts at 0 again.
      if (key != reference) {
        seconds_ = 0;  // the seconds count again for each reference
        reference = key;
      }
      if (history) History(stocks, key);
    }
  }

  void Fill(xb::WorkArea& stocks, xb::WorkArea& origin) {
    FieldPut(stocks, "CCODALM", OriginField(origin, "CCODALM"));
    FieldPut(stocks, "CREF", OriginField(origin, "CREF"));
    // When the origin's units setting is on with a key other than 1, the two quantities change
    // places: NSTOCK 5 and NUNIDADES 60 arrive as 60 and 5. Without the swap NUNIDADES is not
    // written here.
    const bool swapped = units_.flag && units_.key != 1;
    FieldPut(stocks, "NSTOCK", OriginField(origin, swapped ? "NUNIDADES" : "NSTOCK"));
    if (swapped) FieldPut(stocks, "NUNIDADES", OriginField(origin, "NSTOCK"));
    if (context_.run.lOrigenTpv && origin.FieldPos("CTALLA") != 0)
      FieldPut(stocks, "CPROP1", OriginField(origin, "CTALLA"));
  }

  // Works on the Stocks row just written, so the quantities tested are those after any swap.
  // Nothing is added when both are zero, when the article is not found, when it already has
  // accumulated entries, or when its reference moved in the origin's documents.
  void History(xb::WorkArea& stock, const std::string& key) {
    if (FieldNumber(stock, "NSTOCK") == 0 && FieldNumber(stock, "NUNIDADES") == 0) return;
    xb::WorkArea* articles = AreaOf("ArtStk");
    if (!articles || !SeekKey(*articles, xb::Value(key)) || FieldNumber(*articles, "NENTACU") != 0)
      return;
    if (moved_.count(key)) return;
    xb::WorkArea& history = *AreaOf("Histmovi");
    // The exit goes first at cost 0 and not valued, then the entry of the same quantity at the
    // average cost, so the pair leaves the quantity unchanged. In RebuildStockTotals only the
    // valued entry counts towards NENTACU.
    AppendMove(history, stock, "S", 0, false);
    AppendMove(history, stock, "E", FieldNumber(*articles, "NCOSTEPROM"), true);
  }

  void AppendMove(xb::WorkArea& history, xb::WorkArea& stock, const char* kind, double cost,
                  bool valued) {
    if (!history.AppendBlank()) return;
    FieldPut(history, "CPRODUCTO", FieldValue(stock, "CREF"));
    FieldPut(history, "CALMACEN", FieldValue(stock, "CCODALM"));
    FieldPut(history, "DFECHA", xb::Value(day_));
    // The counter advances after use and only for rows really appended, so an exit and its entry
    // never share the same count.
    FieldPut(history, "CHORA", xb::Value(CSUMASEGUNDOS(start_, seconds_++)));
    FieldPut(history, "CTIPO", xb::Value(kind));
    FieldPut(history, "NCANTIDAD", FieldValue(stock, "NSTOCK"));
    FieldPut(history, "NUNIDADES", FieldValue(stock, "NUNIDADES"));
    FieldPut(history, "CPROP1", FieldValue(stock, "CPROP1"));
    FieldPut(history, "CPROP2", FieldValue(stock, "CPROP2"));
    FieldPut(history, "LVALORADA", xb::Value(valued));
    FieldPut(history, "NCOSTE", xb::Value(cost));
    // RebuildStockTotals picks its history rows by this reason code, so both places must agree on
    // it.
    FieldPut(history, "CMOTIVO", xb::Value("R"));
    FieldPut(history, "CUSUARIO", xb::Value("00"));
    FieldPut(history, "CNOMUSU", xb::Value("Supervisor"));
    FieldPut(history, "CCAUSA", xb::Value("Ajuste valor coste promedio (proceso actualización)"));
  }

  const StepContext& context_;
  OriginUnits units_;
  std::set<std::string> moved_;
  std::string start_;
  xb::Date day_;
  int seconds_ = 0;
};

}  // namespace

bool ConvertOldStocksAndHistory(const StepContext& context) {
  // An origin without a stock table has nothing to convert, which counts as success.
  if (!FolderHolds(context.folders.origin, "Stocks.dbf")) return true;
  return StockWalk(context).Run();
}

}  // namespace migration
