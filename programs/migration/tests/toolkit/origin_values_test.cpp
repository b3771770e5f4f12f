// The values a table step reads from the origin by field name: of another type, converted where
// they convert exactly; a type that does not convert, a damaged value or a field missing from the
// origin's structure said once (company, table, field, record), listed, and the table left empty.
#include "migration/origin_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "migration/origin_tables.h"
#include "migration/table_fills.h"
#include "migration/table_steps.h"
#include "migration_test.h"
#include "xbase/date_functions.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using testing::MigrationTest;

const std::vector<xb::DbfFieldSpec> kNotes = {{"CCODIGO", 'C', 3},
                                              {"DFECHA", 'D', 8},
                                              {"LREQ", 'L', 1},
                                              {"NUNIDADES", 'N', 8, 2},
                                              {"MNOTA", 'M', 10}};

class OriginValuesTest : public MigrationTest {
 protected:
  OriginValuesTest() {
    State().origin_level = 9;
    State().profile.lConConfig = true;
    State().current_company = "02";
    Make(Dest("Notas.dbf"), kNotes, {});
  }

  // The origin's Notas: CCODIGO and the one field under test, whose type in the header becomes
  // `type` once the values are written as texts (so that the bytes are exactly those given).
  void MakeOrigin(const xb::DbfFieldSpec& field, char type, const std::vector<std::string>& held) {
    std::vector<std::vector<xb::Value>> rows;
    for (size_t i = 0; i < held.size(); ++i) {
      rows.push_back({xb::Value("00" + std::to_string(i + 1)), xb::Value(held[i])});
    }
    Make(Orig("Notas.dbf"), {{"CCODIGO", 'C', 3}, {field.name, 'C', field.length}}, rows);
    if (type == 'C') return;
    std::string bytes = Bytes(Orig("Notas.dbf"));
    bytes[32 + 32 + 11] = type;  // the second field's descriptor
    ASSERT_TRUE(xb::WriteWholeFile(Orig("Notas.dbf"), bytes));
  }

  static TableStep Notes(Pattern pattern = Pattern::ZA) {
    return {.table = "Notas", .tags = {{"cCodigo", "cCodigo"}}, .pattern = pattern};
  }

  // One box since `boxes_before` were shown, one step listed.
  void ExpectSkipped(const std::string& cause, size_t boxes_before = 0) {
    ASSERT_EQ(boxes_.shown().size(), boxes_before + 1) << cause;
    EXPECT_EQ(boxes_.shown().back().text,
              "La tabla Notas.dbf de la empresa 02 no se ha podido actualizar: " + cause +
                  ".\n\r\n\rNo se actualiza esta tabla. El proceso continúa con las demás.");
    ASSERT_EQ(SkippedSteps().size(), 1u);
    EXPECT_EQ(SkippedSteps()[0].step, Dest("Notas.dbf"));
    EXPECT_EQ(SkippedSteps()[0].reason, cause);
    EXPECT_TRUE(Texts(Dest("Notas.dbf"), "CCODIGO").empty()) << "nothing half-converted stays";
    EXPECT_EQ(xb::Areas().FirstFree(), 1) << "every table it opened is closed";
  }
};

std::string Shown(const xb::Value& value) {
  if (value.IsDate()) return "D" + xb::AllTrim(xb::DToS(value.AsDate()));
  if (value.IsLogical()) return value.IsTrue() ? "T" : "F";
  if (value.IsNumber()) return std::to_string(value.AsNumber());
  return "'" + std::string(value.TextOr()) + "'";
}

struct Converted {
  xb::DbfFieldSpec field;  // the origin's field (its name is the destination's)
  char type;               // the type its header gives it
  std::vector<std::string> held;
  std::vector<std::string> arrives;  // as Shown gives the destination's values
};

// Values of another type that convert exactly arrive as the values they spell, by name (A) and
// through a field map (F).
TEST_F(OriginValuesTest, ValuesOfAnotherTypeThatConvertExactlyArrive) {
  const Converted cases[] = {
      {{"DFECHA", 'C', 8}, 'N', {"20120510", "       0", "        "}, {"D20120510", "D", "D"}},
      {{"DFECHA", 'C', 8}, 'C', {"20120510", "        "}, {"D20120510", "D"}},
      {{"LREQ", 'C', 1},
       'C',
       {"T", "S", "Y", "N", "F", " ", "t"},
       {"T", "T", "T", "F", "F", "F", "T"}},
      {{"NUNIDADES", 'C', 10},
       'C',
       {"  12.5", "-3", "", "7."},
       {std::to_string(12.5), std::to_string(-3.0), std::to_string(0.0), std::to_string(7.0)}},
      {{"MNOTA", 'C', 20}, 'C', {"Llamar antes", "8"}, {"'Llamar antes'", "'8'"}},
      {{"MNOTA", 'C', 10}, 'C', {"Portes", ""}, {"'Portes'", "''"}},
      // The empty date other engines write, in a date field and in a text.
      {{"DFECHA", 'C', 8}, 'D', {"00000000", "20120510"}, {"D", "D20120510"}},
      {{"DFECHA", 'C', 8}, 'C', {"00000000"}, {"D"}},
      // "S" (sí) in a logical field, and the words in a text: one reading in both fills.
      {{"LREQ", 'C', 1}, 'L', {"S", "s", "N", "T"}, {"T", "T", "F", "T"}},
      {{"LREQ", 'C', 2}, 'C', {"SI", "NO", "si", "No", "Sí", "S"}, {"T", "F", "T", "F", "T", "T"}},
  };
  for (const Converted& c : cases) {
    for (const Pattern pattern : {Pattern::ZA, Pattern::ZF}) {
      SCOPED_TRACE(c.field.name + std::string(" as ") + c.type +
                   (pattern == Pattern::ZA ? " by name" : " by field map"));
      MakeOrigin(c.field, c.type, c.held);
      TableStep step = Notes(pattern);
      step.fields = {From("CCODIGO", "CCODIGO"), From(c.field.name, c.field.name)};
      EXPECT_TRUE(RunTableStep(step, Context()));
      EXPECT_TRUE(boxes_.shown().empty()) << boxes_.shown()[0].text;
      std::vector<std::string> arrived;
      for (const xb::Value& value : Column(Dest("Notas.dbf"), c.field.name)) {
        arrived.push_back(Shown(value));
      }
      EXPECT_EQ(arrived, c.arrives);
    }
  }
  EXPECT_TRUE(SkippedSteps().empty());
}

struct Refused {
  xb::DbfFieldSpec field;
  char type;
  std::vector<std::string> held;
  std::string cause;
};

// A type that never converts, and a value that is not what the destination takes (or not what
// its own field's type holds), skip the table, said once with the field and, for a value, its
// record; the record copy by name and the field map alike.
TEST_F(OriginValuesTest, AValueThatDoesNotConvertExactlySkipsTheTableOnce) {
  const Refused cases[] = {
      {{"NUNIDADES", 'C', 8},
       'N',
       {"       4", "    12AB", "      1A"},
       "el campo NUNIDADES del registro 2 guarda \"12AB\", que no es un número"},
      {{"DFECHA", 'C', 8},
       'D',
       {"20120510", "2012AB10"},
       "el campo DFECHA del registro 2 guarda \"2012AB10\", que no es una fecha"},
      {{"DFECHA", 'C', 8},
       'N',
       {"20121340"},
       "el campo DFECHA del registro 1 guarda \"20121340\", que no es una fecha"},
      {{"DFECHA", 'C', 8},
       'C',
       {"10/05/12"},
       "el campo DFECHA del registro 1 guarda \"10/05/12\", que no es una fecha"},
      {{"LREQ", 'C', 1},
       'C',
       {"T", "X"},
       "el campo LREQ del registro 2 guarda \"X\", que no es un valor lógico"},
      {{"LREQ", 'C', 1},
       'L',
       {"T", "Z"},
       "el campo LREQ del registro 2 guarda \"Z\", que no es un valor lógico"},
      {{"NUNIDADES", 'C', 10},
       'C',
       {"12", "doce"},
       "el campo NUNIDADES del registro 2 guarda \"doce\", que no es un número"},
      {{"MNOTA", 'C', 10},
       'C',
       {"         8"},
       "el campo MNOTA tiene otro tipo en el origen (texto, se esperaba memo)"},
      {{"DFECHA", 'C', 1},
       'L',
       {"T"},
       "el campo DFECHA tiene otro tipo en el origen (lógico, se esperaba fecha)"},
      {{"LREQ", 'C', 3},
       'N',
       {"  1"},
       "el campo LREQ tiene otro tipo en el origen (número, se esperaba lógico)"},
      {{"LREQ", 'C', 3},
       'C',
       {"SIN"},
       "el campo LREQ del registro 1 guarda \"SIN\", que no es un valor lógico"},
      // A number wider than the destination's N(8,2), in a number field and in a text.
      {{"NUNIDADES", 'C', 11},
       'N',
       {"  12.5", "123456.6789"},
       "el campo NUNIDADES del registro 2 guarda \"123456.6789\", que no cabe en su campo del "
       "destino (8 posiciones con 2 decimales)"},
      {{"NUNIDADES", 'C', 10},
       'C',
       {"1234567"},
       "el campo NUNIDADES del registro 1 guarda \"1234567\", que no cabe en su campo del "
       "destino (8 posiciones con 2 decimales)"},
  };
  for (const Refused& c : cases) {
    for (const Pattern pattern : {Pattern::ZA, Pattern::ZF}) {
      SCOPED_TRACE(c.field.name + std::string(" as ") + c.type +
                   (pattern == Pattern::ZA ? " by name" : " by field map"));
      const size_t boxes_before = boxes_.shown().size();
      ClearSkippedSteps();
      MakeOrigin(c.field, c.type, c.held);
      const std::string origin = Bytes(Orig("Notas.dbf"));
      TableStep step = Notes(pattern);
      step.fields = {From("CCODIGO", "CCODIGO"), From(c.field.name, c.field.name)};
      EXPECT_FALSE(RunTableStep(step, Context()));
      ExpectSkipped(c.cause, boxes_before);
      EXPECT_EQ(Bytes(Orig("Notas.dbf")), origin);
    }
  }
}

// A number read into a text: the field map keeps its repair (the number as text, padded with
// "0" to the width); the record copy by name has no exact form for it and says it.
TEST_F(OriginValuesTest, ANumberIntoATextIsRepairedByTheFieldMapAndSaidByName) {
  Make(Orig("Notas.dbf"), {{"CCODIGO", 'C', 3}}, {{xb::Value("  8")}, {xb::Value(" 12")}});
  std::string bytes = Bytes(Orig("Notas.dbf"));
  bytes[32 + 11] = 'N';
  ASSERT_TRUE(xb::WriteWholeFile(Orig("Notas.dbf"), bytes));
  TableStep step = Notes(Pattern::ZF);
  step.fields = {From("CCODIGO", "CCODIGO")};
  EXPECT_TRUE(RunTableStep(step, Context()));
  EXPECT_EQ(Texts(Dest("Notas.dbf"), "CCODIGO"), (std::vector<std::string>{"008", "012"}));
  EXPECT_TRUE(boxes_.shown().empty());

  EXPECT_FALSE(RunTableStep(Notes(Pattern::ZA), Context()));
  ExpectSkipped("el campo CCODIGO tiene otro tipo en el origen (número, se esperaba texto)");
}

// A post-step that fills another table from another origin table: the value it cannot read
// exactly is said under the step's table, and every table the post-step opened is closed.
TEST_F(OriginValuesTest, TheTablesAPostStepOpenedAreClosedWhenItsValueIsSaid) {
  MakeOrigin({"LREQ", 'C', 1}, 'C', {"X"});
  Make(Dest("Otras.dbf"), kNotes, {});
  TableStep step = Notes(Pattern::K);
  step.after.push_back([&](const StepContext&) {
    ASSERT_TRUE(OpenOrigin(Orig("Notas.dbf"), "NotasAnt"));
    xb::WorkArea& origin = xb::Areas().Current();
    ASSERT_TRUE(OpenDestination(Dest("Otras.dbf")));
    FillByFieldMap(xb::Areas().Current(), origin, {From("LREQ", "LREQ")});
  });
  EXPECT_FALSE(RunTableStep(step, Context()));
  ExpectSkipped("el campo LREQ del registro 1 guarda \"X\", que no es un valor lógico");
  EXPECT_EQ(xb::Areas().AreaOfAlias("NotasAnt"), 0);
  EXPECT_EQ(xb::Areas().AreaOfAlias("Otras"), 0);
}

// The copy by position keeps its own rule for positions whose fields differ: a number becomes
// its text only under the same name past the first letter, anything else stays empty.
TEST_F(OriginValuesTest, TheCopyByPositionKeepsItsOwnRule) {
  MakeOrigin({"XFECHA", 'C', 8}, 'N', {"20120510"});
  EXPECT_TRUE(RunTableStep(Notes(Pattern::ZM), Context()));
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_EQ(Shown(Column(Dest("Notas.dbf"), "DFECHA").at(0)), "D");
}

// A number too wide for its destination field in a copy by position is said as well, with its
// field and record: the run goes on without the table.
TEST_F(OriginValuesTest, ANumberTooWideForItsFieldInACopyByPositionSkipsTheTable) {
  Make(Orig("Notas.dbf"),
       {{"CCODIGO", 'C', 3}, {"DFECHA", 'D', 8}, {"LREQ", 'L', 1}, {"NUNIDADES", 'N', 12, 2}},
       {{xb::Value("001"), xb::Value(), xb::Value(), xb::Value(5.0)},
        {xb::Value("002"), xb::Value(), xb::Value(), xb::Value(123456789.0)}});
  EXPECT_FALSE(RunTableStep(Notes(Pattern::ZM), Context()));
  ExpectSkipped(
      "el campo NUNIDADES del registro 2 guarda \"123456789.00\", que no cabe en su campo del "
      "destino (8 posiciones con 2 decimales)");
}

// The copy by position (COPIAREG) reads numbers, dates and logicals as exactly as the fills by
// name: what its bytes spell arrives ("S" yes), what they do not is said with field and record,
// and the table is left out.
TEST_F(OriginValuesTest, TheCopyByPositionReadsEveryValueExactly) {
  // Positions: CCODIGO, DFECHA, LREQ, NUNIDADES, as the destination has them.
  const auto origin = [&](const std::string& date, const std::string& logical,
                          const std::string& units) {
    Make(Orig("Notas.dbf"),
         {{"CCODIGO", 'C', 3}, {"DFECHA", 'C', 8}, {"LREQ", 'C', 1}, {"NUNIDADES", 'C', 8}},
         {{xb::Value("001"), xb::Value("20120510"), xb::Value("T"), xb::Value("    1.25")},
          {xb::Value("002"), xb::Value(date), xb::Value(logical), xb::Value(units)}});
    std::string bytes = Bytes(Orig("Notas.dbf"));
    bytes[32 + 32 + 11] = 'D';
    bytes[32 + 64 + 11] = 'L';
    bytes[32 + 96 + 11] = 'N';
    bytes[32 + 96 + 17] = 2;  // N(8,2)
    ASSERT_TRUE(xb::WriteWholeFile(Orig("Notas.dbf"), bytes));
  };
  origin("20121231", "S", "   -3.50");
  EXPECT_TRUE(RunTableStep(Notes(Pattern::ZM), Context()));
  EXPECT_TRUE(boxes_.shown().empty()) << boxes_.shown()[0].text;
  std::vector<std::string> arrived;
  for (const char* field : {"DFECHA", "LREQ", "NUNIDADES"}) {
    for (const xb::Value& value : Column(Dest("Notas.dbf"), field)) arrived.push_back(Shown(value));
  }
  EXPECT_EQ(arrived, (std::vector<std::string>{"D20120510", "D20121231", "T", "T",
                                               std::to_string(1.25), std::to_string(-3.5)}));
  const struct {
    std::string date, logical, units, cause;
  } refused[] = {
      {"20121231", "S", "********",
       "el campo NUNIDADES del registro 2 guarda \"********\", que no es un número"},
      {"20121231", "S", "   12,50",
       "el campo NUNIDADES del registro 2 guarda \"12,50\", que no es un número"},
      {"20121231", "S", "   1.5e3",
       "el campo NUNIDADES del registro 2 guarda \"1.5e3\", que no es un número"},
      {"20120231", "S", "       1",
       "el campo DFECHA del registro 2 guarda \"20120231\", que no es una fecha"},
      {"20121231", "X", "       1",
       "el campo LREQ del registro 2 guarda \"X\", que no es un valor lógico"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.cause);
    const size_t boxes_before = boxes_.shown().size();
    ClearSkippedSteps();
    origin(c.date, c.logical, c.units);
    EXPECT_FALSE(RunTableStep(Notes(Pattern::ZM), Context()));
    ExpectSkipped(c.cause, boxes_before);
  }
}

// A rule that reads an origin field by name (OriginField) reads it as exactly as the fills: a
// value its own field's type does not hold, or a field the origin lacks while its own table of
// that kind has it (a damaged structure), is said and the table left out, never read as 0, "" or
// false; a logical "S" is yes. A field no table of the origin's kind has reads as nothing.
TEST_F(OriginValuesTest, ARuleThatReadsAnOriginFieldReadsItExactlyOrSaysIt) {
  State().origin_root = folder_ / "RAIZ";
  ASSERT_TRUE(xb::MakeFolders(State().origin_root + "\\DBF"));
  Make(State().origin_root + "\\DBF\\Notas.dbf",
       {{"CCODIGO", 'C', 3}, {"NUNIDADES", 'N', 8, 2}, {"NCANTIDAD", 'N', 8, 2}}, {});
  const auto run = [&](const std::string& field, double* read) {
    TableStep step = Notes(Pattern::K);
    step.after.push_back([&](const StepContext&) {
      ASSERT_TRUE(OpenOrigin(Orig("Notas.dbf"), "NotasAnt"));
      xb::WorkArea& origin = xb::Areas().Current();
      *read = 0;
      for (origin.GoTop(); !origin.Eof(); origin.Skip()) {
        const xb::Value value = OriginField(origin, field);
        *read += value.IsLogical() ? (value.IsTrue() ? 1 : 0) : value.NumberOr(0);
      }
      origin.Close();
    });
    return RunTableStep(step, Context());
  };
  double read = 0;
  MakeOrigin({"NUNIDADES", 'C', 8}, 'N', {"    1.50", "    2.25"});
  EXPECT_TRUE(run("NUNIDADES", &read));
  EXPECT_EQ(read, 3.75);
  MakeOrigin({"LREQ", 'C', 1}, 'L', {"S", "T", "N"});
  EXPECT_TRUE(run("LREQ", &read));
  EXPECT_EQ(read, 2);
  EXPECT_TRUE(run("NOTRO", &read)) << "no table of the origin's kind has it";
  EXPECT_EQ(read, 0);
  EXPECT_TRUE(boxes_.shown().empty()) << boxes_.shown()[0].text;

  const struct {
    xb::DbfFieldSpec field;
    char type;
    std::vector<std::string> held;
    std::string read, cause;
  } refused[] = {
      {{"NUNIDADES", 'C', 8},
       'N',
       {"    1.50", "********"},
       "NUNIDADES",
       "el campo NUNIDADES del registro 2 guarda \"********\", que no es un número"},
      {{"LREQ", 'C', 1},
       'L',
       {"X"},
       "LREQ",
       "el campo LREQ del registro 1 guarda \"X\", que no es un valor lógico"},
      {{"NUNIDADES", 'C', 8},
       'N',
       {"       1"},
       "NCANTIDAD",
       "en el origen le falta el campo NCANTIDAD"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.cause);
    const size_t boxes_before = boxes_.shown().size();
    ClearSkippedSteps();
    MakeOrigin(c.field, c.type, c.held);
    EXPECT_FALSE(run(c.read, &read));
    ExpectSkipped(c.cause, boxes_before);
  }
}

// "Sí" written in an origin of OEM texts (its "í" the OEM letter) is yes, as in any other origin.
TEST_F(OriginValuesTest, AYesWrittenWithTheOemAccentIsYes) {
  State().profile.lConConfig = false;  // a level-9 origin without Config keeps OEM texts
  MakeOrigin({"LREQ", 'C', 2}, 'C', {"S\xA1", "NO", "s\xA1"});
  for (const Pattern pattern : {Pattern::ZA, Pattern::ZF}) {
    TableStep step = Notes(pattern);
    step.fields = {From("CCODIGO", "CCODIGO"), From("LREQ", "LREQ")};
    EXPECT_TRUE(RunTableStep(step, Context()));
    EXPECT_TRUE(boxes_.shown().empty()) << boxes_.shown()[0].text;
    std::vector<std::string> arrived;
    for (const xb::Value& value : Column(Dest("Notas.dbf"), "LREQ")) {
      arrived.push_back(Shown(value));
    }
    EXPECT_EQ(arrived, (std::vector<std::string>{"T", "F", "T"}));
  }
}

// A control byte in a value that a box quotes shows as itself ("\0" for a NUL): the box is whole.
TEST_F(OriginValuesTest, AControlByteInAQuotedValueShowsAndCutsNothing) {
  MakeOrigin({"NUNIDADES", 'C', 8}, 'N', {std::string("  12\0\x01\t", 7) + "5"});
  EXPECT_FALSE(RunTableStep(Notes(), Context()));
  ExpectSkipped("el campo NUNIDADES del registro 1 guarda \"12\\0\\x01\\t5\", que no es un número");
  EXPECT_EQ(boxes_.shown().back().text.find('\0'), std::string::npos);
}

// A field the fill reads by name that the origin's table lacks while the origin's own table of
// that kind (its DBF folder's) holds it: a damaged structure, said with the field; an origin
// whose tables of that kind lack it too converts with the field empty.
TEST_F(OriginValuesTest, AFieldMissingFromADamagedStructureSkipsTheTable) {
  State().origin_root = folder_ / "RAIZ";
  ASSERT_TRUE(xb::MakeFolders(State().origin_root + "\\DBF"));
  Make(Orig("Notas.dbf"), {{"CCODIGO", 'C', 3}, {"LREQ", 'L', 1}}, {{"001", true}});
  Make(State().origin_root + "\\DBF\\Notas.dbf", {{"CCODIGO", 'C', 3}, {"LREQ", 'L', 1}}, {});
  EXPECT_TRUE(RunTableStep(Notes(), Context())) << "the origin's kind lacks the other fields";
  EXPECT_TRUE(boxes_.shown().empty());

  Make(State().origin_root + "\\DBF\\Notas.dbf", kNotes, {});
  for (const Pattern pattern : {Pattern::ZA, Pattern::ZF}) {
    SCOPED_TRACE(pattern == Pattern::ZA ? "by name" : "by field map");
    const size_t boxes_before = boxes_.shown().size();
    ClearSkippedSteps();
    TableStep step = Notes(pattern);
    step.fields = {From("CCODIGO", "CCODIGO"), From("LREQ", "LREQ"), From("DFECHA", "DFECHA")};
    EXPECT_FALSE(RunTableStep(step, Context()));
    ExpectSkipped("en el origen le falta el campo DFECHA", boxes_before);
  }
}

}  // namespace
}  // namespace migration
