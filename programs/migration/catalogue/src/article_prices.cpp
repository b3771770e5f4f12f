// Prices by currency and by supplier, and barcodes by property: a point-of-sale origin's from
// its size series (PrecSer, Tallas, CodBarT), any other origin's by name.
#include <string>
#include <vector>

#include "document_rules.h"
#include "migration/master_conditions.h"
#include "migration/master_files.h"
#include "migration/origin_tables.h"
#include "migration/prices.h"
#include "migration/table_fills.h"
#include "migration/table_lookups.h"
#include "xbase/cdx_orders.h"
#include "xbase/file_path.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

struct SizeRow {
  std::string series;
  xb::Value size;
};

// The origin's sizes, in natural order.
std::vector<SizeRow> OriginSizes(const StepContext& context) {
  std::vector<SizeRow> sizes;
  ForEachOriginRow(context, "Tallas.dbf", "TallasAnt", [&sizes](xb::WorkArea& row) {
    sizes.push_back({xb::RTrim(OriginField(row, "CSERIET").TextOr()), OriginField(row, "CTALLA")});
  });
  return sizes;
}

// Calls `add` for each pair of an origin PrecSer row and a size of the same series.
void ForEachSizedPrice(const StepContext& context,
                       const std::function<void(xb::WorkArea&, const xb::Value&)>& add) {
  const std::vector<SizeRow> sizes = OriginSizes(context);
  ForEachOriginRow(context, "PrecSer.dbf", "PrecSerAnt", [&](xb::WorkArea& price) {
    const std::string series = xb::RTrim(OriginField(price, "CSERIET").TextOr());
    for (const SizeRow& size : sizes) {
      if (size.series == series) add(price, size.size);
    }
  });
}

void PointOfSaleCurrencyPrices(const StepContext& context) {
  xb::WorkArea& prices = *context.destination;
  ForEachSizedPrice(context, [&prices](xb::WorkArea& price, const xb::Value& size) {
    if (!prices.AppendBlank()) return;
    const xb::Value net = OriginField(price, "NPSINIVA");
    const xb::Value wholesale = OriginField(price, "NPMSINIVA");
    FieldPut(prices, "CREF", OriginField(price, "CREF"));
    FieldPut(prices, "CCODDIV", xb::Value("PTS"));
    FieldPut(prices, "CPROP1", size);
    FieldPut(prices, "NPVP", net);
    FieldPut(prices, "NPREMAYOR", wholesale);
    FieldPut(prices, "NPCONIVA", FieldValue(prices, "NPVP"));
    FieldPut(prices, "NPMCONIVA", FieldValue(prices, "NPREMAYOR"));
  });
}

// Without a configuration table each row's four prices are recomputed in the company's mode
// (the articles and VAT types of the company open as "Articulo" and "Ivas").
void RecomputeCurrencyPrices(const StepContext& context) {
  if (context.run.profile.lConConfig) return;
  xb::WorkArea& prices = *context.destination;
  const bool articles =
      OpenUnder(xb::PathJoin(context.folders.destination, "Articulo.dbf"), "Articulo", false);
  const bool vat = OpenUnder(xb::PathJoin(context.folders.destination, "Ivas.dbf"), "Ivas", false);
  // Both are sought by their first tag (the reference, the VAT type).
  for (const char* alias : {"Articulo", "Ivas"}) {
    if (xb::WorkArea* area = AreaOf(alias)) xb::OrderSetFocus(*area, 1);
  }
  for (prices.GoTop(); articles && vat && !prices.Eof(); prices.Skip()) {
    const double net = FieldNumber(prices, "NPVP"), with_vat = FieldNumber(prices, "NPCONIVA");
    const double wholesale = FieldNumber(prices, "NPREMAYOR"),
                 wholesale_vat = FieldNumber(prices, "NPMCONIVA");
    FieldPut(prices, "NPVP", xb::Value(NPRECIO(1, net, with_vat, true)));
    FieldPut(prices, "NPREMAYOR", xb::Value(NPRECIO(1, wholesale, wholesale_vat, true)));
    FieldPut(prices, "NPCONIVA", xb::Value(NPRECIO(2, net, with_vat, true)));
    FieldPut(prices, "NPMCONIVA", xb::Value(NPRECIO(2, wholesale, wholesale_vat, true)));
  }
  CloseAlias("Articulo");
  CloseAlias("Ivas");
}

// A point-of-sale origin's articles by reference: supplier, currency and description.
struct ArticleSupplier {
  xb::Value supplier, currency, detail;
};

void PointOfSaleSupplierPrices(const StepContext& context) {
  std::vector<std::pair<std::string, ArticleSupplier>> articles;
  ForEachOriginRow(context, "Articulo.dbf", "ArticuloAnt", [&articles](xb::WorkArea& article) {
    const xb::Value supplier = OriginField(article, "CCODPRO");
    if (xb::AllTrim(supplier.TextOr()).empty()) return;
    articles.push_back(
        {xb::RTrim(OriginField(article, "CREF").TextOr()),
         {supplier, OriginField(article, "CCODDIV"), OriginField(article, "CDETALLE")}});
  });
  xb::WorkArea& prices = *context.destination;
  ForEachSizedPrice(context, [&](xb::WorkArea& price, const xb::Value& size) {
    const std::string ref = xb::RTrim(OriginField(price, "CREF").TextOr());
    for (const auto& [article_ref, article] : articles) {
      if (article_ref != ref || !prices.AppendBlank()) continue;
      FieldPut(prices, "CREF", OriginField(price, "CREF"));
      FieldPut(prices, "CCODPRO", article.supplier);
      FieldPut(prices, "CCODDIV", article.currency);
      FieldPut(prices, "CPROP1", size);
      FieldPut(prices, "NCOSTEDIV", OriginField(price, "NCOSTEDIV"));
      FieldPut(prices, "NPZOREP", OriginField(price, "NPZOREP"));
      FieldPut(prices, "CDETALLE", article.detail);
      break;
    }
  });
}

void PointOfSaleBarcodes(const StepContext& context) {
  xb::WorkArea& barcodes = *context.destination;
  ForEachOriginRow(context, "CodBarT.dbf", "CodBarTAnt", [&barcodes](xb::WorkArea& row) {
    if (!barcodes.AppendBlank()) return;
    FieldPut(barcodes, "CREF", OriginField(row, "CREF"));
    FieldPut(barcodes, "CPROP1", OriginField(row, "CTALLA"));
    FieldPut(barcodes, "CDETALLE", OriginField(row, "CDETALLE"));
    FieldPut(barcodes, "CCODEBAR", OriginField(row, "CCODBAR"));
  });
}

bool PointOfSale(const RunFacts& run) { return run.LaterLevel() && run.lOrigenTpv; }

// The step of a table a point-of-sale origin builds from its size series (emptied, then the
// post-step) and any other origin holding the table appends by name.
TableStep SizedStep(const RunFacts& run, std::string table, std::vector<TagSpec> tags,
                    StepCondition point_of_sale, PostStep build) {
  StepCondition held = LaterLevelHolding(table + ".dbf");
  TableStep step{
      .table = std::move(table), .tags = std::move(tags), .pattern = Pattern::ZA, .fill_if = held};
  if (PointOfSale(run)) {
    step.pattern = Pattern::Z;
    step.fill_if = point_of_sale;
    step.after.push_back([point_of_sale, build](const StepContext& context) {
      if (point_of_sale(context)) build(context);
    });
  }
  return step;
}

std::vector<TableStep> ArticlePriceSteps(const RunFacts& run) {
  auto always = [](const StepContext&) { return true; };
  TableStep currency =
      SizedStep(run, "PrecDiv", {{"cRefDiv", "Upper( cRef ) + cCodDiv + cProp1 + cProp2"}}, always,
                PointOfSaleCurrencyPrices);
  if (!PointOfSale(run)) {
    currency.after.push_back([](const StepContext& context) {
      if (context.run.LaterLevel() && FolderHolds(context.folders.origin, "PrecDiv.dbf"))
        RecomputeCurrencyPrices(context);
    });
  }
  TableStep suppliers =
      SizedStep(run, "PrecProv",
                {{"cRefPrec", "Upper( cRef ) + cCodPro + cCodDiv + cProp1 + cProp2"},
                 {"cCodRef", "cCodPro + Upper( cRef ) "},
                 {"cCodDet", "cCodPro + Upper( cDetalle )"},
                 {"cCdRfUnq", "cCodPro + Upper( cRef ) ", "", true},
                 {"cCdDtUnq", "cCodPro + Upper( cDetalle )", "", true}},
                OriginHas("Proveedo.dbf"), PointOfSaleSupplierPrices);
  // Barcodes: the origin's appended by name after the rows the articles step added (the table is
  // not emptied: those rows are the articles' own barcodes), and a point-of-sale origin's size
  // barcodes added.
  TableStep barcodes{.table = "CodBarP",
                     .tags = {{"cRefPro", "cRef + cProp1 + cProp2"}, {"cCodBar", "cCodeBar"}},
                     .pattern = Pattern::K};
  barcodes.after.push_back([](const StepContext& context) {
    if (LaterLevelHolding("CodBarP.dbf")(context)) AppendKeeping("CodBarP")(context);
  });
  barcodes.after.push_back([](const StepContext& context) {
    if (PointOfSale(context.run) && FolderHolds(context.folders.origin, "CodBarT.dbf"))
      PointOfSaleBarcodes(context);
  });
  return {currency, suppliers, barcodes};
}

}  // namespace

bool ConvertArticlePrices(const StepContext& context) {
  return RunTableSteps(ArticlePriceSteps(context.run), context);
}

}  // namespace migration
