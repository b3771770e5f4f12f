// Condition rows: every operator on every type of value, the "contains" operator on texts of
// different lengths, links, bracketed groups, value lists, functions applied to the row value,
// rows on columns the report lacks, and the stop conditions' "nothing evaluated".
#include "reports/condition_rows.h"

#include <gtest/gtest.h>

#include <array>

#include "xbase/conversions.h"

#include "xbase/date_functions.h"
#include "xbase/settings.h"

namespace reports {
namespace {

// Takes the same two steps for each check: PrepareSides turns the row value and the stored text
// into comparable sides for the type, then ApplyOperator compares them. The raw row value goes to
// both calls. The coded list matters for type 'V' cases and may stay empty for the rest.
bool Holds(char type, const xb::Value& row, std::string_view stored, int op,
           const std::vector<std::string>& coded = {}) {
  return ApplyOperator(op, PrepareSides(type, row, stored, coded), row);
}

TEST(ConditionRows, EveryOperatorOnEveryType) {
  // The date cases store their dates as dd/mm/yyyy text, so the format must be set before the
  // sides are prepared. It is a global setting, so the old one is kept and put back at the end;
  // the checks between are EXPECTs, which don't leave the test early.
  const std::string previous_format = xb::settings::SetDateFormat("dd/mm/yyyy");
  const xb::Value march = xb::Value(xb::MakeDate(2012, 3, 15));
  struct Case {
    char type;
    xb::Value row;
    const char* stored;
    // Expected for operators 1 to 10.
    std::array<bool, 10> holds;
  };
  // Read across, the expectations give the operators: 1 and 2 equal, 3 different, 4 less, 5
  // greater, 6 at most, 7 at least, 8 empty, 9 filled, 10 contains. Values are compared by type,
  // not as text: 10 is above "9", 90 is below "120", and 15/03/2012 comes before 01/04/2012.
  // Trailing blanks and the kind of quote don't count, and 2.0000001 equals 2. A number 0 counts
  // as filled, while a false logical counts as empty.
  const Case cases[] = {
      //                               1      2      3      4      5      6      7      8      9 10
      {'C',
       xb::Value("Madrid  "),
       "Madrid",
       {true, true, false, false, false, true, true, false, true, true}},
      {'C',
       xb::Value("Avila"),
       "Madrid",
       {false, false, true, true, false, true, false, false, true, false}},
      {'C',
       xb::Value("Zamora"),
       "Madrid",
       {false, false, true, false, true, false, true, false, true, false}},
      {'C',
       xb::Value("Calle \"Mayor\""),
       "Calle 'Mayor'",
       {true, true, false, false, false, true, true, false, true, true}},
      {'C', xb::Value("   "), "", {true, true, false, false, false, true, true, true, false, true}},
      {'N', xb::Value(10), "9", {false, false, true, false, true, false, true, false, true, false}},
      {'N',
       xb::Value(-5),
       "-3",
       {false, false, true, true, false, true, false, false, true, false}},
      {'N',
       xb::Value(-3),
       "-5",
       {false, false, true, false, true, false, true, false, true, false}},
      {'N', xb::Value(0), "0", {true, true, false, false, false, true, true, false, true, true}},
      {'N',
       xb::Value(2.0000001),
       "2",
       {true, true, false, false, false, true, true, false, true, true}},
      {'H',
       xb::Value(90),
       "120",
       {false, false, true, true, false, true, false, false, true, false}},
      {'L',
       xb::Value(true),
       ".T.",
       {true, true, false, false, false, true, true, false, true, true}},
      {'L',
       xb::Value(false),
       "2",
       {false, false, true, true, false, true, false, true, false, false}},
      {'L',
       xb::Value(false),
       ".f.",
       {true, true, false, false, false, true, true, true, false, true}},
      {'D', march, "15/03/2012", {true, true, false, false, false, true, true, false, true, true}},
      {'D',
       march,
       "01/04/2012",
       {false, false, true, true, false, true, false, false, true, false}},
      {'F',
       march,
       "31/12/2011",
       {false, false, true, false, true, false, true, false, true, false}},
      {'V', xb::Value("B"), "2", {true, true, false, false, false, true, true, false, true, true}},
      {'V',
       xb::Value("A"),
       "2",
       {false, false, true, true, false, true, false, false, true, false}},
      {'V', xb::Value("Z"), "7", {true, true, false, false, false, true, true, true, false, true}},
  };
  // Type 'V' stores a position counted from 1, so "2" means "B". "Z" is not in the list and "7"
  // lies past its three entries; that case expects the two to be equal and the value to be empty.
  const std::vector<std::string> coded = {"A", "B", "C"};
  for (const Case& c : cases) {
    // Operators are numbered from 1 and the array from 0, hence the op - 1 when the expectation is
    // looked up.
    for (int op = 1; op <= 10; ++op) {
      EXPECT_EQ(Holds(c.type, c.row, c.stored, op, coded), c.holds[op - 1])
          << c.type << " '" << xb::CValToChar(c.row) << "' op " << op << " '" << c.stored << "'";
    }
  }
  xb::settings::SetDateFormat(previous_format);
}

TEST(ConditionRows, ContainsTestsTheTrimmedStoredTextInTheRowText) {
  struct Case {
    const char* row;
    const char* stored;
    bool holds;
  };
  // The direction matters: "Garcia" does not contain "Garcia Lopez", though the reverse would
  // hold. Blanks around the stored text are dropped before the search, and case counts.
  for (const Case& c :
       {Case{"Garcia Lopez", "Lopez", true}, Case{"Garcia Lopez   ", "  Lopez ", true},
        Case{"Garcia", "Garcia Lopez", false}, Case{"GARCIA", "garcia", false},
        Case{"Lopez", "Lopez", true}}) {
    EXPECT_EQ(Holds('C', xb::Value(c.row), c.stored, 10), c.holds) << c.row << " $ " << c.stored;
  }
}

// Rows built on one column "Colum1" whose value the case gives; "Colum9" is not a column.
ConditionRow Row(int op, const char* value, int link, char bracket = ' ',
                 const char* column = "Colum1") {
  // Kind, type and function keep their defaults. The tests rely on the default kind being the one
  // evaluated under 'C' and passed over under 'D'.
  ConditionRow row;
  row.op = op;
  row.value = value;
  row.link = link;
  row.bracket = bracket;
  row.column = column;
  return row;
}

TEST(ConditionRows, LinksGroupsAndEarlyStop) {
  int reads = 0;
  ConditionContext context;
  // An empty optional tells CombineConditions that the report has no such column. Only successful
  // reads are counted, so a skipped row leaves the counter alone.
  context.column_value = [&](std::string_view column) -> std::optional<xb::Value> {
    if (column != "Colum1") return std::nullopt;
    ++reads;
    return xb::Value("B");
  };
  struct Case {
    const char* name;
    std::vector<ConditionRow> rows;
    bool holds;
    int reads;
  };
  // A row's link joins it to the next row: 2 is "and", 3 is "or", and 0 and 1 also act as "or".
  // The read counts pin down the early stop: a false result followed by "and" ends the evaluation,
  // while a true one followed by "or" still reads on. In "left to right", (B or X) and X is false
  // after three reads; giving "and" precedence would make it true.
  const Case cases[] = {
      {"no rows", {}, true, 0},
      {"one true", {Row(2, "B", 0)}, true, 1},
      {"and then a failing row stops false",
       {Row(2, "B", 2), Row(2, "X", 2), Row(2, "B", 3)},
       false,
       2},
      {"or then a true row", {Row(2, "X", 3), Row(2, "B", 0)}, true, 2},
      {"link 0 and 1 join as or", {Row(2, "X", 0), Row(2, "B", 1), Row(2, "X", 1)}, true, 3},
      {"left to right", {Row(2, "B", 3), Row(2, "X", 2), Row(2, "X", 0)}, false, 3},
      {"a column the report lacks is skipped",
       {Row(2, "X", 2, ' ', "Colum9"), Row(2, "B", 0)},
       true,
       1},
      {"group joined as one value",
       {Row(2, "X", 2), Row(2, "X", 3, '('), Row(2, "B", 0, ')')},
       false,
       1},
      {"group after or",
       {Row(2, "X", 3), Row(2, "B", 2, '('), Row(2, "B", 0, ')'), Row(2, "X", 3)},
       true,
       4},
      {"group false and then",
       {Row(2, "B", 2), Row(2, "X", 2, '('), Row(2, "B", 0, ')'), Row(2, "B", 3)},
       false,
       2},
      {"group false with a trailing or",
       {Row(2, "X", 3, '('), Row(2, "X", 3, ')'), Row(2, "B", 0)},
       true,
       3},
      {"group first and true",
       {Row(2, "B", 3, '('), Row(2, "X", 2, ')'), Row(2, "X", 0)},
       false,
       3},
  };
  for (const Case& c : cases) {
    // The callback captures this counter by reference, so it must be cleared before each case.
    reads = 0;
    const ConditionResult result = CombineConditions(c.rows, 'C', context);
    EXPECT_EQ(result.holds, c.holds) << c.name;
    EXPECT_EQ(reads, c.reads) << c.name;
  }
}

TEST(ConditionRows, KindsValueListsFunctionsAndStops) {
  // The key is the row's table and field joined in upper case: "expven" and "cliente" below find
  // EXPVENCLIENTE.
  std::map<std::string, std::vector<xb::Value>> ranges = {
      {"EXPVENCLIENTE", {xb::Value("C01"), xb::Value("C03")}}};
  std::vector<std::string> called;
  ConditionContext context;
  // The trailing blanks in "C03  " are deliberate: the value must still match the "C03" of the
  // list and of the stored texts.
  context.column_value = [](std::string_view column) -> std::optional<xb::Value> {
    if (column == "Colum1") return xb::Value("C03  ");
    if (column == "Colum2") return xb::Value(7);
    return std::nullopt;
  };
  // Records the name it is called with and returns ten times the value, so Colum2's 7 becomes the
  // 70 that the scaled row compares with.
  context.call = [&](std::string_view function, const xb::Value& value) {
    called.emplace_back(function);
    return xb::Value(value.NumberOr(0) * 10);
  };
  // The context holds a pointer, so the map has to outlive every call that uses this context.
  context.ranges = &ranges;
  auto list = [](const char* code, const char* name, int link) {
    ConditionRow row = Row(2, "", link);
    row.type = 'A';
    row.table = code;
    row.field = name;
    return row;
  };
  // A value list sets the result outright; an unknown list gives false.
  EXPECT_TRUE(
      CombineConditions({Row(2, "X", 3), list("expven", "cliente", 0)}, 'C', context).holds);
  // The first row is true and linked by "or", yet false is expected: the list's answer replaces
  // the result so far instead of being joined to it.
  EXPECT_FALSE(
      CombineConditions({Row(2, "C03", 3), list("EXPVEN", "OTRO", 0)}, 'C', context).holds);
  // A function applied to the row value before comparing.
  ConditionRow scaled = Row(2, "70", 0, ' ', "Colum2");
  scaled.type = 'N';
  // The blanks around the name must be gone by the time the callback receives it, which the check
  // on the recorded calls confirms.
  scaled.function = "  PORDIEZ ";
  EXPECT_TRUE(CombineConditions({scaled}, 'C', context).holds);
  EXPECT_EQ(called, std::vector<std::string>{"PORDIEZ"});
  // Rows of the other kind are not looked at; a stop condition with nothing evaluated is false.
  ConditionRow stop = Row(2, "C03", 0);
  stop.kind = 'D';
  EXPECT_TRUE(CombineConditions({stop}, 'D', context).holds);
  EXPECT_FALSE(CombineConditions({Row(2, "C03", 0)}, 'D', context).holds);
  // The same row seen as kind 'C' leaves nothing to evaluate, and there the answer is true, as
  // with no rows. Only kind 'D' turns that into false.
  EXPECT_TRUE(CombineConditions({stop}, 'C', context).holds);
  ConditionRow elsewhere = stop;
  // The kind matches here but the column is missing, so the row is skipped and counts as not
  // evaluated.
  elsewhere.column = "Colum9";
  EXPECT_FALSE(CombineConditions({elsewhere}, 'D', context).holds);
}

}  // namespace
}  // namespace reports
