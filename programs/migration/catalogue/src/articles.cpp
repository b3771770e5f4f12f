// Articles with their stocks: by name with a version table, by position from level 7 (with the
// point-of-sale origins' prices, sizes and barcodes), from the previous generation's Articulo with
// its six stock columns; then the prices, barcodes, supplier prices, accounts and touch texts
// every converted article needs.
#include <string>
#include <vector>

#include "base/index_tags.h"
#include "migration/master_conditions.h"
#include "migration/master_files.h"
#include "migration/migration_state.h"
#include "migration/origin_keys.h"
#include "migration/origin_tables.h"
#include "migration/prices.h"
#include "migration/stocks.h"
#include "migration/table_lookups.h"
#include "tablas_support.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/file_path.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

// The previous generation's reference in upper case, the form in which converted articles are
// keyed. OldArticleFields uses it for both CREF and CREFPROV, and OldStocks applies the same
// upper-casing to the stock rows; changing one without the other would leave stocks that match no
// article.
xb::Value UpperReference(xb::WorkArea& origin) {
  return xb::Value(xb::Upper(OriginField(origin, "AR5").TextOr()));
}

// Destination field against source column for the previous generation. NPVP and NPREMAYOR both
// read AR42, so the two prices start out equal.
std::vector<FieldMapEntry> OldArticleFields() {
  std::vector<FieldMapEntry> fields = {
      {.field = "CREF", .value = UpperReference},
      From("CDETALLE", "AR6"),
      From("CCODFAM", "AR23"),
      From("CFORMATO", "AR9"),
      From("NPZOREP", "AR8"),
      From("NCOSTEPROM", "AR12"),
      From("NCOSTEDIV", "AR10"),
      From("CCODDIV", "AR11"),
      From("NSTOCKMIN", "AR14"),
      From("NSTOCKMAX", "AR15"),
      From("NPENDSER", "AR26"),
      From("NPENDREC", "AR27"),
      {.field = "CTIPOIVA",
       .value =
           [](xb::WorkArea& o) {
             // 1 becomes "G" and 2 becomes "R"; any other value, including a missing number read
             // as 0, becomes "S".
             const double kind = OriginField(o, "AR43").NumberOr(0);
             return xb::Value(kind == 1 ? "G" : kind == 2 ? "R" : "S");
           }},
      From("CGRPCONTA", "AR41"),
      From("NPVP", "AR42"),
      From("NENTACU", "AR30"),
      {.field = "CREFPROV", .value = UpperReference},
      From("NPREMAYOR", "AR42"),
      {.field = "NETIQUETAS", .value = Fixed(1)}};
  // The six discounts follow each other in the origin: n = 1 reads AR17 and n = 6 reads AR22, just
  // before the family code in AR23.
  for (int n = 1; n <= 6; ++n)
    fields.push_back(From("NDTO" + std::to_string(n), "AR" + std::to_string(16 + n)));
  return fields;
}

// The previous generation: a stock row per warehouse column AR35 to AR40 that is not 0.
void OldStocks(const StepContext& context) {
  xb::WorkArea* origin = context.origin;
  if (!origin ||
      !OpenUnder(xb::PathJoin(context.folders.destination, "Stocks.dbf"), "Stocks", true))
    return;
  for (origin->GoTop(); !origin->Eof(); origin->Skip()) {
    for (int warehouse = 1; warehouse <= 6; ++warehouse) {
      // Warehouse 1 reads AR35 and warehouse 6 reads AR40. Zero quantities are passed on as well,
      // so leaving them out is up to STOCKS, not to this loop.
      STOCKS(OriginField(*origin, "AR" + std::to_string(34 + warehouse)).NumberOr(0), warehouse);
    }
  }
  // The rows take the article's reference as converted (upper-cased), so that they are found
  // under it.
  xb::WorkArea& stocks = *AreaOf("Stocks");
  // Natural order is needed here because the loop rewrites CREF, which is part of the Stocks index
  // keys. Under one of those orders a changed row would move to its new place, and the walk could
  // skip rows or meet them again.
  xb::OrderSetFocus(stocks, 0);
  for (stocks.GoTop(); !stocks.Eof(); stocks.Skip()) {
    FieldPut(stocks, "CREF", xb::Value(xb::Upper(FieldValue(stocks, "CREF").TextOr())));
  }
  CloseAlias("Stocks");
}

// Level 7 by position: a point-of-sale origin's prices, sizes and barcode; the supplier's
// reference, the labels and the units flag.
void AfterPositionalCopy(const StepContext& context) {
  const bool point_of_sale = context.run.lOrigenTpv;
  const OriginUnits units = ReadOriginUnits(context.folders.origin);
  // The family table is opened just for point-of-sale origins, under an alias of its own. If it
  // cannot be opened the articles are still converted, and only the families' size property is
  // left unset.
  const bool families =
      point_of_sale &&
      OpenUnder(xb::PathJoin(context.folders.destination, "Familias.dbf"), "FamTalla", true);
  // The first order has to be the one keyed by family code, since the walk below seeks with the
  // article's CCODFAM.
  if (families) xb::OrderSetFocus(*AreaOf("FamTalla"), 1);
  ForEachFilledRecord(context, [&](xb::WorkArea& article, xb::WorkArea& origin) {
    if (point_of_sale) {
      const bool sizes = FieldFlag(origin, "LTALLAS");
      // The price names change meaning between the two layouts: the origin's NPVP and NPREMAYOR
      // include VAT, while the article's fields of the same name are net. An origin with NPSINIVA
      // 100 and NPVP 116 gives NPVP 100 and NPCONIVA 116. This overwrites what the copy by
      // position left there.
      FieldPut(article, "NPVP", OriginField(origin, "NPSINIVA"));
      FieldPut(article, "NPREMAYOR", OriginField(origin, "NPMSINIVA"));
      FieldPut(article, "NPCONIVA", OriginField(origin, "NPVP"));
      FieldPut(article, "NPMCONIVA", OriginField(origin, "NPREMAYOR"));
      // Needs both the article's own flag and the company option. The option is filled from the
      // till's LTALLAS while the company parameters are converted, so that conversion has to come
      // before the articles.
      FieldPut(article, "LPRECPROP1", xb::Value(sizes && State().options.sizes));
      FieldPut(article, "CCODEBAR", OriginField(origin, "CCODBAR"));
      // Null when the table was not opened, which the test below relies on.
      xb::WorkArea* family = AreaOf("FamTalla");
      // One article with sizes is enough to mark its whole family; further articles of that family
      // write the same value again. A family code that is not found is passed over.
      if (sizes && family && SeekKey(*family, FieldValue(article, "CCODFAM"))) {
        FieldPut(*family, "CCODPROP1", xb::Value("TALLA"));
      }
    } else {
      // Without point-of-sale prices there is no separate wholesale price to take, so it starts
      // equal to NPVP.
      FieldPut(article, "NPREMAYOR", FieldValue(article, "NPVP"));
    }
    FieldPut(article, "CREFPROV", FieldValue(article, "CREF"));
    // A label count other than 0 is kept; 0 becomes 1.
    if (FieldNumber(article, "NETIQUETAS") == 0) FieldPut(article, "NETIQUETAS", xb::Value(1));
    // The copy went by position, so the name of the origin's field 41 is checked before its value
    // is used as the units flag. If another field stands there, the flag read once for the whole
    // origin applies to the article.
    const bool own_flag = xb::Upper(origin.FieldName(41)) == "LUNIDADES";
    FieldPut(article, "LUNIDADES", own_flag ? origin.FieldGet(41) : xb::Value(units.flag));
  });
  if (families) CloseAlias("FamTalla");
}

// What every converted article needs, with the company's VAT types, the origin's parameters and
// the barcode and supplier-price tables open.
class ArticleDefaults {
 public:
  // The origin's parameters and purchases account are read once, before the walk, and reused for
  // each article. The last 9 characters of the account drop its 3-character prefix: from the 12
  // characters "6000000     " they leave "0000     ". When the origin has a CodBarT.dbf, Barcode
  // adds no rows.
  explicit ArticleDefaults(const StepContext& context)
      : context_(context),
        parameters_(ReadOriginParameters(context.folders.origin)),
        purchases_(xb::Right(OriginPurchasesAccount(context.folders.origin), 9)),
        barcodes_from_sizes_(FolderHolds(context.folders.origin, "CodBarT.dbf")) {}

  void Run() {
    // The three tables are opened independently. A missing CodBarP or PrecProv turns off just its
    // own step, and the walk over the articles goes on.
    const bool vat =
        OpenUnder(xb::PathJoin(context_.folders.destination, "Ivas.dbf"), "Ivas", false);
    if (vat) xb::OrderSetFocus(*AreaOf("Ivas"), 1);
    const bool barcodes =
        OpenUnder(xb::PathJoin(context_.folders.destination, "CodBarP.dbf"), "CodBarP", true);
    const bool suppliers =
        OpenUnder(xb::PathJoin(context_.folders.destination, "PrecProv.dbf"), "PrecProv", true);
    xb::WorkArea& articles = *context_.destination;
    // Natural order, so that a field written below cannot move the current row within an index
    // while the walk depends on it.
    xb::OrderSetFocus(articles, 0);
    for (articles.GoTop(); !articles.Eof(); articles.Skip()) {
      Prices(articles);
      if (barcodes) Barcode(articles, *AreaOf("CodBarP"));
      if (suppliers) SupplierPrice(articles, *AreaOf("PrecProv"));
      Accounts(articles);
    }
    for (const char* alias : {"Ivas", "CodBarP", "PrecProv"}) CloseAlias(alias);
  }

 private:
  void Prices(xb::WorkArea& article) {
    // Origins with this flag keep their prices and their LCTRLSTOCK as they were copied.
    if (context_.run.profile.lConConfig) return;
    // All four prices are read before any is written. Each NPRECIO call takes the pair as it was
    // converted; reading NPVP again after the first FieldPut would feed a computed net price into
    // the calculation of the price with VAT.
    const double net = FieldNumber(article, "NPVP"), with_vat = FieldNumber(article, "NPCONIVA");
    const double wholesale = FieldNumber(article, "NPREMAYOR"),
                 wholesale_vat = FieldNumber(article, "NPMCONIVA");
    FieldPut(article, "NPVP", xb::Value(NPRECIO(1, net, with_vat)));
    FieldPut(article, "NPREMAYOR", xb::Value(NPRECIO(1, wholesale, wholesale_vat)));
    FieldPut(article, "NPCONIVA", xb::Value(NPRECIO(2, net, with_vat)));
    FieldPut(article, "NPMCONIVA", xb::Value(NPRECIO(2, wholesale, wholesale_vat)));
    // The company option is set from the converted Claves record, which therefore has to be
    // finished before this step.
    FieldPut(article, "LCTRLSTOCK", xb::Value(State().options.stock_control));
  }

  void Barcode(xb::WorkArea& article, xb::WorkArea& barcodes) {
    // An article without a barcode gets no row, and neither does any article of an origin with a
    // CodBarT.dbf.
    if (barcodes_from_sizes_ || xb::AllTrim(FieldValue(article, "CCODEBAR").TextOr()).empty())
      return;
    if (!barcodes.AppendBlank()) return;
    for (const char* field : {"CREF", "CDETALLE", "CCODEBAR"})
      FieldPut(barcodes, field, FieldValue(article, field));
  }

  void SupplierPrice(xb::WorkArea& article, xb::WorkArea& prices) {
    // The supplier is tested first, so AppendBlank does not leave an empty row behind for an
    // article that names no supplier.
    if (xb::AllTrim(FieldValue(article, "CCODPRO").TextOr()).empty() || !prices.AppendBlank())
      return;
    for (const char* field :
         {"CREF", "CCODPRO", "CREFPROV", "CCODDIV", "NCOSTEDIV", "NPZOREP", "CDETALLE"}) {
      FieldPut(prices, field, FieldValue(article, field));
    }
    FieldPut(prices, "LHABITUAL", xb::Value(true));
  }

  void Accounts(xb::WorkArea& article) {
    const OriginProfile& profile = context_.run.profile;
    // The tail of the purchases account becomes the article's purchases group; the matching
    // 3-character prefix is kept in Claves as CCTACPRASS.
    if (!profile.lConGrpComp) FieldPut(article, "CGRPCONTAC", xb::Value(purchases_));
    if (!profile.lConConfTac) {
      FieldPut(article, "CDES_TAC", FieldValue(article, "CDETALLE"));
      const std::string group = xb::RTrim(FieldValue(article, "CGRPCONTA").TextOr());
      // An advance-payment article swaps its accounting group for two full accounts, each a prefix
      // from the origin's parameters followed by the group. With CVENCLI "705" and group "0001"
      // the sales account becomes "7050001". Accounts already filled in are kept.
      if (FieldFlag(article, "LANTICIPO") && !group.empty()) {
        if (xb::AllTrim(FieldValue(article, "CSCTAVTAS").TextOr()).empty()) {
          FieldPut(article, "CSCTAVTAS", xb::Value(parameters_.Text("CVENCLI") + group));
        }
        if (xb::AllTrim(FieldValue(article, "CSCTAVABON").TextOr()).empty()) {
          FieldPut(article, "CSCTAVABON", xb::Value(parameters_.Text("CABONOS") + group));
        }
        // Cleared last, and also when both accounts were already there. The accounts above were
        // built from the copy in group, not from this field.
        FieldPut(article, "CGRPCONTA", xb::Value(""));
      }
    }
    if (!profile.lDesde2003 || profile.lOrigenBAntiguo) {
      // The code moves up by one, 0 becoming 1. The step adds to the stored value, so it must run
      // exactly once per article.
      FieldPut(article, "NTIPOCODE", xb::Value(FieldNumber(article, "NTIPOCODE") + 1));
    }
    if (!profile.lDesde2005 && xb::AllTrim(FieldValue(article, "CENTALM").TextOr()).empty()) {
      FieldPut(article, "CENTALM", xb::Value("N"));
    }
  }

  // Held by reference: the context must outlive this object, which ArticlesStep creates and runs
  // within a single call.
  const StepContext& context_;
  OriginParameters parameters_;
  std::string purchases_;
  bool barcodes_from_sizes_;
};

TableStep ArticlesStep(const RunFacts& run) {
  TableStep step{
      .table = "Articulo", .tags = base::SharedCompanyTags("Articulo"), .pattern = Pattern::Z};
  // The origin's level picks the way the rows are filled. The tests run in this order, so a level
  // that counts as versioned is not examined by the later branches.
  if (VersionedLevel(run)) {
    step.pattern = Pattern::ZA;
  } else if (run.origin_level == 7) {
    step.pattern = Pattern::ZM;
    step.shifted = true;
    step.after.push_back(AfterPositionalCopy);
  } else if (run.PreviousGeneration()) {
    step.pattern = Pattern::ZF;
    step.origin_alias = "ArtAnt";
    step.fields = OldArticleFields();
    step.after.push_back(OldStocks);
  } else {
    // No known layout to copy from, so the fill is refused.
    step.fill_if = [](const StepContext&) { return false; };
  }
  if (run.origin_level != 0) {
    // Pushed last on purpose. AfterPositionalCopy must already have put net and VAT prices in
    // their fields and filled CREFPROV, because Prices recalculates the former and SupplierPrice
    // copies the latter.
    step.after.push_back([](const StepContext& context) { ArticleDefaults(context).Run(); });
  }
  return step;
}

// Stocks: appended by name from a versioned origin of 2006 or later; emptied for the rows the
// articles (previous generation) or the stock walk (level 7 or later before 2006) add.
TableStep StocksStep(const RunFacts& run) {
  // The four orders hold the same four parts in different sequence, so rows can be found from the
  // warehouse or from the article, with either property first.
  TableStep step{.table = "Stocks",
                 .tags = {{"cStocks", "cCodAlm + cRef + cProp1 + cProp2"},
                          {"cRefAlm", "cRef + cCodAlm + cProp1 + cProp2"},
                          {"cRefPAlm", "cRef + cProp1 + cProp2 + cCodAlm"},
                          {"cRefP2Al", "cRef + cProp2 + cProp1 + cCodAlm"}},
                 .pattern = Pattern::Z,
                 .meter = false};
  if (run.LaterLevel() && run.profile.lDesde2006) {
    step.pattern = Pattern::ZA;
  } else if (run.origin_level == 0) {
    step.fill_if = [](const StepContext&) { return false; };
  }
  return step;
}

}  // namespace

bool ConvertArticles(const StepContext& context) {
  const RunFacts& run = context.run;
  // Stocks goes first: the articles step of a previous-generation origin adds rows to Stocks.dbf,
  // and emptying the table afterwards would lose them. Each result is kept in its own variable, so
  // a failure here does not stop the articles from being converted.
  const bool stocks = RunTableStep(StocksStep(run), context);
  const bool articles = RunTableStep(ArticlesStep(run), context);
  // The old stocks and history are walked just for later levels without the 2006 stock layout. For
  // other origins the first two tests settle the result as true and the call is not made.
  const bool history =
      !run.LaterLevel() || run.profile.lDesde2006 || ConvertOldStocksAndHistory(context);
  return stocks && articles && history;
}

}  // namespace migration
