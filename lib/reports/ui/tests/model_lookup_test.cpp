// The look-up of page-header models: the incremental search on the typed prefix refusing a
// character that finds nothing, the radio switching the order and the label, accept answering
// the code under the list and cancel three blanks, and the "+" key of the header field.
#include <windows.h>

#include <gtest/gtest.h>

#include "controls/tsay.h"
#include "report_screens_test_support.h"
#include "reports_ui/model_lookup.h"
#include "window/testing/host_window.h"
#include "window/tget.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/text_functions.h"

namespace reports_ui {
namespace {

using kit::testing::Script;

constexpr const char* kTitle = " Localización de modelo de cabecera";

class ModelLookupTest : public testing::ReportScreensTest {
 protected:
  ModelLookupTest() {
    OpenDictionaryTable("CabeH",
                        {{{"COD", xb::Value("001")}, {"DESCRIP", xb::Value("Modelo general")}},
                         {{"COD", xb::Value("002")}, {"DESCRIP", xb::Value("Ventas")}},
                         {{"COD", xb::Value("010")}, {"DESCRIP", xb::Value("Almacén")}}});
  }
  static xb::WorkArea& Models() { return *xb::AreaOf("CabeH"); }
  static std::string Code() {
    return xb::AllTrim(Models().FieldGet(Models().FieldPos("COD")).TextOr());
  }
  static std::string Text(HWND dialog, int id) {
    char text[128] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return xb::AllTrim(text);
  }
};

TEST_F(ModelLookupTest, TypingSeeksThePrefixAndRefusesACharacterThatFindsNothing) {
  std::string after_01, code_after_01, after_refused, label;
  Script script;
  script.WaitForDialog(kTitle)
      .Do("focus",
          [&] {
            label = Text(script.Target(), 101);
            SetFocus(GetDlgItem(script.Target(), 102));
          })
      .Chars("01")
      .Do("read",
          [&] {
            after_01 = Text(script.Target(), 102);
            code_after_01 = Code();
          })
      .Chars("9")
      .Do("read again", [&] { after_refused = Text(script.Target(), 102); })
      .Press(IDOK);
  script.Start();
  EXPECT_EQ(UFIND("CabeH"), "010");
  EXPECT_TRUE(script.Finished()) << Script::DescribeRunning();
  EXPECT_EQ(label, "Código");
  EXPECT_EQ(after_01, "01");
  EXPECT_EQ(code_after_01, "010");
  EXPECT_EQ(after_refused, "01");  // "019" finds nothing
}

TEST_F(ModelLookupTest, TheRadioSwitchesOrderAndLabelAndCancelAnswersBlanks) {
  std::string label, code_found;
  int order_while_open = 0;
  Script script;
  script.WaitForDialog(kTitle)
      .Click(104)
      .Do("focus",
          [&] {
            label = Text(script.Target(), 101);
            order_while_open = xb::OrderNumber(Models());
            SetFocus(GetDlgItem(script.Target(), 102));
          })
      .Chars("ve")
      .Do("read", [&] { code_found = Code(); })
      .Press(IDCANCEL);
  script.Start();
  EXPECT_EQ(UFIND("CabeH"), "   ");
  EXPECT_TRUE(script.Finished()) << Script::DescribeRunning();
  EXPECT_EQ(label, "Descripción");
  EXPECT_EQ(order_while_open, 2);
  EXPECT_EQ(code_found, "002");
  EXPECT_EQ(xb::OrderNumber(Models()), 1);  // the order is put back
}

// The header field: "+" positions the list on the typed code (else at the top); a chosen code goes
// into the field and the label shows its description; cancel leaves both; other keys pass.
TEST_F(ModelLookupTest, ThePlusKeyOfTheHeaderFieldPutsTheChosenCodeAndItsDescription) {
  window::testing::HostWindow host;
  xb::Value code(std::string("002"));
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
  EXPECT_TRUE(UFINDCABEZA('5', edit.get(), label.get(), "CabeH"));

  struct Case {
    const char* typed;  // in the field when "+" is pressed
    int button;
    std::string code_at_open, code, label;
  };
  const Case cases[] = {
      {"002", IDOK, "002", "002", "Ventas"},
      {"", IDOK, "001", "001", "Modelo general"},     // nothing typed: the top
      {"9", IDCANCEL, "001", "9", "Modelo general"},  // cancelled: the field stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    edit->VarPut(xb::Value(std::string(c.typed)));
    Models().GoBottom();
    std::string code_at_open;
    Script script;
    script.WaitForDialog(kTitle).Do("read", [&] { code_at_open = Code(); }).Press(c.button);
    script.Start();
    EXPECT_FALSE(UFINDCABEZA('+', edit.get(), label.get(), "CabeH"));
    EXPECT_TRUE(script.Finished()) << Script::DescribeRunning();
    EXPECT_EQ(code_at_open, c.code_at_open);
    EXPECT_EQ(xb::AllTrim(code.TextOr()), c.code);
    EXPECT_EQ(label->GetText(), c.label);
  }
}

}  // namespace
}  // namespace reports_ui
