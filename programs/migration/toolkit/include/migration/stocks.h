// Stock rows of the articles of origins of the previous generation.
#pragma once

namespace migration {

// STOCKS: for a quantity other than 0 appends a "Stocks" row: CCODALM "AL" + the warehouse
// number (one digit), CREF the old article's reference (AR5 of the alias "ArtAnt"), NSTOCK the
// quantity. False when a row was due and could not be added.
bool STOCKS(double quantity, int warehouse);

}  // namespace migration
