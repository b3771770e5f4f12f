// The generator's vocabularies, pictures, euro conversion, empty values, hours and geometry, as
// tables of cases; the functions as stored expressions call them by name.
#include <gtest/gtest.h>

#include "base/currencies.h"
#include "base/pictures.h"
#include "reports/testing/dictionary_fixture.h"
#include "reports/generator_vocabularies.h"
#include "reports/report_columns.h"
#include "reports/report_geometry.h"
#include "reports/report_pictures.h"
#include "xbase/date.h"
#include "xbase/expression.h"

namespace reports {
namespace {

using testing::DictionaryTest;

// Flattens a list into plain strings through TextOr, so that one comparison checks its length,
// order and contents together.
std::vector<std::string> Texts(const xb::ArrayPtr& list) {
  std::vector<std::string> out;
  for (const xb::Value& v : *list) out.emplace_back(v.TextOr());
  return out;
}

// Goes through the expression compiler instead of the C++ function, so a test that uses it also
// covers the lookup by name and the passing of arguments.
xb::Value Eval(std::string_view text) { return xb::Compile(text)->Eval(); }

// Codes and labels sit in separate lists joined only by position: "H" is element 4 of TI_ACTIPOS
// and "Hora" element 4 of TI_ATIPOS. Inserting into one list alone would shift every later pair.
TEST_F(DictionaryTest, VocabulariesArePositionCodedAndNewOnEachCall) {
  EXPECT_EQ(Texts(TI_ACTIPOS()), (std::vector<std::string>{"C", "N", "L", "D", "H"}));
  EXPECT_EQ(Texts(TI_ATIPOS())[4], "Hora");
  EXPECT_EQ(Texts(TI_ACAJUSTES()), (std::vector<std::string>{"I", "C", "D"}));
  EXPECT_EQ(Texts(TI_AAJUSTES())[1], "Centrado");
  const xb::ArrayPtr links = TI_ALOGICO();
  // Element 0 holds the texts to show and element 1 the operators to write, paired by position: "y
  // además " goes with ".and.", "o bien" with ".or.".
  EXPECT_EQ(Texts((*links)[0].AsArray()), (std::vector<std::string>{"", "y además ", "o bien"}));
  EXPECT_EQ(Texts((*links)[1].AsArray()), (std::vector<std::string>{"", ".and.", ".or."}));
  const xb::ArrayPtr ops = TI_AOPERA();
  // The two forms with "Empty(" leave their parenthesis open, so whoever builds a condition from
  // them has to close it. The "$" in position 9 pairs with "que contenga" below.
  EXPECT_EQ(Texts((*ops)[1].AsArray()),
            (std::vector<std::string>{"", "==", "<>", "< ", "> ", "<=", ">=", "Empty(",
                                      ".not. Empty(", "$"}));
  EXPECT_EQ(Texts((*ops)[0].AsArray())[9], "que contenga");
  EXPECT_EQ(Texts(TI_ADATOSCABH()).size(), 10u);
  EXPECT_EQ(Texts(TI_ADATOSCABH())[9], "Nombre de usuario");
  // Column kinds count from 1: 9 still has a text (checked by name below), while 0 and 10 fall
  // outside and give an empty one.
  EXPECT_EQ(TI_TIPOCOL(4), "Columna calculada.");
  EXPECT_EQ(TI_TIPOCOL(0), "");
  EXPECT_EQ(TI_TIPOCOL(10), "");
  const xb::ArrayPtr functions = TI_AFUNCIONES();
  ASSERT_EQ(functions->size(), 23u);
  EXPECT_EQ(Texts((*functions)[4].AsArray()),
            (std::vector<std::string>{"ctod()",
                                      "Convertir una cadena con formato 'DD/MM/AA' a tipo fecha.",
                                      " Cadena de carácteres ", "F"}));
  // A new list each call: changing one leaves the next call's intact.
  (*TI_ACTIPOS())[0] = xb::Value("X");
  EXPECT_EQ(Texts(TI_ACTIPOS())[0], "C");
  // By name, as the designer's stored expressions call them.
  EXPECT_EQ(Eval("TI_TIPOCOL(9)").TextOr(), "Columna de expresión de grupo.");
  // Arrays count from 1 inside expressions, so [2] here is the operator list that C++ reaches as
  // (*ops)[1].
  EXPECT_EQ(Eval("Len(TI_AOPERA()[2])").AsNumber(), 10);
}

// Three ways of measuring a number: TI_CPICTURE takes the full width, CMASCARANUMEROS the integer
// digits, and TI_LENCAMPO gives back a width.
TEST_F(DictionaryTest, NumericPictures) {
  struct Case {
    int length, decimals;
    bool blank;
    const char* picture;
  };
  // The length includes separators and the decimal point: 10 with 2 decimals fills "999,999.99"
  // exactly. A picture never starts with a comma, so 8 gives the seven characters of "999,999" and
  // 4 gives "999". The blank flag adds the Z.
  for (const Case& c : {Case{10, 2, false, "@E 999,999.99"}, Case{10, 2, true, "@EZ 999,999.99"},
                        Case{8, 0, false, "@E 999,999"}, Case{4, 0, false, "@E 999"},
                        Case{12, 3, false, "@E 999,999.999"}, Case{1, 0, false, "@E 9"}}) {
    EXPECT_EQ(TI_CPICTURE(c.length, c.decimals, c.blank), c.picture)
        << c.length << "," << c.decimals;
  }
  struct Grouped {
    const char* digits;
    const char* decimals;
    const char* picture;
  };
  // Here the first figure counts integer digits only and separators come on top: "7" and "2" give
  // "9,999,999.99", twelve characters. With no digits at all the "@E " prefix remains, with its
  // trailing space.
  for (const Grouped& c : {Grouped{"7", "2", "@E 9,999,999.99"}, Grouped{"6", "0", "@E 999,999"},
                           Grouped{"2", "1", "@E 99.9"}, Grouped{"0", "0", "@E "}}) {
    EXPECT_EQ(CMASCARANUMEROS(c.digits, c.decimals), c.picture) << c.digits;
  }
  struct Width {
    int n, d, width;
  };
  // The extra room is not a constant: 10 becomes 13, three more, while 9, 6 and 4 each gain two.
  for (const Width& c : {Width{10, 3, 13}, Width{9, 3, 11}, Width{6, 0, 8}, Width{4, 2, 6}}) {
    EXPECT_EQ(TI_LENCAMPO(c.n, c.d), c.width) << c.n << "," << c.d;
  }
  EXPECT_EQ(Eval("TI_CPICTURE(10, 2)").TextOr(), "@E 999,999.99");
}

TEST_F(DictionaryTest, ColumnMasks) {
  struct Case {
    const char* mask;
    bool numeric;
    const char* currency;
    bool euros;
    int width, decimals;
    const char* type;
    std::string picture;
  };
  // The expected euro mask is taken from CMASEURO itself, so these cases check when the conversion
  // is applied and not what the converted mask looks like.
  const std::string euro_of_plain = base::CMASEURO("@E 9999999.99");
  // A mask that is given wins, and one written as an expression is evaluated: Replicate('9', 3)
  // becomes "999". An empty mask on an "N" column is built from width and decimals, grouped by
  // thousands only with the numeric flag. The euro form needs both currency "P" and the euros
  // flag; either one alone leaves the plain mask.
  const Case cases[] = {
      {"@!", false, " ", false, 10, 0, "C", "@!"},
      {"", false, " ", false, 10, 0, "C", ""},
      {"", true, " ", false, 10, 2, "N", "@E 999,999.99"},
      {"", false, " ", false, 10, 2, "N", "@E 9999999.99"},
      {"", false, " ", false, 6, 0, "N", "@E 999999"},
      {"", false, "P", true, 10, 2, "N", euro_of_plain},
      {"", false, "P", false, 10, 2, "N", "@E 9999999.99"},
      {"", false, "E", true, 10, 2, "N", "@E 9999999.99"},
      {"Replicate('9', 3)", false, " ", false, 10, 0, "N", "999"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TI_MASCARA(c.mask, c.numeric, c.currency, c.euros, c.width, c.decimals, c.type),
              c.picture)
        << c.mask << "|" << c.currency << c.euros;
  // Names and descriptors run in parallel, and the first element of a descriptor is the column's
  // currency. One "P" column in the formula is enough to turn the mask into its euro form, and
  // "colum2" is matched whatever its case.
  const xb::Array names{xb::Value("Colum1"), xb::Value("Colum2")};
  const xb::Array descriptors{xb::Value::ArrayOf({xb::Value("E"), xb::Value(1)}),
                              xb::Value::ArrayOf({xb::Value("P"), xb::Value(1)})};
  EXPECT_EQ(TI_CALMASCARA("Colum1 * 2", "@E 999.99", names, descriptors), "@E 999.99");
  EXPECT_EQ(TI_CALMASCARA("Colum1 + colum2", "@E 999.99", names, descriptors),
            base::CMASEURO("@E 999.99"));
  // Neither Colum3 nor Colum12 is in the list of names, so the mask stays as given.
  EXPECT_EQ(TI_CALMASCARA("Colum3 + Colum12", "@E 999.99", names, descriptors), "@E 999.99");
}

TEST_F(DictionaryTest, EuropeanReadingEuroConversionAndEmptyValues) {
  // Points are dropped as thousands separators, the comma becomes the decimal point and blanks
  // disappear, which leaves a text that Val can read. A value that is not text gives an empty
  // string.
  EXPECT_EQ(_US(xb::Value("1.234.567,89")), "1234567.89");
  EXPECT_EQ(_US(xb::Value(" 12 ,5")), "12.5");
  EXPECT_EQ(_US(xb::Value(12)), "");
  EXPECT_EQ(Eval("Val(_uS('1.000,50'))").AsNumber(), 1000.5);

  // The default peseta rate (166.386).
  struct Case {
    xb::Value value;
    bool euros;
    const char* currency;
    xb::Value expected;
  };
  const xb::Date date = xb::Date::FromDayNumber(2451545);
  // 16638.6 / 166.386 = 100. The amount may also come as European text, and the result is then a
  // number. Amounts in "E", calls without the euros flag and dates pass through unchanged.
  for (const Case& c : {Case{xb::Value(16638.6), true, "P", xb::Value(100.0)},
                        Case{xb::Value("16.638,60"), true, "P", xb::Value(100.0)},
                        Case{xb::Value(1000), true, "E", xb::Value(1000)},
                        Case{xb::Value(1000), false, "P", xb::Value(1000)},
                        Case{xb::Value(date), true, "P", xb::Value(date)}}) {
    const xb::Value got = TI_NEUROS(c.value, c.euros, c.currency);
    EXPECT_TRUE(xb::ExactlyEqual(got, c.expected)) << c.currency << c.euros;
  }
  // A rate of 1 leaves every value as it is.
  base::RegisterCurrency({.code = "PTS", .value = 1, .rate = 1});
  EXPECT_TRUE(xb::ExactlyEqual(TI_NEUROS(xb::Value(1000), true, "P"), xb::Value(1000)));
  // Registered currencies outlive the test body, so the rate of 1 is removed here before it can
  // reach other tests.
  base::ForgetCurrencies();

  // The empty character value is one blank, not an empty string; "D" and "F" both give a date, and
  // "H" has no empty value.
  EXPECT_EQ(TI_UVALTIPO("C").TextOr(), " ");
  EXPECT_EQ(TI_UVALTIPO("N").AsNumber(), 0);
  EXPECT_FALSE(TI_UVALTIPO("L").AsLogical());
  EXPECT_TRUE(TI_UVALTIPO("D").IsDate());
  EXPECT_TRUE(TI_UVALTIPO("F").IsDate());
  EXPECT_TRUE(TI_UVALTIPO("H").IsNil());
  // These two check the type and do not parse: the text "5" counts as 0 and the text "T" as false.
  EXPECT_EQ(TI_NVALTON(xb::Value("5")), 0);
  EXPECT_EQ(TI_NVALTON(xb::Value(5)), 5);
  EXPECT_TRUE(TI_LVALTOL(xb::Value(true)));
  EXPECT_FALSE(TI_LVALTOL(xb::Value("T")));
}

TEST_F(DictionaryTest, HoursAndMinutes) {
  struct Case {
    double minutes;
    bool colon;
    const char* text;
  };
  // 75 minutes are 1 * 60 + 15, hence "01:15". From 6000 minutes on the hours need three digits.
  for (const Case& c : {Case{0, false, "0000"}, Case{75, true, "01:15"}, Case{599, false, "0959"},
                        Case{6000, true, "100:00"}}) {
    EXPECT_EQ(TI_NMINTOHORA(c.minutes, c.colon), c.text);
    // The way back reads text without the colon, two digits of hours and then two of minutes.
    // "10000" is therefore read as 10 hours and 00 minutes, 600, so only times up to 99:59 survive
    // the round trip.
    EXPECT_EQ(TI_CHORATOMIN(c.colon ? std::string(c.text).erase(std::string(c.text).find(':'), 1)
                                    : std::string(c.text)),
              c.minutes > 5999 ? 600 : c.minutes);
  }
  EXPECT_EQ(Eval("TI_CHORATOMIN()").AsNumber(), 0);
  EXPECT_EQ(Eval("TI_NMINTOHORA(61, .T.)").TextOr(), "01:01");
}

// Names, types and pictures are parallel by position. With the numeric flag a character column is
// read through _uS and Val; without it, through Val alone. Date columns stay bare.
TEST(CalculatedColumns, FormulaRewriting) {
  const std::vector<std::string> names = {"Colum1", "Colum2", "Colum3", "Colum12"};
  const std::vector<char> types = {'C', 'N', 'D', 'N'};
  const std::vector<std::string> pictures = {"", "@E 999.99", "", ""};
  struct Case {
    const char* formula;
    bool numeric;
    const char* rewritten;
  };
  // Colum12 begins with the name of the character column Colum1, so a replacement by prefix would
  // damage it; names must match whole. Colum2 is wrapped in its picture beside Colum1, but stays
  // bare in "Colum2 + Colum7".
  for (const Case& c : {
           Case{"Colum1 + Colum2", true,
                "Val( _uS( Colum1 ) ) + Val( _uS( Transform( Colum2 , \"@E 999.99\" ) ) )"},
           Case{"Colum1 + Colum2", false, "Val( Colum1) + Colum2"},
           Case{"Colum12 / colum2", false, "Colum12 / colum2"},
           Case{"Colum12 * 2", true, "Colum12 * 2"},
           Case{"Colum3 - Colum12", true, "Colum3 - Colum12"},
           Case{"Colum2 + Colum7", true, "Colum2 + Colum7"},  // Colum7 is not a column
           Case{"Round( Colum2, 0 )", false, "Round( Colum2, 0 )"},
       }) {
    EXPECT_EQ(TI_EXPTON(c.formula, names, types, c.numeric, pictures), c.rewritten) << c.formula;
  }
  // The pictures may be left out, and the text around a replaced name keeps its own spacing: "*2"
  // follows directly.
  EXPECT_EQ(xb::Compile("TI_EXPTON('Colum1*2', {'Colum1'}, {'C'}, .T.)")->Eval().TextOr(),
            "Val( _uS( Colum1 ) )*2");
}

// A device with fixed capabilities: 600 pixels per inch, A4 printable area, offsets.
class FixedDevice : public ReportDevice {
 public:
  int h_offset = 50, v_offset = 60;
  // Keeps the last alignment set, for the test to read back.
  TextAlignment alignment = TextAlignment::kLeft;
  // 4800 pixels over 203 mm is about 23.6 pixels per millimetre, the scale behind the expected
  // values below.
  int HorizontalResolution() const override { return 4800; }
  int VerticalResolution() const override { return 6800; }
  int HorizontalSizeMm() const override { return 203; }
  int VerticalSizeMm() const override { return 288; }
  int VerticalPixelsPerInch() const override { return 600; }
  int HorizontalOffset() const override { return h_offset; }
  int VerticalOffset() const override { return v_offset; }
  // Every byte is 48 pixels wide whatever the font, so widths can be worked out by hand.
  int TextWidth(std::string_view text, const xb::Value&) const override {
    return static_cast<int>(text.size()) * 48;
  }
  void SetTextAlignment(TextAlignment a) override { alignment = a; }
};

TEST(ReportGeometry, MillimetresPixelsPointsAndAlignment) {
  FixedDevice device;
  struct Case {
    double row_mm, col_mm, row_px, col_px;
  };
  // Millimetres are scaled to pixels and the device offset is then subtracted: row 144 gives 144 *
  // 6800 / 288 - 60 = 3340, column 101.5 gives 2400 - 50 = 2350. At 1 mm the result would be
  // negative, about 24 - 60, and is held at 0.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 1, 0, 0}, Case{288, 203, 6740, 4750},
                        Case{144, 101.5, 3340, 2350}}) {
    const auto [row, col] = MM2PIX1(c.row_mm, c.col_mm, device);
    EXPECT_NEAR(row, c.row_px, 1e-9) << c.row_mm;
    EXPECT_NEAR(col, c.col_px, 1e-9) << c.col_mm;
    EXPECT_GE(row, 0);
    EXPECT_GE(col, 0);
  }
  // Five characters are 240 pixels, and 240 * 203 / 4800 = 10.15 mm.
  EXPECT_NEAR(TI_NLENMM("abcde", device, {}), 5 * 48 * 203.0 / 4800, 1e-9);

  struct Align {
    const char* code;
    int n;
    TextAlignment set;
  };
  // An empty code is treated as centred, like "C".
  for (const Align& a :
       {Align{"I", 0, TextAlignment::kLeft}, Align{"D", 1, TextAlignment::kRight},
        Align{"C", 2, TextAlignment::kCentre}, Align{"", 2, TextAlignment::kCentre}}) {
    EXPECT_EQ(TI_NAJUSTE(a.code), a.n) << a.code;
    TI_SETAJUSTE(device, a.code);
    EXPECT_EQ(device.alignment, a.set) << a.code;
  }
  struct Size {
    double height;
    int ppi;
    double points;
  };
  // Points are the height without its sign * 72 / pixels per inch, rounded to a whole number: 13 *
  // 72 / 96 = 9.75 gives 10, and 11 gives 8.25, so 8. A resolution of 0 gives 0 instead of
  // dividing by it.
  for (const Size& s : {Size{-16, 96, 12}, Size{-13, 96, 10}, Size{-12, 72, 12}, Size{-11, 96, 8},
                        Size{16, 96, 12}, Size{-10, 0, 0}}) {
    EXPECT_DOUBLE_EQ(TI_NSIZE(s.height, s.ppi), s.points) << s.height << "/" << s.ppi;
  }
}

}  // namespace
}  // namespace reports
