// Article prices of a converted record in the company's price-entry mode.
#pragma once

namespace migration {

// NPRECIO: the net price for price mode 1, else the price with VAT. When the mode differs from
// the company's price-entry mode (company option 1) the result is converted with the rate
// (NPORCIVA) of the article's VAT type (CTIPOIVA sought in "Ivas"): mode 1 gives the price with
// VAT / (1 + rate/100), any other mode the net price x (1 + rate/100), rounded to 6 decimals.
// The article is the current record of "Articulo", or, `from_currency_prices`, the one sought
// there by the CREF of the current "PrecDiv" record. Without the article or its VAT type the
// rate is 0. The selected work area is kept.
double NPRECIO(int price_mode, double net_price, double price_with_vat,
               bool from_currency_prices = false);

}  // namespace migration
