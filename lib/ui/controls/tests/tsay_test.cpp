// TSay: colours by the look and the owner, the text shown and its changes, the repaint of the
// owner under a changed label, bGet and the design tool's placement line.
#include <gtest/gtest.h>

#include "controls/tsay.h"
#include "kit/testing/capture.h"
#include "kit/testing/pump.h"
#include "tbitmap_test_support.h"
#include "users/user_look.h"
#include "window/tdialog.h"
#include "window/testing/host_window.h"

namespace {

using controls::TSay;

// Checks labels through their fields, their native windows and captured pixels. The SayTest
// fixture puts a label on a host window whose pane colour is known, so text, frame and background
// can be told apart, and it can tell whether the host has to repaint under a label. Labels bound
// to a dialog that is never shown check the colour rules alone. The last test shows a dialog, to
// see its label become a native child.
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kHostPane = RGB(240, 240, 200);

class SayTest : public ::testing::Test {
 protected:
  // The look is a setting of the whole program, so a test that turned the classic one on must not
  // pass it to the next.
  void TearDown() override { users::LCLASSIC(false); }
  // Sets place, size, owner and text over whatever the caller passed; colours and styles are kept.
  // The block holds its own copy of the text, since the label may call it after this function has
  // returned.
  std::shared_ptr<TSay> Label(const std::string& text, controls::SayNewArgs a = {}) {
    a.nRow = 20, a.nCol = 30, a.lPixel = true;
    a.nWidth = 100, a.nHeight = 15;
    a.oWnd = host_.get();
    a.bText = [text] { return xb::Value(text); };
    auto say = TSay::New(a);
    kit::testing::Pump();
    return say;
  }
  // True when the host has something to repaint where the label stands.
  bool HostInvalidUnder(const TSay& say) {
    RECT update{};
    // Without anything to repaint there is no update rectangle. FALSE keeps the query from erasing
    // the background.
    if (!GetUpdateRect(host_->hWnd, &update, FALSE)) return false;
    RECT label{say.nLeft, say.nTop, say.nRight, say.nBottom};
    RECT both{};
    // The label's coordinates are relative to the host's client area, as the update rectangle is,
    // so the two can be compared directly.
    return IntersectRect(&both, &update, &label) != FALSE;
  }
  window::testing::HostWindow host_{{.nClrFore = RGB(0, 0, 0), .nClrBack = kHostPane}};
};

TEST_F(SayTest, ColoursFollowTheLookAndTheOwner) {
  struct Case {
    const char* name;
    bool classic;
    bool inDialog;
    std::optional<COLORREF> back;
    std::optional<COLORREF> expectedPane;  // unset: no pane (and no brush) of its own
  };
  // Never activated: the cases only need its pane colour and a dialog as owner.
  auto dialog = window::TDialog::New({.nClrPane = RGB(1, 2, 3)});
  const Case cases[] = {
      {"window, modern look", false, false, std::nullopt, kHostPane},
      {"dialog, modern look", false, true, std::nullopt, std::nullopt},
      {"dialog, modern look, own back", false, true, RGB(9, 9, 9), RGB(9, 9, 9)},
      {"dialog, classic look", true, true, std::nullopt, dialog->nClrPane},
      {"window, classic look", true, false, std::nullopt, kHostPane},
  };
  int id = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the label is made, because the label records the look in lClassic.
    users::LCLASSIC(c.classic);
    std::shared_ptr<TSay> say;
    if (c.inDialog) {
      say = TSay::ReDefine(++id, dialog.get(), {.nClrText = kRed, .nClrBack = c.back});
    } else {
      say = Label("x", {.nClrText = kRed, .nClrBack = c.back});
    }
    EXPECT_EQ(say->nClrText, kRed);
    EXPECT_EQ(say->lClassic, c.classic);
    // An own back colour wins; otherwise the label takes its owner's pane. The exception is a
    // dialog in the modern look, where the label has neither pane nor brush.
    if (c.expectedPane) {
      ASSERT_NE(say->oBrush, nullptr);
      EXPECT_EQ(say->nClrPane, *c.expectedPane);
    } else {
      EXPECT_EQ(say->oBrush, nullptr) << "the dialog shows through";
    }
    // Labels of the dialog that is not shown can be without a window. Those on the host are
    // removed, as each case puts its label in the same place.
    if (say->hWnd) DestroyWindow(say->hWnd);
  }
}

TEST_F(SayTest, ShowsItsTextInItsColourAndChangesIt) {
  auto say = Label("MMMMMMMM", {.nClrText = kRed});
  ASSERT_NE(say->hWnd, nullptr);
  EXPECT_TRUE(say->IsKindOf("TSAY"));
  EXPECT_EQ(say->GetText(), "MMMMMMMM");
  const kit::testing::Pixels shown = kit::testing::CaptureClient(say->hWnd);
  int red = 0;
  // Each exact match adds one. Smoothed edges of the letters differ in colour and are not counted.
  for (COLORREF c : shown.colours) red += c == kRed;
  EXPECT_GT(red, 10) << "the text is drawn in the label's colour";
  EXPECT_EQ(shown.At(shown.width - 1, 0), kHostPane) << "on the owner's pane";

  say->SetText(xb::Value("Adiós"));
  EXPECT_EQ(say->GetText(), "Adiós");
  EXPECT_EQ(say->cCaption, "Adiós");
  // The picture "@!" turns text into capitals. It takes effect with the next SetText.
  say->cPicture = "@!";
  say->SetText(xb::Value("mayusculas"));
  EXPECT_EQ(say->GetText(), "MAYUSCULAS");
}

// A shaded, boxed or raised label is the system's rectangle of that kind, drawn over the pane.
TEST_F(SayTest, FramedLabelsAreTheSystemsRectangles) {
  struct Case {
    const char* name;
    controls::SayNewArgs args;
    DWORD type;
  };
  // In the raised case centring is asked for as well, and the frame wins: the type is
  // SS_WHITERECT, not SS_CENTER.
  const std::vector<Case> cases = {
      {"shaded", {.lShaded = true}, SS_BLACKRECT},
      {"box", {.lBox = true}, SS_GRAYRECT},
      {"raised", {.lCentered = true, .lRaised = true}, SS_WHITERECT},
      {"centred text", {.lCentered = true}, SS_CENTER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The text is empty, so a changed pixel in the middle can only come from the rectangle.
    auto say = Label("", c.args);
    ASSERT_NE(say->hWnd, nullptr);
    // The static types are values within SS_TYPEMASK, not separate bits, so the style is masked
    // and compared as a whole.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(say->hWnd, GWL_STYLE)) & SS_TYPEMASK, c.type);
    if (c.type == SS_CENTER) continue;
    const kit::testing::Pixels shown = kit::testing::CaptureClient(say->hWnd);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.At(shown.width / 2, shown.height / 2), kHostPane) << "the rectangle is drawn";
    DestroyWindow(say->hWnd);
  }
}

TEST_F(SayTest, SetTextRepaintsTheOwnerUnderTheLabelUnlessFondo) {
  auto say = Label("Un texto largo");
  // Clears what creating the label left to repaint, so that an invalid area found later comes from
  // SetText.
  ValidateRect(host_->hWnd, nullptr);
  ASSERT_FALSE(HostInvalidUnder(*say));
  say->SetText(xb::Value("Corto"));
  EXPECT_TRUE(HostInvalidUnder(*say));

  // Lets the repaint asked for by the first change run, then clears the rest, so the lFondo case
  // starts from nothing pending.
  kit::testing::Pump();
  ValidateRect(host_->hWnd, nullptr);
  say->lFondo = true;
  say->SetText(xb::Value("Otro"));
  // With lFondo set the owner is left alone, but the label's own text still changes.
  EXPECT_FALSE(HostInvalidUnder(*say));
  EXPECT_EQ(say->GetText(), "Otro");
}

TEST_F(SayTest, RefreshReadsBGetAndVarPutFixesIt) {
  auto say = Label("inicio");
  int calls = 0;
  // The counter in the text shows that each Refresh evaluates the block once and keeps no earlier
  // answer.
  say->bGet = [&] { return xb::Value("lectura " + std::to_string(++calls)); };
  say->Refresh();
  EXPECT_EQ(say->GetText(), "lectura 1");
  say->Refresh();
  EXPECT_EQ(say->GetText(), "lectura 2");
  // VarPut puts a fixed value in place of the block. The Refresh after it shows "fijo" and the
  // counter stays at 2.
  say->VarPut(xb::Value("fijo"));
  say->Refresh();
  EXPECT_EQ(say->GetText(), "fijo");
  EXPECT_EQ(calls, 2);
}

TEST_F(SayTest, PlacementLineForTheDesignTool) {
  auto say = Label("Hola");
  // Row 20, column 30 and the size 100 by 15 come from Label. Numbers are padded to three places,
  // so 15 gets a leading space.
  EXPECT_EQ(say->cGenPrg(), "\r\n @  20,  30 SAY \"Hola\" SIZE 100,  15 PIXEL OF oWnd\r\n");
}

TEST_F(SayTest, ClicksReachALabelOnlyWhenItWantsThem) {
  auto say = Label("clic");
  const LPARAM inside = MAKELPARAM(40, 25);  // screen point; only the answer's kind matters
  // HTTRANSPARENT makes the system offer the click to the window underneath, here the host.
  EXPECT_EQ(SendMessageA(say->hWnd, WM_NCHITTEST, 0, inside), HTTRANSPARENT);
  say->lWantClick = true;
  RECT r{};
  // The message takes screen coordinates, and the answer now depends on the point, so a spot two
  // pixels inside the real window is used.
  GetWindowRect(say->hWnd, &r);
  EXPECT_EQ(SendMessageA(say->hWnd, WM_NCHITTEST, 0, MAKELPARAM(r.left + 2, r.top + 2)), HTCLIENT);
}

// A label made before its in-memory dialog exists comes with the dialog as a static text.
TEST(SayInMemoryDialogTest, ALabelOfADialogNotYetShownIsAStaticText) {
  auto dialog = window::TDialog::New({.nTop = 0,
                                      .nLeft = 0,
                                      .nBottom = 120,
                                      .nRight = 240,
                                      .cCaption = std::string("Etiquetas"),
                                      .lPixels = true});
  controls::SayNewArgs a;
  a.nRow = 10, a.nCol = 10, a.lPixel = true, a.nWidth = 120, a.nHeight = 15;
  a.oWnd = dialog.get();
  a.bText = [] { return xb::Value("Año de alta"); };
  // No window exists at this point; hWnd is filled when Activate builds the dialog with its
  // children.
  const auto say = TSay::New(a);
  window::DialogActivateArgs args;
  // Modeless, so that Activate returns while the dialog is open and its child can be examined.
  args.lModal = false;
  dialog->Activate(args);
  ASSERT_NE(say->hWnd, nullptr);
  char buffer[64] = {};
  GetClassNameA(say->hWnd, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "Static");
  GetWindowTextA(say->hWnd, buffer, sizeof buffer);
  // Dialog templates hold their text as UTF-16, so the ñ shows that the conversion there and back
  // keeps it.
  EXPECT_STREQ(buffer, "Año de alta");
  dialog->End();
  // Runs the messages that closing leaves behind while the dialog object still exists.
  kit::testing::Pump();
}

}  // namespace
