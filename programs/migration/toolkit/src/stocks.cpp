/*
 * Appends a Stocks record with a quantity for the article on which ArtAnt stands. A zero quantity
 * adds nothing and counts as success.
 */
#include "migration/stocks.h"

#include <string>

#include "migration/origin_text.h"
#include "migration/table_lookups.h"

namespace migration {

bool STOCKS(double quantity, int warehouse) {
  if (quantity == 0) return true;
  xb::WorkArea* stocks = AreaOf("Stocks");
  xb::WorkArea* article = AreaOf("ArtAnt");
  if (stocks == nullptr || article == nullptr || !stocks->AppendBlank()) return false;
  // The warehouse's last digit makes the code: 3 gives "AL3".
  const std::string store = "AL" + std::string(1, static_cast<char>('0' + warehouse % 10));
  return FieldPut(*stocks, "CCODALM", store) &&
         FieldPut(*stocks, "CREF", FromOrigin(FieldValue(*article, "AR5"), *article)) &&
         FieldPut(*stocks, "NSTOCK", quantity);
}

}  // namespace migration
