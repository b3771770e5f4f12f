// The password scrambler with the tests' key: exact bytes, round trips, the missing key, and the
// data core keeping scrambled bytes whole in a text field.
#include "users/password_scrambler.h"

#include <gtest/gtest.h>

#include <string>

#include "users/testing/users_tables_test.h"
#include "xbase/dbf_table.h"
#include "xbase/registry.h"

namespace {

using users::testing::kTestKey;

class PasswordScramblerTest : public users::testing::UsersTablesTest {};

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

// Expected bytes worked out by hand with the tests' key "ClaveDePruebaDeLosTests1234567":
// byte j = rotate-left(text[j] XOR length, j mod 8) XOR key[j mod 30].
// "AB" (length 2): j=0: 0x41^0x02 = 0x43, no rotation, ^'C'(0x43) = 0x00;
//                  j=1: 0x42^0x02 = 0x40, rotated 1 = 0x80, ^'l'(0x6C) = 0xEC.
TEST_F(PasswordScramblerTest, ScramblesToTheBytesTheAlgorithmGives) {
  struct Case {
    std::string plain;
    std::string scrambled;
  };
  const Case cases[] = {
      {"AB", Bytes({0x00, 0xEC})},
      // 20 blanks (no password): 0x20^0x14 = 0x34, rotated by j mod 8, then the key byte.
      {std::string(20, ' '), Bytes({0x77, 0x04, 0xB1, 0xD7, 0x26, 0xC2, 0x68, 0x4A, 0x46, 0x1D,
                                    0xB5, 0xC3, 0x22, 0xC2, 0x68, 0x56, 0x5B, 0x1B, 0x84, 0xC4})},
      {"Pe\xF1"
       "a2012",
       Bytes({0x1B, 0xB6, 0x86, 0x3D, 0xC6, 0x43, 0x2B, 0x4D})},
      {Bytes({0x00, 0xFF}), Bytes({0x41, 0x97})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(users::CENCRIPTA200(c.plain), c.scrambled) << c.plain;
    EXPECT_EQ(users::CDESENCRIPTA200(c.scrambled), c.plain) << c.plain;
  }
  EXPECT_EQ(users::NoPassword(), cases[1].scrambled);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(PasswordScramblerTest, RoundTripsEveryTextWholeAndDependsOnTheKey) {
  std::string every_byte;
  for (int b = 0; b < 256; ++b) every_byte += static_cast<char>(b);
  for (const std::string& text : {std::string(200, ' '), every_byte, std::string("x"),
                                  std::string("Contrase\xF1"
                                              "a de 20 caracte")}) {
    const std::optional<std::string> scrambled = users::CENCRIPTA200(text);
    ASSERT_TRUE(scrambled);
    EXPECT_EQ(scrambled->size(), text.size());
    EXPECT_EQ(users::CDESENCRIPTA200(*scrambled), text);
  }
  const std::string with_test_key = *users::NoAnswer();
  ConfigureKey("OtraClaveDistintaDeTreintaCar.");
  EXPECT_NE(users::NoAnswer(), with_test_key);
  EXPECT_NE(users::CDESENCRIPTA200(with_test_key), std::string(200, ' '));
}

TEST_F(PasswordScramblerTest, WithoutAKeyNothingIsScrambledAndTheStepSaysSo) {
  ConfigureKey("");
  EXPECT_EQ(users::PasswordKey(), std::nullopt);
  EXPECT_EQ(users::CENCRIPTA200("secreto"), std::nullopt);
  EXPECT_EQ(users::CDESENCRIPTA200("secreto"), std::nullopt);
  EXPECT_TRUE(boxes_.shown().empty());  // the typed calls leave the message to their step

  EXPECT_FALSE(users::RequirePasswordKey("Alta de usuario"));
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::Stop);
  EXPECT_NE(boxes_.shown()[0].text.find("ClaveUsuarios"), std::string::npos);
  EXPECT_NE(boxes_.shown()[0].text.find("Alta de usuario"), std::string::npos);

  const xb::Value by_name = xb::Functions().Call("CENCRIPTA200", {xb::Value("secreto")});
  EXPECT_TRUE(by_name.IsNil());
  EXPECT_EQ(boxes_.shown().size(), 2u);
}

TEST_F(PasswordScramblerTest, ByNameWithAKeyAnswersTheScrambledText) {
  EXPECT_EQ(xb::Functions().Call("CENCRIPTA200", {xb::Value("AB")}).AsText(), Bytes({0x00, 0xEC}));
  EXPECT_EQ(xb::Functions().Call("CDESENCRIPTA200", {xb::Value(Bytes({0x00, 0xEC}))}).AsText(),
            "AB");
}

// The data core keeps a scrambled value whole: a zero byte, bytes from 0x80 up and trailing
// blanks are stored, read back, and copied between tables by field name unchanged.
TEST_F(PasswordScramblerTest, TextFieldsKeepEveryByteOfAScrambledValue) {
  const std::string stored = Bytes({0x00, 0xEC, 0x20, 0x80, 0xFF, 0x00, 0x41, 0x20, 0x20, 0x00,
                                    0x9F, 0xA0, 0x1A, 0x0D, 0x0A, 0x7F, 0x00, 0x00, 0xC4, 0x20});
  ASSERT_EQ(stored.size(), 20u);
  MakeTable(folder_ / "Claves.dbf", {{"CCODIGO", 'C', 2}, {"CCLAVE", 'C', 20}}, 1);
  MakeTable(folder_ / "Copia.dbf", {{"CCLAVE", 'C', 20}, {"CCODIGO", 'C', 2}}, 1);
  {
    xb::WorkArea& claves = Open("Claves");
    claves.GoTo(1);
    ASSERT_TRUE(claves.FieldPut(2, xb::Value(stored)));
    ASSERT_TRUE(claves.Close());
  }
  EXPECT_EQ(Field("Claves", 1, "CCLAVE").AsText(), stored);
  {
    xb::WorkArea& source = Open("Claves");
    source.GoTo(1);
    xb::WorkArea& copy = Open("Copia");
    copy.GoTo(1);
    ASSERT_TRUE(copy.CopyRecordFrom(source, true));
    ASSERT_TRUE(copy.Close());
    source.Close();
  }
  EXPECT_EQ(Field("Copia", 1, "CCLAVE").AsText(), stored);
  EXPECT_EQ(users::CDESENCRIPTA200(Field("Copia", 1, "CCLAVE").AsText()),
            users::CDESENCRIPTA200(stored));
}

}  // namespace
