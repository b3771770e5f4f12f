// Keys and FOR conditions made from record bytes: which texts get a plan, the plan's key against
// the evaluator's for every record of a fixture under both collations and at cut and padded
// lengths, and whole index files built both ways compared byte for byte.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dbf_table_test_support.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/date_functions.h"
#include "xbase/dbf_table.h"
#include "xbase/expression.h"
#include "xbase/file_services.h"
#include "xbase/record_keys.h"
#include "xbase/registry.h"
#include "xbase/work_area_functions.h"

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
    // Evaluated: other functions, operators, types, aliases, names that are no field.
    {"TRIM(NOMBRE)+CODIGO", false},
    {"CODIGO+STR(IMPORTE,10,2)", false},
    {"UPPER(DTOS(FECHA))", false},
    {"UPPER(UPPER(NOMBRE))", false},
    {"NOMBRE-CODIGO", false},
    {"CLI->CODIGO", false},
    {"FECHA", false},
    {"IMPORTE", false},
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

  // The key the evaluator gives for record `recno`, padded or cut to `length`.
  static std::string EvaluatedKey(WorkArea& a, const CompiledBlockPtr& block, uint32_t recno,
                                  size_t length) {
    a.GoTo(recno);
    const Value v = block->Eval();
    EXPECT_TRUE(v.IsText());
    std::string key = v.IsText() ? v.AsText() : std::string();
    key.resize(length, ' ');
    return key;
  }
};

// While it lives, UPPER, DTOS and DELETED are the same functions registered anew (not through
// Add): no text that calls them has a plan, so the evaluator makes those keys.
class EvaluatorOnly {
 public:
  EvaluatorOnly() {
    Functions().Register(
        "UPPER", [](std::span<const Value> args) { return Value(Upper(args[0].AsText())); });
    Functions().Register("DTOS",
                         [](std::span<const Value> args) { return Value(DToS(args[0].AsDate())); });
    Functions().Register("DELETED",
                         [](std::span<const Value>) { return Value(BufferedRecordDeleted()); });
  }
  ~EvaluatorOnly() {
    Functions().Add("UPPER", &::xb::Upper);
    Functions().Add("DTOS", &::xb::DToS);
    Functions().Add("DELETED", &BufferedRecordDeleted);
  }
  EvaluatorOnly(const EvaluatorOnly&) = delete;
  EvaluatorOnly& operator=(const EvaluatorOnly&) = delete;
};

TEST_F(RecordKeysTest, PlannedKeysEqualTheEvaluatorsForEveryRecordCollationAndLength) {
  WorkArea& a = MakeClientes();
  DbfTable& table = *a.table();
  const uint32_t count = table.RecordCount();
  std::vector<uint8_t> record(table.RecordLength());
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
      const size_t natural = block->Eval().AsText().size();
      for (const size_t length : {natural, size_t{3}, natural + 5}) {
        for (uint32_t r = 1; r <= count; ++r) {
          ASSERT_TRUE(table.ReadRecord(r, record));
          std::string key = "leftover";
          plan->MakeKey(record, length, &key);
          EXPECT_EQ(key, EvaluatedKey(a, block, r, length))
              << "record " << r << " length " << length;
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
  };
  std::vector<uint8_t> record(table.RecordLength());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<RecordConditionPlan> plan = RecordConditionPlan::Of(c.text, Functions());
    ASSERT_EQ(plan.has_value(), c.holds_for_deleted.has_value());
    if (!plan) continue;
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
    EXPECT_FALSE(RecordConditionPlan::Of(".NOT. DELETED()", Functions()));
    EXPECT_FALSE(RecordKeyPlan::Of("UPPER(NOMBRE)", table, Functions()));
    EXPECT_FALSE(RecordKeyPlan::Of("DTOS(FECHA)", table, Functions()));
  }
  EXPECT_TRUE(RecordConditionPlan::Of(".NOT. DELETED()", Functions()));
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
        ASSERT_EQ(RecordKeyPlan::Of(t.key, *a.table(), Functions()).has_value() &&
                      RecordConditionPlan::Of(options.for_text, Functions()).has_value(),
                  way == 0);
      }
    }
  }
  ASSERT_TRUE(a.Close());
  for (const char* collation : collations) {
    std::string files[2];
    for (int way = 0; way < 2; ++way) {
      ASSERT_TRUE(ReadWholeFile(Path(bag_of(way, collation) + ".cdx"), &files[way]));
    }
    EXPECT_GT(files[0].size(), 512u);
    EXPECT_TRUE(files[0] == files[1]) << collation;
  }
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace xb::table_test
