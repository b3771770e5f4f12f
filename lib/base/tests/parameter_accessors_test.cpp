// The company parameters: the accessor pattern over every plain accessor, the special rules, and
// LCLAVES loading a company's Claves table (fields it lacks leave their accessors as they were).
#include "base/parameter_accessors.h"

#include <gtest/gtest.h>

#include "base/company_parameters.h"
#include "base/data_paths.h"
#include "base/param_ini.h"
#include "base/pictures.h"
#include "base/program_hooks.h"
#include "base/table_access.h"
#include "base/testing/base_test.h"
#include "xbase/number_functions.h"

namespace base {
namespace {

using xb::Value;

// The accessors keep their values for the whole process, so both resets run before and after a
// test. A value left by one test would break the checks that expect NIL at the start.
class ParameterTest : public testing::BaseTest {
 protected:
  ParameterTest() {
    ResetParameters();
    ResetDataPaths();
  }
  ~ParameterTest() override {
    ResetParameters();
    ResetDataPaths();
  }
  // With no arguments the call is a plain read. A list holding one NIL is a different call, and
  // the tests below use both.
  static Value Call(std::string_view name, std::initializer_list<Value> args = {}) {
    return Parameter(name, args);
  }
};

TEST_F(ParameterTest, EveryPlainAccessorAnswersTheValueStoredBefore) {
  EXPECT_EQ(PlainParameterNames().size(), 149u);
  EXPECT_EQ(LoadedParameterNames().size(), 140u);
  // The values stay in place from one name to the next, so two names that shared a slot would fail
  // at "unset at start". Within a pass, storing "dos" answers "uno", the value it replaces, and
  // the new text shows up in the read that follows.
  for (std::string_view name : PlainParameterNames()) {
    SCOPED_TRACE(std::string(name));
    EXPECT_TRUE(Call(name).IsNil()) << "unset at start";
    EXPECT_TRUE(Call(name, {"uno"}).IsNil());
    EXPECT_EQ(Call(name, {"dos"}).AsText(), "uno");
    EXPECT_EQ(Call(name).AsText(), "dos");
    EXPECT_EQ(Call(name, {Value()}).AsText(), "dos") << "NIL stores nothing";
  }
  ResetParameters();
  Call("CSERIE", {"A"});
  EXPECT_TRUE(Call("CTITLIS").IsNil()) << "each accessor has its own slot";
}

// The steps share one state and run in table order. An answer depends on what the earlier steps
// stored, so a step that is moved or inserted changes the answers expected further down.
TEST_F(ParameterTest, SpecialRules) {
  struct Step {
    const char* name;
    std::vector<Value> args;
    Value answer;
  };
  // CDNICIF trims and fits the text to nine characters: " 1234 " reads back as "000001234" and
  // "123456789012" as "123456789". CDRIVERZELMAR falls back to "ADS", both when unset and after "
  // DBFCDX". In NTIPOIRPF a rate stored under "C" is read under "A", and "X" reads the rate of
  // "B". LMPAGO keeps a slot per code: "28" is still NIL after "20" was set. NDESGLOSE does not
  // take the text "abc" and goes on answering 0. CPATHINTERNET, CLOGOEMPRESA and LLOGOTRANSP
  // answer the value just passed, not the earlier one.
  const Step steps[] = {
      {"CDNICIF", {" 1234 "}, Value()},
      {"CDNICIF", {"123456789012"}, "000001234"},
      {"CDNICIF", {}, "123456789"},
      {"CDRIVERZELMAR", {}, "ADS"},
      {"CDRIVERZELMAR", {"DBFNTX"}, "ADS"},
      {"CDRIVERZELMAR", {" DBFCDX"}, "DBFNTX"},
      {"CDRIVERZELMAR", {}, "ADS"},
      {"NTIPOIRPF", {"C", 15.0}, Value()},
      {"NTIPOIRPF", {"B"}, Value()},
      {"NTIPOIRPF", {"B", 7.0}, Value()},
      {"NTIPOIRPF", {"A"}, 15.0},
      {"NTIPOIRPF", {"X"}, 7.0},
      {"LMPAGO", {true, "20"}, Value()},
      {"LMPAGO", {true, "28"}, Value()},
      {"LMPAGO", {false, "28"}, true},
      {"LMPAGO", {Value(), "19"}, Value()},
      {"CRUTAZOLTE", {"  C:\\ZELMAR  "}, ""},
      {"CRUTAZOLTE", {}, "C:\\ZELMAR"},
      {"CINDEXZELMAR", {}, ""},
      {"NDESGLOSE", {"abc"}, 0.0},
      {"NDESGLOSE", {8.0}, 0.0},
      {"NDESGLOSE", {}, 8.0},
      {"LORGANIZA", {}, false},
      {"LBRELKO", {true}, false},
      {"LBRELKO", {}, true},
      {"NNIVEL", {}, 0.0},
      {"CPATHINTERNET", {" http://x "}, "http://x"},
      {"CLOGOEMPRESA", {"logo.bmp"}, "logo.bmp"},
      {"LLOGOTRANSP", {true}, true},
      {"QZNOMZOLTE", {}, "Zelmar"},
  };
  for (const Step& s : steps) {
    // The argument lists are vectors of varying length, which the fixture's Call cannot take, so
    // the step goes straight to the function registry as a span.
    const Value answer = xb::Functions().Call(s.name, std::span<const Value>(s.args));
    // The message prints -1 for an answer that is not a number and "?" for one that is not text,
    // so one line serves all the value types in the table.
    EXPECT_TRUE(answer == s.answer)
        << s.name << " answered " << xb::Str(answer.NumberOr(-1)) << " " << answer.TextOr("?");
  }
  // This has to follow the loop: the expected folder starts with the C:\ZELMAR that the CRUTAZOLTE
  // step left stored.
  LNEWZOLTE(true);
  EXPECT_EQ(Call("CPATHZOLTE").AsText(), "C:\\ZELMAREMP\\");
}

TEST_F(ParameterTest, ProcessWideRecords) {
  struct Case {
    const char* name;
    size_t size;
  };
  // The three records are arrays of a fixed size even before anything is stored in them, while
  // APARAMS below starts as NIL.
  for (const Case c : {Case{"ASTEMPRESA", 49}, Case{"ASTTICKETS", 43}, Case{"ASTCLAVES", 1}}) {
    const Value record = Call(c.name);
    ASSERT_TRUE(record.IsArray()) << c.name;
    EXPECT_EQ(record.AsArray()->size(), c.size) << c.name;
  }
  EXPECT_TRUE(Call("APARAMS").IsNil());
  EXPECT_TRUE(Call("LPUNTOVERDE").IsNil());
  // Index 38 counts from zero, so the flag goes into the 39th element of the company record, which
  // is the one LPUNTOVERDE answers.
  Value company = Value::NewArray(49);
  (*company.AsArray())[38] = true;
  // The size is 49 for both the old and the new record, so this line does not show which one was
  // answered. The read of LPUNTOVERDE proves that the new one was stored.
  EXPECT_EQ(Call("ASTEMPRESA", {company}).AsArray()->size(), 49u);
  EXPECT_TRUE(Call("LPUNTOVERDE").AsLogical());
  // Zero-based indexes 36 and 37 are the 37th and 38th elements, which matches the numbers in
  // ASTTICKE37 and ASTTICKE38.
  Value tickets = Value::NewArray(43);
  (*tickets.AsArray())[36] = "t37";
  (*tickets.AsArray())[37] = "t38";
  ASTTICKETS(tickets);
  EXPECT_EQ(Call("ASTTICKE37").AsText(), "t37");
  EXPECT_EQ(Call("ASTTICKE38").AsText(), "t38");
}

TEST_F(ParameterTest, SettingsFromTheParamIniFile) {
  std::string read_file;
  ScopedHook read("LEERFICHEROINI", [&read_file](std::span<const Value> args) {
    read_file = args[0].AsText();
    args[1].AsArray()->push_back(Value::ArrayOf({"CALCULOCOSTEPROMEDIOVISIBLE", true}));
    return Value();
  });
  // Before LEERPARAMINI has run there is no array to search, so the lookup answers NIL and the
  // setting reads as false.
  ScopedHook value_of("UVALORARRAYINI", [](std::span<const Value> args) {
    if (!args[1].IsArray()) return Value();
    for (const Value& pair : *args[1].AsArray()) {
      if ((*pair.AsArray())[0].AsText() == args[0].AsText()) return (*pair.AsArray())[1];
    }
    return Value();
  });
  EXPECT_FALSE(LCALCULOCOSTEPROMEDIOVISIBLE()) << "nothing read yet";
  LEERPARAMINI();
  EXPECT_EQ(read_file, "..\\EXE\\PARAM.INI");
  EXPECT_EQ(Call("APARAMS").AsArray()->size(), 1u);
  EXPECT_TRUE(LCALCULOCOSTEPROMEDIOVISIBLE());
  (*(*Call("APARAMS").AsArray())[0].AsArray())[1] = "S";
  // The line above wrote "S" through the array that APARAMS handed out. The change is seen here
  // because the accessor shares its array instead of copying it.
  EXPECT_FALSE(LCALCULOCOSTEPROMEDIOVISIBLE()) << "not a logical";
}

TEST_F(ParameterTest, LoadsTheCompanyTable) {
  const std::string table = folder_ / "Claves.dbf";
  // CLOCALIDAD is left out on purpose of the checks below. LCTRLBAMIN has ten characters, the
  // limit for a DBF field name, and feeds the longer accessor LCTRLBAJMIN.
  const std::vector<xb::DbfFieldSpec> fields = {
      {"CTITLIS", 'C', 30},    {"CSERIE", 'C', 2},     {"NENTCANT", 'N', 2},
      {"NDECCANT", 'N', 1},    {"NENTPRECIO", 'N', 2}, {"NDECPRECIO", 'N', 1},
      {"CDNICIF", 'C', 12},    {"NIRPFA", 'N', 5, 2},  {"NIRPFB", 'N', 5, 2},
      {"CPATHZOLTE", 'C', 60}, {"NDESGLOSE", 'N', 2},  {"NDESGLOTIC", 'N', 2},
      {"NTIPENLACE", 'N', 1},  {"CDRIVERC", 'C', 10},  {"NPROPERTY", 'N', 2},
      {"LCTRLBAMIN", 'L', 1},  {"CCODEMP", 'C', 2},    {"SEGINGGAS", 'L', 1},
      {"CCODDIVEMP", 'C', 3}};
  MakeTable(table, fields, 1);
  ASSERT_TRUE(LNETUSE(table, {.alias = "Fill"}));
  xb::WorkArea& area = xb::Areas().Current();
  // A table in shared use needs the record locked before its fields are written.
  ASSERT_TRUE(area.RLock());
  // The values stand in the order of the field list, one for each of the 19 fields. A field added
  // above needs its value at the same position here.
  const Value values[] = {"Listado", "B", 7.0, 2.0,      6.0, 0.0,  " B123 ", 15.0, 7.0,  "C:\\Z ",
                          8.0,       5.0, 2.0, "DBFNTX", 3.0, true, "04",     true, "EUR"};
  for (size_t i = 0; i < std::size(values); ++i) {
    // FieldPut counts fields from one, hence i + 1.
    ASSERT_TRUE(area.FieldPut(static_cast<int>(i + 1), values[i]));
  }
  area.Close();

  // A failed load answers false, stores nothing and shows no message box, as the next two checks
  // confirm.
  EXPECT_FALSE(LCLAVES()) << "CPATHDBF is not the company folder yet";
  EXPECT_TRUE(Call("CSERIE").IsNil());
  EXPECT_TRUE(boxes_.shown().empty());

  CPATHDBF(folder_.Folder());
  // This gives the accessor an earlier value, so that the missing field can be told apart from one
  // loaded as empty.
  Call("CLOCALIDAD", {"antes"});
  std::vector<std::string> checked;
  ScopedHook file_check(kHookFileVerCont, [&checked](std::span<const Value> args) {
    checked.emplace_back(args.empty() ? "" : args[0].TextOr());
    return Value();
  });
  // LCLAVES opens the table in a work area of its own and must come back to this one, with or
  // without a contact hook.
  const int selected = xb::Areas().CurrentArea();
  ASSERT_TRUE(LCLAVES());
  EXPECT_EQ(xb::Areas().CurrentArea(), selected);
  EXPECT_FALSE(xb::Areas().SelectAlias("Claves")) << "closed again";

  // Plain text fields keep the blanks that fill them to the field width, 30 characters here and 2
  // for CSERIE. CDNICIF and CRUTAZOLTE are trimmed.
  EXPECT_EQ(Call("CTITLIS").AsText(), "Listado                       ");
  EXPECT_EQ(Call("CSERIE").AsText(), "B ");
  EXPECT_EQ(Call("CLOCALIDAD").AsText(), "antes") << "a missing field changes nothing";
  // The picture is built from the loaded counts: 7 digits and 2 decimals here, 6 and 0 for the
  // price below.
  EXPECT_EQ(CMASCANT(), "@E 9,999,999.99");
  EXPECT_EQ(CMASPREC(), "@E 999,999");
  EXPECT_EQ(Call("NDECCANT").AsNumber(), 2);
  EXPECT_EQ(Call("CDNICIF").AsText(), "00000B123");
  EXPECT_EQ(Call("NTIPOIRPF", {"A"}).AsNumber(), 15);
  EXPECT_EQ(Call("NTIPOIRPF", {"B"}).AsNumber(), 7);
  EXPECT_EQ(Call("CRUTAZOLTE").AsText(), "C:\\Z");
  // The folder check runs once, on the trimmed path.
  EXPECT_EQ(checked, std::vector<std::string>{"C:\\Z"});
  EXPECT_EQ(Call("LOPENZOLTE").AsLogical(), true);
  EXPECT_EQ(Call("LDATOSZOLTE").AsLogical(), true);
  // NDESGLOSE holds 8 in the table and NDESGLOTIC holds 5. With NTIPENLACE at 2 the accessor
  // answers the 5.
  EXPECT_EQ(Call("NDESGLOSE").AsNumber(), 5) << "link kind 2 takes the tickets' digits";
  EXPECT_EQ(Call("CDRIVERZELMAR").AsText(), "DBFNTX");
  // The field holds 3 but the accessor answers 2, so the loaded number is not passed on as it
  // stands.
  EXPECT_EQ(Call("NPROPERTY").AsNumber(), 2);
  EXPECT_TRUE(Call("LCTRLBAJMIN").AsLogical());
  EXPECT_EQ(CCODEMP(), "04");
  EXPECT_TRUE(Call("SEGINGGAS").AsLogical());
  EXPECT_TRUE(LEMPEURO());
  // The record has one element per table field, in field order, so index 1 is CSERIE.
  const Value whole = Call("ASTCLAVES");
  ASSERT_TRUE(whole.IsArray());
  EXPECT_EQ(whole.AsArray()->size(), fields.size());
  EXPECT_EQ((*whole.AsArray())[1].AsText(), "B ");

  // The program's contact class may leave another work area selected: the whole record is still
  // the company's.
  ScopedHook terminal("LTERMINAL", [](std::span<const Value>) { return Value(false); });
  // Selecting area 0 moves to an unused work area, so a record read from whatever area is current
  // afterwards would not be the company's.
  ScopedHook contact("CCONTACTOUBL", [](std::span<const Value>) {
    xb::Areas().Select(0);
    return Value();
  });
  // The one-element array wipes out the first load, so a full-sized record below can come only
  // from the second.
  ASTCLAVES(Value::NewArray(1));
  ASSERT_TRUE(LCLAVES());
  ASSERT_TRUE(Call("ASTCLAVES").IsArray());
  EXPECT_EQ(Call("ASTCLAVES").AsArray()->size(), fields.size());
  EXPECT_EQ(xb::Areas().CurrentArea(), selected);
}

}  // namespace
}  // namespace base
