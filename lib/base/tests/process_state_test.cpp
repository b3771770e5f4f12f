// The process state accessors, ARRANQUE's start folder and settings, the working date and the
// month helpers registered by name.
#include "base/process_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/data_paths.h"
#include "base/program_hooks.h"
#include "base/testing/base_test.h"
#include "base/views.h"
#include "base/working_date.h"
#include "kit/gdi_objects.h"
#include "xbase/date_functions.h"
#include "xbase/settings.h"

namespace base {
namespace {

using testing::BaseTest;

// ARRANQUE changes the current folder and the global settings as well as the process state, so all
// three are put back after a test. The folder is noted before anything can move it.
class ProcessStateTest : public BaseTest {
 protected:
  ProcessStateTest() : saved_folder_(xb::CurrentFolder()) { ResetProcessState(); }
  ~ProcessStateTest() override {
    (void)xb::SetCurrentFolder(saved_folder_);
    xb::settings::ResetDefaults();
    ResetProcessState();
  }
  std::string saved_folder_;
};

// Unlike the company parameters, these accessors answer the value just stored, and not the one it
// replaced. Passing nullopt, or no argument through the registry, is a read.
TEST_F(ProcessStateTest, TextAccessorsAnswerTheNewValue) {
  const std::vector<std::pair<const char*, std::function<std::string(std::optional<std::string>)>>>
      accessors = {{"CPATHSTART", &CPATHSTART},
                   {"CTITLE", &CTITLE},
                   {"CPATHEXE", &CPATHEXE},
                   {"CPATHINFORME", &CPATHINFORME},
                   {"CPATHDBFDELEGACION", &CPATHDBFDELEGACION},
                   {"CCODUSER", &CCODUSER},
                   {"CPATHDBF", &CPATHDBF},
                   {"CPATHTMP", &CPATHTMP},
                   {"CCODEMP", &CCODEMP},
                   {"CCODEMP2", &CCODEMP2},
                   {"CDBFZOLTE", &CDBFZOLTE},
                   {"CDBFZOLTE2", &CDBFZOLTE2}};
  for (const auto& [name, accessor] : accessors) {
    SCOPED_TRACE(name);
    EXPECT_EQ(accessor("C:\\Uno\\"), "C:\\Uno\\");
    EXPECT_EQ(accessor(std::nullopt), "C:\\Uno\\");
    // The same through the registry, as a stored expression calls it.
    EXPECT_EQ(xb::Functions().Call(name, {"Dos"}).AsText(), "Dos");
    EXPECT_EQ(xb::Functions().Call(name, {}).AsText(), "Dos");
  }
  const std::vector<std::pair<const char*, std::function<bool(std::optional<bool>)>>> flags = {
      {"LNETWORK", &LNETWORK}, {"LZELMAR", &LZELMAR}, {"LNEWZOLTE", &LNEWZOLTE}};
  for (const auto& [name, accessor] : flags) {
    SCOPED_TRACE(name);
    // The flags are expected to be off after the reset in the fixture's constructor.
    EXPECT_FALSE(accessor(std::nullopt));
    EXPECT_TRUE(accessor(true));
    EXPECT_TRUE(accessor(std::nullopt));
    EXPECT_FALSE(xb::Functions().Call(name, {false}).AsLogical());
  }
  // The fixture's own constructor and destructor do not reset the data paths, so the folders
  // written in the loop are cleared here.
  ResetDataPaths();
}

TEST_F(ProcessStateTest, MenuModesChangeOnlyForLevelsOneToThreeWithAMode) {
  struct Case {
    std::optional<int> level;
    xb::Value mode;
    bool changes;
  };
  const Case cases[] = {
      {1, "A", true}, {3, "C", true},          {4, "X", false},           {0, "X", false},
      {2, "", false}, {2, xb::Value(), false}, {std::nullopt, "X", false}};
  for (const Case& c : cases) {
    // A mode left by an earlier case would be counted below, so each case starts from an empty
    // state.
    ResetProcessState();
    const xb::ArrayPtr modes = AMENUMODE(c.level, c.mode);
    ASSERT_EQ(modes->size(), 3u);
    int set = 0;
    for (const xb::Value& m : *modes) set += m.IsNil() ? 0 : 1;
    EXPECT_EQ(set, c.changes ? 1 : 0) << (c.level ? *c.level : -1);
    if (c.changes) {
      // Levels count from one and the array from zero, so level 3 is stored at index 2.
      EXPECT_EQ((*modes)[static_cast<size_t>(*c.level - 1)], c.mode);
    }
  }
}

TEST_F(ProcessStateTest, StartFolderKeepsTheDrive) {
  // A backslash is added unless one is already there, so "D:\" stays as it is. An empty folder
  // becomes ".\", the current one.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\APP\\DATA", "C:\\APP\\DATA\\"},
      {"D:\\", "D:\\"},
      {"", ".\\"},
      {"\\\\server\\share\\emp", "\\\\server\\share\\emp\\"},
  };
  for (const auto& [current, start] : cases) EXPECT_EQ(StartFolderFrom(current), start) << current;
  EXPECT_EQ(SingleTrailingBackslash("C:\\QZ\\\\"), "C:\\QZ\\");
  EXPECT_EQ(SingleTrailingBackslash("C:\\QZ\\"), "C:\\QZ\\");
  EXPECT_EQ(SingleTrailingBackslash("\\"), "\\");
}

// Only a doubled final backslash loses one: the start folder is never stripped of its own.
TEST(StartFolder, ADoubledFinalBackslashLosesOne) {
  // Only the end of the text matters, so the double backslash that opens a network path is kept.
  // Two backslashes alone shrink to one, and forward slashes are left as they are.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\QZ\\DBF\\\\", "C:\\QZ\\DBF\\"},
      {"C:\\\\", "C:\\"},
      {"C:\\", "C:\\"},
      {"\\\\SERVIDOR\\Datos\\", "\\\\SERVIDOR\\Datos\\"},
      {"\\\\", "\\"},
      {"C:\\QZ", "C:\\QZ"},
      {"C:/QZ/", "C:/QZ/"},
      {"", ""},
  };
  for (const auto& [folder, kept] : cases)
    EXPECT_EQ(SingleTrailingBackslash(folder), kept) << folder;
}

TEST_F(ProcessStateTest, ArranqueFillsTheStateAndTheSettings) {
  ASSERT_TRUE(xb::SetCurrentFolder(folder_.path()));
  const std::string started_in = xb::CurrentFolder();
  // With the century off ARRANQUE sets "dd-mm-yy". The next test turns it on and gets a four-digit
  // year.
  xb::settings::SetCentury(false);
  // ARRANQUE takes the working date from the clock. Fixing it at 12 June 2012 makes the DSETDATE
  // check below exact.
  xb::ScopedClock clock([] {
    return xb::LocalTime{.date = xb::MakeDate(2012, 6, 12), .hour = 9, .minute = 5, .second = 31};
  });

  AMENUMODE(1, "X");
  // The old array is held for comparison: ARRANQUE puts another one in its place instead of
  // emptying it, so code that kept the old array does not see later modes.
  const xb::ArrayPtr old_modes = AMENUMODE();
  EXPECT_FALSE(ARRANQUE(std::nullopt, false));
  EXPECT_NE(AMENUMODE(), old_modes) << "a new array";
  EXPECT_TRUE((*AMENUMODE())[0].IsNil());

  // The start folder is the one that was current before the call, even though the call then moves
  // to the executable's folder. It must be taken before that move.
  EXPECT_EQ(CPATHSTART(), StartFolderFrom(started_in));
  EXPECT_EQ(CPATHSTART().substr(1, 1), ":") << "the drive letter stays";
  EXPECT_NE(xb::CurrentFolder(), started_in) << "the executable's folder is current";
  EXPECT_TRUE(LNETWORK());
  EXPECT_EQ(CPATHEXE(), "");
  EXPECT_EQ(CPATHDBFDELEGACION(), "");
  EXPECT_EQ(NHANDLERS(), 2000);
  EXPECT_EQ(DSETDATE(), xb::MakeDate(2012, 6, 12));
  ASSERT_TRUE(OHAND());
  EXPECT_EQ(OHAND()->cName(), "HAND");
  for (bool flag :
       {LDEST_PANTALLA(), LDEST_IMPRESORA(), LDEST_FICHERO(), LDEST_HTML(), LDEST_EXCEL()}) {
    EXPECT_TRUE(flag);
  }
  EXPECT_EQ(xb::settings::DateFormat(), "dd-mm-yy");
  EXPECT_TRUE(xb::settings::Deleted());
  EXPECT_TRUE(xb::settings::Exclusive());
  EXPECT_FALSE(xb::settings::Scoreboard());
  EXPECT_TRUE(xb::settings::Wrap());
  EXPECT_EQ(xb::settings::Epoch(), 1920);
}

TEST_F(ProcessStateTest, ArranqueTakesAGivenStartFolderWithOneTrailingBackslash) {
  xb::settings::SetCentury(true);
  ARRANQUE("C:\\QZ\\DBF\\\\", false);
  EXPECT_EQ(CPATHSTART(), "C:\\QZ\\DBF\\");
  EXPECT_EQ(xb::settings::DateFormat(), "dd-mm-yyyy");
}

TEST_F(ProcessStateTest, WorkingDateIsGetSet) {
  const xb::Date day = xb::MakeDate(2011, 2, 28);
  EXPECT_EQ(DSETDATE(day), day);
  EXPECT_EQ(DSETDATE(), day);
  EXPECT_EQ(xb::Functions().Call("DSETDATE", {}).AsDate(), day);
}

TEST_F(ProcessStateTest, DAddMonthsByName) {
  struct Case {
    xb::Date from;
    int months;
    xb::Date to;
  };
  // The day is cut to the length of the target month, with February taken as 28 days even in 2012.
  // November plus 14 is month 25, which is January two years later. January minus 13 gives
  // December 2009, and an empty date stays empty.
  const Case cases[] = {
      {xb::MakeDate(2011, 1, 31), 1, xb::MakeDate(2011, 2, 28)},
      {xb::MakeDate(2012, 1, 31), 1, xb::MakeDate(2012, 2, 28)},  // leap years too
      {xb::MakeDate(2011, 3, 31), 1, xb::MakeDate(2011, 4, 30)},
      {xb::MakeDate(2011, 11, 15), 14, xb::MakeDate(2013, 1, 15)},
      {xb::MakeDate(2011, 3, 15), -3, xb::MakeDate(2010, 12, 15)},  // back across the year
      {xb::MakeDate(2011, 1, 10), -13, xb::MakeDate(2009, 12, 10)},
      {xb::Date(), 5, xb::Date()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(xb::Functions().Call("DADDMONTHS", {c.from, c.months}).AsDate(), c.to)
        << xb::DToS(c.from) << " + " << c.months;
  }
}

TEST_F(ProcessStateTest, MonthNamesAndYears) {
  // The names are not uniform: "Enero " and "Diciembre " end in a blank, "Septiembre" does not.
  // Code that joins them to other text depends on this.
  EXPECT_EQ(xb::Functions().Call("CMES", {9}).AsText(), "Septiembre");
  EXPECT_EQ(xb::Functions().Call("CMES", {1}).AsText(), "Enero ");
  EXPECT_EQ(xb::Functions().Call("CMES", {12}).AsText(), "Diciembre ");
  // Position n stands for the year 2003 + n, from 1 to 12. Positions outside that range answer an
  // empty text and raise no error.
  EXPECT_EQ(AANNOS(1).AsText(), "2004");
  EXPECT_EQ(AANNOS(12).AsText(), "2015");
  EXPECT_EQ(AANNOS(13).AsText(), "");
  EXPECT_EQ(AANNOS(0).AsText(), "");
  const xb::Value all = AANNOS();
  ASSERT_TRUE(all.IsArray());
  ASSERT_EQ(all.AsArray()->size(), 12u);
  all.AsArray()->front() = "x";  // a copy: the list itself is untouched
  EXPECT_EQ(AANNOS().AsArray()->front().AsText(), "2004");
}

TEST_F(ProcessStateTest, DefaultFontComesFromTheSystem) {
  // The font differs between machines, so the checks ask just for a name and a height other than
  // zero.
  EXPECT_FALSE(CFONTNAME().empty());
  EXPECT_NE(NFONTHSIZE(), 0);
  EXPECT_EQ(NFONTVSIZE(), 0);
}

}  // namespace
}  // namespace base

namespace base {
namespace {

// It takes the place of the date question, answers at once and notes what it was asked with. If it
// is never asked, shown stays an empty date, which the access test relies on.
class ScriptedDate final : public WorkingDateQuestion {
 public:
  explicit ScriptedDate(std::optional<xb::Date> answer) : answer_(answer) {}
  std::optional<xb::Date> Ask(xb::Date current, const xb::Value& window) override {
    shown = current;
    format_while_asking = xb::settings::DateFormat();
    owner = window;
    return answer_;
  }
  xb::Date shown;
  std::string format_while_asking;
  xb::Value owner;

 private:
  std::optional<xb::Date> answer_;
};

// Records each switch of the indicators with the date format in force then.
class RecordingIndicators final : public DateIndicators {
 public:
  void Off() override { events.push_back("off " + xb::settings::DateFormat()); }
  void On() override { events.push_back("on " + xb::settings::DateFormat()); }
  std::vector<std::string> events;
};

TEST_F(ProcessStateTest, GetDateChangesTheWorkingDateAndTheFormatUnderTheIndicators) {
  DSETDATE(xb::MakeDate(2012, 6, 12));
  ScopedHook owner(kHookMainWindow, [](std::span<const xb::Value>) { return xb::Value(42); });
  struct Case {
    std::optional<xb::Date> answer;
    xb::Date result;
  };
  // The cases run on one working date. The first moves it from 12 June 2012 to 2 January 2013; no
  // answer and an empty date then both leave it there.
  const Case cases[] = {{xb::MakeDate(2013, 1, 2), xb::MakeDate(2013, 1, 2)},
                        {std::nullopt, xb::MakeDate(2013, 1, 2)},
                        {xb::Date(), xb::MakeDate(2013, 1, 2)}};
  for (const Case& c : cases) {
    // The starting format matches neither the one used while asking nor the final one, so both
    // changes can be seen.
    xb::settings::SetDateFormat("dd/mm/yyyy");
    ScriptedDate question(c.answer);
    // The override is declared after the object it points to, so it is removed before that object
    // is destroyed.
    kit::ScopedOverride<WorkingDateQuestion> answering(question);
    RecordingIndicators indicators;
    kit::ScopedOverride<DateIndicators> switching(indicators);
    EXPECT_EQ(DGETDATE().AsDate(), c.result);
    EXPECT_EQ(question.format_while_asking, "dd-mm-yyyy");
    EXPECT_EQ(question.owner.AsNumber(), 42) << "the main window by default";
    EXPECT_EQ(xb::settings::DateFormat(), "dd-mm-yy") << "whatever the format was before";
    // The indicators go off and on around each of the two format changes. "Off" therefore shows
    // the format being left and "on" the one just set: first to dd-mm-yyyy for the question, then
    // to dd-mm-yy.
    EXPECT_EQ(indicators.events, (std::vector<std::string>{"off dd/mm/yyyy", "on dd-mm-yyyy",
                                                           "off dd-mm-yyyy", "on dd-mm-yy"}));
  }
}

TEST_F(ProcessStateTest, GetDateWithoutAMainWindowAsksWithoutOwner) {
  xb::Error seen;
  // Calling an undefined function would end up in this handler, which notes the error and lets the
  // program go on with NIL. An empty operation at the end means that no error was raised.
  xb::SetErrorHandler([&seen](xb::Error& error) {
    seen = error;
    return xb::ErrorAnswer::Substitute(xb::Value());
  });
  // The test has a meaning only while no main window hook is set, so that is checked first.
  ASSERT_FALSE(HookSupplied(kHookMainWindow));
  ScriptedDate question(xb::MakeDate(2013, 1, 2));
  kit::ScopedOverride<WorkingDateQuestion> answering(question);
  DSETDATE(xb::MakeDate(2012, 6, 12));
  EXPECT_EQ(DGETDATE().AsDate(), xb::MakeDate(2013, 1, 2));
  EXPECT_TRUE(question.owner.IsNil());
  EXPECT_TRUE(seen.operation.empty()) << "no undefined-function error";
}

TEST_F(ProcessStateTest, GetDateWithoutAccessAnswersFalse) {
  // Access is looked up under the name "dGetDate", and "0" denies it. Other names get "2", so a
  // lookup under a different name would let the question through and fail the test.
  ScopedHook access("CACCESOMENU", [](std::span<const xb::Value> args) {
    return xb::Value(args[0].AsText() == "dGetDate" ? "0" : "2");
  });
  ScriptedDate question(xb::MakeDate(2013, 1, 2));
  kit::ScopedOverride<WorkingDateQuestion> answering(question);
  DSETDATE(xb::MakeDate(2012, 6, 12));
  // A refusal is the logical false and not a date, so callers have to check the type before using
  // the answer as one.
  EXPECT_EQ(DGETDATE(), xb::Value(false));
  EXPECT_TRUE(question.shown.IsEmpty()) << "not asked";
  EXPECT_EQ(DSETDATE(), xb::MakeDate(2012, 6, 12));
}

}  // namespace
}  // namespace base
