// Work areas: aliases and selection, navigation under SET DELETED and filters, relations, locks
// between two areas of one table, APPEND FROM, drivers, and the binding of compiled expressions.
#include <string>
#include <vector>

#include "dbf_table_test_support.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/expression.h"
#include "xbase/rdd.h"

namespace xb::table_test {
namespace {

class WorkAreaTest : public TableTest {
 protected:
  // NUMEROS: VALOR N3 holding 1..count, NOMBRE C10 "n<i>"; closed afterwards.
  std::string MakeNumbers(int count, const std::vector<int>& deleted = {}) {
    const std::string path = Path("NUMEROS.DBF");
    EXPECT_TRUE(DbfTable::Create(path, {{"VALOR", 'N', 3, 0}, {"NOMBRE", 'C', 10, 0}}));
    EXPECT_TRUE(Areas().Use(path, true, {.alias = "MAKE", .shared = false}));
    WorkArea& a = Areas().Current();
    for (int i = 1; i <= count; ++i) {
      EXPECT_TRUE(a.AppendBlank());
      EXPECT_TRUE(a.FieldPut(1, Value(i)));
      EXPECT_TRUE(a.FieldPut(2, Value("n" + std::to_string(i))));
    }
    for (int d : deleted) {
      a.GoTo(static_cast<uint32_t>(d));
      EXPECT_TRUE(a.Delete());
    }
    EXPECT_TRUE(a.Close());
    return path;
  }
  WorkArea& Open(const std::string& path, const UseOptions& options = {}) {
    EXPECT_TRUE(Areas().Use(path, true, options));
    return Areas().Current();
  }
  BlockPtr Block(std::string_view text) { return Compile(text, Binding{.areas = &Areas()}); }

  // Record numbers visited from the top to the end of file.
  static std::vector<uint32_t> Walk(WorkArea& a) {
    std::vector<uint32_t> seen;
    for (a.GoTop(); !a.Eof(); a.Skip()) seen.push_back(a.RecNo());
    return seen;
  }
};

TEST_F(WorkAreaTest, SetDeletedTurnedBetweenMovesRulesTheNextMove) {
  WorkArea& a = Open(MakeNumbers(10, {3, 7}));
  // Each step: SET DELETED for it, the move, and where it lands.
  struct Step {
    bool deleted;
    int64_t skip;  // 0: GoTo(`to`) instead
    uint32_t to;
  };
  const Step steps[] = {
      {false, 0, 2}, {false, 1, 3},   // a deleted record is visible with DELETED off
      {true, 1, 4},  {true, 2, 6},    // ... and hidden from the next move once it is on
      {true, 1, 8},  {false, -1, 7},  // off again: the move back stops on it
      {true, 0, 7},                   // GOTO lands on a deleted record whatever the setting
      {true, -1, 6}, {true, -3, 2},   // on: back over 3 and 7 without stopping
      {false, 1, 3}};
  for (const Step& step : steps) {
    settings::SetDeleted(step.deleted);
    if (step.skip == 0) {
      a.GoTo(step.to);
    } else {
      a.Skip(step.skip);
    }
    EXPECT_EQ(a.RecNo(), step.to) << "DELETED " << step.deleted << ", skip " << step.skip;
  }
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(WorkAreaTest, ChangesMadeBeforeAnIndexIsOpenedReachItsKeys) {
  // A bag of its own, not opened with the table: the change is made with no order listening.
  {
    WorkArea& a = Open(MakeNumbers(6));
    ASSERT_TRUE(OrderCreate(a, "NOMBRE", "NOMBRE", {.bag = "EXTRAS"}));
    ASSERT_TRUE(a.Close());
  }
  WorkArea& b = Open(Path("NUMEROS.DBF"));
  ASSERT_EQ(b.order(), nullptr);
  b.GoTo(2);
  ASSERT_TRUE(b.FieldPut(2, Value("zz")));
  ASSERT_TRUE(b.FieldPut(1, Value(20)));
  ASSERT_TRUE(OrderBagAdd(b, "EXTRAS"));
  ASSERT_TRUE(OrderSetFocus(b, "NOMBRE"));
  // The seek writes the record first: the tag loses the old key and takes the new one.
  EXPECT_TRUE(b.Seek(Value("zz")));
  EXPECT_EQ(b.RecNo(), 2u);
  EXPECT_FALSE(b.Seek(Value("n2")));
  EXPECT_EQ(OrderKeyCount(b), 6u);
  EXPECT_TRUE(OrderDamaged(b).empty());
  EXPECT_EQ(Walk(b), (std::vector<uint32_t>{1, 3, 4, 5, 6, 2}));
  EXPECT_TRUE(TakeErrors().empty());
}

// The same in an area no record was written through before: the copy of the record as read has
// no room of its own until the order asks for it.
TEST_F(WorkAreaTest, ChangesInAFreshAreaBeforeAnIndexIsOpenedReachItsKeys) {
  {
    WorkArea& a = Open(MakeNumbers(6));
    ASSERT_TRUE(OrderCreate(a, "NOMBRE", "NOMBRE", {.bag = "EXTRAS"}));
    ASSERT_TRUE(a.Close());
  }
  Areas().Select(9);
  ASSERT_TRUE(Areas().Use(Path("NUMEROS.DBF"), false));
  WorkArea& b = Areas().Current();
  ASSERT_EQ(b.order(), nullptr);
  b.GoTo(4);
  ASSERT_TRUE(b.FieldPut(2, Value("aa")));
  ASSERT_TRUE(OrderBagAdd(b, "EXTRAS"));
  ASSERT_TRUE(OrderSetFocus(b, "NOMBRE"));
  EXPECT_TRUE(b.Seek(Value("aa")));
  EXPECT_EQ(b.RecNo(), 4u);
  EXPECT_FALSE(b.Seek(Value("n4")));
  EXPECT_EQ(Walk(b), (std::vector<uint32_t>{4, 1, 2, 3, 5, 6}));
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(WorkAreaTest, SetDeletedAndFiltersHideRecordsFromEveryMove) {
  WorkArea& a = Open(MakeNumbers(10, {3, 7}));
  EXPECT_EQ(Walk(a), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

  settings::SetDeleted(true);
  EXPECT_EQ(Walk(a), (std::vector<uint32_t>{1, 2, 4, 5, 6, 8, 9, 10}));
  a.GoBottom();
  EXPECT_EQ(a.RecNo(), 10u);
  EXPECT_EQ(a.Skip(-100), -7);
  EXPECT_EQ(a.RecNo(), 1u);
  EXPECT_TRUE(a.Bof());

  a.SetFilter(Block("VALOR >= 3 .AND. VALOR <= 8"), "VALOR >= 3 .AND. VALOR <= 8");
  EXPECT_EQ(a.FilterText(), "VALOR >= 3 .AND. VALOR <= 8");
  EXPECT_EQ(Walk(a), (std::vector<uint32_t>{4, 5, 6, 8}));
  a.GoBottom();
  EXPECT_EQ(a.RecNo(), 8u);
  a.GoTop();
  EXPECT_EQ(a.Skip(10), 3);
  EXPECT_TRUE(a.Eof());
  EXPECT_EQ(a.RecNo(), 11u);  // the phantom record after the last
  EXPECT_EQ(a.FieldGet(2).AsText(), std::string(10, ' '));
  EXPECT_EQ(a.Skip(-1), -1);
  EXPECT_EQ(a.RecNo(), 8u);
  EXPECT_FALSE(a.Eof());
  a.GoTop();
  EXPECT_EQ(a.Skip(-1), 0);
  EXPECT_TRUE(a.Bof());
  EXPECT_EQ(a.RecNo(), 4u);
  a.GoTo(7);  // going to a record ignores the filter
  EXPECT_EQ(a.RecNo(), 7u);
  EXPECT_TRUE(a.Deleted());

  a.SetFilter(Block("VALOR > 100"), "VALOR > 100");
  a.GoTop();
  EXPECT_TRUE(a.Eof());
  EXPECT_TRUE(a.Bof());
  EXPECT_EQ(a.RecNo(), 11u);
  a.GoBottom();
  EXPECT_TRUE(a.Eof());
  EXPECT_EQ(a.Skip(1), 0);
  EXPECT_EQ(a.Skip(-1), 0);
  EXPECT_TRUE(a.Bof());

  a.SetFilter(nullptr, "ignored");
  EXPECT_EQ(a.FilterText(), "");
  EXPECT_EQ(a.RecCount(), 10u);
  a.GoTo(0);
  EXPECT_TRUE(a.Eof());
  a.GoTo(99);
  EXPECT_TRUE(a.Eof());
}

TEST_F(WorkAreaTest, EmptyTableIsBofAndEof) {
  WorkArea& a = Open(MakeNumbers(0));
  EXPECT_TRUE(a.Eof());
  EXPECT_TRUE(a.Bof());
  EXPECT_EQ(a.RecNo(), 1u);
  EXPECT_EQ(a.Skip(1), 0);
  EXPECT_EQ(a.Skip(-1), 0);
}

TEST_F(WorkAreaTest, AliasesAndSelection) {
  const std::string path = MakeNumbers(2);
  EXPECT_TRUE(Areas().Use(path, true, {.alias = "Clientes", .shared = true}));
  const int first = Areas().CurrentArea();
  EXPECT_EQ(Areas().AliasOf(), "CLIENTES");
  EXPECT_EQ(Areas().AreaOfAlias("clientes"), first);
  EXPECT_EQ(AreaOf("clientes"), &Areas().Area(first)) << "the area itself, any case";
  EXPECT_EQ(AreaOf("NADIE"), nullptr);
  EXPECT_EQ(AreaOf(""), nullptr);
  // Where the caller holds the alias open, an alias not open is an error, then the current area.
  EXPECT_EQ(&OpenAreaOf("CLIENTES"), &Areas().Area(first));
  EXPECT_EQ(TakeErrors(), std::vector<GenCode>{});
  EXPECT_EQ(&OpenAreaOf("NADIE"), &Areas().Current());
  EXPECT_EQ(TakeErrors(), std::vector<GenCode>{GenCode::NoAlias});
  // The same alias in another area is refused; so is a malformed one.
  EXPECT_FALSE(Areas().Use(path, true, {.alias = "CLIENTES", .shared = true}));
  EXPECT_FALSE(Areas().Use(path, true, {.alias = std::string(33, 'A'), .shared = true}));
  EXPECT_FALSE(Areas().Use(path, true, {.alias = "1MAL", .shared = true}));
  EXPECT_EQ(TakeErrors(),
            (std::vector<GenCode>{GenCode::DuplicateAlias, GenCode::BadAlias, GenCode::BadAlias}));
  EXPECT_TRUE(Areas().Use(path, true, {.alias = std::string(32, 'B'), .shared = true}));
  const int second = Areas().CurrentArea();
  EXPECT_NE(second, first);

  // Numbered areas far beyond 255 work as any other.
  Areas().Select(300);
  EXPECT_FALSE(Areas().Current().Used());
  EXPECT_TRUE(Areas().Use(path, false, {.alias = "LEJOS", .shared = true}));
  EXPECT_EQ(Areas().AreaOfAlias("lejos"), 300);
  EXPECT_EQ(Areas().AliasOf(300), "LEJOS");

  const int free = Areas().FirstFree();
  EXPECT_NE(free, first);
  EXPECT_NE(free, second);
  Areas().Select(0);
  EXPECT_EQ(Areas().CurrentArea(), free);
  EXPECT_TRUE(Areas().SelectAlias("Clientes"));
  EXPECT_EQ(Areas().CurrentArea(), first);
  EXPECT_FALSE(Areas().SelectAlias("NADIE"));
  EXPECT_EQ(Areas().CurrentArea(), first);

  ASSERT_TRUE(Areas().Current().Close());
  EXPECT_EQ(Areas().AliasOf(first), "");
  EXPECT_EQ(Areas().AreaOfAlias("CLIENTES"), 0);
  EXPECT_EQ(AreaOf("CLIENTES"), nullptr) << "a closed area is no answer";
  Areas().CloseAll();
  EXPECT_EQ(Areas().AreaOfAlias("LEJOS"), 0);
}

TEST_F(WorkAreaTest, DefaultShareModeFollowsSetExclusive) {
  const std::string path = MakeNumbers(1);
  settings::SetExclusive(true);
  EXPECT_FALSE(Open(path, {.alias = "X1"}).table()->shared());
  Areas().CloseAll();
  settings::SetExclusive(false);
  EXPECT_TRUE(Open(path, {.alias = "S1"}).table()->shared());
  EXPECT_TRUE(Open(path, {.alias = "S2"}).table()->shared());
}

TEST_F(WorkAreaTest, LocksBetweenTwoAreasOfOneTable) {
  const std::string path = MakeNumbers(5);
  WorkArea& a = Open(path, {.alias = "A", .shared = true});
  WorkArea& b = Open(path, {.alias = "B", .shared = true});

  EXPECT_TRUE(a.RLock(2));
  EXPECT_FALSE(b.RLock(2));
  EXPECT_TRUE(b.RLock(3));
  EXPECT_FALSE(a.FLock());  // b holds record 3
  EXPECT_TRUE(b.Unlock());
  EXPECT_TRUE(a.FLock());
  EXPECT_FALSE(b.RLock(5));
  EXPECT_FALSE(b.AppendBlank());  // the file lock keeps the header
  EXPECT_EQ(TakeErrors(), std::vector<GenCode>{GenCode::AppendLock});
  EXPECT_TRUE(a.Unlock());

  // A record lock releases the area's other record locks unless more are asked for.
  EXPECT_TRUE(a.RLock(1));
  EXPECT_TRUE(a.RLock(2));
  EXPECT_TRUE(b.RLock(1, true));
  EXPECT_FALSE(b.RLock(2, true));
  EXPECT_TRUE(a.RLock(4, true));
  EXPECT_TRUE(a.IsLocked(2));
  EXPECT_TRUE(a.IsLocked(4));

  // Writing needs the lock; append locks the new record.
  b.GoTo(3);
  EXPECT_FALSE(b.FieldPut(2, Value("sin lock")));
  EXPECT_EQ(TakeErrors(), std::vector<GenCode>{GenCode::Unlocked});
  EXPECT_TRUE(b.AppendBlank());
  EXPECT_EQ(b.RecNo(), 6u);
  EXPECT_TRUE(b.FieldPut(1, Value(6)));
  EXPECT_FALSE(a.RLock(6));
  EXPECT_FALSE(b.IsLocked(1));  // the append released b's other locks
  EXPECT_TRUE(b.Commit());
  EXPECT_EQ(a.RecCount(), 6u);  // a sees b's append
  a.GoTo(6);
  EXPECT_EQ(a.FieldGet(1).AsNumber(), 6);

  // Closing releases every lock.
  EXPECT_TRUE(b.Close());
  EXPECT_TRUE(Open(path, {.alias = "C", .shared = true}).RLock(6));
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(WorkAreaTest, AppendFromByFieldNameWithConversionsAndMemos) {
  const std::string source = Path("ORIGEN.DBF");
  ASSERT_TRUE(DbfTable::Create(source, {{"CODIGO", 'C', 5, 0},
                                        {"IMPORTE", 'N', 8, 2},
                                        {"FECHA", 'D', 8, 0},
                                        {"NOTAS", 'M', 10, 0},
                                        {"TEXTO", 'C', 10, 0},
                                        {"SOLO", 'C', 3, 0}}));
  {
    WorkArea& s = Open(source, {.alias = "S", .shared = false});
    for (int i = 1; i <= 4; ++i) {
      ASSERT_TRUE(s.AppendBlank());
      s.FieldPut(1, Value("C" + std::to_string(i) + "xyz"));
      s.FieldPut(2, Value(i * 1.5));
      s.FieldPut(3, Value(MakeDate(2024, 2, i)));
      if (i != 3) s.FieldPut(4, Value::Memo("memo " + std::to_string(i)));
      s.FieldPut(5, Value(" 12.345"));
      s.FieldPut(6, Value("zzz"));
      if (i == 2) s.Delete();
    }
    ASSERT_TRUE(s.Close());
  }
  const std::string target = Path("DESTINO.DBF");
  ASSERT_TRUE(DbfTable::Create(target, {{"codigo", 'C', 3, 0},
                                        {"importe", 'C', 10, 0},
                                        {"fecha", 'C', 8, 0},
                                        {"notas", 'M', 10, 0},
                                        {"texto", 'N', 10, 2},
                                        {"otro", 'L', 1, 0}}));
  WorkArea& t = Open(target, {.alias = "T", .shared = false});
  settings::SetDeleted(true);
  std::vector<uint32_t> progress;
  ASSERT_TRUE(t.AppendFrom(
      source, {.progress = [&](uint32_t r, uint32_t n) { progress.push_back(r * 10 + n); }}));
  EXPECT_EQ(progress, (std::vector<uint32_t>{11, 32, 43}));
  EXPECT_EQ(t.RecCount(), 3u);
  t.GoTop();
  EXPECT_EQ(t.FieldGet(1).AsText(), "C1x");
  EXPECT_EQ(t.FieldGet(2).AsText(), "    1.50  ");  // Str at the source field's width
  EXPECT_EQ(t.FieldGet(3).AsText(), "20240201");
  EXPECT_EQ(t.FieldGet(4).AsText(), "memo 1");
  EXPECT_DOUBLE_EQ(t.FieldGet(5).AsNumber(), 12.35);
  EXPECT_FALSE(t.FieldGet(6).AsLogical());
  t.Skip();
  EXPECT_EQ(t.FieldGet(1).AsText(), "C3x");
  EXPECT_EQ(t.FieldGet(4).AsText(), "");
  t.Skip();
  EXPECT_EQ(t.FieldGet(4).AsText(), "memo 4");
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(WorkAreaTest, CopyRecordByNameOrPosition) {
  const std::string path = MakeNumbers(2);
  ASSERT_TRUE(DbfTable::Create(Path("OTRA"), {{"NOMBRE", 'C', 4, 0}, {"VALOR", 'C', 5, 0}}));
  WorkArea& from = Open(path, {.alias = "F", .shared = false});
  from.GoTo(2);
  WorkArea& to = Open(Path("OTRA"), {.alias = "T", .shared = false});
  ASSERT_TRUE(to.AppendBlank());
  ASSERT_TRUE(to.CopyRecordFrom(from, true));
  EXPECT_EQ(to.FieldGet(1).AsText(), "n2  ");
  EXPECT_EQ(to.FieldGet(2).AsText(), "  2  ");
  ASSERT_TRUE(to.CopyRecordFrom(from, false));  // VALOR (N) into NOMBRE (C), NOMBRE into VALOR
  EXPECT_EQ(to.FieldGet(1).AsText(), "  2 ");
  EXPECT_EQ(to.FieldGet(2).AsText(), "n2   ");
}

TEST_F(WorkAreaTest, RelationsPositionTheChild) {
  const std::string child = MakeNumbers(3);
  ASSERT_TRUE(DbfTable::Create(Path("PADRE"), {{"HIJO", 'N', 3, 0}}));
  WorkArea& p = Open(Path("PADRE"), {.alias = "PADRE", .shared = false});
  for (int v : {2, 9, 3}) {
    ASSERT_TRUE(p.AppendBlank());
    ASSERT_TRUE(p.FieldPut(1, Value(v)));
  }
  WorkArea& c = Open(child, {.alias = "HIJO", .shared = false});
  p.SetRelation(c.number(), Block("HIJO"), "HIJO");
  p.GoTop();
  EXPECT_EQ(c.RecNo(), 2u);
  EXPECT_TRUE(c.Found());
  p.Skip();
  EXPECT_TRUE(c.Eof());
  EXPECT_FALSE(c.Found());
  p.Skip();
  EXPECT_EQ(c.FieldGet(2).AsText(), "n3        ");
  p.Skip();
  EXPECT_TRUE(p.Eof());
  EXPECT_TRUE(c.Eof());
}

TEST_F(WorkAreaTest, CompiledExpressionsReadAndWriteFieldsOfAreas) {
  const std::string path = MakeNumbers(3);
  WorkArea& a = Open(path, {.alias = "NUM", .shared = false});
  a.GoTo(2);
  Areas().Select(0);  // another area current: NUM->VALOR still reaches it
  EXPECT_EQ(Block("NUM->VALOR * 10")->Eval({}).AsNumber(), 20);
  EXPECT_EQ(Block("NUM->(VALOR + 1)")->Eval({}).AsNumber(), 3);
  Areas().SelectAlias("NUM");
  EXPECT_EQ(Block("NOMBRE")->Eval({}).AsText(), "n2        ");
  Block("FIELD->NOMBRE := 'dos'")->Eval({});
  EXPECT_EQ(a.FieldGet(2).AsText(), "dos       ");
  EXPECT_EQ(Areas().FieldSlot(a.number(), "valor"), 0);
  EXPECT_EQ(Areas().FieldSlot(a.number(), "nada"), -1);
}

TEST_F(WorkAreaTest, DriverRegistry) {
  const std::vector<std::string> list = RddList();
  EXPECT_NE(std::find(list.begin(), list.end(), "DBFCDX"), list.end());
  EXPECT_NE(std::find(list.begin(), list.end(), "ADS"), list.end());
  const std::string old = RddSetDefault("ads");
  EXPECT_EQ(RddDefault(), "ADS");
  EXPECT_EQ(RddSetDefault("DBFNTX"), "ADS");  // substitute false: the old name stays
  EXPECT_EQ(RddDefault(), "ADS");
  EXPECT_EQ(TakeErrors(), std::vector<GenCode>{GenCode::Unsupported});
  const std::string path = MakeNumbers(1);
  EXPECT_FALSE(Areas().Use(path, true, {.driver = "SIX"}));
  EXPECT_NE(errors_.at(0).description.find("SIX"), std::string::npos);
  errors_.clear();
  EXPECT_TRUE(Areas().Use(path, true, {.shared = true}));
  EXPECT_EQ(RddName(), "ADS");
  EXPECT_TRUE(Areas().Use(path, true, {.driver = "dbfcdx", .alias = "OTRO", .shared = true}));
  EXPECT_EQ(RddName(), "DBFCDX");
  RddSetDefault(old);
}

}  // namespace
}  // namespace xb::table_test
