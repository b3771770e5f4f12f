// Dialogs from resources and in-memory templates, modal and modeless, the dialog procedure's
// answers, the modeless registry, and what becomes of an error thrown inside the procedure.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "kit/dialog_template.h"
#include "kit/dialogs.h"
#include "kit/message_loop.h"
#include "kit/messages.h"
#include "kit/modeless_dialogs.h"
#include "kit/procedure_guard.h"
#include "kit/screen_metrics.h"
#include "kit/testing/find_windows.h"
#include "kit/testing/fixed_screen.h"
#include "kit/testing/input.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "kit_test_ids.h"
#include "kit_test_support.h"

namespace {

using namespace std::chrono_literals;
using kit::Answer;
using kit::testing::Script;
using kit::testing::Watchdog;
using kit_test::RecordingTarget;

constexpr UINT kAsk = WM_APP + 20;

// A dialog object that ends its dialog on IDOK and IDCANCEL with the button's id, and records.
class EndingDialog : public RecordingTarget {
 public:
  HWND hDlg = nullptr;
  Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override {
    RecordingTarget::HandleEvent(nMsg, nWParam, nLParam);
    if (nMsg == WM_INITDIALOG) hDlg = reinterpret_cast<HWND>(nLParam);
    if (nMsg == WM_COMMAND && (LOWORD(nWParam) == IDOK || LOWORD(nWParam) == IDCANCEL)) {
      if (modeless) {
        DestroyWindow(hDlg);
      } else {
        EndDialog(hDlg, LOWORD(nWParam) == IDOK ? okCode : IDCANCEL);
      }
      return Answer::Logical(true);
    }
    return answer ? answer(nMsg, nWParam, nLParam) : Answer::Pass();
  }
  INT_PTR okCode = IDOK;
  bool modeless = false;
};

TEST(ResourceDialog, OpensByNameAndAScriptedPressEndsIt) {
  auto dialog = std::make_shared<EndingDialog>();
  dialog->okCode = 77;
  std::string label;
  Script script;
  script.WaitForDialog("Diálogo del kit")
      .Do("read the label",
          [&] { label = kit::testing::ControlText(script.Target(), IDC_KIT_LABEL); })
      .SetText(IDC_KIT_EDIT, "Ñandú")
      .Press(IDOK);
  script.Start();
  Watchdog dog(5s);
  const INT_PTR result = kit::DIALOGBOX(nullptr, "KITDLG", nullptr, dialog);
  EXPECT_EQ(result, 77);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(label, "Código") << "resource texts arrive in code page 1252";
  ASSERT_EQ(dialog->Count(WM_INITDIALOG), 1u);
  EXPECT_EQ(dialog->Last(WM_INITDIALOG)->lParam, reinterpret_cast<LPARAM>(dialog->hDlg))
      << "WM_INITDIALOG hands the object the dialog's handle";
  EXPECT_EQ(dialog->seen.front().msg, static_cast<UINT>(WM_INITDIALOG))
      << "nothing reaches the object before WM_INITDIALOG";
  EXPECT_EQ(dialog->Count(WM_NCDESTROY), 1u);
}

TEST(ResourceDialog, OpensByNumericId) {
  auto dialog = std::make_shared<EndingDialog>();
  Script script;
  script.AnswerBox(IDOK, "Diálogo numerado");
  script.Start();
  Watchdog dog(5s);
  EXPECT_EQ(kit::DIALOGBOX(kit::GETRESOURCES(), IDD_KIT_NUMBERED, nullptr, dialog), IDOK);
}

TEST(ResourceDialog, MissingResourceAnswersMinusOne) {
  auto dialog = std::make_shared<EndingDialog>();
  EXPECT_EQ(kit::DIALOGBOX(nullptr, "NO_SUCH_DIALOG", nullptr, dialog), -1);
  EXPECT_EQ(kit::CREATEDLG(nullptr, 4321, nullptr, dialog), nullptr);
  EXPECT_TRUE(dialog->seen.empty());
}

// The template of a dialog with an edit and two buttons, in pixels.
kit::DialogTemplate ThreeControlTemplate(const std::string& caption, DWORD style) {
  kit::DialogTemplate t = kit::CDLG2CHR(
      {.cCaption = caption, .nStyle = style, .rect = {100, 120, 300, 420}, .nControls = 3});
  t += kit::CCTRL2CHR({.cClass = "EDIT",
                       .cCaption = "texto",
                       .nId = IDC_KIT_EDIT,
                       .nStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER,
                       .rect = {5, 5, 15, 105}});
  t += kit::CCTRL2CHR({.cClass = "BUTTON",
                       .cCaption = "Aceptar",
                       .nId = IDOK,
                       .nStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                       .rect = {40, 10, 52, 50}});
  t += kit::CCTRL2CHR(
      {.cClass = "BUTTON", .cCaption = "Cancelar", .nId = IDCANCEL, .rect = {40, 60, 52, 100}});
  return t;
}

TEST(InMemoryDialog, OpensWithItsControlsAtTheirPixelsAndAScriptedPressEndsIt) {
  auto dialog = std::make_shared<EndingDialog>();
  dialog->okCode = 5;
  kit::TRect editRect;
  std::string editText;
  std::string caption;
  Script script;
  script.WaitForDialog("En memoria").Do("look at the dialog", [&] {
    HWND edit = GetDlgItem(script.Target(), IDC_KIT_EDIT);
    RECT r{};
    GetWindowRect(edit, &r);
    MapWindowPoints(nullptr, script.Target(), reinterpret_cast<POINT*>(&r), 2);
    editRect = kit::TRect::FromRECT(r);
    editText = kit::testing::ControlText(script.Target(), IDC_KIT_EDIT);
    caption = kit::testing::WindowText(script.Target());
  });
  script.Press(IDOK);
  script.Start();
  Watchdog dog(5s);
  const INT_PTR result = kit::DIALOGBOXINDIRECT(
      nullptr, ThreeControlTemplate("En memoria", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE),
      nullptr, dialog);
  EXPECT_EQ(result, 5);
  EXPECT_EQ(caption, "En memoria");
  EXPECT_EQ(editText, "texto");
  // Controls are given at half size: the template doubles them. Dialog units round down, so
  // the pixels come back within a unit of twice what was given.
  const kit::DialogBaseUnits base = kit::CurrentDialogBaseUnits();
  EXPECT_NEAR(editRect.nLeft, 10, base.width / 4 + 1);
  EXPECT_NEAR(editRect.nTop, 10, base.height / 8 + 1);
  EXPECT_NEAR(editRect.nWidth(), 200, base.width / 4 + 1);
  EXPECT_NEAR(editRect.nHeight(), 20, base.height / 8 + 1);
}

TEST(InMemoryDialog, TemplateBytesFollowTheClassicLayout) {
  kit::testing::FixedScreenMetrics metrics({8, 16});
  kit::ScopedOverride<kit::ScreenMetrics> useMetrics(metrics);
  const kit::DialogTemplate header = kit::CDLG2CHR({.cCaption = "Añadir",
                                                    .nStyle = WS_POPUP | WS_CAPTION,
                                                    .rect = {32, 16, 192, 416},
                                                    .nControls = 2});
  ASSERT_EQ(header.size() % 4, 0u);
  auto word = [&](const std::string& t, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(t[at]) |
                                 static_cast<unsigned char>(t[at + 1]) << 8);
  };
  DWORD style = 0;
  std::memcpy(&style, header.data(), 4);
  EXPECT_EQ(style, static_cast<DWORD>(WS_POPUP | WS_CAPTION));
  EXPECT_EQ(word(header, 8), 2) << "item count";
  EXPECT_EQ(word(header, 10), 16 * 4 / 8) << "x: 4 x pixels / base width";
  EXPECT_EQ(word(header, 12), 32 * 8 / 16) << "y: 8 x pixels / base height";
  EXPECT_EQ(word(header, 14), 400 * 4 / 8);
  EXPECT_EQ(word(header, 16), 160 * 8 / 16);
  EXPECT_EQ(word(header, 18), 0) << "no menu";
  EXPECT_EQ(word(header, 20), 0) << "the predefined dialog class";
  const std::u16string expected = u"Añadir";
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(word(header, 22 + 2 * i), expected[i]);
  EXPECT_EQ(word(header, 22 + 2 * expected.size()), 0);

  const kit::DialogTemplate item =
      kit::CCTRL2CHR({.cClass = "STATIC", .nId = 101, .rect = {4, 8, 12, 58}});
  ASSERT_EQ(item.size() % 4, 0u);
  std::memcpy(&style, item.data(), 4);
  EXPECT_EQ(style, static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_TABSTOP)) << "the default style";
  EXPECT_EQ(word(item, 8), 8 * 8 / 8) << "x: 8 x pixels / base width";
  EXPECT_EQ(word(item, 10), 4 * 16 / 16) << "y: 16 x pixels / base height";
  EXPECT_EQ(word(item, 12), 50 * 8 / 8);
  EXPECT_EQ(word(item, 14), 8 * 16 / 16);
  EXPECT_EQ(word(item, 16), 101);
  EXPECT_EQ(word(item, 18), u'S');
  EXPECT_EQ(word(item, 18 + 2 * 6), 0) << "class name ends";
  EXPECT_EQ(word(item, 18 + 2 * 7), 0) << "empty caption";
  EXPECT_EQ(word(item, 18 + 2 * 8), 0) << "no creation data";
}

TEST(InMemoryDialog, PositionIsTakenRelativeToTheOwnersWindowRectangle) {
  kit::testing::FixedScreenMetrics metrics({8, 16});
  kit::ScopedOverride<kit::ScreenMetrics> useMetrics(metrics);
  kit_test::TestWindow owner;
  const kit::TRect o = kit::WindowRect(owner.hWnd);
  const kit::DialogTemplate t = kit::CDLG2CHR(
      {.rect = {o.nTop + 48, o.nLeft + 80, o.nTop + 148, o.nLeft + 280}, .hOwner = owner.hWnd});
  int16_t x = 0, y = 0;
  std::memcpy(&x, t.data() + 10, 2);
  std::memcpy(&y, t.data() + 12, 2);
  EXPECT_EQ(x, 80 * 4 / 8);
  EXPECT_EQ(y, 48 * 8 / 16);
}

// The dialog procedure maps the object's answers as Windows expects them.
TEST(DialogProcedure, MapsNumbersLogicalsAndPass) {
  auto dialog = std::make_shared<EndingDialog>();
  dialog->modeless = true;
  HBRUSH brush = CreateSolidBrush(RGB(9, 8, 7));
  dialog->answer = [brush](UINT msg, WPARAM wParam, LPARAM) {
    if (msg == kit::KM_CTLCOLOR) return Answer::Number(reinterpret_cast<intptr_t>(brush));
    if (msg == kAsk && wParam == 1) return Answer::Number(-31);
    if (msg == kAsk && wParam == 2) return Answer::Logical(true);
    return Answer::Pass();
  };
  HWND hDlg = kit::CREATEDLGINDIRECT(
      nullptr, ThreeControlTemplate("Respuestas", WS_POPUP | WS_CAPTION), nullptr, dialog);
  ASSERT_NE(hDlg, nullptr);
  EXPECT_EQ(kit::DialogObject(hDlg), dialog);

  HWND edit = GetDlgItem(hDlg, IDC_KIT_EDIT);
  HDC dc = GetDC(edit);
  // A colour message's result comes straight from the procedure: the brush.
  EXPECT_EQ(SendMessageA(hDlg, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(edit)),
            reinterpret_cast<LRESULT>(brush));
  ReleaseDC(edit, dc);
  ASSERT_NE(dialog->Last(kit::KM_CTLCOLOR), nullptr);
  EXPECT_EQ(dialog->Last(kit::KM_CTLCOLOR)->lParam, reinterpret_cast<LPARAM>(edit));
  // Any other number goes through DWLP_MSGRESULT.
  EXPECT_EQ(SendMessageA(hDlg, kAsk, 1, 0), -31);
  // A logical true with no message result set: the dialog manager answers the stored result.
  SetWindowLongPtrA(hDlg, DWLP_MSGRESULT, 0);
  EXPECT_EQ(SendMessageA(hDlg, kAsk, 2, 0), 0);
  EXPECT_EQ(SendMessageA(hDlg, kAsk, 3, 0), 0);

  DestroyWindow(hDlg);
  EXPECT_EQ(kit::DialogObject(hDlg), nullptr);
  EXPECT_EQ(dialog->Count(WM_NCDESTROY), 1u);
  DeleteObject(brush);
}

TEST(DialogProcedure, LogicalFalseAtInitDialogLeavesTheFocusWhereTheObjectPutIt) {
  for (const bool defaultFocus : {true, false}) {
    auto dialog = std::make_shared<EndingDialog>();
    dialog->modeless = true;
    dialog->answer = [defaultFocus](UINT msg, WPARAM, LPARAM lParam) {
      if (msg != WM_INITDIALOG) return Answer::Pass();
      SetFocus(GetDlgItem(reinterpret_cast<HWND>(lParam), IDCANCEL));
      return Answer::Logical(defaultFocus);
    };
    HWND hDlg = kit::CREATEDLGINDIRECT(
        nullptr, ThreeControlTemplate("Foco", WS_POPUP | WS_CAPTION | WS_VISIBLE), nullptr, dialog);
    ASSERT_NE(hDlg, nullptr);
    // True: Windows gives the focus to the first control (wParam of WM_INITDIALOG).
    const int expected = defaultFocus ? IDC_KIT_EDIT : IDCANCEL;
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), expected) << "answer " << defaultFocus;
    ASSERT_NE(dialog->Last(WM_INITDIALOG), nullptr);
    EXPECT_EQ(dialog->Last(WM_INITDIALOG)->wParam,
              reinterpret_cast<WPARAM>(GetDlgItem(hDlg, IDC_KIT_EDIT)));
    DestroyWindow(hDlg);
  }
}

TEST(ModelessDialog, RunsInWinrunWithTabAndEnterThroughTheRegistry) {
  auto dialog = std::make_shared<EndingDialog>();
  dialog->modeless = true;
  dialog->answer = [](UINT msg, WPARAM, LPARAM) {
    if (msg == WM_DESTROY) PostQuitMessage(12);
    return Answer::Pass();
  };
  HWND hDlg = kit::CREATEDLGINDIRECT(
      nullptr, ThreeControlTemplate("Sin modo", WS_POPUP | WS_CAPTION | WS_VISIBLE), nullptr,
      dialog);
  ASSERT_NE(hDlg, nullptr);
  ASSERT_TRUE(kit::REGDIALOG(hDlg));
  HWND edit = GetDlgItem(hDlg, IDC_KIT_EDIT);
  HWND ok = GetDlgItem(hDlg, IDOK);
  SetFocus(edit);
  HWND focusAfterTab = nullptr;
  Script script;
  script.Key(VK_TAB)
      .Do("note the focus", [&] { focusAfterTab = GetFocus(); })
      .Key(VK_RETURN);  // Enter on the default button: IDOK, which destroys the dialog
  script.Start();
  Watchdog dog(5s);
  EXPECT_EQ(kit::WINRUN(), 12);
  EXPECT_EQ(focusAfterTab, ok) << "Tab went through IsDialogMessage to the next control";
  EXPECT_FALSE(IsWindow(hDlg));
  ASSERT_NE(dialog->Last(WM_COMMAND), nullptr);
  EXPECT_EQ(LOWORD(dialog->Last(WM_COMMAND)->wParam), IDOK);
  EXPECT_FALSE(kit::DEREGDIALOG(hDlg)) << "the dialog left the registry when it was destroyed";
}

TEST(ModelessRegistry, HoldsAsManyDialogsAsItsCapacity) {
  const size_t saved = kit::ModelessDialogCapacity();
  EXPECT_EQ(saved, 32u);
  kit::SetModelessDialogCapacity(2);
  kit_test::TestWindow a, b, c;
  EXPECT_TRUE(kit::CANREGDIALOG());
  EXPECT_TRUE(kit::REGDIALOG(a.hWnd));
  EXPECT_TRUE(kit::REGDIALOG(a.hWnd)) << "registering twice takes no second place";
  EXPECT_TRUE(kit::REGDIALOG(b.hWnd));
  EXPECT_FALSE(kit::CANREGDIALOG());
  EXPECT_FALSE(kit::REGDIALOG(c.hWnd));
  EXPECT_TRUE(kit::DEREGDIALOG(a.hWnd));
  EXPECT_FALSE(kit::DEREGDIALOG(a.hWnd));
  EXPECT_TRUE(kit::REGDIALOG(c.hWnd));
  DestroyWindow(b.hWnd);
  EXPECT_TRUE(kit::CANREGDIALOG()) << "a destroyed dialog frees its place";
  kit::DEREGDIALOG(c.hWnd);
  kit::SetModelessDialogCapacity(saved);
}

}  // namespace

namespace {

// A dialog whose handler fails when OK is pressed.
class FailingDialog : public EndingDialog {
 public:
  Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override {
    if (nMsg == WM_COMMAND && LOWORD(nWParam) == IDOK) throw std::runtime_error("fallo al aceptar");
    return EndingDialog::HandleEvent(nMsg, nWParam, nLParam);
  }
};

// Installs a procedure-error route for the scope and restores the previous one.
class ScopedRoute {
 public:
  explicit ScopedRoute(kit::ProcedureErrorHandler route)
      : previous_(kit::SetProcedureErrorHandler(std::move(route))) {}
  ~ScopedRoute() { kit::SetProcedureErrorHandler(std::move(previous_)); }
  ScopedRoute(const ScopedRoute&) = delete;
  ScopedRoute& operator=(const ScopedRoute&) = delete;

 private:
  kit::ProcedureErrorHandler previous_;
};

std::string WhatOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "?";
  }
}

TEST(DialogProcedureErrors, GoToTheRouteAndTheDialogGoesOn) {
  std::vector<std::string> routed;
  ScopedRoute route([&](std::exception_ptr error) { routed.push_back(WhatOf(error)); });
  Script script;
  script.WaitForDialog("Con fallo").Press(IDOK).Press(IDCANCEL);
  script.Start();
  Watchdog dog(5s);
  const INT_PTR result = kit::DIALOGBOXINDIRECT(
      nullptr, ThreeControlTemplate("Con fallo", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE),
      nullptr, std::make_shared<FailingDialog>());
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(routed, std::vector<std::string>{"fallo al aceptar"});
  EXPECT_FALSE(kit::HasPendingError());
}

TEST(DialogProcedureErrors, WithoutARouteEndTheDialogAndReachItsCaller) {
  const ScopedRoute none(nullptr);
  Script script;
  script.WaitForDialog("Sin ruta").Press(IDOK);
  script.Start();
  Watchdog dog(5s);
  std::string caught;
  try {
    kit::DIALOGBOXINDIRECT(
        nullptr, ThreeControlTemplate("Sin ruta", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE),
        nullptr, std::make_shared<FailingDialog>());
  } catch (const std::runtime_error& e) {
    caught = e.what();
  }
  EXPECT_EQ(caught, "fallo al aceptar");
  EXPECT_FALSE(kit::HasPendingError());
  EXPECT_EQ(kit::testing::FindThreadWindow("Sin ruta"), nullptr) << "the dialog ended";
}

}  // namespace
