// The catalogue of menu actions and the menu wrappers' fixed arguments, through recording screens.
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/program_hooks.h"
#include "base/testing/base_test.h"
#include "desktop/action_catalogue.h"

namespace {

// Receives what CARGATODASACCIONES adds and keeps it as option and action pairs, in call order, so
// that the result can be compared with the whole catalogue at once.
class CatalogueCollection : public xb::Object {
 public:
  std::string ClassName() const override { return "TCOLECCION"; }
  xb::Value CallMethod(std::string_view name, std::span<const xb::Value> args) override {
    EXPECT_EQ(name, "Add");
    added.emplace_back(args[0].AsText(), args[1].AsText());
    return {};
  }
  std::vector<std::pair<std::string, std::string>> added;
};

TEST(ActionCatalogueTest, HoldsEveryOptionOnceInOrderWithItsAction) {
  const auto& catalogue = desktop::MenuActionCatalogue();
  // This must stop the test on failure, since the fixed indexes below would otherwise run past the
  // end of a shorter catalogue.
  ASSERT_EQ(catalogue.size(), 150u);
  std::set<std::string> names;
  // The set drops repeated names, so 150 entries here as well means that no option occurs twice.
  for (const auto& row : catalogue) names.insert(row.first);
  EXPECT_EQ(names.size(), 150u);
  EXPECT_EQ(catalogue.front().first, "Empresa");
  // Indexes 106 and 113 are seven apart, as are the numbers 1 and 8, so an entry inserted or
  // removed among or before these separators shows up here.
  EXPECT_EQ(catalogue[106].first, "SistemaSepara1");
  EXPECT_EQ(catalogue[113].first, "SistemaSepara8");
  EXPECT_EQ(catalogue.back().first, "UtilidadesMenu");
  // A sample of rows, mostly ones whose action cannot be derived from the option's name, such as
  // Ivas running TipoIva().
  const std::pair<const char*, const char*> cases[] = {
      {"Empresa", "Empresa()"},
      {"Ivas", "TipoIva()"},
      {"GruposC", "GrpVenta_Menu_0()"},
      {"FRecProv", "FacProv_Menu_3()"},
      {"Abonos", "FacCli_Menu_2()"},
      {"InfGraficos", "Listados_Menu_C()"},
      {"_setlook2", "_setlook_Menu_2()"},
      {"GesCono", "GesCono_Menu_0_WirdaMen()"},
      {"VeriCECA", "VerificaCECA()"},
      {"AlmacenSepara1", "AlmacenSepara1()"},
      {"Trazmen_LanzaBuscador", "Trazmen_LanzaBuscador()"},
  };
  for (const auto& [option, action] : cases) {
    const auto found = std::find_if(catalogue.begin(), catalogue.end(),
                                    [&](const auto& row) { return row.first == option; });
    // Stops before a missing option would make the next line dereference the end iterator.
    ASSERT_NE(found, catalogue.end()) << option;
    EXPECT_EQ(found->second, action) << option;
  }
  // By name, into the caller's collection.
  xb::FunctionRegistry registry;
  desktop::RegisterActionCatalogueFunctions(registry);
  auto collection = std::make_shared<CatalogueCollection>();
  EXPECT_TRUE(registry.Call("CARGATODASACCIONES", {xb::Value(xb::ObjectPtr(collection))}).IsNil());
  // Vector equality checks order and count too, not only that each pair arrived.
  EXPECT_EQ(collection->added, catalogue);
}

// Replaces the screens the wrappers call with hooks that write each call down as text, so that a
// wrapper's fixed arguments can be compared as one string.
class MenuWrappersTest : public base::testing::BaseTest {
 protected:
  // Registers a recording screen under the name; it answers its name.
  void Screen(const char* name) {
    // The hook keeps the name as a bare pointer, so callers must pass a string that outlives it,
    // as the literals below do.
    screens_.emplace_back(
        std::make_unique<base::ScopedHook>(name, [this, name](std::span<const xb::Value> args) {
          std::string call = std::string(name) + "(";
          for (size_t i = 0; i < args.size(); ++i) {
            if (i) call += ",";
            const auto& v = args[i];
            // Nil, logical and text are told apart first; what is left is printed as a whole
            // number. FacProv_Menu_3 with "a" and "b" thus reads FACPROV(3,"a","b",NIL,NIL).
            call += v.IsNil()       ? "NIL"
                    : v.IsLogical() ? (v.AsLogical() ? ".T." : ".F.")
                    : v.IsText()    ? "\"" + v.AsText() + "\""
                                    : std::to_string(static_cast<int>(v.NumberOr(0)));
          }
          calls_.push_back(call + ")");
          return xb::Value(name);
        }));
  }
  // Held by the fixture so that the hooks outlast the Screen calls that made them.
  std::vector<std::unique_ptr<base::ScopedHook>> screens_;
  std::vector<std::string> calls_;
};

TEST_F(MenuWrappersTest, WrappersPassTheirFixedArgumentsAndTheScreensAnswer) {
  for (const char* screen : {"GRPVENTA", "FACPROV", "RECIBOS", "PAGDEV", "FACCLI", "LISTADOS",
                             "EXPDATCON", "COPIAFT", "_SETLOOK", "GESCONO"}) {
    Screen(screen);
  }
  xb::FunctionRegistry registry;
  desktop::RegisterActionCatalogueFunctions(registry);
  const xb::Value a("a"), b("b");
  struct Case {
    const char* wrapper;
    std::vector<xb::Value> args;
    const char* call;
  };
  // The rows show how arguments are placed: missing ones arrive as NIL, Recibos_Menu_0 puts .T.
  // between the caller's fifth and sixth, and Listados_Menu_A drops the caller's argument and
  // sends only its letter.
  const std::vector<Case> cases{
      {"GrpVenta_Menu_0", {a, b}, "GRPVENTA(\"a\",\"b\",.T.)"},
      {"FacProv_Menu_1", {a}, "FACPROV(1,\"a\",NIL,NIL,NIL)"},
      {"FacProv_Menu_3", {a, b}, "FACPROV(3,\"a\",\"b\",NIL,NIL)"},
      {"Recibos_Menu_0", {a, b, a, b, a, b}, "RECIBOS(\"a\",\"b\",\"a\",\"b\",\"a\",.T.,\"b\")"},
      {"PagDev_Menu_0", {}, "PAGDEV(NIL,NIL,.T.)"},
      {"FacCli_Menu_1", {a}, "FACCLI(1,\"a\",NIL,NIL,NIL,NIL)"},
      {"FacCli_Menu_2", {}, "FACCLI(2,NIL,NIL,NIL,NIL,NIL)"},
      {"FacCli_Menu_3", {b}, "FACCLI(3,\"b\",NIL,NIL,NIL,NIL)"},
      {"Listados_Menu_A", {a}, "LISTADOS(\"A\")"},
      {"Listados_Menu_B", {}, "LISTADOS(\"B\")"},
      {"Listados_Menu_C", {}, "LISTADOS(\"C\")"},
      {"ExpDatCon_Menu_1", {a}, "EXPDATCON(1,\"a\")"},
      {"ExpDatCon_Menu_3", {}, "EXPDATCON(3,NIL)"},
      {"CopiaFT_Menu_2", {}, "COPIAFT(2)"},
      {"_setlook_Menu_1", {}, "_SETLOOK(1)"},
      {"_setlook_Menu_2", {}, "_SETLOOK(2)"},
      {"GesCono_Menu_0_WirdaMen", {a, b}, "GESCONO(0,\"WirdaMen\",\"a\",\"b\")"},
  };
  for (const auto& c : cases) {
    calls_.clear();
    const xb::Value answer = registry.Call(c.wrapper, std::span<const xb::Value>(c.args));
    // Exactly one screen call per wrapper; the stop also protects the read of calls_[0].
    ASSERT_EQ(calls_.size(), 1u) << c.wrapper;
    EXPECT_EQ(calls_[0], c.call) << c.wrapper;
    // The screens answer with their name as text, so a text answer shows that the wrapper returned
    // it rather than NIL.
    EXPECT_TRUE(answer.IsText()) << c.wrapper;
  }
  calls_.clear();
  // These submenu names are registered too, but calling them answers NIL and reaches none of the
  // recorded screens.
  for (const char* submenu : {"FabricaMenu", "CajaMenu", "UtilidadesMenu"}) {
    EXPECT_TRUE(registry.Call(submenu, {}).IsNil());
  }
  EXPECT_TRUE(calls_.empty());
}

}  // namespace
