// The array functions: positions at the edges, reference semantics, ASCAN under SET EXACT,
// nested arrays and blocks that misbehave.
#include "values/array_functions.h"

#include <gtest/gtest.h>

#include <functional>

#include "xbase/error.h"
#include "xbase/registry.h"
#include "xbase/settings.h"

namespace xb {
namespace {

// A block from a C++ lambda, as the expression compiler would give one.
class LambdaBlock : public Block {
 public:
  explicit LambdaBlock(std::function<Value(std::span<const Value>)> body)
      : body_(std::move(body)) {}
  // The call is counted before the body runs, so one that throws counts too.
  Value Eval(std::span<const Value> args) override {
    ++calls;
    return body_(args);
  }
  int calls = 0;

 private:
  std::function<Value(std::span<const Value>)> body_;
};

Array Numbers(std::initializer_list<int> items) {
  Array a;
  for (int i : items) a.push_back(Value(i));
  return a;
}

// -999 stands for whatever is not a number, NIL and nested arrays alike, so that expected results
// can be written as plain numbers.
std::vector<double> AsDoubles(const Array& a) {
  std::vector<double> out;
  for (const Value& v : a) out.push_back(v.IsNumber() ? v.AsNumber() : -999);
  return out;
}

class ArrayFunctionsTest : public ::testing::Test {
 protected:
  // Built anew around each test, since some tests change the process's settings (SetExact,
  // SetCollationName).
  settings::Restorer restore_;
};

TEST_F(ArrayFunctionsTest, DelAndInsKeepTheLengthAndIgnorePositionsOutside) {
  struct Case {
    const char* what;
    int64_t pos;
    std::vector<double> after_del;
    std::vector<double> after_ins;
  };
  // Positions count from 1. Deleting at 2 closes up {1, 2, 3} and leaves NIL last; inserting at 2
  // moves the 2 along and drops the 3. At the last position both only put NIL there.
  const Case cases[] = {
      {"first", 1, {2, 3, -999}, {-999, 1, 2}},  {"middle", 2, {1, 3, -999}, {1, -999, 2}},
      {"last", 3, {1, 2, -999}, {1, 2, -999}},   {"zero", 0, {1, 2, 3}, {1, 2, 3}},
      {"past the end", 4, {1, 2, 3}, {1, 2, 3}}, {"negative", -1, {1, 2, 3}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    // Both functions change the array in place, so each gets a fresh one.
    Array del = Numbers({1, 2, 3});
    ADel(del, c.pos);
    EXPECT_EQ(AsDoubles(del), c.after_del) << c.what;
    Array ins = Numbers({1, 2, 3});
    AIns(ins, c.pos);
    EXPECT_EQ(AsDoubles(ins), c.after_ins) << c.what;
  }
  Array empty;
  ADel(empty, 1);
  AIns(empty, 1);
  EXPECT_TRUE(empty.empty());
}

TEST_F(ArrayFunctionsTest, SizeGrowsWithNilAndShrinks) {
  Array a = Numbers({1, 2, 3});
  ASize(a, 5);
  EXPECT_EQ(AsDoubles(a), (std::vector<double>{1, 2, 3, -999, -999}));
  // AsDoubles shows any non-number as -999, so NIL itself is checked apart.
  EXPECT_TRUE(a[4].IsNil());
  ASize(a, 1);
  EXPECT_EQ(AsDoubles(a), (std::vector<double>{1}));
  // A negative length counts as zero.
  ASize(a, -3);
  EXPECT_TRUE(a.empty());
}

TEST_F(ArrayFunctionsTest, ScanComparesAsTheEqualsOperator) {
  const Array a = {Value("ABCDEF"), Value("AB"), Value(12), Value(), Value("ab")};
  struct Case {
    bool exact;
    Value target;
    size_t found;
  };
  // The answer is a position from 1, or 0 for no match. The memo "ab" passes over "ABCDEF" and
  // "AB", whose case differs, and matches the character value at 5.
  const Case cases[] = {
      {false, Value("AB"), 1},   // "ABCDEF" = "AB" with EXACT off
      {true, Value("AB"), 2},    // exact: only "AB"
      {true, Value("AB  "), 2},  // trailing blanks do not count with EXACT on
      {false, Value(""), 1},     // "" matches every text
      {false, Value("abc"), 0},  // case counts
      {false, Value(12), 3},     // other types by value
      {false, Value("12"), 0},   // never across types
      {false, Value(), 4},       // NIL finds NIL
      {false, Value::Memo("ab"), 5},
  };
  for (const Case& c : cases) {
    // AScan takes the rule from the process's setting, not from an argument, so it is set before
    // each case.
    settings::SetExact(c.exact);
    EXPECT_EQ(AScan(a, c.target), c.found) << c.target.TextOr("?") << " exact " << c.exact;
  }
}

TEST_F(ArrayFunctionsTest, ScanStartAndCountLimitTheSearch) {
  const Array a = Numbers({7, 8, 7, 8});
  EXPECT_EQ(AScan(a, Value(7)), 1u);
  // The search starts at 2, yet the answer is the position in the whole array: 3, not 2.
  EXPECT_EQ(AScan(a, Value(7), 2), 3u);
  // A count of 1 looks at position 2 alone, which holds 8.
  EXPECT_EQ(AScan(a, Value(7), 2, 1), 0u);
  // A count reaching past the end is cut to what is there.
  EXPECT_EQ(AScan(a, Value(8), 4, 100), 4u);
  EXPECT_EQ(AScan(a, Value(7), 5), 0u);
  // A start of 0 finds nothing; it is not taken as 1.
  EXPECT_EQ(AScan(a, Value(7), 0), 0u);
}

TEST_F(ArrayFunctionsTest, ScanOfNestedArraysMatchesByReferenceOrBlock) {
  Value row1 = Value::ArrayOf({"A01", 10});
  Value row2 = Value::ArrayOf({"B02", 20});
  const Array rows = {row1, row2};
  // A copy with the same contents is another array: no match; the same reference matches.
  EXPECT_EQ(AScan(rows, Value::ArrayOf({"B02", 20})), 0u);
  EXPECT_EQ(AScan(rows, row2), 2u);
  // With a block: it gets the element and its position.
  auto by_code = std::make_shared<LambdaBlock>([](std::span<const Value> args) {
    // "B02" has to equal "B" here, the prefix rule of EXACT off. The test on the second argument
    // holds the position to counting from 1.
    return Value(args[0].IsArray() && Equal((*args[0].AsArray())[0], Value("B")) &&
                 args[1].AsNumber() == 2);
  });
  EXPECT_EQ(AScan(rows, Value(BlockPtr(by_code))), 2u);
  // A block answering something that is not a logical does not match.
  auto odd = std::make_shared<LambdaBlock>([](std::span<const Value>) { return Value(1); });
  EXPECT_EQ(AScan(rows, Value(BlockPtr(odd))), 0u);
  // Both elements were asked: an answer of the wrong type neither ends the scan nor raises an
  // error.
  EXPECT_EQ(odd->calls, 2);
}

TEST_F(ArrayFunctionsTest, CopyFitsWhatTheTargetHoldsAndSharesNestedArrays) {
  const Value inner = Value::ArrayOf({1});
  const Array source = {Value(1), Value(2), inner, Value(4)};
  struct Case {
    std::optional<int64_t> start, count, target_pos;
    std::vector<double> target;
  };
  // The copy ends at whichever runs out first. With no limits, three of the four source elements
  // fit; from 4 for 5 into position 3, only the 4 is copied. The -999 is the nested array.
  const Case cases[] = {
      {{}, {}, {}, {1, 2, -999}}, {2, {}, {}, {2, -999, 4}}, {1, 2, 2, {0, 1, 2}},
      {4, 5, 3, {0, 0, 4}},       {5, {}, {}, {0, 0, 0}},  // start past the end: nothing
      {1, {}, 4, {0, 0, 0}},                               // target position past the end: nothing
  };
  for (const Case& c : cases) {
    Array target = Numbers({0, 0, 0});
    ACopy(source, target, c.start, c.count, c.target_pos);
    EXPECT_EQ(AsDoubles(target), c.target);
  }
  Array target(3);
  ACopy(source, target);
  EXPECT_EQ(target[2].AsArray(), inner.AsArray());  // by reference
}

TEST_F(ArrayFunctionsTest, CopyWithinOneArrayOverlapping) {
  Array a = Numbers({1, 2, 3, 4});
  // Elements 1 to 3 go onto 2 to 4. A plain forward copy would read what it had just written and
  // give {1, 1, 1, 1}.
  ACopy(a, a, 1, 3, 2);
  EXPECT_EQ(AsDoubles(a), (std::vector<double>{1, 1, 2, 3}));
}

TEST_F(ArrayFunctionsTest, CloneIsDeepAndKeepsSharedAndCyclicShapes) {
  Value shared = Value::ArrayOf({"x"});
  Value original = Value::ArrayOf({shared, shared, 3});
  // A clone that did not remember the arrays it has already met, the outermost included, would
  // never end on this one.
  original.AsArray()->push_back(original);  // contains itself
  ArrayPtr clone = AClone(*original.AsArray());

  ASSERT_EQ(clone->size(), 4u);
  EXPECT_NE((*clone)[0].AsArray(), shared.AsArray());       // deep
  EXPECT_EQ((*clone)[0].AsArray(), (*clone)[1].AsArray());  // shared once, cloned once
  EXPECT_EQ((*clone)[3].AsArray(), clone);                  // the cycle points at the clone
  (*(*clone)[0].AsArray())[0] = Value("y");
  // The "y" written through the clone must not reach the original's nested array.
  EXPECT_TRUE((*shared.AsArray())[0] == Value("x"));
  original.AsArray()->clear();  // break the cycles so that nothing leaks
  clone->clear();
}

TEST_F(ArrayFunctionsTest, EvalGetsElementAndPositionOverTheRange) {
  const Array a = Numbers({10, 20, 30, 40});
  std::vector<double> seen;
  LambdaBlock block([&seen](std::span<const Value> args) {
    // The sum shows both arguments at once: 20 + 2 and 30 + 3. The position is the one in the
    // whole array, not within the range.
    seen.push_back(args[0].AsNumber() + args[1].AsNumber());
    return Value();
  });
  AEval(a, block, 2, 2);
  EXPECT_EQ(seen, (std::vector<double>{22, 33}));
}

TEST_F(ArrayFunctionsTest, EvalStopsWhenTheBlockShrinksTheArray) {
  Array a = Numbers({1, 2, 3, 4});
  LambdaBlock block([&a](std::span<const Value>) {
    a.pop_back();
    return Value();
  });
  AEval(a, block);
  // Three elements are left after the first call and two after the second, so position 3 no longer
  // exists. A length read once at the start would run past the end.
  EXPECT_EQ(block.calls, 2);
}

TEST_F(ArrayFunctionsTest, SortByValueOrderAndByBlock) {
  settings::SetCollationName("ESWIN");
  Array texts = {Value("oso"),   Value("ñu"),    Value("nube"),
                 Value("Ñandú"), Value("árbol"), Value("b")};
  ASort(texts);
  std::vector<std::string> got;
  for (const Value& v : texts) got.push_back(v.AsText());
  // The capital Ñ comes before the small letters, á before b, and ñ between n and o. By byte
  // values "árbol" and "ñu" would follow "oso".
  EXPECT_EQ(got, (std::vector<std::string>{"Ñandú", "árbol", "b", "nube", "ñu", "oso"}));

  Array numbers = Numbers({3, 1, 2, 5, 4});
  LambdaBlock descending(
      [](std::span<const Value> args) { return Value(args[0].AsNumber() > args[1].AsNumber()); });
  // The block answers whether its first argument goes before its second. Here 1, 2, 5 become 5, 2,
  // 1 while the 3 and the 4 at the ends stay.
  ASort(numbers, 2, 3, &descending);  // only elements 2 to 4
  EXPECT_EQ(AsDoubles(numbers), (std::vector<double>{3, 5, 2, 1, 4}));
}

TEST_F(ArrayFunctionsTest, SortOfRowsByABlockOnAColumnIsStable) {
  Array rows;
  const char* codes[] = {"B", "A", "B", "A"};
  // The second column keeps each row's starting place, which shows afterwards how rows of equal
  // code were ordered.
  for (int i = 0; i < 4; ++i) rows.push_back(Value::ArrayOf({codes[i], i}));
  LambdaBlock by_code([](std::span<const Value> args) {
    return Value(
        CompareText((*args[0].AsArray())[0].AsText(), (*args[1].AsArray())[0].AsText(), true) < 0);
  });
  ASort(rows, {}, {}, &by_code);
  std::vector<double> order;
  for (const Value& row : rows) order.push_back((*row.AsArray())[1].AsNumber());
  // The "A" rows 1 and 3 come first, then the "B" rows 0 and 2, each pair in its old order.
  EXPECT_EQ(order, (std::vector<double>{1, 3, 0, 2}));
}

TEST_F(ArrayFunctionsTest, SortSurvivesInconsistentAndThrowingBlocks) {
  Array a;
  for (int i = 0; i < 200; ++i) a.push_back(Value((i * 37) % 101));
  // This block says that a goes before b and b before a. std::sort given such a comparison has
  // undefined behaviour and may read outside the range.
  LambdaBlock always([](std::span<const Value>) { return Value(true); });
  ASort(a, {}, {}, &always);  // not a strict order: must not crash or lose elements
  EXPECT_EQ(a.size(), 200u);
  // The size alone would not show one element overwritten by another; the sum also has to agree.
  double sum = 0;
  for (const Value& v : a) sum += v.AsNumber();
  double expected = 0;
  for (int i = 0; i < 200; ++i) expected += (i * 37) % 101;
  EXPECT_EQ(sum, expected);

  const Array before = a;
  LambdaBlock throwing([](std::span<const Value>) -> Value {
    RaiseBaseError(GenCode::Argument, 1075, "<");
    return Value();
  });
  const ErrorHandler previous = SetErrorHandler({});
  EXPECT_THROW(ASort(a, {}, {}, &throwing), ErrorException);
  SetErrorHandler(previous);
  // A sort left by an error must leave the array as it was, not half ordered.
  for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i] == before[i]);
}

TEST_F(ArrayFunctionsTest, ByNameTheyWorkOnTheSharedArray) {
  FunctionRegistry registry;
  RegisterArrayFunctions(registry);
  Value a = Value::NewArray();
  // AADD answers the value added, while ASIZE below answers the array itself. The growth shows
  // through `a` because the call shares its array.
  EXPECT_TRUE(registry.Call("AADD", {a, Value("x")}) == Value("x"));
  EXPECT_TRUE(registry.Call("AADD", {a, Value("y")}) == Value("y"));
  EXPECT_EQ(a.AsArray()->size(), 2u);
  EXPECT_TRUE(registry.Call("ASCAN", {a, Value("y")}) == Value(2));
  EXPECT_TRUE(registry.Call("ASIZE", {a, Value(3)}) == a);
  EXPECT_EQ(a.AsArray()->size(), 3u);
  const Value clone = registry.Call("ACLONE", {a});
  // Arrays are equal only when they are the same array, so equal contents do not make the clone
  // equal.
  EXPECT_FALSE(clone == a);
  EXPECT_EQ(clone.AsArray()->size(), 3u);

  const Value grid = registry.Call("ARRAY", {Value(2), Value(3)});
  ASSERT_EQ(grid.AsArray()->size(), 2u);
  EXPECT_EQ((*grid.AsArray())[1].AsArray()->size(), 3u);
  // Each row must be an array of its own, or a change to one row would show in the other.
  EXPECT_NE((*grid.AsArray())[0].AsArray(), (*grid.AsArray())[1].AsArray());

  // The handler answers with the error's gen_code, so the 1 expected below is the code of the
  // error raised, for a first argument that is no array and for a missing block.
  const ErrorHandler previous = SetErrorHandler([](Error& error) {
    return ErrorAnswer::Substitute(Value(static_cast<int>(error.gen_code)));
  });
  EXPECT_TRUE(registry.Call("AADD", {Value("no array"), Value(1)}) == Value(1));
  EXPECT_TRUE(registry.Call("AEVAL", {a}) == Value(1));
  SetErrorHandler(previous);
}

}  // namespace
}  // namespace xb
