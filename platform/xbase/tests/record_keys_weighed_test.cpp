// A key made straight as its weights (UPPER and the weight in one look-up) is the key MakeKey
// makes with each byte then replaced by its weight: for every byte value at every place of a
// word, both collations, the sorter's weights with and without "ESWIN", cut and padded lengths;
// keys with DESCEND and a date field keyed whole too.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dbf_table_test_support.h"
#include "indexes/cdx_sort.h"
#include "xbase/cdx_tree.h"
#include "xbase/dbf_table.h"
#include "tables/record_keys.h"
#include "xbase/registry.h"
#include "xbase/settings.h"

namespace xb::table_test {
namespace {

class RecordKeysWeighed : public TableTest {};

TEST_F(RecordKeysWeighed, AWeighedKeyIsTheKeyWithEachByteWeighed) {
  const std::string path = Path("PESOS.DBF");
  ASSERT_TRUE(DbfTable::Create(
      path, {{"CODIGO", 'C', 11, 0}, {"NOMBRE", 'C', 19, 0}, {"FECHA", 'D', 8, 0}}));
  const std::unique_ptr<DbfTable> opened = DbfTable::Open(path, {});
  ASSERT_TRUE(opened);
  const DbfTable& table = *opened;
  const size_t length = table.RecordLength();
  const size_t codigo = table.Field(0).offset;
  const size_t fecha = table.Field(2).offset;
  // Records 0-255 rotate every byte value through every place of the character fields (and give
  // the date field bytes that read as no date); the last two hold digits, blanks and a date only.
  std::vector<std::vector<uint8_t>> records;
  for (unsigned r = 0; r < 256; ++r) {
    std::vector<uint8_t> record(length, ' ');
    for (size_t i = codigo; i < length; ++i) record[i] = static_cast<uint8_t>(r + i * 37);
    records.push_back(record);
  }
  for (const char* digits : {"0123456789 20240229", "  77      920241231"}) {
    std::vector<uint8_t> record(length, ' ');
    for (size_t i = 0; digits[i] != '\0'; ++i) {
      record[codigo + i] = static_cast<uint8_t>(digits[i]);
    }
    const std::string date = std::string(digits).substr(11);
    std::copy(date.begin(), date.end(), record.begin() + fecha);
    records.push_back(record);
  }
  for (const char* collation : {"ESWIN", "EN"}) {
    ASSERT_TRUE(settings::SetCollationName(collation));
    for (const bool collate : {true, false}) {
      const CdxKeySorter sorter(CdxKeyOrder{{10, ' '}, collate});
      const uint8_t* weight = sorter.weights();
      // `exact`: whether a weighed key tells exactly if its weights differ from its bytes (keys
      // with UPPER tell it of any byte UPPER or the weight may change).
      const struct {
        const char* text;
        bool exact;
      } cases[] = {{"CODIGO", true},
                   {"UPPER(NOMBRE)", false},
                   {"DTOS(FECHA)+UPPER(CODIGO+NOMBRE)", false},
                   {"NOMBRE+DTOS(FECHA)+CODIGO", true},
                   {"CODIGO+DESCEND(DTOS(FECHA)+UPPER(NOMBRE))", true},
                   {"FECHA", true}};
      for (const auto& [text, exact] : cases) {
        std::optional<RecordKeyPlan> plan = RecordKeyPlan::Of(text, table, Functions());
        ASSERT_TRUE(plan) << text;
        plan->Weigh(weight);
        for (const size_t cut : {1, 7, 8, 9, 19, 38, 45}) {
          for (size_t r = 0; r < records.size(); ++r) {
            SCOPED_TRACE(std::string(collation) + (collate ? " weighed " : " bytes ") + text +
                         " length " + std::to_string(cut) + " record " + std::to_string(r));
            std::string key;
            plan->MakeKey(records[r], cut, &key);
            std::string expected = key;
            for (char& c : expected) c = static_cast<char>(weight[static_cast<uint8_t>(c)]);
            std::string made(cut + 8, '\x7E');
            const bool reweighed = plan->MakeWeighedKeyInto(records[r], cut, made.data());
            ASSERT_EQ(made.substr(0, cut), expected);
            EXPECT_EQ(made.substr(cut), std::string(8, '\x7E'));
            if (expected != key) {
              EXPECT_TRUE(reweighed);
            }
            if (exact || r >= 256) {
              EXPECT_EQ(reweighed, expected != key);
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace xb::table_test
