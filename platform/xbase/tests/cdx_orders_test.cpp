// Index orders over compound CDX files: a property test of every tag against a model sorted in
// memory through random appends, replaces, deletes, recalls and packs; seek rules; scopes and key
// positions; errors at creation; damaged tags; bags and the header flag.
#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "dbf_table_test_support.h"
#include "xbase/cdx_format.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/dbf_format.h"
#include "xbase/error_layer.h"
#include "xbase/expression.h"
#include "xbase/file_services.h"

namespace xb::table_test {
namespace {

class CdxOrdersTest : public TableTest {
 protected:
  static std::vector<uint32_t> Walk(WorkArea& a) {
    std::vector<uint32_t> seen;
    for (a.GoTop(); !a.Eof(); a.Skip()) seen.push_back(a.RecNo());
    return seen;
  }
  static std::vector<uint32_t> WalkBack(WorkArea& a) {
    std::vector<uint32_t> seen;
    for (a.GoBottom(); !a.Bof() && !a.Eof(); a.Skip(-1)) seen.push_back(a.RecNo());
    std::reverse(seen.begin(), seen.end());
    return seen;
  }
};

// ---- The property test ----

struct Row {
  std::string codigo;  // C4
  std::string nombre;  // C10
  int64_t cents = 0;
  int32_t day = 0;
  bool deleted = false;
};

struct TagModel {
  const char* name;
  const char* key;
  const char* for_text;
  bool unique;
  bool descending;
};

const TagModel kTags[] = {
    {"NOMBRE", "NOMBRE", "", false, false},
    {"IMPORTE", "IMPORTE", "", false, true},
    {"FECHA", "FECHA", ".NOT. DELETED()", false, false},
    {"CODIGO", "CODIGO", "", true, false},
    {"MIXTO", "UPPER(NOMBRE)+CODIGO", ".NOT. DELETED()", false, true},
};

std::string Pad(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

// The expected record numbers of a tag: FOR applied, sorted by key then record, one record per
// key for a unique tag (the lowest), reversed when descending.
std::vector<uint32_t> Expected(const std::vector<Row>& rows, const TagModel& tag) {
  struct K {
    std::string text;
    double number;
    uint32_t recno;
  };
  std::vector<K> keys;
  const CollationTable& eswin = CollationTable::Of(Collation::Eswin);
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    if (std::string(tag.for_text) != "" && r.deleted) continue;
    K k{"", 0, static_cast<uint32_t>(i + 1)};
    const std::string name = tag.name;
    if (name == "NOMBRE") k.text = Pad(r.nombre, 10);
    if (name == "CODIGO") k.text = Pad(r.codigo, 4);
    if (name == "MIXTO") k.text = Upper(Pad(r.nombre, 10)) + Pad(r.codigo, 4);
    if (name == "IMPORTE") k.number = static_cast<double>(r.cents) / 100.0;
    if (name == "FECHA") k.number = r.day;
    keys.push_back(k);
  }
  auto cmp = [&](const K& a, const K& b) {
    const int c = eswin.Compare(a.text, b.text);
    if (c != 0) return c < 0;
    if (a.number != b.number) return a.number < b.number;
    return a.recno < b.recno;
  };
  std::sort(keys.begin(), keys.end(), cmp);
  std::vector<uint32_t> out;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (tag.unique && i > 0 && keys[i].text == keys[i - 1].text &&
        keys[i].number == keys[i - 1].number) {
      continue;
    }
    out.push_back(keys[i].recno);
  }
  if (tag.descending) std::reverse(out.begin(), out.end());
  return out;
}

TEST_F(CdxOrdersTest, EveryTagFollowsTheModelThroughRandomChanges) {
  WorkArea& a = MakeClientes();
  for (const TagModel& t : kTags) {
    ASSERT_TRUE(OrderCreate(
        a, t.name, t.key, {.for_text = t.for_text, .unique = t.unique, .descending = t.descending}))
        << t.name;
  }
  ASSERT_TRUE(OrderSetFocus(a, 0));
  std::mt19937 rng(2024);
  const std::vector<std::string> names = {"Ñandú", "nube",  "Ángel", "ángel", "Zoe", "Ana",
                                          "ana",   "Óscar", "Núñez", "Nuñez", "",    "Élida"};
  auto random_row = [&] {
    Row r;
    r.codigo = "C" + std::to_string(rng() % 7);
    r.nombre = names[rng() % names.size()];
    r.cents = static_cast<int64_t>(rng() % 4001) - 2000;
    r.day = rng() % 5 == 0 ? 0 : 2451545 + static_cast<int32_t>(rng() % 40) - 20;
    return r;
  };
  auto put = [&](const Row& r) {
    ASSERT_TRUE(a.FieldPut(1, Value(r.codigo)));
    ASSERT_TRUE(a.FieldPut(2, Value(r.nombre)));
    ASSERT_TRUE(a.FieldPut(3, Value(static_cast<double>(r.cents) / 100.0)));
    ASSERT_TRUE(a.FieldPut(4, Value(Date::FromDayNumber(r.day))));
  };
  std::vector<Row> rows;
  for (int step = 0; step < 220; ++step) {
    const unsigned op = rng() % 100;
    if (rows.empty() || op < 45) {
      ASSERT_TRUE(a.AppendBlank());
      Row r = random_row();
      put(r);
      rows.push_back(r);
    } else if (op < 70) {
      const uint32_t recno = 1 + rng() % static_cast<uint32_t>(rows.size());
      a.GoTo(recno);
      Row r = random_row();
      r.deleted = rows[recno - 1].deleted;
      put(r);
      rows[recno - 1] = r;
    } else if (op < 84) {
      const uint32_t recno = 1 + rng() % static_cast<uint32_t>(rows.size());
      a.GoTo(recno);
      ASSERT_TRUE(a.Delete());
      rows[recno - 1].deleted = true;
    } else if (op < 97) {
      const uint32_t recno = 1 + rng() % static_cast<uint32_t>(rows.size());
      a.GoTo(recno);
      ASSERT_TRUE(a.Recall());
      rows[recno - 1].deleted = false;
    } else {
      ASSERT_TRUE(a.Pack());
      std::erase_if(rows, [](const Row& r) { return r.deleted; });
    }
    ASSERT_TRUE(a.Flush());
    for (size_t t = 0; t < std::size(kTags); ++t) {
      ASSERT_TRUE(OrderSetFocus(a, static_cast<int>(t + 1)));
      const std::vector<uint32_t> expected = Expected(rows, kTags[t]);
      ASSERT_EQ(OrderRecords(a), expected) << "step " << step << " tag " << kTags[t].name;
      ASSERT_EQ(OrderKeyCount(a), expected.size());
    }
    // A seek of an existing name finds the first record of it in the NOMBRE order.
    ASSERT_TRUE(OrderSetFocus(a, "NOMBRE"));
    const Row& probe = rows[rng() % rows.size()];
    const std::vector<uint32_t> order = Expected(rows, kTags[0]);
    uint32_t first = 0;
    for (uint32_t r : order) {
      if (Pad(rows[r - 1].nombre, 10) == Pad(probe.nombre, 10)) {
        first = r;
        break;
      }
    }
    ASSERT_EQ(a.Seek(Value(Pad(probe.nombre, 10))), true);
    ASSERT_EQ(a.RecNo(), first);
    ASSERT_TRUE(OrderSetFocus(a, 0));
  }
  // Navigation through the work area (both ways) in a descending order with SET DELETED on.
  settings::SetDeleted(true);
  ASSERT_TRUE(OrderSetFocus(a, "IMPORTE"));
  std::vector<uint32_t> visible;
  for (uint32_t r : Expected(rows, kTags[1])) {
    if (!rows[r - 1].deleted) visible.push_back(r);
  }
  EXPECT_EQ(Walk(a), visible);
  EXPECT_EQ(WalkBack(a), visible);
  EXPECT_EQ(OrderKeyCount(a), visible.size());
  settings::SetDeleted(false);
  // Reopened, the structural bag comes back with the table and its tags are intact.
  EXPECT_TRUE(a.Close());
  ASSERT_TRUE(Areas().Use(Path("clientes"), false, {.shared = false}));
  WorkArea& b = Areas().Current();
  ASSERT_EQ(OrderList(b).size(), std::size(kTags));
  for (size_t t = 0; t < std::size(kTags); ++t) {
    EXPECT_EQ(OrderList(b)[t].name, kTags[t].name);
    EXPECT_EQ(OrderList(b)[t].key, kTags[t].key);
    ASSERT_TRUE(OrderSetFocus(b, static_cast<int>(t + 1)));
    EXPECT_EQ(OrderRecords(b), Expected(rows, kTags[t])) << kTags[t].name;
  }
  EXPECT_TRUE(OrderDamaged(b).empty());
  EXPECT_TRUE(TakeErrors().empty());
}

// ---- Seeks ----

TEST_F(CdxOrdersTest, SeekRules) {
  WorkArea& a = MakeClientes();
  const char* names[] = {"Ana", "Ángel", "Anabel", "Bea", "Ana", "Ñandú", "Nube", "Zoe"};
  for (const char* n : names) Add(a, "X", n);
  ASSERT_TRUE(OrderCreate(a, "NOMBRE", "NOMBRE"));
  // ESWIN: Ana(1) Ana(5) Anabel(3) Ángel(2) Bea(4) Nube(7) Ñandú(6) Zoe(8)
  ASSERT_EQ(OrderRecords(a), (std::vector<uint32_t>{1, 5, 3, 2, 4, 7, 6, 8}));
  struct Case {
    const char* sought;
    bool soft, last, exact;
    bool found;
    uint32_t recno;  // 0: end of file
  };
  const Case cases[] = {
      {"Ana", false, false, false, true, 1},        // partial: the first beginning with it
      {"Ana", false, true, false, true, 3},         // seek-last: the last beginning with it
      {"Ana       ", false, true, false, true, 5},  // the whole key
      {"Ana", false, false, true, true, 1},         // EXACT on: padded, equal to "Ana"
      {"Anab", false, false, true, false, 0},
      {"Ana", false, true, true, true, 5},
      {"Ñ", false, false, false, true, 6},
      {"Nz", false, false, false, false, 0},
      {"Nz", true, false, false, false, 6},  // soft: the next key
      {"Nz", true, true, false, false, 6},
      {"Zz", true, false, false, false, 0},                  // past the end
      {"", false, false, false, true, 1},                    // "" begins every key
      {"Bea       and more", false, false, false, true, 4},  // longer: over the key length
  };
  for (const Case& c : cases) {
    settings::SetExact(c.exact);
    EXPECT_EQ(a.Seek(Value(c.sought), c.soft, c.last), c.found) << c.sought;
    EXPECT_EQ(a.Found(), c.found) << c.sought;
    EXPECT_EQ(c.recno == 0 ? a.Eof() : a.RecNo() == c.recno, true)
        << c.sought << " at " << a.RecNo();
  }
  settings::SetExact(false);
  // SET SOFTSEEK makes every seek soft.
  settings::SetSoftSeek(true);
  EXPECT_FALSE(a.Seek(Value("Nz")));
  EXPECT_EQ(a.RecNo(), 6u);
  settings::SetSoftSeek(false);

  // Descending: the order and the seeks reverse.
  ASSERT_TRUE(OrderCreate(a, "NOMBRED", "NOMBRE", {.descending = true}));
  ASSERT_EQ(OrderRecords(a), (std::vector<uint32_t>{8, 6, 7, 4, 2, 3, 5, 1}));
  EXPECT_TRUE(a.Seek(Value("Ana")));
  EXPECT_EQ(a.RecNo(), 3u);  // the first "Ana..." in descending order
  EXPECT_TRUE(a.Seek(Value("Ana"), false, true));
  EXPECT_EQ(a.RecNo(), 1u);
  EXPECT_FALSE(a.Seek(Value("Nz"), true));
  EXPECT_EQ(a.RecNo(), 7u);  // after "Ñandú" comes "Nube"
  // Numbers and dates.
  ASSERT_TRUE(OrderSetFocus(a, 0));
  for (uint32_t r = 1; r <= 8; ++r) {
    a.GoTo(r);
    ASSERT_TRUE(a.FieldPut(3, Value(static_cast<double>(r) * 1.5 - 6)));
    ASSERT_TRUE(a.FieldPut(4, Value(r % 3 == 0 ? Date() : MakeDate(2024, 1, static_cast<int>(r)))));
  }
  ASSERT_TRUE(OrderCreate(a, "IMPORTE", "IMPORTE"));
  EXPECT_TRUE(a.Seek(Value(-1.5)));
  EXPECT_EQ(a.RecNo(), 3u);
  EXPECT_FALSE(a.Seek(Value(-1.0), true));
  EXPECT_EQ(a.RecNo(), 4u);
  ASSERT_TRUE(OrderCreate(a, "FECHA", "FECHA"));
  EXPECT_EQ(OrderRecords(a), (std::vector<uint32_t>{3, 6, 1, 2, 4, 5, 7, 8}));
  EXPECT_TRUE(a.Seek(Value(MakeDate(2024, 1, 4))));
  EXPECT_EQ(a.RecNo(), 4u);
  EXPECT_FALSE(a.Seek(Value("text in a date order")));
  EXPECT_TRUE(a.Eof());
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(CdxOrdersTest, ScopesKeyPositionsAndPrefixScans) {
  WorkArea& a = MakeClientes();
  const char* codes[] = {"B2", "A1", "B1", "C1", "A2", "B3"};
  for (const char* c : codes) Add(a, c, "x");
  ASSERT_TRUE(OrderCreate(a, "CODIGO", "CODIGO"));
  EXPECT_EQ(OrderKeyCount(a), 6u);
  a.GoTo(3);  // B1: third in order
  EXPECT_EQ(OrderKeyNo(a), 3u);
  EXPECT_EQ(a.RecNo(), 3u);
  ASSERT_TRUE(OrderKeyGoto(a, 5));
  EXPECT_EQ(a.RecNo(), 6u);  // B3
  // A scope on "B": only B1 B2 B3.
  ASSERT_TRUE(OrderScope(a, Value("B"), Value("B")));
  EXPECT_EQ(Walk(a), (std::vector<uint32_t>{3, 1, 6}));
  EXPECT_EQ(WalkBack(a), (std::vector<uint32_t>{3, 1, 6}));
  EXPECT_EQ(OrderKeyCount(a), 3u);
  a.GoTo(1);
  EXPECT_EQ(OrderKeyNo(a), 2u);
  ASSERT_TRUE(OrderScope(a, std::nullopt, std::nullopt));
  // Scan while a prefix matches: seek, then skip while the key begins with it.
  std::vector<std::string> seen;
  for (bool ok = a.Seek(Value("A")); ok && !a.Eof(); a.Skip()) {
    const std::string code = a.FieldGet(1).AsText();
    if (code.rfind("A", 0) != 0) break;
    seen.push_back(code);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"A1  ", "A2  "}));
  // Deleted records and filters are skipped by key positions.
  a.GoTo(2);
  ASSERT_TRUE(a.Delete());
  settings::SetDeleted(true);
  EXPECT_EQ(OrderKeyCount(a), 5u);
  a.GoTo(5);
  EXPECT_EQ(OrderKeyNo(a), 1u);
  settings::SetDeleted(false);
}

// ---- Creation, errors and bags ----

TEST_F(CdxOrdersTest, CreationErrorsAreClear) {
  WorkArea& a = MakeClientes();
  Add(a, "A", "Ana");
  Add(a, "B", "Bea");
  struct Case {
    const char* tag;
    const char* key;
    const char* bag;
    GenCode code;
  };
  const Case cases[] = {
      {"T1", "TRIM(NOMBRE)", "", GenCode::DataWidth},                       // "" on a blank record
      {"T2", "IIF(CODIGO = 'A', NOMBRE, IMPORTE)", "", GenCode::DataType},  // type varies
      {"T3", "REPLICATE(NOMBRE, 30)", "", GenCode::DataWidth},              // 300 bytes
      {"T4", "NOMBRE +", "", GenCode::Syntax},
      {"T5", "NOMBRE", "OTRO.NTX", GenCode::Unsupported},
      {"1BAD", "NOMBRE", "", GenCode::Argument},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(OrderCreate(a, c.tag, c.key, {.bag = c.bag})) << c.tag;
    EXPECT_EQ(TakeErrors(), std::vector<GenCode>{c.code}) << c.tag;
  }
  EXPECT_TRUE(OrderList(a).empty());
  EXPECT_EQ(OrderNumber(a), 0);
  EXPECT_FALSE(OrderBagAdd(a, "OTRO.NTX"));
  EXPECT_EQ(TakeErrors(), std::vector<GenCode>{GenCode::Unsupported});
  // Seeking without an order is an error.
  EXPECT_FALSE(a.Seek(Value("Ana")));
  EXPECT_EQ(TakeErrors(), std::vector<GenCode>{GenCode::NoOrder});
}

TEST_F(CdxOrdersTest, TagsBagsAndTheHeaderFlag) {
  WorkArea& a = MakeClientes();
  Add(a, "B", "Bea");
  Add(a, "A", "Ana");
  int calls = 0;
  ASSERT_TRUE(OrderCreate(a, "codigo", "CODIGO",
                          {.progress = [&](uint32_t, uint32_t) { ++calls; }, .progress_every = 1}));
  EXPECT_GE(calls, 2);
  ASSERT_TRUE(OrderCreate(a, "NOMBRE", "NOMBRE", {.for_text = "NOMBRE <> 'B'"}));
  ASSERT_TRUE(OrderCreate(a, "EXTRA", "NOMBRE", {.bag = "EXTRAS"}));
  EXPECT_TRUE(FileExists(Path("EXTRAS.cdx")));
  std::vector<OrderInfo> list = OrderList(a);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].name, "CODIGO");
  EXPECT_EQ(list[1].for_text, "NOMBRE <> 'B'");
  EXPECT_EQ(list[2].name, "EXTRA");
  EXPECT_EQ(OrderNumber(a), 3);
  EXPECT_EQ(OrderRecords(a), (std::vector<uint32_t>{2, 1}));
  ASSERT_TRUE(OrderSetFocus(a, "nombre"));
  EXPECT_EQ(OrderRecords(a), (std::vector<uint32_t>{2}));
  // Re-creating a tag replaces it in place (same number).
  ASSERT_TRUE(OrderCreate(a, "CODIGO", "NOMBRE", {.descending = true}));
  EXPECT_EQ(OrderNumber(a), 1);
  EXPECT_EQ(OrderRecords(a), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(OrderList(a).size(), 3u);
  ASSERT_TRUE(OrderDestroy(a, "NOMBRE"));
  EXPECT_EQ(OrderList(a).size(), 2u);
  EXPECT_EQ(OrderNumber(a), 1);
  // The structural flag: set by the first structural tag, cleared with the erased file.
  a.Close();
  auto header_flag = [&] {
    return static_cast<uint8_t>(file_test::ReadAll(Path("CLIENTES.DBF"))[28]) & 0x01;
  };
  EXPECT_EQ(header_flag(), 1);
  ASSERT_TRUE(Areas().Use(Path("CLIENTES.DBF"), false, {.shared = false}));
  WorkArea& b = Areas().Current();
  EXPECT_EQ(OrderList(b).size(), 1u);  // the named bag is not opened automatically
  ASSERT_TRUE(OrderBagAdd(b, "EXTRAS"));
  EXPECT_EQ(OrderList(b).size(), 2u);
  ASSERT_TRUE(OrderBagErase(b));
  EXPECT_FALSE(FileExists(Path("CLIENTES.cdx")));
  EXPECT_EQ(OrderList(b).size(), 1u);
  b.Close();
  EXPECT_EQ(header_flag(), 0);
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(CdxOrdersTest, DamagedTagIsNamedAndRebuiltFromItsTexts) {
  WorkArea& a = MakeClientes();
  for (const char* n : {"Zoe", "Ana", "Bea"}) Add(a, "X", n);
  ASSERT_TRUE(OrderCreate(a, "CODIGO", "CODIGO"));
  ASSERT_TRUE(OrderCreate(a, "NOMBRE", "NOMBRE", {.for_text = ".NOT. DELETED()"}));
  a.Close();
  // Spoil the NOMBRE tag's root page pointer: it now points past the end of the file.
  std::string bytes = file_test::ReadAll(Path("CLIENTES.cdx"));
  const size_t header = bytes.find(std::string("NOMBRE\0.NOT. DELETED()", 22)) - 512;
  ASSERT_LT(header, bytes.size());
  bytes[header + 3] = 0x40;
  folder_.Write("CLIENTES.cdx", bytes);
  // Open shared, the damaged tag is not rebuilt on its own (exclusively it would be).
  ASSERT_TRUE(Areas().Use(Path("CLIENTES.DBF"), false, {.shared = true}));
  WorkArea& b = Areas().Current();
  ASSERT_EQ(OrderList(b).size(), 2u);  // the table opens with its tags
  EXPECT_TRUE(OrderSetFocus(b, "CODIGO"));
  EXPECT_FALSE(OrderSetFocus(b, "NOMBRE"));
  EXPECT_EQ(OrderNumber(b), 1);
  std::vector<OrderInfo> damaged = OrderDamaged(b);
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_EQ(damaged[0].name, "NOMBRE");
  EXPECT_EQ(damaged[0].key, "NOMBRE");
  EXPECT_EQ(damaged[0].for_text, ".NOT. DELETED()");
  ASSERT_FALSE(errors_.empty());
  EXPECT_EQ(errors_.back().gen_code, GenCode::Corruption);
  EXPECT_NE(errors_.back().description.find("NOMBRE"), std::string::npos);
  TakeErrors();
  ASSERT_TRUE(OrderRebuild(b, "NOMBRE"));
  ASSERT_TRUE(OrderSetFocus(b, "NOMBRE"));
  EXPECT_EQ(OrderRecords(b), (std::vector<uint32_t>{2, 3, 1}));
  EXPECT_TRUE(OrderDamaged(b).empty());
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(CdxOrdersTest, RecnoInKeysIsTheRecordsOwnNumber) {
  WorkArea& a = MakeClientes();
  for (const char* n : {"a", "b", "c", "d"}) Add(a, "X", n);
  a.GoTo(1);  // keys of every record are built while record 1 is current
  ASSERT_TRUE(
      OrderCreate(a, "NUMERO", "STR(RECNO(), 5)", {.for_text = "RECNO() > 1", .descending = true}));
  EXPECT_EQ(OrderRecords(a), (std::vector<uint32_t>{4, 3, 2}));
  a.GoTo(2);
  Add(a, "Y", "e");  // appended while record 2 was current
  ASSERT_TRUE(a.Flush());
  EXPECT_EQ(OrderRecords(a), (std::vector<uint32_t>{5, 4, 3, 2}));
  EXPECT_TRUE(a.Seek(Value("    3")));
  EXPECT_EQ(a.RecNo(), 3u);
  EXPECT_TRUE(TakeErrors().empty());
}

// A write made from an error handler while another write keeps the tags (the first tag's key
// turns into a number on the outer record) works on its own copies: the outer write's next tag
// still takes the outer record's keys, and the inner write's keys are right too.
TEST_F(CdxOrdersTest, AWriteFromAnErrorHandlerLeavesTheOuterWritesKeys) {
  WorkArea& a = MakeClientes();
  for (const char* n : {"pera", "manzana", "uva"}) Add(a, "X", n);
  ASSERT_TRUE(OrderCreate(a, "RARO", "IIF(NOMBRE = \"kiwi\", 1, NOMBRE)"));
  ASSERT_TRUE(OrderCreate(a, "NOMBRE", "UPPER(NOMBRE)"));
  int raised = 0;
  {
    const ErrorLayer layer([&](Error&) {
      if (raised++ == 0) {
        WorkArea& b = Areas().Current();
        b.GoTo(3);
        EXPECT_TRUE(b.FieldPut(2, Value("higo")));
        EXPECT_TRUE(b.Flush());
      }
      return ErrorAnswer::Substitute(Value(false));
    });
    a.GoTo(1);
    ASSERT_TRUE(a.FieldPut(2, Value("kiwi")));
    a.Flush();
  }
  EXPECT_EQ(raised, 1);
  OrderSetFocus(a, "NOMBRE");
  EXPECT_EQ(OrderRecords(a), (std::vector<uint32_t>{3, 1, 2}));  // HIGO, KIWI, MANZANA
  EXPECT_TRUE(a.Seek(Value("KIWI")));
  EXPECT_EQ(a.RecNo(), 1u);
  EXPECT_FALSE(a.Seek(Value("PERA")));
  EXPECT_FALSE(a.Seek(Value("UVA")));
  const std::vector<OrderInfo> damaged = OrderDamaged(a);
  EXPECT_TRUE(damaged.empty()) << damaged.front().fault;
}

// A record whose puts leave its bytes as they were (a key changed and put back, a field put to
// the value it holds) is written without its keys being worked out again: every tag stays right,
// and the next real change still moves its key.
TEST_F(CdxOrdersTest, PutsThatLeaveTheBytesKeepEveryTag) {
  WorkArea& a = MakeClientes();
  for (const char* n : {"pera", "manzana", "uva"}) Add(a, "X", n);
  ASSERT_TRUE(OrderCreate(a, "NOMBRE", "UPPER(NOMBRE)"));
  a.GoTo(2);
  ASSERT_TRUE(a.FieldPut(2, Value("zzz")));
  ASSERT_TRUE(a.FieldPut(2, Value("manzana")));
  ASSERT_TRUE(a.FieldPut(1, Value("X")));
  a.GoTo(3);
  EXPECT_EQ(OrderRecords(a), (std::vector<uint32_t>{2, 1, 3}));
  EXPECT_FALSE(a.Seek(Value("ZZZ")));
  a.GoTo(3);
  ASSERT_TRUE(a.FieldPut(2, Value("aceituna")));
  ASSERT_TRUE(a.Flush());
  EXPECT_EQ(OrderRecords(a), (std::vector<uint32_t>{3, 2, 1}));
  EXPECT_TRUE(a.Seek(Value("ACEITUNA")));
  EXPECT_EQ(a.RecNo(), 3u);
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(CdxOrdersTest, SharedAreasSeeATagReplacedByAnother) {
  WorkArea& a = MakeClientes();
  Add(a, "A", "Zoe");
  Add(a, "B", "Bea");
  ASSERT_TRUE(OrderCreate(a, "CLAVE", "CODIGO"));
  ASSERT_TRUE(a.Close());
  ASSERT_TRUE(Areas().Use(Path("CLIENTES.DBF"), true, {.alias = "UNO", .shared = true}));
  WorkArea& one = Areas().Current();
  ASSERT_TRUE(OrderSetFocus(one, "CLAVE"));
  ASSERT_TRUE(Areas().Use(Path("CLIENTES.DBF"), true, {.alias = "DOS", .shared = true}));
  WorkArea& two = Areas().Current();
  EXPECT_EQ(Walk(one), (std::vector<uint32_t>{1, 2}));
  // The other area replaces the tag with another key: this one follows it, for reads and writes.
  ASSERT_TRUE(OrderCreate(two, "CLAVE", "NOMBRE"));
  EXPECT_EQ(Walk(one), (std::vector<uint32_t>{2, 1}));
  ASSERT_TRUE(one.AppendBlank());
  ASSERT_TRUE(one.FieldPut(1, Value("C")));
  ASSERT_TRUE(one.FieldPut(2, Value("Ana")));
  ASSERT_TRUE(one.Commit());
  ASSERT_TRUE(one.Unlock());
  EXPECT_EQ(Walk(one), (std::vector<uint32_t>{3, 2, 1}));
  EXPECT_EQ(Walk(two), (std::vector<uint32_t>{3, 2, 1}));
  EXPECT_TRUE(two.Seek(Value("Ana")));
  EXPECT_EQ(two.RecNo(), 3u);
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(CdxOrdersTest, RelationIntoANaturalOrderChildWithIndexesOpen) {
  WorkArea& a = MakeClientes();
  Add(a, "A", "Ana");
  Add(a, "B", "Bea");
  ASSERT_TRUE(OrderCreate(a, "CODIGO", "CODIGO"));
  ASSERT_TRUE(OrderSetFocus(a, 0));
  // The child keeps its tags current but moves by record number in natural order.
  const int child = a.number();
  ASSERT_TRUE(DbfTable::Create(Path("P.DBF"), {{"N", 'N', 3, 0}}));
  ASSERT_TRUE(Areas().Use(Path("P.DBF"), true, {.shared = false}));
  WorkArea& p = Areas().Current();
  ASSERT_TRUE(p.AppendBlank());
  ASSERT_TRUE(p.FieldPut(1, Value(2)));
  p.SetRelation(child, Compile("N", Binding{.areas = &Areas()}), "N");
  p.GoTop();
  EXPECT_EQ(a.RecNo(), 2u);
  EXPECT_TRUE(TakeErrors().empty());
}

// A record deleted while current leaves a FOR ".NOT. DELETED()" tag (and, under SET DELETED, is
// hidden in a plain one); a skip from it moves from the key position it had, not from the top.
TEST_F(CdxOrdersTest, SkipFromADeletedRecordMovesFromItsKeyPosition) {
  WorkArea& a = MakeClientes();
  for (const char* n : {"Delta", "Alfa", "Eco", "Bravo", "Charlie"}) Add(a, "X", n);
  ASSERT_TRUE(OrderCreate(a, "NOMBRE", "NOMBRE"));
  ASSERT_TRUE(OrderCreate(a, "VIVOS", "NOMBRE", {.for_text = ".NOT. DELETED()"}));
  // In either tag: Alfa(2) Bravo(4) Charlie(5) Delta(1) Eco(3).
  struct Case {
    const char* tag;
    bool set_deleted;
    uint32_t deleted;  // the record deleted while current
    int64_t skip;
    uint32_t recno;  // where the skip ends (0: end of file)
  };
  const Case cases[] = {
      {"VIVOS", false, 5, 1, 1}, {"VIVOS", false, 5, -1, 4}, {"VIVOS", true, 5, 1, 1},
      {"VIVOS", true, 5, -1, 4}, {"VIVOS", false, 5, 2, 3},  {"VIVOS", false, 1, -2, 4},
      {"VIVOS", true, 3, 1, 0},  {"NOMBRE", false, 5, 1, 1}, {"NOMBRE", false, 5, -1, 4},
      {"NOMBRE", true, 5, 1, 1}, {"NOMBRE", true, 5, -1, 4}, {"NOMBRE", true, 5, 2, 3},
      {"NOMBRE", true, 3, 1, 0},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.tag) + (c.set_deleted ? " deleted on, " : " off, ") +
                             std::to_string(c.deleted) + " skip " + std::to_string(c.skip);
    settings::SetDeleted(c.set_deleted);
    ASSERT_TRUE(OrderSetFocus(a, std::string_view(c.tag)));
    a.GoTo(c.deleted);
    ASSERT_TRUE(a.Delete()) << what;
    a.Skip(c.skip);
    EXPECT_EQ(c.recno == 0 ? a.Eof() : a.RecNo() == c.recno && !a.Eof(), true)
        << what << ": at " << a.RecNo();
    a.GoTo(c.deleted);
    ASSERT_TRUE(a.Recall()) << what;
  }
  EXPECT_TRUE(TakeErrors().empty());
}

// Under SET DELETED a seek never stops on a deleted record: it goes on to the next visible key and
// is FOUND only when that key still matches (seek-last looks back for the last visible match).
TEST_F(CdxOrdersTest, SeekUnderSetDeletedPassesDeletedRecords) {
  WorkArea& a = MakeClientes();
  for (const char* n : {"Delta", "Alfa", "Bravo", "Bravo", "Charlie"}) Add(a, "X", n);
  ASSERT_TRUE(OrderCreate(a, "NOMBRE", "NOMBRE"));  // Alfa(2) Bravo(3) Bravo(4) Charlie(5) Delta(1)
  settings::SetDeleted(true);
  struct Case {
    std::vector<uint32_t> deleted;
    const char* sought;
    bool soft, last;
    bool found;
    uint32_t recno;  // 0: end of file
  };
  const Case cases[] = {
      {{3}, "Bravo", false, false, true, 4},      // the second Bravo still matches
      {{3}, "B", false, false, true, 4},          // a partial key likewise
      {{4}, "Bravo", false, true, true, 3},       // seek-last: the last visible Bravo
      {{3, 4}, "Bravo", false, false, false, 0},  // no visible Bravo: end of file
      {{3, 4}, "Bravo", true, false, false, 5},   // soft: the next visible key
      {{3, 4}, "Bravo", false, true, false, 0},
      {{1}, "Delta", true, false, false, 0},  // nothing visible after it
      {{2}, "Alfa", true, false, false, 3},
  };
  for (const Case& c : cases) {
    for (uint32_t r : c.deleted) {
      a.GoTo(r);
      ASSERT_TRUE(a.Delete());
    }
    EXPECT_EQ(a.Seek(Value(c.sought), c.soft, c.last), c.found) << c.sought;
    EXPECT_EQ(a.Found(), c.found) << c.sought;
    EXPECT_EQ(c.recno == 0 ? a.Eof() : a.RecNo() == c.recno && !a.Eof(), true)
        << c.sought << " at " << a.RecNo();
    for (uint32_t r : c.deleted) {
      a.GoTo(r);
      ASSERT_TRUE(a.Recall());
    }
  }
  // With SET DELETED off a deleted record is found like any other.
  settings::SetDeleted(false);
  a.GoTo(3);
  ASSERT_TRUE(a.Delete());
  EXPECT_TRUE(a.Seek(Value("Bravo")));
  EXPECT_EQ(a.RecNo(), 3u);
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace xb::table_test
