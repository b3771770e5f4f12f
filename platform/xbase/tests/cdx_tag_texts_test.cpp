// Tags whose key and FOR texts are alike in part: the same key under different FOR conditions,
// the same texts written in another case or spacing, different keys of the same length, keys
// made from the record's bytes and keys the evaluator makes. Each text is parsed and compiled
// once and what is made of it is shared; every tag must still hold the records its own texts
// give, in its own order, as the evaluator works them out: after the builds, after the table is
// opened again (the tags compiled from the index file), and after writes keep them.
#include <algorithm>
#include <string>
#include <vector>

#include "dbf_table_test_support.h"
#include "xbase/cdx_format.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/date_functions.h"
#include "xbase/dbf_table.h"
#include "xbase/expression.h"

namespace xb::table_test {
namespace {

struct TagTexts {
  const char* name;
  const char* key;
  const char* for_text;
};

const TagTexts kTags[] = {
    {"CARO", "CODIGO", "IMPORTE > 5"},
    {"CARO2", "codigo", "importe>5"},
    {"BARATO", "CODIGO", "IMPORTE < 5"},
    {"TODOS", "CODIGO", ""},
    {"VIVOS", "UPPER(NOMBRE)", ".NOT. DELETED()"},
    {"BORRADOS", "upper( nombre )", "DELETED()"},
    {"NOMBRE", "NOMBRE", ""},
    {"NOMCOD", "NOMBRE+CODIGO", ""},
    {"CODNOM", "CODIGO+NOMBRE", ""},
    // Not of the forms made from the record's bytes: the evaluator makes these keys.
    {"TROZO", "SUBSTR(NOMBRE,2,5)+CODIGO", "IMPORTE > 5"},
    {"TROZO2", "substr( nombre ,2,5) + codigo", "IMPORTE<5"},
    {"IMPORTE", "IMPORTE", ""},
    {"NEGATIVO", "-IMPORTE", ""},
    {"FECHA", "FECHA", "IMPORTE <> 0"},
    {"DIA", "DTOS(FECHA)+CODIGO", ""},
};

class CdxTagTextsTest : public TableTest {
 protected:
  WorkArea& MakeTable() {
    WorkArea& a = MakeClientes();
    Add(a, "b2", "pera", 7.5, MakeDate(2024, 1, 5));
    Add(a, "A1", "Manzana", 2, MakeDate(2023, 6, 1));
    Add(a, "c3", "uva", 12, MakeDate(2024, 1, 5));
    Add(a, "B2", "higo", 5, Date());
    Add(a, "a1", "Ciruela", -3, MakeDate(2022, 12, 31));
    Add(a, "D4", "kiwi", 0, MakeDate(2025, 3, 9));
    a.GoTo(3);
    EXPECT_TRUE(a.Delete());
    a.GoTo(5);
    EXPECT_TRUE(a.Delete());
    for (const TagTexts& t : kTags) {
      EXPECT_TRUE(OrderCreate(a, t.name, t.key, {.for_text = t.for_text})) << t.name;
    }
    return a;
  }

  // The records a tag of these texts holds, in its order, as the evaluator gives their keys and
  // FOR conditions (every text key here is of one length on every record): texts compared
  // under the collation, other keys byte by byte, equal keys by record number.
  static std::vector<uint32_t> Evaluated(WorkArea& a, const TagTexts& t) {
    const Binding binding{.areas = &Areas()};
    const CompiledBlockPtr key = Compile(t.key, binding);
    const CompiledBlockPtr condition = *t.for_text ? Compile(t.for_text, binding) : nullptr;
    EXPECT_TRUE(key);
    struct Entry {
      std::string key;
      uint32_t recno;
    };
    std::vector<Entry> entries;
    bool text = false;
    for (uint32_t r = 1; r <= a.RecCount(); ++r) {
      a.GoTo(r);
      if (condition) {
        const Value holds = condition->Eval();
        EXPECT_TRUE(holds.IsLogical()) << t.for_text;
        if (!holds.IsLogical() || !holds.AsLogical()) continue;
      }
      const Value v = key->Eval();
      text = v.IsText();
      if (v.IsNumber()) {
        entries.push_back({CdxNumberKey(v.AsNumber()), r});
      } else if (v.IsDate()) {
        entries.push_back({CdxDateKey(v.AsDate()), r});
      } else {
        EXPECT_TRUE(v.IsText()) << t.key;
        entries.push_back({v.IsText() ? v.AsText() : std::string(), r});
      }
    }
    const CollationTable& collation = CollationTable::Current();
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& l, const Entry& r) {
      const int c = text ? collation.Compare(l.key, r.key) : l.key.compare(r.key);
      return c != 0 ? c < 0 : l.recno < r.recno;
    });
    std::vector<uint32_t> records;
    for (const Entry& e : entries) records.push_back(e.recno);
    return records;
  }

  static void ExpectEveryTagRight(WorkArea& a, const std::string& when) {
    ASSERT_TRUE(a.Flush());
    for (const TagTexts& t : kTags) {
      ASSERT_TRUE(OrderSetFocus(a, t.name)) << t.name;
      EXPECT_EQ(OrderRecords(a), Evaluated(a, t))
          << t.name << " " << t.key << " FOR " << t.for_text << ", " << when;
    }
    ASSERT_TRUE(OrderSetFocus(a, 0));
  }

  WorkArea& Reopen(WorkArea& a) {
    EXPECT_TRUE(a.Close());
    EXPECT_TRUE(Areas().Use(Path("CLIENTES.DBF"), true, {.alias = "CLI", .shared = false}));
    return Areas().Current();
  }
};

TEST_F(CdxTagTextsTest, TagsOfAlikeTextsEachHoldTheKeysOfTheirOwnTexts) {
  WorkArea& built = MakeTable();
  ExpectEveryTagRight(built, "the builds");
  WorkArea& a = Reopen(built);
  ASSERT_TRUE(OrderDamaged(a).empty());
  ASSERT_EQ(OrderList(a).size(), std::size(kTags));
  ExpectEveryTagRight(a, "opening the table again");

  // Writes that move records across every FOR and key: each tag's key is worked out for each.
  a.GoTo(2);
  ASSERT_TRUE(a.FieldPut(3, Value(9.0)));  // into CARO, TROZO; out of BARATO, TROZO2
  ASSERT_TRUE(a.FieldPut(2, Value("zarzamora")));
  a.GoTo(3);
  ASSERT_TRUE(a.Recall());  // out of BORRADOS, into VIVOS
  ASSERT_TRUE(a.FieldPut(1, Value("0a")));
  a.GoTo(6);
  ASSERT_TRUE(a.FieldPut(3, Value(-1.0)));
  ASSERT_TRUE(a.FieldPut(4, Value(MakeDate(2020, 2, 29))));
  ASSERT_TRUE(a.Delete());
  Add(a, "e5", "Albaricoque", 5.01, MakeDate(2024, 1, 5));
  Add(a, "E5", "albaricoque", 4.99, Date());
  ExpectEveryTagRight(a, "the writes");

  WorkArea& again = Reopen(a);
  again.GoTo(1);
  ASSERT_TRUE(again.FieldPut(3, Value(1.0)));
  ASSERT_TRUE(again.FieldPut(2, Value("Pera")));
  ExpectEveryTagRight(again, "a write after opening again");
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace xb::table_test
