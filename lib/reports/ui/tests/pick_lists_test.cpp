// The pick lists driven by their ids: the report of a family, the look-up list of a table (with
// and without a filter), the look-up of an edit field on "+", and the choice of a relation.
#include <gtest/gtest.h>

#include <optional>

#include "controls/tsay.h"
#include "report_screens_test_support.h"
#include "reports/report_family.h"
#include "reports_ui/pick_lists.h"
#include "window/links.h"
#include "window/testing/host_window.h"
#include "window/tget.h"
#include "xbase/cdx_orders.h"
#include "xbase/text_functions.h"

namespace reports_ui {
namespace {

using kit::testing::Script;
using testing::ReportScreensTest;

constexpr int kRelationCombo = 101;
constexpr int kPickList = 101;
constexpr int kDoubleClick = 0;  // in place of a button: a double click on the list

// Runs the steps in the pick list titled `title`: the keys, then the button (or the double click).
void ScriptPick(Script& script, const std::string& title, const std::vector<UINT>& keys,
                int button) {
  script.WaitForDialog(title);
  for (UINT key : keys) script.Key(key);
  if (button == kDoubleClick) {
    script.Do("double click on the list", [&script] {
      PostMessageA(GetDlgItem(script.Target(), kPickList), WM_LBUTTONDBLCLK, MK_LBUTTON,
                   MAKELPARAM(20, 30));
    });
  } else {
    script.Press(button);
  }
  script.Start();
}

std::string Trimmed(const std::optional<xb::Value>& value) {
  return value ? xb::AllTrim(value->TextOr()) : std::string("(nada)");
}

class PickListTest : public ReportScreensTest {
 protected:
  // Zones: groups A and B, one row hidden by its visibility condition; tags by code and group.
  void OpenZones() const {
    OpenTable(
        "ZONAS",
        {{"CODIGO", 'C', 3}, {"DESCRIPC", 'C', 20}, {"GRUPO", 'C', 2}, {"PRODUCTOS", 'C', 20}},
        {{{"CODIGO", xb::Value("Z3")},
          {"DESCRIPC", xb::Value("Zona tres")},
          {"GRUPO", xb::Value("A")}},
         {{"CODIGO", xb::Value("Z1")},
          {"DESCRIPC", xb::Value("Zona uno")},
          {"GRUPO", xb::Value("A")}},
         {{"CODIGO", xb::Value("Z2")},
          {"DESCRIPC", xb::Value("Zona dos")},
          {"GRUPO", xb::Value("B")}},
         {{"CODIGO", xb::Value("Z4")},
          {"DESCRIPC", xb::Value("Zona oculta")},
          {"GRUPO", xb::Value("A")},
          {"PRODUCTOS", xb::Value(".F.")}},
         {{"CODIGO", xb::Value("Z5")},
          {"DESCRIPC", xb::Value("Zona cinco")},
          {"GRUPO", xb::Value("A")}}},
        {{"CODIGO", "CODIGO"}, {"GRUPO", "GRUPO"}});
  }
};

// A family of three reports, one hidden: the list " Seleccione informe" offers the two visible
// ones in order; accept or a double click answers the current row's code, cancel nothing.
TEST_F(PickListTest, ReportOfAFamily) {
  OpenDictionaryTable("Informes", {{{"INFORME", xb::Value("LST1")},
                                    {"INFMASTER", xb::Value("FAM")},
                                    {"DESCRIPC", xb::Value("Primero")}},
                                   {{"INFORME", xb::Value("OTRO")},
                                    {"INFMASTER", xb::Value("X")},
                                    {"DESCRIPC", xb::Value("Otro")}},
                                   {{"INFORME", xb::Value("LST2")},
                                    {"INFMASTER", xb::Value("FAM")},
                                    {"DESCRIPC", xb::Value("Segundo")}},
                                   {{"INFORME", xb::Value("LST3")},
                                    {"INFMASTER", xb::Value("FAM")},
                                    {"DESCRIPC", xb::Value("Oculto")},
                                    {"PRODUCTOS", xb::Value(".F.")}}});
  struct Case {
    std::vector<UINT> keys;
    int button;
    std::optional<std::string> code;
  };
  const Case cases[] = {
      {{}, IDOK, "LST1"},
      {{VK_DOWN}, IDOK, "LST2"},
      {{VK_DOWN, VK_DOWN, VK_DOWN}, IDOK, "LST2"},  // the hidden report is not in the list
      {{VK_DOWN}, IDCANCEL, std::nullopt},
      {{VK_DOWN}, kDoubleClick, "LST2"},
  };
  for (const Case& c : cases) {
    Script script;
    ScriptPick(script, " Seleccione informe", c.keys, c.button);
    EXPECT_EQ(reports::TI_UFINDINFORME("Informes", "fam", &PickFromList), c.code) << c.keys.size();
    EXPECT_TRUE(script.Finished());
  }
}

// The look-up list of a table: without a filter on the field's tag, with one over the filter
// field's range; hidden rows left out; an empty range shows one empty line that chooses
// nothing. The alias keeps its order and record.
TEST_F(PickListTest, LookUpListOfATable) {
  OpenZones();
  xb::WorkArea& zones = xb::Areas().Current();
  xb::OrderSetFocus(zones, "GRUPO");
  zones.GoTo(3);
  struct Case {
    std::string filter_field;
    xb::Value filter_value;
    std::vector<UINT> keys;
    std::string chosen;
  };
  const Case cases[] = {
      {"", {}, {}, "Z1"},
      {"", {}, {VK_DOWN, VK_DOWN}, "Z3"},
      {"", {}, {VK_DOWN, VK_DOWN, VK_DOWN}, "Z5"},  // Z4 is hidden
      {"GRUPO", xb::Value("a"), {}, "Z3"},
      {"GRUPO", xb::Value("a"), {VK_DOWN}, "Z1"},
      {"GRUPO", xb::Value("a"), {VK_DOWN, VK_DOWN, VK_DOWN}, "Z5"},  // the range ends before B
      {"GRUPO", xb::Value("C"), {}, "(nada)"},
  };
  for (const Case& c : cases) {
    Script script;
    ScriptPick(script, " Seleccione zonas", c.keys, IDOK);
    EXPECT_EQ(Trimmed(TI_UDBLFINBIN("zonas", "ZONAS", "CODIGO", c.filter_field, c.filter_value)),
              c.chosen)
        << c.filter_field << " " << c.keys.size();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(xb::OrderName(zones), "GRUPO");
    EXPECT_EQ(zones.RecNo(), 3u);
  }
  Script cancel;
  ScriptPick(cancel, " Seleccione zonas", {VK_DOWN}, IDCANCEL);
  EXPECT_EQ(TI_UDBLFINBIN("zonas", "ZONAS", "CODIGO"), std::nullopt);
}

// The help button sends F1 to the list: the help is asked once, and the list stays open.
TEST_F(PickListTest, HelpButtonAsksForHelp) {
  struct CountingHelp : window::HelpLink {
    int asked = 0;
    void HelpTopic(int) override { ++asked; }
    void HelpIndex() override { ++asked; }
    void ShowCurrentTopic() override { ++asked; }
  } help;
  kit::ScopedOverride<window::HelpLink> link(help);
  Script script;
  script.WaitForDialog(" Seleccione zonas").Press(540).Press(IDCANCEL);
  script.Start();
  EXPECT_EQ(ChooseRow(" Seleccione zonas", {"Zona uno"}), std::nullopt);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(help.asked, 1);
}

// The look-up of an edit field: "+" opens the list and is consumed; the chosen code goes into
// the field and the label shows its description; another key passes; a filter field without a
// value keeps the focus and passes nothing. The given order stays set.
TEST_F(PickListTest, LookUpOfAnEditField) {
  OpenZones();
  window::testing::HostWindow host;
  xb::Value code(std::string("   "));
  auto edit = window::TGet::New({.nRow = 10,
                                 .nCol = 10,
                                 .bSetGet =
                                     [&code](std::optional<xb::Value> v) {
                                       if (v) code = *v;
                                       return code;
                                     },
                                 .oWnd = host.get(),
                                 .nWidth = 60,
                                 .nHeight = 20,
                                 .lPixel = true});
  auto label = controls::TSay::New(
      {.nRow = 40, .nCol = 10, .oWnd = host.get(), .lPixel = true, .nWidth = 200, .nHeight = 20});
  UFindArgs args{.list_title = "zonas", .alias = "ZONAS", .field = "CODIGO", .label = label.get()};

  EXPECT_TRUE(TI_UFIND('a', edit.get(), args));
  EXPECT_EQ(xb::AllTrim(code.TextOr()), "");

  Script script;
  ScriptPick(script, " Seleccione zonas", {VK_DOWN}, IDOK);
  EXPECT_FALSE(TI_UFIND('+', edit.get(), args));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(xb::AllTrim(code.TextOr()), "Z2");
  EXPECT_EQ(label->GetText(), "Zona dos");

  args.order = xb::Value("GRUPO");
  args.filter_field = "GRUPO";
  EXPECT_FALSE(TI_UFIND('+', edit.get(), args));  // no list: the filter has no value
  EXPECT_EQ(GetFocus(), edit->hWnd);
  EXPECT_EQ(xb::OrderName(xb::Areas().Current()), "GRUPO");
}

// The relation choice: the candidates' descriptions in their order; accept answers the chosen
// position, cancel 0.
TEST_F(PickListTest, ChoiceOfARelation) {
  OpenDictionaryTable("Relacion",
                      {{{"IDREL", xb::Value(1)}, {"DESCRIPC", xb::Value("Por cliente")}},
                       {{"IDREL", xb::Value(2)}, {"DESCRIPC", xb::Value("Por vendedor")}},
                       {{"IDREL", xb::Value(3)}, {"DESCRIPC", xb::Value("Por zona")}}});
  struct Case {
    std::vector<UINT> keys;
    int button;
    int position;
  };
  const Case cases[] = {{{}, IDOK, 1}, {{VK_DOWN}, IDOK, 2}, {{VK_DOWN}, IDCANCEL, 0}};
  for (const Case& c : cases) {
    std::vector<std::string> items;
    Script script;
    script.WaitForDialog(" Seleccione campo de la relación").Do("read the items", [&] {
      HWND combo = GetDlgItem(script.Target(), kRelationCombo);
      const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
      for (int i = 0; i < count; ++i) {
        char text[80] = {};
        SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.push_back(text);
      }
    });
    kit::testing::Focus(script, kRelationCombo);
    for (UINT key : c.keys) script.Key(key);
    script.Press(c.button);
    script.Start();
    EXPECT_EQ(TI_SELECTRELACION("Relacion", {3, 1}), c.position)
        << c.keys.size() << " " << c.button;
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(items, (std::vector<std::string>{"Por zona", "Por cliente"}));
  }
}

}  // namespace
}  // namespace reports_ui
