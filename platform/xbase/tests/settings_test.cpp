// The settings store: defaults, old values answered, the date format and century together,
// by-name access and restoring.
#include "xbase/settings.h"

#include <gtest/gtest.h>

namespace xb {
namespace {

// Exercises the settings store through its typed setters and getters and through access by name
// with Values. The settings outlive a single test, so the fixture holds a Restorer that puts them
// back when the test ends, and the test bodies change them freely. The Restorer's own test stands
// outside the fixture and ends one in an inner block to compare before and after.
class SettingsTest : public ::testing::Test {
 protected:
  settings::Restorer restore_;
};

TEST_F(SettingsTest, SettersAnswerTheOldValue) {
  // Flips whatever value is current and flips it back, so the test assumes no default.
  const bool exact = settings::Exact();
  EXPECT_EQ(settings::SetExact(!exact), exact);
  EXPECT_EQ(settings::SetExact(exact), !exact);
  settings::SetEpoch(1950);
  EXPECT_EQ(settings::SetEpoch(1920), 1950);
  EXPECT_EQ(settings::Epoch(), 1920);
  settings::SetPath("c:\\a;c:\\b");
  EXPECT_EQ(settings::SetPath(""), "c:\\a;c:\\b");
}

TEST_F(SettingsTest, CenturyRewritesTheYearOfTheDateFormat) {
  struct Case {
    const char* format;
    bool century;
    const char* with_century;
    const char* without_century;
  };
  const Case cases[] = {
      {"dd-mm-yy", false, "dd-mm-yyyy", "dd-mm-yy"},
      {"dd-mm-yyyy", true, "dd-mm-yyyy", "dd-mm-yy"},
      {"yyyy.mm.dd", true, "yyyy.mm.dd", "yy.mm.dd"},
      {"MM/DD/YY", false, "MM/DD/YYYY", "MM/DD/YY"},
  };
  for (const Case& c : cases) {
    settings::SetDateFormat(c.format);
    // Setting the format alone decides the century: a four-digit year turns it on.
    EXPECT_EQ(settings::Century(), c.century) << c.format;
    // Each setter answers the state before it: for "dd-mm-yy" this answers false and makes the
    // year "yyyy", and the next call answers true and cuts it back. Separators, order and letter
    // case stay, as "MM/DD/YYYY" shows.
    EXPECT_EQ(settings::SetCentury(true), c.century);
    EXPECT_EQ(settings::DateFormat(), c.with_century);
    EXPECT_TRUE(settings::SetCentury(false));
    EXPECT_EQ(settings::DateFormat(), c.without_century);
  }
}

TEST_F(SettingsTest, CollationByNameKnowsOnlyItsCollations) {
  EXPECT_TRUE(settings::SetCollationName("eswin"));
  EXPECT_EQ(settings::CollationName(), "ESWIN");
  EXPECT_EQ(settings::CurrentCollation(), Collation::Eswin);
  // An unknown name tests false and leaves the collation as it was.
  EXPECT_FALSE(settings::SetCollationName("KLINGON"));
  EXPECT_EQ(settings::CurrentCollation(), Collation::Eswin);
  EXPECT_EQ(settings::SetCollationName("EN"), "ESWIN");
  // The name "EN" selects the collation by plain bytes.
  EXPECT_EQ(settings::CurrentCollation(), Collation::Bytes);
}

TEST_F(SettingsTest, ByNameTakesAndGivesTypedValues) {
  settings::SetDeleted(false);
  EXPECT_TRUE(settings::Set("deleted", Value(true)) == Value(false));
  EXPECT_TRUE(settings::Deleted());
  EXPECT_TRUE(settings::Get("DELETED") == Value(true));

  settings::SetDecimals(2);
  EXPECT_TRUE(settings::Set("DECIMALS", Value(6)) == Value(2));
  EXPECT_EQ(settings::Decimals(), 6);

  // The old format depends on the state at the start, so only its type is checked; the new one
  // turns the century on as the typed setter does.
  EXPECT_TRUE(settings::Set("DATEFORMAT", Value("dd-mm-yyyy")).IsText());
  EXPECT_TRUE(settings::Get("CENTURY") == Value(true));

  // Wrong type or unknown name: nothing changes, NIL answered.
  EXPECT_TRUE(settings::Set("EXACT", Value("yes")).IsNil());
  EXPECT_TRUE(settings::Set("NOSUCH", Value(true)).IsNil());
  EXPECT_TRUE(settings::Get("NOSUCH").IsNil());

  // NIL is the answer for an unknown name, so each listed name must give something else.
  for (std::string_view name : settings::Names()) {
    EXPECT_FALSE(settings::Get(name).IsNil()) << name;
  }
}

TEST(SettingsRestorer, PutsEverySettingBack) {
  const Value before_format = settings::Get("DATEFORMAT");
  const bool before_exact = settings::Exact();
  const bool before_deleted = settings::Deleted();
  const std::string before_collation = settings::CollationName();
  {
    settings::Restorer restore;
    settings::SetDateFormat("yyyy-mm-dd");
    settings::SetExact(!before_exact);
    settings::SetDeleted(!before_deleted);
    // Picks whichever collation is not current, so that there is a change to undo.
    settings::SetCollationName(before_collation == "ESWIN" ? "EN" : "ESWIN");
    settings::SetDefaultFolder("c:\\datos");
  }
  // The inner block has ended, so the Restorer's destructor has already run.
  EXPECT_TRUE(settings::Get("DATEFORMAT") == before_format);
  EXPECT_EQ(settings::Exact(), before_exact);
  EXPECT_EQ(settings::Deleted(), before_deleted);
  EXPECT_EQ(settings::CollationName(), before_collation);
  EXPECT_EQ(settings::DefaultFolder(), "");
}

TEST_F(SettingsTest, DefaultsAsTheFamilyStarts) {
  // Values unlike the defaults come first, so the reset has work to do; this format also turns the
  // century on, which must be off again afterwards.
  settings::SetDateFormat("dd-mm-yyyy");
  settings::SetCollationName("ESWIN");
  settings::SetExclusive(false);
  settings::SetDeleted(true);
  settings::ResetDefaults();
  EXPECT_FALSE(settings::Deleted());
  EXPECT_TRUE(settings::Exclusive());
  EXPECT_FALSE(settings::Exact());
  EXPECT_FALSE(settings::SoftSeek());
  EXPECT_EQ(settings::DateFormat(), "mm/dd/yy");
  EXPECT_FALSE(settings::Century());
  EXPECT_EQ(settings::Epoch(), 1900);
  EXPECT_EQ(settings::Decimals(), 2);
  EXPECT_FALSE(settings::Fixed());
  EXPECT_TRUE(settings::Escape());
  EXPECT_FALSE(settings::Wrap());
  EXPECT_EQ(settings::CollationName(), "EN");
}

}  // namespace
}  // namespace xb
