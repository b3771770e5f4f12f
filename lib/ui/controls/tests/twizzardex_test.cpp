// The page wizard driven as a person does: the buttons' captions and states on each page, one
// page per "&Siguiente" and the finish on the last page only, the page closures GoNext and GoPrev
// honour, the band's texts, the scaled layout; and the sunken separator label.
#include <gtest/gtest.h>

#include <windows.h>

#include <any>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "controls/screen_helpers.h"
#include "controls/tbitmap.h"
#include "controls/twizzardex.h"
#include "kit/testing/capture.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "window/testing/host_window.h"
#include "window/testing/windows_test.h"

namespace {

using controls::TWizzardEx;

constexpr const char* kWizardTitle = "Asistente de prueba";

// What a person sees of the buttons at one moment.
struct ButtonsSeen {
  // Pages count from 1, so 0 marks a snapshot that was never filled.
  int page = 0;
  bool previous = false, next = false;
  std::string nextCaption;
};

// Reads the live windows, so it works only while the dialog is open. aBtns holds previous, next
// and cancel at 0, 1 and 2. The result is a copy that later page moves leave as it was.
ButtonsSeen SeeButtons(TWizzardEx& w) {
  return {w.oPages->nOption, IsWindowEnabled(w.aBtns[0]->hWnd) != FALSE,
          IsWindowEnabled(w.aBtns[1]->hWnd) != FALSE, w.aBtns[1]->GetText()};
}

bool operator==(const ButtonsSeen& a, const ButtonsSeen& b) {
  return a.page == b.page && a.previous == b.previous && a.next == b.next &&
         a.nextCaption == b.nextCaption;
}

// Lets a failed EXPECT_EQ print the snapshots readably; the flags come out as 1 or 0, as in {page
// 2, previous 1, next 0 "&Siguiente"}.
std::ostream& operator<<(std::ostream& os, const ButtonsSeen& s) {
  return os << "{page " << s.page << ", previous " << s.previous << ", next " << s.next << " \""
            << s.nextCaption << "\"}";
}

class WizardTest : public window::testing::WindowsTest {};

TEST_F(WizardTest, ButtonsMoveOnePageAndFinishOnlyOnTheLast) {
  // Activate returns only when the dialog ends, so a step that never closes it would hang the
  // test; Fired is checked afterwards for that reason.
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  auto wizard = TWizzardEx::New({.cTitle = kWizardTitle, .nWidth = 560, .nHeight = 400});
  int nextAsked = 0;
  // The buttons move the pages themselves: a page's closures do not hold them.
  wizard->AddPage({.cResName = std::string("WIZPAGINA1"), .bNext = [&](TWizzardEx&) {
                     // Refuses every time it is asked, so page 2 can be reached only if the button
                     // does not ask. The count must still be 0 at the end.
                     ++nextAsked;
                     return false;
                   }});
  wizard->Add(std::string("WIZPAGINA2"));
  wizard->Add(std::string("WIZPAGINA3"));
  int finished = 0, pageWhenFinished = 0;
  std::vector<ButtonsSeen> seen;
  auto look = [&] { seen.push_back(SeeButtons(*wizard)); };
  // These count from 1 while aBtns counts from 0, hence the subtraction in press.
  const int previous = 1, next = 2;  // positions in aBtns
  auto press = [&](kit::testing::Script& s, int n) {
    // n is copied because the step runs after press has returned, when its parameter no longer
    // exists; the wizard outlives the script and is held by reference.
    s.Do("press " + std::to_string(n), [&, n] {
      // The same message a real button sends its parent: id in the low word, BN_CLICKED in the
      // high word, the control's handle in lParam. SendMessage returns once it is handled, so the
      // next look sees the new page.
      SendMessageA(wizard->oDlg->hWnd, WM_COMMAND,
                   MAKEWPARAM(wizard->aBtns[static_cast<size_t>(n) - 1]->nId, BN_CLICKED),
                   reinterpret_cast<LPARAM>(wizard->aBtns[static_cast<size_t>(n) - 1]->hWnd));
    });
  };
  kit::testing::Script script;
  script.WaitForDialog(kWizardTitle).Do("look", look);
  press(script, next);
  script.Do("look", look);
  press(script, next);
  script.Do("look", look);
  press(script, previous);
  script.Do("look", look);
  press(script, next);
  script.Do("look", look);
  press(script, next);  // "&Terminar"
  // The steps are queued and started before Activate, which blocks this thread in the dialog until
  // the last press ends it.
  script.Start();
  wizard->Activate({}, [&](TWizzardEx& w) {
    ++finished;
    pageWhenFinished = w.oPages->nOption;
  });
  EXPECT_FALSE(watchdog.Fired());

  // One snapshot per look: pages 1, 2, 3, back to 2, then 3 again. Previous is disabled on page 1
  // only, and the caption returns to "&Siguiente" on leaving the last page.
  const std::vector<ButtonsSeen> expected = {
      {1, false, true, "&Siguiente"}, {2, true, true, "&Siguiente"}, {3, true, true, "&Terminar"},
      {2, true, true, "&Siguiente"},  {3, true, true, "&Terminar"},
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(finished, 1) << "reaching the last page does not finish; its press does";
  EXPECT_EQ(pageWhenFinished, 3);
  EXPECT_EQ(nextAsked, 0);
  EXPECT_EQ(std::any_cast<int>(wizard->oDlg->nResult), IDOK);
  EXPECT_EQ(wizard->aBtns[0]->GetText(), "&Anterior");
  EXPECT_EQ(wizard->aBtns[2]->GetText(), "&Cancelar");
}

TEST_F(WizardTest, CancelClosesWithoutFinishing) {
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  // Here the pages come with the construction arguments instead of through Add.
  auto wizard =
      TWizzardEx::New({.cTitle = kWizardTitle,
                       .nWidth = 560,
                       .nHeight = 400,
                       .aDialogs = {std::string("WIZPAGINA1"), std::string("WIZPAGINA2")}});
  int finished = 0;
  kit::testing::Script script;
  script.WaitForDialog(kWizardTitle).Do("cancel", [&] {
    SendMessageA(wizard->oDlg->hWnd, WM_COMMAND, MAKEWPARAM(wizard->aBtns[2]->nId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(wizard->aBtns[2]->hWnd));
  });
  script.Start();
  wizard->Activate({}, [&](TWizzardEx&) { ++finished; });
  EXPECT_FALSE(watchdog.Fired());
  // Cancel ends the dialog with IDCANCEL and the finish closure is not run.
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(std::any_cast<int>(wizard->oDlg->nResult), IDCANCEL);
}

TEST_F(WizardTest, NextIsEnabledByThePageAndTheCargo) {
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  auto wizard = TWizzardEx::New({.cTitle = kWizardTitle, .nWidth = 560, .nHeight = 400});
  // Both closures read these by reference, so the walk can change the answers while the dialog is
  // open.
  bool secondReady = false, allFilled = false;
  wizard->Add(std::string("WIZPAGINA1"));
  wizard->AddPage({.cResName = std::string("WIZPAGINA2"),
                   .bWhenNext = [&](TWizzardEx&) { return secondReady; }});
  wizard->Add(std::string("WIZPAGINA3"));
  // The cargo closure governs the last page only: page 2 is expected to enable next while
  // allFilled is still false.
  wizard->cargo = [&] { return allFilled; };
  std::vector<ButtonsSeen> seen;
  kit::testing::Script script;
  script.WaitForDialog(kWizardTitle).Do("walk", [&] {
    wizard->GoNext();
    seen.push_back(SeeButtons(*wizard));  // page 2 not ready
    secondReady = true;
    // Leaving the page and coming back makes the wizard work out the button's state again; the
    // test relies on the state found on arrival, not on an immediate reaction to the flag.
    wizard->GoPrev();
    wizard->GoNext();
    seen.push_back(SeeButtons(*wizard));  // page 2 ready
    wizard->GoNext();
    seen.push_back(SeeButtons(*wizard));  // last page, not all filled in
    allFilled = true;
    wizard->GoPrev();
    wizard->GoNext();
    seen.push_back(SeeButtons(*wizard));  // last page, all filled in
    // Without this the dialog would stay open and Activate would not return.
    wizard->oDlg->End(IDCANCEL);
  });
  script.Start();
  wizard->Activate();
  EXPECT_FALSE(watchdog.Fired());
  const std::vector<ButtonsSeen> expected = {
      {2, true, false, "&Siguiente"},
      {2, true, true, "&Siguiente"},
      {3, true, false, "&Terminar"},
      {3, true, true, "&Terminar"},
  };
  EXPECT_EQ(seen, expected);
}

TEST_F(WizardTest, GoNextAndGoPrevHonourTheClosures) {
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  auto wizard = TWizzardEx::New({.cTitle = kWizardTitle, .nWidth = 560, .nHeight = 400});
  bool mayLeaveFirst = false, mayGoBackFromLast = false;
  // Page numbers in the order bShow reports them. The opening page is not reported, so the first
  // step expects an empty list.
  std::vector<int> shown;
  auto show = [&shown](TWizzardEx& w) { shown.push_back(w.oPages->nOption); };
  wizard->AddPage({.cResName = std::string("WIZPAGINA1"), .bShow = show, .bNext = [&](TWizzardEx&) {
                     return mayLeaveFirst;
                   }});
  wizard->AddPage({.cResName = std::string("WIZPAGINA2"), .bShow = show});
  // A page that answers true is passed over in both directions: GoNext goes from 2 to 4 and GoPrev
  // from 4 to 2.
  wizard->AddPage({.cResName = std::string("WIZPAGINA3"), .bShow = show, .bHide = [](TWizzardEx&) {
                     return true;
                   }});
  wizard->AddPage({.cResName = std::string("WIZPAGINA4"),
                   .bShow = show,
                   .bPrevious = [&](TWizzardEx&) { return mayGoBackFromLast; }});
  // Each step starts from the page the one before it left, and shownSoFar is the whole list up to
  // then, so the order of the steps matters. A refused move must leave both the page and the list
  // unchanged.
  struct Step {
    const char* what;
    std::function<void()> act;
    int page;
    std::vector<int> shownSoFar;
  };
  const Step steps[] = {
      {"next refused by the page", [&] { wizard->GoNext(); }, 1, {}},
      {"next allowed",
       [&] {
         mayLeaveFirst = true;
         wizard->GoNext();
       },
       2,
       {2}},
      {"next skips the hidden page", [&] { wizard->GoNext(); }, 4, {2, 4}},
      {"next past the last page", [&] { wizard->GoNext(); }, 4, {2, 4}},
      {"previous refused by the page", [&] { wizard->GoPrev(); }, 4, {2, 4}},
      {"previous allowed skips the hidden page",
       [&] {
         mayGoBackFromLast = true;
         wizard->GoPrev();
       },
       2,
       {2, 4, 2}},
      {"previous to the first", [&] { wizard->GoPrev(); }, 1, {2, 4, 2, 1}},
  };
  // Mismatches are gathered as text so the walk goes on to its end and the dialog still closes;
  // they are reported after Activate.
  std::vector<std::string> failures;
  int visibles = 0, helpOnSecond = 0;
  kit::testing::Script script;
  script.WaitForDialog(kWizardTitle).Do("walk", [&] {
    // Set before the walk so that the id is in place when page 2 is first shown.
    wizard->oPages->Page(2)->nHelpId = 4702;
    for (const Step& s : steps) {
      s.act();
      if (wizard->oPages->nOption != s.page || shown != s.shownSoFar) {
        failures.push_back(std::string(s.what) + ": page " +
                           std::to_string(wizard->oPages->nOption));
      }
      // Keeps the first id other than 0 seen on page 2, though the walk returns there later.
      if (wizard->oPages->nOption == 2 && helpOnSecond == 0) helpOnSecond = wizard->oDlg->nHelpId;
    }
    visibles = wizard->nVisibles();
    wizard->oDlg->End(IDCANCEL);
  });
  script.Start();
  wizard->Activate();
  EXPECT_FALSE(watchdog.Fired());
  EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
  // Four pages less the hidden third.
  EXPECT_EQ(visibles, 3);
  EXPECT_EQ(helpOnSecond, 4702) << "the dialog takes the shown page's help id";
}

TEST(WizardBand, TextsOfThePages) {
  struct Case {
    int page;
    const char* title;
    const char* description;
  };
  // Page 4 stands for a page without texts of its own, which gets two empty strings.
  const Case cases[] = {
      {1, "Bienvenido al asistente de la configuración del escritorio Qelb",
       "Este asistente le ayudará a definir y configurar la información a visualizar en su "
       "escritorio Qelb."},
      {2, "Selección de la presentación y permisos de uso",
       "Elija la distribución de presentación de los datos y configure el permiso de "
       "visualización para cada usuario, posicionándose sobre el mismo y haciendo doble clic."},
      {3, "Selección de la información a presentar",
       "Seleccione el elemento y arrástrelo al cuadrante elegido para su visualización.\r\n"
       "Para eliminar un elemento, arrástrelo sobre la papelera."},
      {4, "", ""},
  };
  for (const Case& c : cases) {
    const auto [title, description] = TWizzardEx::PageTexts(c.page);
    EXPECT_EQ(title, c.title) << c.page;
    EXPECT_EQ(description, c.description) << c.page;
  }
}

// Black pixels in a rectangle of the picture.
int BlackIn(const kit::testing::Pixels& p, int left, int top, int right, int bottom) {
  int n = 0;
  // The rectangle is clipped to the picture, and its right and bottom edges are excluded. One
  // wholly outside gives 0.
  for (int y = std::max(top, 0); y < std::min(bottom, p.height); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, p.width); ++x) {
      // Only exact black counts, so the grey edge pixels of smoothed letters are left out.
      n += p.At(x, y) == RGB(0, 0, 0);
    }
  }
  return n;
}

TEST_F(WizardTest, BandShowsThePageTextsAndTheLayoutIsScaled) {
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  auto wizard = TWizzardEx::New({.cTitle = kWizardTitle,
                                 .nWidth = 560,
                                 .nHeight = 400,
                                 .aDialogs = {std::string("WIZPAGINA1"), std::string("WIZPAGINA2"),
                                              std::string("WIZPAGINA3")}});
  kit::testing::Pixels first, second;
  kit::TRect client{}, cancel{}, pages{}, band{};
  auto capture = [&] {
    // RDW_UPDATENOW paints the dialog and its children before returning; otherwise the capture
    // could still hold the previous page.
    RedrawWindow(wizard->oDlg->hWnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return kit::testing::CaptureClient(wizard->oDlg->hWnd);
  };
  kit::testing::Script script;
  script.WaitForDialog(kWizardTitle).Do("look", [&] {
    first = capture();
    client = wizard->oDlg->GetCliRect();
    auto inDialog = [&](HWND h) {
      RECT r{};
      GetWindowRect(h, &r);
      MapWindowPoints(nullptr, wizard->oDlg->hWnd, reinterpret_cast<POINT*>(&r), 2);
      // kit::TRect takes top, left, bottom, right, while RECT is laid out left, top, right,
      // bottom.
      return kit::TRect{r.top, r.left, r.bottom, r.right};
    };
    cancel = inDialog(wizard->aBtns[2]->hWnd);
    pages = inDialog(wizard->oPages->hWnd);
    band = inDialog(wizard->oTopImg->hWnd);
    wizard->GoNext();
    second = capture();
    wizard->oDlg->End(IDCANCEL);
  });
  script.Start();
  wizard->Activate();
  EXPECT_FALSE(watchdog.Fired());
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());

  // Sizes follow the display's logical pixels per inch (96: unscaled).
  const auto [dpiX, dpiY] = controls::ALOGPIXELS();
  // Dividing by 96.0 keeps the fraction for the rounding: at 144 per inch sx(90) is 135 and sy(69)
  // is 103.5, rounded to 104.
  auto sx = [dpiX](int n) { return static_cast<int>(std::lround(n * dpiX / 96.0)); };
  auto sy = [dpiY](int n) { return static_cast<int>(std::lround(n * dpiY / 96.0)); };
  EXPECT_EQ(cancel.nWidth(), sx(90));
  EXPECT_EQ(cancel.nHeight(), sy(24));
  EXPECT_EQ(cancel.nRight, client.nRight - sx(10));
  // Unscaled, the button starts 38 above the client's bottom and is 24 high, leaving 14 below it.
  EXPECT_EQ(cancel.nTop, client.nHeight() - sy(38));
  EXPECT_EQ(pages.nTop, sy(69));
  // Unscaled, with client height H, the pages run from 69 to 69 + H - 115 = H - 46, which ends 8
  // above the buttons.
  EXPECT_EQ(pages.nHeight(), client.nHeight() - sy(72) - sy(43));
  EXPECT_EQ(band.nTop, 1);
  EXPECT_EQ(band.nHeight(), sy(TWizzardEx::kBandHeight));

  // The band: the title in its upper half and the description in its lower half from x = 120,
  // "(n/m)" at its bottom right, nothing written over the picture on its left.
  const int h = band.nHeight(), w = client.nWidth();
  for (const auto* p : {&first, &second}) {
    // The band starts at y = 1, so its rows are offset by one here. The thresholds ask for some
    // writing, not for an exact count, which would depend on the font.
    EXPECT_GT(BlackIn(*p, 121, 1, w - 45, 1 + h / 2), 20) << "title";
    EXPECT_GT(BlackIn(*p, 121, 1 + h / 2, w - 60, 1 + h), 20) << "description";
    EXPECT_GT(BlackIn(*p, w - 40, h - 17, w, h + 1), 5) << "page counter";
    EXPECT_EQ(BlackIn(*p, 0, 1, 118, 1 + h), 0) << "left picture";
  }
  // Compares the title's area in both captures; text left over from page 1 would give no
  // difference.
  int titleDiffers = 0;
  for (int y = 1; y < 1 + h / 2; ++y) {
    for (int x = 121; x < w - 45; ++x) titleDiffers += first.At(x, y) != second.At(x, y);
  }
  EXPECT_GT(titleDiffers, 20) << "the band is written again for the new page";
  if (HasFailure()) {
    kit::testing::SaveBmp(first, kit::testing::FailureShotFolder() + "\\wizard.bmp");
  }
}

TEST_F(WizardTest, SeparatorLabelIsSunkenOnItsOwnersPane) {
  const COLORREF hostPane = RGB(250, 240, 200);
  window::testing::HostWindow host({.nClrBack = hostPane});
  // The host window already exists, so the label has its handle at once; the dialog's label below
  // is examined only from bStart.
  auto onWindow = controls::TSepSay::New(
      {.nRow = 10, .nCol = 10, .oWnd = host.get(), .lPixel = true, .nWidth = 200, .nHeight = 2});
  ASSERT_NE(onWindow->hWnd, nullptr);
  EXPECT_NE(GetWindowLongPtrA(onWindow->hWnd, GWL_STYLE) & SS_SUNKEN, 0);
  // On the screen a sunken line: shadow above, light below.
  RedrawWindow(host->hWnd, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // The sunken edge belongs to the window's frame, so the frame is redrawn and the whole window
  // captured. At height 2 the edge's two lines are all there is.
  const kit::testing::Pixels line = kit::testing::CaptureWindow(onWindow->hWnd);
  ASSERT_EQ(line.height, 2);
  EXPECT_EQ(line.At(100, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(line.At(100, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(onWindow->nClrPane, host->nClrPane);
  EXPECT_TRUE(onWindow->IsKindOf("TSAY"));

  auto dialog = window::TDialog::New(
      {.cCaption = "Separador", .lPixels = true, .nWidth = 200, .nHeight = 100});
  auto inDialog = controls::TSepSay::New(
      {.nRow = 10, .nCol = 10, .oWnd = dialog.get(), .lPixel = true, .nWidth = 100, .nHeight = 2});
  LONG_PTR style = 0;
  kit::testing::Pixels line2;
  // Runs once the dialog is up. Style and picture are saved here because the label's window does
  // not outlast the dialog.
  dialog->bStart = [&] {
    style = GetWindowLongPtrA(inDialog->hWnd, GWL_STYLE);
    RedrawWindow(dialog->hWnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    line2 = kit::testing::CaptureWindow(inDialog->hWnd);
    dialog->End(IDOK);
  };
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  dialog->Activate({.lCentered = true});
  EXPECT_FALSE(watchdog.Fired());
  EXPECT_NE(style & SS_SUNKEN, 0);
  // The dialog was given no colour, so the label's pane is the system's button face.
  EXPECT_EQ(inDialog->nClrPane, GetSysColor(COLOR_BTNFACE));
  ASSERT_EQ(line2.height, 2);
  EXPECT_EQ(line2.At(50, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(line2.At(50, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
}

}  // namespace
