// Keys and FOR conditions made from record bytes: which texts get a plan, the plan's key against
// the evaluator's for every record of a fixture under both collations and at cut and padded
// lengths, numeric, date and logical fields and numeric conditions against the evaluator on
// field bytes at the edges and at random, and whole index files built both ways compared byte
// for byte.
#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "dbf_table_test_support.h"
#include "xbase/cdx_format.h"
#include "xbase/cdx_orders.h"
#include "xbase/conversions.h"
#include "xbase/collation.h"
#include "xbase/date_functions.h"
#include "xbase/dbf_table.h"
#include "xbase/expression.h"
#include "xbase/file_services.h"
#include "xbase/number_functions.h"
#include "tables/record_keys.h"
#include "xbase/registry.h"
#include "tables/work_area_functions.h"

namespace xb::table_test {
namespace {

struct KeyCase {
  const char* text;
  bool planned;
};

const KeyCase kKeyCases[] = {
    {"CODIGO", true},
    {"nombre", true},
    {"UPPER(NOMBRE)", true},
    {"upper( nombre )+codigo", true},
    {"DTOS(FECHA)", true},
    {"DTOS(FECHA)+UPPER(CODIGO+NOMBRE)", true},
    {"CODIGO+DTOS(ALTA)+NOMBRE", true},
    {"(CODIGO)+(UPPER(NOMBRE))", true},
    {"CODIGO+DESCEND(DTOS(ALTA))", true},
    {"DESCEND(UPPER(NOMBRE)+CODIGO)", true},
    {"DESCEND(DESCEND(NOMBRE))+DESCEND(CODIGO)", true},
    {"DESCEND(DTOS(FECHA)+DESCEND(UPPER(CODIGO)))", true},
    // Numeric and date fields keyed whole.
    {"FECHA", true},
    {"importe", true},
    {"(IMPORTE)", true},
    // STR of a numeric field with its width (and decimals) written out.
    {"CODIGO+STR(IMPORTE,10,2)", true},
    {"codigo + str( importe , 9 )", true},
    {"STR(IMPORTE,4)+DTOS(FECHA)", true},
    {"DESCEND(STR(IMPORTE,12,3))+NOMBRE", true},
    // Evaluated: other functions, operators, types, aliases, names that are no field.
    {"TRIM(NOMBRE)+CODIGO", false},
    {"STR(IMPORTE)", false},
    {"STR(IMPORTE,0)", false},
    {"STR(IMPORTE,-9)", false},
    {"STR(IMPORTE,9.5)", false},
    {"STR(IMPORTE,300)", false},
    {"STR(IMPORTE,9,-1)", false},
    {"STR(IMPORTE,9,2,1)", false},
    {"STR(CODIGO,9)", false},
    {"STR(FECHA,9)", false},
    {"STR(IMPORTE+1,9)", false},
    {"UPPER(STR(IMPORTE,9))", false},
    {"UPPER(DTOS(FECHA))", false},
    {"UPPER(UPPER(NOMBRE))", false},
    {"UPPER(DESCEND(NOMBRE))", false},
    {"DESCEND(IMPORTE)", false},
    {"DESCEND(FECHA)", false},
    {"DESCEND(NOMBRE,1)", false},
    {"-IMPORTE", false},
    {"IMPORTE+1", false},
    {"FECHA+CODIGO", false},
    {"NOMBRE-CODIGO", false},
    {"CLI->CODIGO", false},
    {"DTOS(CODIGO)", false},
    {"UPPER(FALTA)", false},
    {"&CLAVE", false},
    {"CODIGO+", false},
};

class RecordKeysTest : public TableTest {
 protected:
  // CLIENTES: CODIGO C6, NOMBRE C12, FECHA D, IMPORTE N10.2, ALTA D; rows with blanks, code
  // page 1252 letters (accented, and bytes UPPER leaves alone), deleted rows, dates empty, set
  // and unreadable, numbers negative and with decimals.
  WorkArea& MakeClientes() {
    const std::string path = Path("CLIENTES.DBF");
    EXPECT_TRUE(DbfTable::Create(path, {{"CODIGO", 'C', 6, 0},
                                        {"NOMBRE", 'C', 12, 0},
                                        {"FECHA", 'D', 8, 0},
                                        {"IMPORTE", 'N', 10, 2},
                                        {"ALTA", 'D', 8, 0}}));
    EXPECT_TRUE(Areas().Use(path, true, {.alias = "CLI", .shared = false}));
    WorkArea& a = Areas().Current();
    struct Row {
      const char* codigo;
      const char* nombre;
      Date fecha;
      double importe;
      bool deleted;
      const char* raw_alta;  // the date field's bytes as written (nullptr: blank)
    };
    const Row rows[] = {
        {"A1", "ñandú", MakeDate(2024, 2, 29), -12.5, false, "20240101"},
        {"", "", Date(), 0, false, nullptr},
        {"Z9", "Ángel Núñez", MakeDate(1999, 12, 31), 1234567.89, true, "19991231"},
        {"b2", "çéíóú àèìòù", MakeDate(2000, 1, 1), -0.01, false, "2024-1-5"},
        {"  c3", "šœžÿ ßâãåæ", Date(), 7, true, "20240231"},
        {"ÑÑÑÑÑÑ", "ÂÊÎÔÛ ÃÕ Ý", MakeDate(2026, 12, 15), -999999.99, false, "00000000"},
        {"a1", "  ana  ", MakeDate(1900, 1, 1), 0.5, false, "        "},
        {"A1", "ANA", MakeDate(9999, 12, 31), 10, true, "99991231"},
    };
    for (const Row& row : rows) {
      EXPECT_TRUE(a.AppendBlank());
      EXPECT_TRUE(a.FieldPut(1, Value(row.codigo)));
      EXPECT_TRUE(a.FieldPut(2, Value(row.nombre)));
      EXPECT_TRUE(a.FieldPut(3, Value(row.fecha)));
      EXPECT_TRUE(a.FieldPut(4, Value(row.importe)));
      if (row.deleted) {
        EXPECT_TRUE(a.Delete());
      }
      EXPECT_TRUE(a.Commit());
      if (row.raw_alta) {
        DbfTable& table = *a.table();
        std::vector<uint8_t> record(table.RecordLength());
        EXPECT_TRUE(table.ReadRecord(a.RecNo(), record));
        const DbfField& alta = table.Field(4);
        std::copy_n(row.raw_alta, 8, record.begin() + alta.offset);
        EXPECT_TRUE(table.WriteRecord(a.RecNo(), record));
      }
    }
    EXPECT_TRUE(a.Commit());
    return a;
  }

  // The key the evaluator gives for record `recno` as a tag keys it: a text padded or cut to
  // `length`, a number, date or logical as its key.
  static std::string EvaluatedKey(WorkArea& a, const CompiledBlockPtr& block, uint32_t recno,
                                  size_t length) {
    a.GoTo(recno);
    const Value v = block->Eval();
    if (v.IsNumber()) return CdxNumberKey(v.AsNumber());
    if (v.IsDate()) return CdxDateKey(v.AsDate());
    if (v.IsLogical()) return CdxLogicalKey(v.AsLogical());
    EXPECT_TRUE(v.IsText());
    std::string key = v.IsText() ? v.AsText() : std::string();
    key.resize(length, ' ');
    return key;
  }
};

// While it lives, UPPER, DTOS, DELETED, DESCEND and STR are the same functions registered anew
// (not through Add, nor STR's own function): no text that calls them has a plan, so the
// evaluator makes those keys.
class EvaluatorOnly {
 public:
  EvaluatorOnly() {
    Functions().Register(
        "UPPER", [](std::span<const Value> args) { return Value(Upper(args[0].AsText())); });
    Functions().Register("DTOS",
                         [](std::span<const Value> args) { return Value(DToS(args[0].AsDate())); });
    Functions().Register("DELETED",
                         [](std::span<const Value>) { return Value(BufferedRecordDeleted()); });
    Functions().Register("DESCEND", [](std::span<const Value> args) { return Descend(args[0]); });
    Functions().Register("STR", [](std::span<const Value> args) { return StrByName(args); });
  }
  ~EvaluatorOnly() {
    Functions().Add("UPPER", &::xb::Upper);
    Functions().Add("DTOS", &::xb::DToS);
    Functions().Add("DELETED", &BufferedRecordDeleted);
    Functions().Add("DESCEND", &::xb::Descend);
    Functions().Add("STR", &StrByName);
  }
  EvaluatorOnly(const EvaluatorOnly&) = delete;
  EvaluatorOnly& operator=(const EvaluatorOnly&) = delete;
};

TEST_F(RecordKeysTest, PlannedKeysEqualTheEvaluatorsForEveryRecordCollationAndLength) {
  WorkArea& a = MakeClientes();
  DbfTable& table = *a.table();
  const uint32_t count = table.RecordCount();
  std::vector<uint8_t> record(table.RecordLength());
  std::string reused;  // one buffer through every plan and length, as index upkeep keeps one
  for (const char* collation : {"ESWIN", "EN"}) {
    ASSERT_TRUE(settings::SetCollationName(collation));
    for (const KeyCase& c : kKeyCases) {
      SCOPED_TRACE(std::string(collation) + " " + c.text);
      const std::optional<RecordKeyPlan> plan = RecordKeyPlan::Of(c.text, table, Functions());
      ASSERT_EQ(plan.has_value(), c.planned);
      if (!plan) continue;
      const CompiledBlockPtr block = Compile(c.text, {.areas = &Areas()});
      ASSERT_TRUE(block);
      a.GoTo(1);
      const Value first = block->Eval();
      ASSERT_EQ(plan->type(), first.TypeLetter());
      std::vector<size_t> lengths{8};  // a number's or date's key
      if (first.IsText()) lengths = {first.AsText().size(), 3, first.AsText().size() + 5};
      for (const size_t length : lengths) {
        for (uint32_t r = 1; r <= count; ++r) {
          ASSERT_TRUE(table.ReadRecord(r, record));
          std::string key = "leftover";
          plan->MakeKey(record, length, &key);
          EXPECT_EQ(key, EvaluatedKey(a, block, r, length))
              << "record " << r << " length " << length;
          plan->MakeKey(record, length, &reused);
          EXPECT_EQ(reused, key) << "record " << r << " length " << length;
        }
      }
    }
  }
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(RecordKeysTest, ConditionPlansFollowTheDeleteFlagAndOthersAreEvaluated) {
  WorkArea& a = MakeClientes();
  DbfTable& table = *a.table();
  const struct {
    const char* text;
    std::optional<bool> holds_for_deleted;  // nullopt: no plan
  } cases[] = {
      {"DELETED()", true},
      {".NOT. DELETED()", false},
      {"!deleted()", false},
      {".NOT.(DELETED())", false},
      {"DELETED(1)", std::nullopt},
      {"!EMPTY(CODIGO)", std::nullopt},
      {"DELETED() .AND. .T.", std::nullopt},
      {"-DELETED()", std::nullopt},
      {"IMPORTE > 0", std::nullopt},  // planned, but not by the delete flag: tested below
  };
  std::vector<uint8_t> record(table.RecordLength());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<RecordConditionPlan> plan =
        RecordConditionPlan::Of(c.text, table, Functions());
    if (!c.holds_for_deleted) continue;
    ASSERT_TRUE(plan);
    const CompiledBlockPtr block = Compile(c.text, {.areas = &Areas()});
    for (uint32_t r = 1; r <= table.RecordCount(); ++r) {
      ASSERT_TRUE(table.ReadRecord(r, record));
      a.GoTo(r);
      const Value evaluated = block->Eval();
      ASSERT_TRUE(evaluated.IsLogical());
      EXPECT_EQ(plan->Holds(record), evaluated.AsLogical()) << "record " << r;
      EXPECT_EQ(plan->Holds(record), (record[0] == '*') == *c.holds_for_deleted);
    }
  }
  {
    const EvaluatorOnly evaluator;
    EXPECT_FALSE(RecordConditionPlan::Of(".NOT. DELETED()", table, Functions()));
    EXPECT_FALSE(RecordKeyPlan::Of("UPPER(NOMBRE)", table, Functions()));
    EXPECT_FALSE(RecordKeyPlan::Of("DTOS(FECHA)", table, Functions()));
    EXPECT_FALSE(RecordKeyPlan::Of("CODIGO+DESCEND(NOMBRE)", table, Functions()));
    EXPECT_FALSE(RecordKeyPlan::Of("CODIGO+STR(IMPORTE,9)", table, Functions()));
  }
  EXPECT_TRUE(RecordConditionPlan::Of(".NOT. DELETED()", table, Functions()));
  EXPECT_TRUE(RecordKeyPlan::Of("CODIGO+DESCEND(NOMBRE)", table, Functions()));
  EXPECT_TRUE(RecordKeyPlan::Of("CODIGO+STR(IMPORTE,9)", table, Functions()));
}

// DTOS of a date field made from its bytes, for field texts at and around the edges of valid
// dates (month ends, leap days, the first and last years, digits out of range, non-digits):
// always the evaluator's DTOS of the field.
TEST_F(RecordKeysTest, DateKeysFromBytesEqualTheEvaluatorsAtTheEdgesOfValidDates) {
  const std::string path = Path("FECHAS.DBF");
  ASSERT_TRUE(DbfTable::Create(path, {{"FECHA", 'D', 8, 0}}));
  ASSERT_TRUE(Areas().Use(path, true, {.alias = "FEC", .shared = false}));
  WorkArea& a = Areas().Current();
  DbfTable& table = *a.table();
  const char* const texts[] = {
      "20240229",
      "20230229",
      "19000229",
      "20000229",
      "21000229",
      "20240131",
      "20240132",
      "20240430",
      "20240431",
      "20241231",
      "20241301",
      "20240001",
      "20240100",
      "00010101",
      "00000101",
      "99991231",
      "99999999",
      "00000000",
      "        ",
      "2024 101",
      "2024-1-5",
      "2024010a",
      "\xFF"
      "0240101",
      "20240615",
  };
  const DbfField& field = table.Field(0);
  std::vector<uint8_t> record(table.RecordLength());
  for (const char* text : texts) {
    ASSERT_TRUE(a.AppendBlank());
    ASSERT_TRUE(a.Commit());
    ASSERT_TRUE(table.ReadRecord(a.RecNo(), record));
    std::copy_n(text, 8, record.begin() + field.offset);
    ASSERT_TRUE(table.WriteRecord(a.RecNo(), record));
  }
  const std::optional<RecordKeyPlan> plan = RecordKeyPlan::Of("DTOS(FECHA)", table, Functions());
  ASSERT_TRUE(plan);
  const CompiledBlockPtr block = Compile("DTOS(FECHA)", {.areas = &Areas()});
  ASSERT_TRUE(block);
  for (uint32_t r = 1; r <= table.RecordCount(); ++r) {
    ASSERT_TRUE(table.ReadRecord(r, record));
    std::string key;
    plan->MakeKey(record, 8, &key);
    const std::string evaluated = EvaluatedKey(a, block, r, 8);
    EXPECT_EQ(key, evaluated) << texts[r - 1];
    EXPECT_EQ(key, DToS(SToD(std::string_view(texts[r - 1], 8)))) << texts[r - 1];
  }
  EXPECT_EQ(EvaluatedKey(a, block, 1, 8), "20240229");  // valid texts give themselves
  EXPECT_EQ(EvaluatedKey(a, block, 2, 8), "        ");  // invalid ones, blanks
  EXPECT_TRUE(TakeErrors().empty());
}

// Numeric, date and logical fields keyed whole, and numeric fields compared with numbers in a
// FOR, made from the field's bytes: for texts at the edges of what reads as a number (blanks,
// signs, points, overflow stars, zero with a sign, letters), every byte as a logical, dates
// valid and not, and thousands of records of random bytes, always the evaluator's result.
TEST_F(RecordKeysTest, NumberDateAndLogicalKeysAndNumericConditionsEqualTheEvaluators) {
  const std::string path = Path("VALORES.DBF");
  ASSERT_TRUE(DbfTable::Create(path, {{"IMPORTE", 'N', 10, 2},
                                      {"PRECIO", 'F', 12, 4},
                                      {"CANT", 'N', 3, 0},
                                      {"FECHA", 'D', 8, 0},
                                      {"ACTIVO", 'L', 1, 0}}));
  ASSERT_TRUE(Areas().Use(path, true, {.alias = "VAL", .shared = false}));
  WorkArea& a = Areas().Current();
  DbfTable& table = *a.table();
  const char* const numbers[] = {
      "          ", "         0", "        -0", "     -0.00", "      0.00",      "1234567.89",
      "-999999.99", "9999999999", "**********", "       1e5", "    12.3.4",      "         -",
      "         .", "       -.5", "        +7", "    7     ", "\xFF\xFE      1", "0000000.10",
      "       1,5", "  -  12   ", "     0.005", "    -0.004", "  .       ",      "        12",
      "       12.", "      12.5", "     -12.5", "    -1e-3 ", "  9.99e307",      "-         "};
  const char* const dates[] = {"20240229", "20230229", "        ", "00000000", "99991231",
                               "2024-1-5", "20241301", "00010101", "19000101", "20240615"};
  const char kRandomBytes[] = "0123456789 .-+*eE";
  std::mt19937 random(20261217);
  const DbfField* fields[] = {&table.Field(0), &table.Field(1), &table.Field(2), &table.Field(3),
                              &table.Field(4)};
  std::vector<uint8_t> record(table.RecordLength());
  const uint32_t count = 3000;
  for (uint32_t r = 0; r < count; ++r) {
    table.BlankRecord(record);
    for (const DbfField* field : fields) {
      uint8_t* at = record.data() + field->offset;
      const size_t edges = std::size(numbers);
      if (field->type == 'L') {
        at[0] = static_cast<uint8_t>(r);  // every byte value
      } else if (field->type == 'D' && r < 4 * std::size(dates)) {
        std::copy_n(dates[r % std::size(dates)], 8, at);
      } else if (field->type != 'D' && r < 3 * edges) {
        // The edge texts, cut or right-aligned to the field's width.
        const std::string text = numbers[r % edges];
        for (size_t i = 0; i < field->length; ++i) {
          const size_t from = text.size() >= field->length ? i : i + text.size() - field->length;
          at[i] = static_cast<uint8_t>(from < text.size() ? text[from] : ' ');
        }
      } else {
        for (size_t i = 0; i < field->length; ++i) {
          at[i] = random() % 16 == 0 ? static_cast<uint8_t>(random())
                                     : static_cast<uint8_t>(kRandomBytes[random() % 17]);
        }
      }
    }
    ASSERT_EQ(table.AppendRecord(record), r + 1);
  }
  const struct {
    const char* text;
    char type;
  } keys[] = {{"IMPORTE", 'N'}, {"precio", 'N'}, {"CANT", 'N'}, {"FECHA", 'D'}, {"ACTIVO", 'L'}};
  for (const auto& [text, type] : keys) {
    SCOPED_TRACE(text);
    const std::optional<RecordKeyPlan> plan = RecordKeyPlan::Of(text, table, Functions());
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->type(), type);
    const CompiledBlockPtr block = Compile(text, {.areas = &Areas()});
    ASSERT_TRUE(block);
    const size_t length = type == 'L' ? 1 : 8;
    for (uint32_t r = 1; r <= count; ++r) {
      ASSERT_TRUE(table.ReadRecord(r, record));
      std::string key;
      plan->MakeKey(record, length, &key);
      ASSERT_EQ(key, EvaluatedKey(a, block, r, length)) << "record " << r;
    }
  }
  // STR of the same fields: blanks, negatives, decimals rounded away or padded, numbers too
  // wide for the width (asterisks), beside a character part.
  const char* const strings[] = {"STR(IMPORTE,9)",    "STR(IMPORTE,10,2)",
                                 "STR(precio,12,4)",  "STR(PRECIO,7,1)",
                                 "STR(CANT,2)",       "STR(CANT,5,2)",
                                 "STR(IMPORTE,14,5)", "STR(IMPORTE,3)",
                                 "STR(CANT,1)",       "DTOS(FECHA)+STR(CANT,2)+STR(IMPORTE,10)"};
  for (const char* text : strings) {
    SCOPED_TRACE(text);
    const std::optional<RecordKeyPlan> plan = RecordKeyPlan::Of(text, table, Functions());
    ASSERT_TRUE(plan);
    const CompiledBlockPtr block = Compile(text, {.areas = &Areas()});
    ASSERT_TRUE(block);
    a.GoTo(1);
    const size_t length = block->Eval().AsText().size();
    size_t stars = 0;
    for (uint32_t r = 1; r <= count; ++r) {
      ASSERT_TRUE(table.ReadRecord(r, record));
      std::string key;
      plan->MakeKey(record, length, &key);
      ASSERT_EQ(key, EvaluatedKey(a, block, r, length)) << "record " << r;
      stars += key.find('*') != std::string::npos ? 1 : 0;
    }
    EXPECT_GT(stars, 0u);  // some numbers overflow the width (or read as too wide)
  }
  const struct {
    const char* text;
    bool planned;
  } conditions[] = {
      {"IMPORTE > 0", true},      {"importe>=-0.5", true},
      {"PRECIO < 12.5", true},    {"PRECIO <= 0", true},
      {"CANT = 7", true},         {"CANT == 0", true},
      {"IMPORTE <> 0", true},     {"IMPORTE # 1234567.89", true},
      {"IMPORTE != -0", true},    {"IMPORTE > -(-1)", true},
      {"PRECIO = 0.005", true},   {"0 < IMPORTE", false},
      {"IMPORTE > CANT", false},  {"IMPORTE > 0 .AND. CANT > 0", false},
      {"FECHA > 0", false},       {"IMPORTE > \"0\"", false},
      {"IMPORTE + 1 > 0", false}, {"ACTIVO = .T.", false},
      {"IMPORTE $ 1", false},     {"IMPORTE > 1e400", false},
  };
  for (const auto& [text, planned] : conditions) {
    SCOPED_TRACE(text);
    const std::optional<RecordConditionPlan> plan =
        RecordConditionPlan::Of(text, table, Functions());
    ASSERT_EQ(plan.has_value(), planned);
    if (!plan) continue;
    const CompiledBlockPtr block = Compile(text, {.areas = &Areas()});
    ASSERT_TRUE(block);
    size_t held = 0;
    for (uint32_t r = 1; r <= count; ++r) {
      ASSERT_TRUE(table.ReadRecord(r, record));
      a.GoTo(r);
      const Value evaluated = block->Eval();
      ASSERT_TRUE(evaluated.IsLogical());
      ASSERT_EQ(plan->Holds(record), evaluated.AsLogical()) << "record " << r;
      held += evaluated.AsLogical() ? 1 : 0;
    }
    EXPECT_GT(held, 0u);  // each condition holds for some records and not for others
    EXPECT_LT(held, count);
  }
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(RecordKeysTest, TagsBuiltFromBytesAndByTheEvaluatorAreTheSameFiles) {
  WorkArea& a = MakeClientes();
  const struct {
    const char* name;
    const char* key;
    OrderCreateOptions options;
  } tags[] = {
      {"CODIGO", "CODIGO", {.for_text = ".NOT. DELETED()"}},
      {"NOMBRE", "UPPER(NOMBRE)", {.for_text = ".NOT. DELETED()", .descending = true}},
      {"FECHA", "DTOS(FECHA)+CODIGO", {.for_text = "!DELETED()"}},
      {"ALTA", "DTOS(ALTA)+UPPER(NOMBRE)", {.for_text = "DELETED()"}},
      {"UNICO", "UPPER(CODIGO)", {.for_text = ".NOT. DELETED()", .unique = true}},
      {"CORTO", "CODIGO+NOMBRE+CODIGO+NOMBRE+CODIGO+NOMBRE", {.for_text = "!DELETED()"}},
      {"RECIENTE", "CODIGO+DESCEND(DTOS(FECHA))", {.for_text = "IMPORTE > 0"}},
      {"INVERSO", "DESCEND(UPPER(NOMBRE))", {.for_text = "IMPORTE <= -0.01", .descending = true}},
      {"NUMERO", "CODIGO+STR(IMPORTE,7)", {.for_text = "!DELETED()"}},
  };
  const char* const collations[] = {"ESWIN", "EN"};
  auto bag_of = [](int way, const char* collation) {
    return std::string(way == 0 ? "BYTES" : "EVAL") + collation;
  };
  for (const char* collation : collations) {
    ASSERT_TRUE(settings::SetCollationName(collation));
    for (int way = 0; way < 2; ++way) {
      std::optional<EvaluatorOnly> evaluator;
      if (way == 1) evaluator.emplace();
      for (const auto& t : tags) {
        OrderCreateOptions options = t.options;
        options.bag = bag_of(way, collation);
        options.progress_every = 3;
        options.progress = [](uint32_t, uint32_t) {};
        ASSERT_TRUE(OrderCreate(a, t.name, t.key, options)) << t.key;
        ASSERT_EQ(
            RecordKeyPlan::Of(t.key, *a.table(), Functions()).has_value() &&
                RecordConditionPlan::Of(options.for_text, *a.table(), Functions()).has_value(),
            way == 0);
      }
    }
  }
  ASSERT_TRUE(a.Close());
  for (const char* collation : collations) {
    std::string files[2];
    for (int way = 0; way < 2; ++way) {
      ASSERT_TRUE(ReadWholeFile(Path(bag_of(way, collation) + ".cdx"), &files[way]));
      // The whole marks differ (they name each file's own size and write time).
      if (files[way].size() < kCdxHeaderSize) continue;
      files[way].replace(kCdxCounterAt, 4, 4, '\0');
      files[way].replace(kCdxEvidenceAt, kCdxEvidenceSize, kCdxEvidenceSize, '\0');
    }
    EXPECT_GT(files[0].size(), 512u);
    EXPECT_TRUE(files[0] == files[1]) << collation;
  }
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace xb::table_test
