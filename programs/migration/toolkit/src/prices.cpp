/*
 * Returns an article's price with or without VAT, deriving it from the other price when the
 * requested mode differs from the configured one. The rate comes from the open article and VAT
 * tables, and a failed lookup counts as 0 percent.
 */
#include "migration/prices.h"

#include "migration/migration_state.h"
#include "migration/table_lookups.h"
#include "xbase/number_functions.h"

namespace migration {
namespace {

// The VAT rate of the article, found as NPRECIO describes.
double ArticleVatRate(bool from_currency_prices) {
  xb::WorkArea* articles = AreaOf("Articulo");
  xb::WorkArea* rates = AreaOf("Ivas");
  if (articles == nullptr || rates == nullptr) return 0;
  if (from_currency_prices) {
    xb::WorkArea* prices = AreaOf("PrecDiv");
    // Seeking CREF moves the article table to the price's article; without this flag its current
    // record is used.
    if (prices == nullptr || !SeekKey(*articles, FieldValue(*prices, "CREF"))) return 0;
  }
  if (articles->Eof() || !SeekKey(*rates, FieldValue(*articles, "CTIPOIVA"))) return 0;
  return FieldNumber(*rates, "NPORCIVA");
}

}  // namespace

double NPRECIO(int price_mode, double net_price, double price_with_vat, bool from_currency_prices) {
  // Same mode as configured: the given price is returned as it is, unrounded.
  if (price_mode == State().options.price_mode) return price_mode == 1 ? net_price : price_with_vat;
  const double factor = 1 + ArticleVatRate(from_currency_prices) / 100;
  // With a rate of 21 the factor is 1.21: 121 with VAT gives 100 net, and 100 net gives 121.
  return price_mode == 1 ? xb::Round(price_with_vat / factor, 6) : xb::Round(net_price * factor, 6);
}

}  // namespace migration
