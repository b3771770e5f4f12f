// The library's index-chain table: its rows in order, the rows a program reads through CALLINDEX.
#include "base/index_chain.h"

#include <gtest/gtest.h>

#include "base/program_hooks.h"
#include "base/testing/base_test.h"
#include "base/views.h"
#include "xbase/text_functions.h"

namespace base {
namespace {

// Checks the index-chain table in two ways: as raw text rows, each a table name followed by
// comma-separated index names, and through CALLINDEX, which finds a table's row and splits it into
// a list. The raw rows keep their padding and their order, so positions are compared by number.
class IndexChainTest : public testing::BaseTest {};

std::vector<std::string> Texts(const xb::ArrayPtr& list) {
  std::vector<std::string> texts;
  for (const xb::Value& value : *list) texts.emplace_back(value.TextOr());
  return texts;
}

TEST_F(IndexChainTest, RowsNameTheTablesInReindexingOrder) {
  const auto rows = LibraryIndexChainRows();
  ASSERT_EQ(rows.size(), 161u);
  // Takes what stands before the first comma and trims it, so "Ivas     , cTipoIva , cDetIva"
  // gives Ivas.
  auto table = [&](size_t i) { return xb::AllTrim(rows[i].substr(0, rows[i].find(','))); };
  const std::vector<std::pair<size_t, std::string>> expected = {
      {0, "Ivas"},      {1, "Divisas"},    {11, "Clientes"},  {17, "Articulo"}, {36, "FacCliT"},
      {42, "Recibos"},  {68, "Agenda"},    {80, "IClaves"},   {91, "TicketT"},  {114, "CodBarC"},
      {115, "CodBarC"}, {116, "MovimCaj"}, {159, "FormElec"}, {160, "NacIso"}};
  for (const auto& [i, name] : expected) EXPECT_EQ(table(i), name) << i;
  for (std::string_view row : rows) EXPECT_NE(row.find(','), std::string_view::npos) << row;
  EXPECT_EQ(rows[0], "Ivas     , cTipoIva , cDetIva");
  EXPECT_EQ(rows[91], "TicketT,  nTickT1, nTickT1 ");
  // A table without indexes still has its comma.
  EXPECT_EQ(rows[80], "IClaves, ");
}

TEST_F(IndexChainTest, TheHookAnswersTheTableAndCallIndexReadsIt) {
  EXPECT_EQ(AINDEXCHAIN()->size(), 161u);
  // FACCLIT finds the row written FacCliT, so case does not matter. TicketT keeps its repeated
  // name, and an unknown table gives no names.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"Clientes", {"cCodCli", "cNomCli", "cNifCli"}},
      {"FACCLIT",
       {"nFacClT1", "nFacClT2", "nFacClT3", "cFacClT4", "cFacClT5", "cFacClT6", "cFacClT7",
        "nFacClT8", "cFacClT9"}},
      {"Recibos", {"cRecibo1", "nRecibo2", "dRecibo3", "cRecibo4", "cRecibo5"}},
      {"Agenda", {"Agenda", "AgeCla", "AgePos"}},
      {"TicketT", {"nTickT1", "nTickT1"}},
      {"CodBarC", {"cCodigo"}},  // the first of its two rows wins
      {"Divisas", {"cCodDiv", "cDetDiv"}},
      {"NoExiste", {}},
  };
  for (const auto& [table, tags] : cases) {
    std::vector<std::string> got = Texts(CALLINDEX(table));
    // A row without index names splits into one empty name.
    if (got == std::vector<std::string>{""}) got.clear();
    EXPECT_EQ(got, tags) << table;
  }
  // Either an empty list or one empty name is accepted for a row without indexes.
  EXPECT_LE(CALLINDEX("IClaves")->size(), 1u);
}

}  // namespace
}  // namespace base
