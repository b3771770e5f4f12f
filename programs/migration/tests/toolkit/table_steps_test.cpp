// The conversion patterns on small tables: what each leaves in the destination (records, values,
// tags with their exact key and FOR texts), the origin never written, and the one failure policy
// (reported, skipped, recorded, the run going on).
#include "migration/table_steps.h"

#include <gtest/gtest.h>

#include "migration_test.h"
#include "migration/origin_tables.h"
#include "xbase/number_functions.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using testing::MigrationTest;

// The destination layout. NORDEN has no field of that name in the fixture's origin, and the
// origin's CVIEJO has none here, so the tests can tell a copy by name from one by position.
const std::vector<xb::DbfFieldSpec> kZonas = {
    {"CCODZONA", 'C', 3}, {"CNOMZONA", 'C', 20}, {"NORDEN", 'N', 3}};

// Fixture for the table steps: a company table with template rows T1 and T2, and an origin with
// other rows, so that the codes found after a run tell which of the two survived. The inherited
// sink_ counts the tables shown on the meter and boxes_ keeps the messages shown to the user.
class TableStepsTest : public MigrationTest {
 protected:
  // Level 9 with lConConfig set describes an origin whose texts are already ANSI, the starting
  // point for tests that do not look at conversion.
  TableStepsTest() {
    State().origin_level = 9;
    State().profile.lConConfig = true;
    // The company's copy of the template, with two delivered rows.
    Make(Dest("Zonas.dbf"), kZonas, {{"T1", "Plantilla uno", 1}, {"T2", "Plantilla dos", 2}});
    // The origin's table: another layout (a field less, one more), a deleted record.
    Make(Orig("Zonas.dbf"), {{"CCODZONA", 'C', 3}, {"CNOMZONA", 'C', 20}, {"CVIEJO", 'C', 4}},
         {{"001", "Norte", "x"},
          {"002", "Sur", "y"},
          {"003", "Borrada", "z"},
          {"004", "Le\x82n", "w"}});
    // With record 3 deleted the live ones are 1, 2 and 4. The gap lets a test see both that
    // deleted records are left out and which origin record a value came from.
    DeleteRecord(Orig("Zonas.dbf"), 3);
  }

  // The same table and tags under any pattern. One tag is plain; the other has a function in its
  // key and a FOR condition, so both texts can be checked as written.
  static TableStep Zonas(Pattern pattern) {
    return {.table = "Zonas",
            .tags = {{"cCodZona", "cCodZona"}, {"cNomZona", "Upper( cNomZona )", "!Deleted()"}},
            .pattern = pattern};
  }
};

TEST_F(TableStepsTest, RebuildAppendsTheOriginByNameAndCreatesTheTags) {
  // ZA empties the destination, appends the origin's live records by field name and then makes the
  // tags.
  EXPECT_TRUE(RunTableStep(Zonas(Pattern::ZA), Context()));

  EXPECT_EQ(Texts(Dest("Zonas.dbf"), "CCODZONA"), (std::vector<std::string>{"001", "002", "004"}));
  EXPECT_EQ(Texts(Dest("Zonas.dbf"), "CNOMZONA")[2], "Le\x82n")
      << "an ANSI origin is not converted";
  // The origin has no NORDEN, so the field stays blank, which reads as 0; the 1 and 2 of the
  // template rows are gone with them.
  EXPECT_EQ(Numbers(Dest("Zonas.dbf"), "NORDEN"), (std::vector<double>{0, 0, 0}));
  const auto tags = Tags(Dest("Zonas.dbf"));
  ASSERT_EQ(tags.size(), 2u);
  // Only the tag's name is changed to capitals; the key and the FOR text stay letter for letter as
  // the step gives them.
  EXPECT_EQ(tags[0].name, "CCODZONA");
  EXPECT_EQ(tags[0].key, "cCodZona");
  EXPECT_EQ(tags[0].for_text, "");
  EXPECT_EQ(tags[1].name, "CNOMZONA");
  EXPECT_EQ(tags[1].key, "Upper( cNomZona )");
  EXPECT_EQ(tags[1].for_text, "!Deleted()");
  EXPECT_EQ(sink_.tables, 1);
  EXPECT_TRUE(SkippedSteps().empty());
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_EQ(xb::Areas().FirstFree(), 1) << "every table it opened is closed";
}

// Byte 0x82 is an e with acute accent in code pages 437 and 850, and 0xE9 is the same letter in
// 1252. A converted text therefore ends up with \xe9, and one left alone keeps \x82.
TEST_F(TableStepsTest, OemOriginTextsAreConvertedAsTheyAreRead) {
  struct Case {
    int level;
    bool config;
    char mark;  // the code page the origin table's header marks
    std::string expected;
  };
  // A table marked 850 (or 437) holds OEM texts in any origin; one marked 1252 in an origin kept
  // in OEM is converted all the same, as the origin's other tables are.
  const Case cases[] = {{9, true, 0x03, "Le\x82n"}, {9, false, 0x03, "Le\xe9n"},
                        {7, true, 0x03, "Le\xe9n"}, {5, false, 0x03, "Le\xe9n"},
                        {9, true, 0x02, "Le\xe9n"}, {9, true, 0x01, "Le\xe9n"},
                        {9, true, 0x00, "Le\x82n"}};
  // The origin file is patched in place and stays patched, so each round sets level, config and
  // mark anew and does not depend on the round before.
  for (const Case& c : cases) {
    State().origin_level = c.level;
    State().profile.lConConfig = c.config;
    std::string origin = Bytes(Orig("Zonas.dbf"));
    // Offset 29 of a DBF header holds the code page mark. Only this byte changes; the texts in the
    // records stay the same in every case.
    origin[29] = c.mark;
    ASSERT_TRUE(xb::WriteWholeFile(Orig("Zonas.dbf"), origin));
    // Copying by name and copying by position both have to convert. Each run empties the table
    // first, so the accented row is the third one after either.
    for (Pattern pattern : {Pattern::ZA, Pattern::ZM}) {
      ASSERT_TRUE(RunTableStep(Zonas(pattern), Context()));
      EXPECT_EQ(Texts(Dest("Zonas.dbf"), "CNOMZONA")[2], c.expected)
          << "level " << c.level << " config " << c.config << " mark " << int(c.mark);
    }
  }
}

TEST_F(TableStepsTest, DamagedOriginIsSaidOnceAndSkippedKeepingTheTemplate) {
  State().current_company = "02";
  // The header counts two of the four records the file holds.
  std::string origin = Bytes(Orig("Zonas.dbf"));
  // The record count starts at offset 4 of the header, low byte first, so this turns the count of
  // 4 into 2 while all four records remain in the file.
  origin[4] = 2;
  ASSERT_TRUE(xb::WriteWholeFile(Orig("Zonas.dbf"), origin));

  EXPECT_FALSE(RunTableStep(Zonas(Pattern::ZA), Context()));
  // The second step fails as well, yet the box and the skipped entry checked below appear once:
  // the damage is told per table, not per step.
  EXPECT_FALSE(RunTableStep(Zonas(Pattern::ZM), Context())) << "the next step that reads it";

  // The template rows are still there, so the origin is checked before the destination is emptied.
  EXPECT_EQ(Texts(Dest("Zonas.dbf"), "CCODZONA"), (std::vector<std::string>{"T1", "T2"}));
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text,
            "La tabla Zonas.dbf de la empresa 02 está dañada en el origen:\n\rtiene más registros "
            "(4) de los que indica su cabecera (2).\n\r\n\rNo se actualiza esta tabla. El proceso "
            "continúa con las demás.");
  ASSERT_EQ(SkippedSteps().size(), 1u);
  EXPECT_EQ(SkippedSteps()[0].company, "02");
  // The entry names the origin file, because that is the damaged one; the next test expects the
  // destination's path for the opposite case.
  EXPECT_EQ(SkippedSteps()[0].step, Orig("Zonas.dbf"));
  EXPECT_EQ(SkippedSteps()[0].reason,
            "tabla de origen dañada: tiene más registros (4) de los que indica su cabecera (2)");
  EXPECT_EQ(Bytes(Orig("Zonas.dbf")), origin);
}

TEST_F(TableStepsTest, DamagedDestinationIsSaidOnceAndSkippedLeavingBothTablesAsTheyWere) {
  State().current_company = "02";
  // The company's copy of the template counts forty records more than it holds.
  std::string destination = Bytes(Dest("Zonas.dbf"));
  // The count goes from 2 to 42, still within the low byte, so the other bytes of the count need
  // no change.
  destination[4] = static_cast<char>(destination[4] + 40);
  ASSERT_TRUE(xb::WriteWholeFile(Dest("Zonas.dbf"), destination));
  const std::string origin = Bytes(Orig("Zonas.dbf"));

  EXPECT_FALSE(RunTableStep(Zonas(Pattern::ZA), Context()));
  // K does not read the origin, so this failure can come only from the destination.
  EXPECT_FALSE(RunTableStep(Zonas(Pattern::K), Context())) << "the next step that opens it";

  const std::string cause = "tiene menos registros (2) de los que indica su cabecera (42)";
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text,
            "La tabla Zonas.dbf de la empresa 02 está dañada en el destino:\n\r" + cause +
                ".\n\r\n\rNo se actualiza esta tabla. El proceso continúa con las demás.");
  // Only the first entry is checked here, while the message box above must appear exactly once.
  ASSERT_FALSE(SkippedSteps().empty());
  EXPECT_EQ(SkippedSteps()[0].company, "02");
  EXPECT_EQ(SkippedSteps()[0].step, Dest("Zonas.dbf"));
  EXPECT_EQ(SkippedSteps()[0].reason, "tabla de destino dañada: " + cause);
  // The damaged table is left byte for byte as it was found: its header is not corrected and no
  // index flag is set in it.
  EXPECT_EQ(Bytes(Dest("Zonas.dbf")), destination);
  EXPECT_EQ(Bytes(Orig("Zonas.dbf")), origin);
  EXPECT_EQ(xb::Areas().FirstFree(), 1);
}

TEST_F(TableStepsTest, TheOriginIsNeverWritten) {
  // An origin index built with its own tag: opened read-only, nothing of it may change.
  ASSERT_TRUE(OpenDestination(Orig("Zonas.dbf"), "Making"));
  // The tag gives the origin an index file of its own. Both files are read after the table is
  // closed, so the bytes compared already include what making the index wrote.
  ASSERT_TRUE(xb::OrderCreate(xb::Areas().Current(), "Viejo", "cViejo"));
  xb::Areas().Current().Close();
  const std::string dbf = Bytes(Orig("Zonas.dbf"));
  const std::string cdx = Bytes(Orig("Zonas.cdx"));
  ASSERT_FALSE(cdx.empty());

  EXPECT_TRUE(RunTableStep(Zonas(Pattern::ZA), Context()));
  // The second run reads the origin by position, so both ways of copying are held to the same
  // rule.
  EXPECT_TRUE(RunTableStep(Zonas(Pattern::ZM), Context()));

  EXPECT_EQ(Bytes(Orig("Zonas.dbf")), dbf);
  EXPECT_EQ(Bytes(Orig("Zonas.cdx")), cdx);
}

// ZF fills the fields through a list with three kinds of source: an origin field of another name,
// a fixed value, and a function called for each origin record.
TEST_F(TableStepsTest, FieldMapTakesOriginFieldsFixedAndComputedValues) {
  TableStep step = Zonas(Pattern::ZF);
  step.fields = {{.field = "CCODZONA", .from = "CVIEJO"},
                 {.field = "CNOMZONA", .value = Fixed("Fija")},
                 {.field = "NORDEN", .value = [](xb::WorkArea& origin) {
                    // The function receives the origin standing on the record being converted.
                    // Records 1, 2 and 4 give 10, 20 and 40; a plain row counter would give 30 for
                    // the last.
                    return xb::Value(static_cast<double>(origin.RecNo() * 10));
                  }}};
  EXPECT_TRUE(RunTableStep(step, Context()));
  EXPECT_EQ(Texts(Dest("Zonas.dbf"), "CCODZONA"), (std::vector<std::string>{"x", "y", "w"}));
  EXPECT_EQ(Texts(Dest("Zonas.dbf"), "CNOMZONA"),
            (std::vector<std::string>{"Fija", "Fija", "Fija"}));
  EXPECT_EQ(Numbers(Dest("Zonas.dbf"), "NORDEN"), (std::vector<double>{10, 20, 40}));
}

// A step that works a value out of an origin field which the origin keeps in another type (a
// number kept as text, as a date kept as text): the table is said once, naming the field, listed
// and left empty; the run goes on.
TEST_F(TableStepsTest, AFieldOfAnotherTypeSkipsTheTableNamingTheField) {
  State().current_company = "02";
  // The origin is made again with NORDEN as text, although the function below treats it as a
  // number.
  Make(Orig("Zonas.dbf"), {{"CCODZONA", 'C', 3}, {"CNOMZONA", 'C', 20}, {"NORDEN", 'C', 3}},
       {{"001", "Norte", "12"}, {"002", "Sur", "7"}});
  const std::string origin = Bytes(Orig("Zonas.dbf"));
  TableStep step = Zonas(Pattern::ZF);
  step.fields = {
      {.field = "CCODZONA", .from = "CCODZONA"},
      {.field = "CNOMZONA", .value = [](xb::WorkArea& o) {
         // Str expects a number and gets the text "12". The step has to turn that into a reported
         // failure that names the field, instead of letting it end the run.
         return xb::Value("Zona " + xb::AllTrim(xb::Str(o.FieldGet(o.FieldPos("NORDEN")))));
       }}};

  EXPECT_FALSE(RunTableStep(step, Context()));

  const std::string cause =
      "el campo NORDEN tiene otro tipo en el origen (texto, se esperaba número)";
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text,
            "La tabla Zonas.dbf de la empresa 02 no se ha podido actualizar: " + cause +
                ".\n\r\n\rNo se actualiza esta tabla. El proceso continúa con las demás.");
  ASSERT_EQ(SkippedSteps().size(), 1u);
  // Here the entry carries the destination's path: the origin is readable, and it is the
  // conversion into this table that failed.
  EXPECT_EQ(SkippedSteps()[0].step, Dest("Zonas.dbf"));
  EXPECT_EQ(SkippedSteps()[0].reason, cause);
  // Unlike a damaged origin, which is noticed before anything is emptied, this failure comes
  // during the fill, so the template rows are already gone and the table ends empty.
  EXPECT_TRUE(Texts(Dest("Zonas.dbf"), "CCODZONA").empty()) << "nothing half-converted stays";
  EXPECT_EQ(Bytes(Orig("Zonas.dbf")), origin);
  EXPECT_EQ(xb::Areas().FirstFree(), 1) << "every table it opened is closed";
  // The next table is converted as usual.
  EXPECT_TRUE(RunTableStep(Zonas(Pattern::K), Context()));
}

TEST_F(TableStepsTest, CopyByPositionIgnoresNames) {
  EXPECT_TRUE(RunTableStep(Zonas(Pattern::ZM), Context()));
  // Position 3 is CVIEJO (text) in the origin and NORDEN (number) here: other names, blank.
  EXPECT_EQ(Texts(Dest("Zonas.dbf"), "CNOMZONA"),
            (std::vector<std::string>{"Norte", "Sur", "Le\x82n"}));
  EXPECT_EQ(Numbers(Dest("Zonas.dbf"), "NORDEN"), (std::vector<double>{0, 0, 0}));
}

TEST_F(TableStepsTest, KeepLeavesTheTemplateRowsAndMakesTheTags) {
  // K never opens the origin: it keeps the rows, makes the tags and counts on the meter like any
  // other step.
  EXPECT_TRUE(RunTableStep(Zonas(Pattern::K), Context()));
  EXPECT_EQ(Texts(Dest("Zonas.dbf"), "CCODZONA"), (std::vector<std::string>{"T1", "T2"}));
  EXPECT_EQ(Tags(Dest("Zonas.dbf")).size(), 2u);
  EXPECT_EQ(sink_.tables, 1);
}

TEST_F(TableStepsTest, ConditionsKeepTheTemplateOrLeaveTheTableAlone) {
  TableStep step = Zonas(Pattern::ZA);
  // The origin has no such table, so ZA does not empty or fill: the step ends like K, and as a
  // success.
  step.fill_if = OriginHas("GrupCli.Dbf");
  EXPECT_TRUE(RunTableStep(step, Context()));
  EXPECT_EQ(Texts(Dest("Zonas.dbf"), "CCODZONA"), (std::vector<std::string>{"T1", "T2"}));
  EXPECT_EQ(Tags(Dest("Zonas.dbf")).size(), 2u) << "the tags are made all the same";

  step.fill_if = OriginHas("zonas.DBF");
  // step_if is asked before the table is opened. Answering no leaves the file untouched, without
  // even new tags, and still counts as a success rather than a skipped step.
  step.step_if = [](const StepContext&) { return false; };
  const std::string before = Bytes(Dest("Zonas.dbf"));
  EXPECT_TRUE(RunTableStep(step, Context()));
  EXPECT_EQ(Bytes(Dest("Zonas.dbf")), before);
  EXPECT_EQ(sink_.tables, 2) << "a step left out still counts on the meter";
  EXPECT_TRUE(SkippedSteps().empty());
}

TEST_F(TableStepsTest, PostStepsRunWithTheDestinationSelectedAndTheOriginOpen) {
  TableStep step = Zonas(Pattern::ZA);
  std::string selected;
  bool origin_open = false;
  // Post-steps run after the fill and before the tables are closed. What they see is kept in
  // variables, because nothing is open any more once RunTableStep returns.
  step.after = {[&](const StepContext&) {
    selected = xb::Areas().AliasOf();
    // The origin is open under the table's name plus "Ant"; area 0 means that no area has that
    // alias.
    origin_open = xb::Areas().AreaOfAlias("ZonasAnt") != 0;
    xb::WorkArea& area = xb::Areas().Current();
    // The three records written here are the freshly appended ones, which shows that the
    // destination is filled and writable at this point.
    for (area.GoTop(); !area.Eof(); area.Skip()) {
      area.FieldPut(area.FieldPos("NORDEN"), xb::Value(7.0));
    }
  }};
  EXPECT_TRUE(RunTableStep(step, Context()));
  EXPECT_EQ(selected, "ZONAS");
  EXPECT_TRUE(origin_open);
  EXPECT_EQ(Numbers(Dest("Zonas.dbf"), "NORDEN"), (std::vector<double>{7, 7, 7}));
}

// A step's conditions and post-steps find its tables in their context: none before the step
// opens its table, then the destination (selected while the post-steps run), and the origin
// only when the pattern opened one.
TEST_F(TableStepsTest, TheContextHoldsTheTablesTheStepOpened) {
  // A null table becomes "-", so the pointers can be compared as texts and a missing table shows
  // clearly in a failed check.
  const auto alias_of = [](const xb::WorkArea* area) {
    return area ? xb::Areas().AliasOf(area->number()) : std::string("-");
  };
  struct Case {
    Pattern pattern;
    std::string fill_if_table;  // "-": the fill condition is not asked
    std::string origin;         // "-": no origin table
  };
  // ZA and ZM open both tables and Z only the destination. K fills nothing, so its fill condition
  // is not even asked.
  for (const Case& c :
       {Case{Pattern::ZA, "ZONAS", "ZONASANT"}, Case{Pattern::ZM, "ZONAS", "ZONASANT"},
        Case{Pattern::Z, "ZONAS", "-"}, Case{Pattern::K, "-", "-"}}) {
    SCOPED_TRACE(static_cast<int>(c.pattern));
    TableStep step = Zonas(c.pattern);
    // fill_if_table starts as "-" and keeps it if the condition is never called, which is the
    // result expected for K.
    std::string step_if_tables, fill_if_table = "-", after_table, after_origin;
    bool after_selected = false;
    int after_level = 0;
    step.step_if = [&](const StepContext& context) {
      step_if_tables = alias_of(context.destination) + alias_of(context.origin);
      return true;
    };
    step.fill_if = [&](const StepContext& context) {
      fill_if_table = alias_of(context.destination);
      return true;
    };
    step.after = {[&](const StepContext& context) {
      after_table = alias_of(context.destination);
      after_origin = alias_of(context.origin);
      // The addresses are compared, so the context must hold the selected area itself and not just
      // one with the same alias.
      after_selected = context.destination == &xb::Areas().Current();
      after_level = context.run.origin_level;
    }};
    EXPECT_TRUE(RunTableStep(step, Context()));
    // Two dashes, one for each table: neither is open yet when step_if is asked.
    EXPECT_EQ(step_if_tables, "--");
    EXPECT_EQ(fill_if_table, c.fill_if_table);
    EXPECT_EQ(after_table, "ZONAS");
    EXPECT_TRUE(after_selected);
    EXPECT_EQ(after_origin, c.origin);
    EXPECT_EQ(after_level, 9) << "the run's facts come with the context";
  }
}

// Z empties the table and leaves the filling to the post-steps. The step also uses its own alias
// and turns the meter off, hence the count of 0 at the end.
TEST_F(TableStepsTest, RebuildOnlyEmptiesForThePostSteps) {
  TableStep step = Zonas(Pattern::Z);
  step.alias = "Zona2";
  step.meter = false;
  // Starts at -1 so that a 0 afterwards proves both that the post-step ran and that it found no
  // rows.
  int rows_seen = -1;
  step.after = {
      [&](const StepContext&) { rows_seen = static_cast<int>(xb::Areas().Current().RecCount()); }};
  EXPECT_TRUE(RunTableStep(step, Context()));
  EXPECT_EQ(rows_seen, 0);
  EXPECT_EQ(sink_.tables, 0);
}

TEST_F(TableStepsTest, TemplateCopyReplacesTheCompanyTable) {
  // A template whose header still announces an index it no longer has.
  Make(Tmpl("Zonas.dbf"), kZonas, {{"N1", "Nueva", 5}});
  ASSERT_TRUE(OpenDestination(Tmpl("Zonas.dbf"), "Plantilla"));
  ASSERT_TRUE(INDEXDATA("cCodZona", "cCodZona"));
  xb::Areas().Current().Close();
  // Erasing the index file does not touch the table, so bit 0 of header byte 28, the mark of a
  // structural index, stays set, as the check after it confirms.
  ASSERT_TRUE(xb::EraseFile(Tmpl("Zonas.cdx")));
  ASSERT_NE(Bytes(Tmpl("Zonas.dbf"))[28] & 1, 0);
  // Without this run there would be no company index, and the check that the copy removes a stale
  // one would prove nothing.
  ASSERT_TRUE(RunTableStep(Zonas(Pattern::K), Context()));  // the company copy gets an index
  ASSERT_TRUE(xb::FileExists(Dest("Zonas.cdx")));

  EXPECT_TRUE(RunTableStep({.table = "Zonas", .pattern = Pattern::T}, Context()));
  std::string expected = Bytes(Tmpl("Zonas.dbf"));
  // The copy must equal the template in everything but this bit. Left set, it would announce an
  // index file that does not exist beside the new table.
  expected[28] = static_cast<char>(expected[28] & ~1);
  EXPECT_EQ(Bytes(Dest("Zonas.dbf")), expected) << "the template, announcing no index";
  EXPECT_FALSE(xb::FileExists(Dest("Zonas.cdx"))) << "no stale index beside the new table";
  EXPECT_EQ(Texts(Dest("Zonas.dbf"), "CCODZONA"), (std::vector<std::string>{"N1"}));
}

TEST_F(TableStepsTest, FailuresAreReportedSkippedAndRecorded) {
  State().current_company = "01";
  // The destination held open by another user, the origin missing, the template missing.
  auto held = xb::DbfTable::Open(Dest("Zonas.dbf"), {.shared = true});
  ASSERT_TRUE(held);
  Make(Dest("Ivas.dbf"), {{"CTIPOIVA", 'C', 1}}, {{"G"}});
  // One cause of failure per step: a table in use, a missing origin, a missing template, and a
  // destination that does not exist.
  const std::vector<TableStep> steps = {
      Zonas(Pattern::ZA),
      {.table = "Ivas", .tags = {{"cTipoIva", "cTipoIva"}}, .pattern = Pattern::ZA},
      {.table = "Paises", .pattern = Pattern::T},
      {.table = "Nada", .pattern = Pattern::K}};
  // The result is false if a step fails, but only after all of them have been tried.
  EXPECT_FALSE(RunTableSteps(steps, Context()));
  // The hold is released before the table is read again below.
  held.reset();

  ASSERT_EQ(SkippedSteps().size(), 4u);
  EXPECT_EQ(SkippedSteps()[0].step, Dest("Zonas.dbf"));
  EXPECT_EQ(SkippedSteps()[0].company, "01");
  // The entry names the file that failed to open, so Ivas is listed by its origin path. A missing
  // template is listed by the destination it should have filled.
  EXPECT_EQ(SkippedSteps()[1].step, Orig("Ivas.dbf"));
  EXPECT_EQ(SkippedSteps()[2].step, Dest("Paises.dbf"));
  EXPECT_EQ(SkippedSteps()[3].step, Dest("Nada.dbf"));
  EXPECT_EQ(boxes_.shown().size(), 4u) << "each failure told the user once";
  EXPECT_EQ(sink_.tables, 4) << "the run went on through every step";
  EXPECT_EQ(Texts(Dest("Zonas.dbf"), "CCODZONA"), (std::vector<std::string>{"T1", "T2"}));
  EXPECT_EQ(Texts(Dest("Ivas.dbf"), "CTIPOIVA"), (std::vector<std::string>{"G"}))
      << "a table whose origin did not open keeps its template rows";
  // The tag is made even though the step failed, so the template rows kept in Ivas can still be
  // searched by key.
  EXPECT_EQ(Tags(Dest("Ivas.dbf")).size(), 1u);
  EXPECT_EQ(xb::Areas().FirstFree(), 1);
}

TEST_F(TableStepsTest, IndexDataOnTheCurrentArea) {
  EXPECT_FALSE(INDEXDATA("cCodZona", "cCodZona")) << "no table in the current area";
  // B appears twice, in records 1 and 3, so a unique tag and a plain one give different counts.
  Make(Dest("Dup.dbf"), {{"CCODIGO", 'C', 3}}, {{"B"}, {"A"}, {"B"}, {"C"}});
  ASSERT_TRUE(OpenDestination(Dest("Dup.dbf")));
  xb::WorkArea& area = xb::Areas().Current();
  EXPECT_TRUE(INDEXDATA("Unico", "cCodigo", true));
  EXPECT_EQ(xb::OrderKeyCount(area), 3u) << "one entry per key";
  EXPECT_TRUE(INDEXDATA("Todos", "cCodigo"));
  // The tag made last sets the order: A is record 2, then B as records 1 and 3, equal keys in
  // record order, then C as record 4.
  EXPECT_EQ(xb::OrderRecords(area), (std::vector<uint32_t>{2, 1, 3, 4}));
  const auto tags = xb::OrderList(area);
  ASSERT_EQ(tags.size(), 2u);
  // Tags are listed in the order they were made, and the second one did not replace the unique
  // one.
  EXPECT_TRUE(tags[0].unique);
  EXPECT_EQ(tags[1].for_text, "") << "every record, no condition";
}

}  // namespace
}  // namespace migration
