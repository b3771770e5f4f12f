// Every line's barcode from the article's barcodes: the reference and properties, else the
// reference with blank properties, else blanks; the reference and properties cut or padded to
// the barcode table's widths; repeated and edge values.
#include <gtest/gtest.h>

#include "document_rules.h"
#include "migration_test.h"

namespace migration {
namespace {

using xb::Value;

class LineBarcodesTest : public testing::MigrationTest {};

TEST_F(LineBarcodesTest, EachLineTakesTheBarcodeOfItsReferenceAndProperties) {
  // Narrower references than the lines': a line's reference is cut to 6 before it is sought.
  Open("CodBarP", {{"CREF", 'C', 6}, {"CPROP1", 'C', 3}, {"CPROP2", 'C', 3}, {"CCODEBAR", 'C', 13}},
       {{"VIN001", "ROJ", "", "111"},
        {"VIN001", "", "", "222"},
        {"ACE001", "", "", "333"},
        {"ACE001", "", "", "334"},  // the same key again: the first one is found
        {"QUE001", "ROJ", "GR", "555"}},
       {{"cRefPro", "cRef + cProp1 + cProp2"}});
  ASSERT_TRUE(Area("CodBarP").Close());
  struct Line {
    const char* ref;
    const char* prop1;
    const char* prop2;
    const char* before;  // the line's barcode before the step
    const char* after;
  };
  const std::vector<Line> lines = {
      {"VIN001", "ROJ", "", "", "111"},     // reference and property
      {"VIN001", "", "", "", "222"},        // reference alone
      {"VIN001", "AZU", "", "", "222"},     // unknown property: the reference alone
      {"ACE001", "", "", "", "333"},        // the first of two rows of one key
      {"XXX999", "", "", "OLD", ""},        // no barcode: blanks over what was there
      {"VIN001", "ROJ", "", "999", "111"},  // the same key again, another barcode before
      {"VIN001XYZ", "ROJ", "", "", "111"},  // the reference cut to the table's width
      {"VIN001", "ROJO", "", "", "111"},    // the property cut as well
      {"ACE001", "", "", "333", "333"},     // already right: stays
      {"QUE001", "ROJ", "GR", "", "555"},   // both properties
      {"QUE001", "ROJ", "", "", ""},        // one property short: not that key
      {"", "", "", "777", ""},              // no reference
      {"ACE001", "", "", "123456789012345678", "333"}};  // a full field before
  std::vector<std::vector<Value>> rows;
  for (const Line& line : lines) {
    rows.push_back({Value(line.ref), Value(line.prop1), Value(line.prop2), Value(line.before)});
  }
  Open("FacCliL", {{"CREF", 'C', 18}, {"CPROP1", 'C', 5}, {"CPROP2", 'C', 5}, {"CCODBAR", 'C', 18}},
       rows, {{"nFacClL2", "Upper( cRef )"}});

  StepContext on_lines = Context();
  on_lines.destination = &Area("FacCliL");
  // Another area selected: the step works on its context's table.
  xb::Areas().Select(xb::Areas().FirstFree());
  BarcodesFromArticles(on_lines);
  ASSERT_TRUE(Area("FacCliL").Close());

  std::vector<std::string> expected;
  for (const Line& line : lines) expected.push_back(line.after);
  EXPECT_EQ(Texts(Dest("FacCliL.dbf"), "CCODBAR"), expected);
}

TEST_F(LineBarcodesTest, WithoutABarcodeTableEveryLineIsBlank) {
  Open("FacCliL", {{"CREF", 'C', 18}, {"CCODBAR", 'C', 18}}, {{"VIN001", "111"}, {"ACE001", ""}});
  StepContext on_lines = Context();
  on_lines.destination = &Area("FacCliL");
  xb::Areas().Select(xb::Areas().FirstFree());
  BarcodesFromArticles(on_lines);
  ASSERT_TRUE(Area("FacCliL").Close());
  EXPECT_EQ(Texts(Dest("FacCliL.dbf"), "CCODBAR"), (std::vector<std::string>{"", ""}));
}

}  // namespace
}  // namespace migration
