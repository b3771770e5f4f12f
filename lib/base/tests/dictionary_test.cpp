// TDiccionario: exact keys, first values, missing keys and positions, duplicates refused with the
// stop box, deletion moving later pairs up; and the object's methods by name.
#include "base/dictionary.h"

#include <gtest/gtest.h>

#include "base/testing/base_test.h"

namespace base {
namespace {

using xb::Value;

// Checks the dictionary twice, first directly in C++ and then through the object's methods called
// by name. Pairs keep the order in which they were added and are numbered from 1, so 0 can mean
// not found. The message boxes are captured by the base fixture, which lets the refused duplicate
// be checked.
class DictionaryTest : public testing::BaseTest {};

TEST_F(DictionaryTest, PairsByExactKey) {
  Dictionary d;
  d.Add("uno", 1.0);
  d.Add("dos", "II");
  d.Add("Uno", 1.0);
  d.Add("vacío", Value());
  EXPECT_EQ(d.Size(), 4u);
  EXPECT_EQ(d.GetPos("Uno"), 3u) << "case counts";
  EXPECT_EQ(d.GetPos("uno "), 0u) << "length counts";
  EXPECT_TRUE(d.ExisteClave("dos"));
  EXPECT_EQ(d.GetValor("dos").AsText(), "II");
  EXPECT_EQ(d.GetValor("tres").AsNumber(), 0) << "missing";
  EXPECT_EQ(d.GetValor("vacío").AsNumber(), 0) << "NIL value";
  // The value 1 is stored under both uno and Uno; the search by value answers the earlier pair.
  EXPECT_EQ(d.GetFirstPosValor(1.0), 1u);
  EXPECT_EQ(d.GetFirstClave(1.0).AsText(), "uno");
  EXPECT_EQ(d.GetFirstPosValor("II "), 0u);
  EXPECT_TRUE(d.GetFirstClave("nada").IsNil());
  // Four pairs are stored, so 0 and 5 lie just outside the valid positions.
  EXPECT_TRUE(d.GetPosValor(0).IsNil());
  EXPECT_TRUE(d.GetPosValor(5).IsNil());
  EXPECT_EQ(d.GetPosValor(2).AsText(), "II");

  d.Add("dos", "otro");
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::Stop);
  EXPECT_EQ(boxes_.shown()[0].text, "la clave dos ya existe en el diccionario");
  EXPECT_EQ(d.GetValor("dos").AsText(), "II") << "the first value stays";

  // Removing the first pair moves dos from position 2 to 1. Deleting a missing key changes
  // nothing, so three remain.
  d.Delete("uno");
  EXPECT_EQ(d.GetPos("dos"), 1u);
  d.Delete("nada");
  EXPECT_EQ(d.Size(), 3u);
  d.Clear();
  EXPECT_EQ(d.Size(), 0u);
}

TEST_F(DictionaryTest, MethodsByName) {
  const Value made = xb::Functions().Call("TDICCIONARIO", {});
  ASSERT_TRUE(made.IsObject());
  xb::Object& d = *made.AsObject()->CallMethod("New", {}).AsObject();
  d.CallMethod("Add", std::array{Value("k"), Value(7.0)});
  EXPECT_EQ(d.CallMethod("Size", {}).AsNumber(), 1);
  EXPECT_EQ(d.CallMethod("GetValor", std::array{Value("k")}).AsNumber(), 7);
  EXPECT_TRUE(d.CallMethod("GetPosValor", std::array{Value(0.0)}).IsNil());
  // The pairs are exposed as a list of two-element lists, the key first.
  const Value pairs = d.GetMember("aDiccionario");
  ASSERT_EQ(pairs.AsArray()->size(), 1u);
  EXPECT_EQ((*(*pairs.AsArray())[0].AsArray())[0].AsText(), "k");
}

}  // namespace
}  // namespace base
