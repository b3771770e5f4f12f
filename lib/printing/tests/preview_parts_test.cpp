// The preview's parts: its bar of nine buttons, its menu with the factor submenu, the PDF button
// only for invoices, its own font of the default face and sizes, the print dialog, and the preview
// a recorded job opens when it ends.
#include "base/process_state.h"
#include "base/program_hooks.h"
#include "controls/tcolors.h"
#include "controls/tcombobox.h"
#include "kit/processes.h"
#include "kit/testing/capture.h"
#include "kit/testing/pump.h"
#include "menus/tbar.h"
#include "menus/tbtnbmp.h"
#include "menus/tmenu.h"
#include "preview_fixture.h"
#include "printing/preview.h"
#include "printing/preview_print_dialog.h"
#include "window/window_table.h"

namespace printing_tests {
namespace {

using printing::Preview;

class PreviewPartsTest : public PreviewTest {
 protected:
  // The prompts of a menu's items ("" for a separator).
  static std::vector<std::string> Prompts(const menus::TMenu& menu) {
    std::vector<std::string> prompts;
    for (const auto& item : menu.aItems) prompts.push_back(item->cPrompt);
    return prompts;
  }
};

// Each pass opens a new preview and closes it, once for a plain document and once for an invoice,
// as the PDF commands depend on that.
TEST_F(PreviewPartsTest, NineButtonsAndTwoMenusInTheirOrder) {
  for (bool invoice : {false, true}) {
    SCOPED_TRACE(invoice ? "invoice" : "not an invoice");
    printing::TPrinter printer({.cDocument = "Factura", .lPreview = true});
    // Set before the preview opens, since the bar and the menu are built from it.
    printer.lFactura = invoice;
    RecordPages(printer, 2);
    printing::QZ_RPREVIEW(printer);
    kit::testing::Pump(50);
    Preview* preview = Preview::Open();
    ASSERT_NE(preview, nullptr);
    // The window holds its bar through a base pointer; the cast gives access to Buttons and fails
    // the test if another kind of bar is there.
    auto* bar = dynamic_cast<menus::TBar*>(preview->Window().oBar.get());
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> actions, bitmaps;
    std::vector<bool> groups;
    // Three parallel lists are gathered and compared whole, so a missing, extra or misplaced
    // button shows up at once.
    for (const auto& button : bar->Buttons()) {
      actions.push_back(button->cAction);
      bitmaps.push_back(button->cResName1);
      groups.push_back(button->lGroup);
      ASSERT_TRUE(button->oCursor);
      EXPECT_EQ(button->oCursor->cName(), "HAND");
    }
    EXPECT_EQ(actions, (std::vector<std::string>{
                           "TopPage()", "PrevPage()", "NextPage()", "BottomPage()", "Zoom()",
                           "TwoPages()", "PrintPage()", "ExportPDF(oDevice )", "oWnd:End()"}));
    EXPECT_EQ(bitmaps, (std::vector<std::string>{"Top", "Previous", "Next", "Bottom", "Zoom",
                                                 "Two_Pages", "Printer", "PDF", "Exit"}));
    // The flag is set at 4, 6 and 8: the zoom, print and exit buttons.
    EXPECT_EQ(groups,
              (std::vector<bool>{false, false, false, false, true, false, true, false, true}));
    // The PDF button is always made, so there are nine in both passes, and is only hidden when the
    // document is no invoice. The menu differs: there the item is left out.
    EXPECT_EQ(IsWindowVisible(bar->Buttons()[7]->hWnd) != FALSE, invoice) << "the PDF button";
    EXPECT_EQ(bar->Buttons()[0]->cToolTipText, "Primera página");

    HMENU menu = GetMenu(preview->Window().hWnd);
    ASSERT_NE(menu, nullptr);
    // GetMenu means something only for a window that is not a child, because a child keeps its
    // control id in that place.
    EXPECT_FALSE(GetWindowLongA(preview->Window().hWnd, GWL_STYLE) & WS_CHILD);
    ASSERT_EQ(GetMenuItemCount(menu), 2);
    auto* root = dynamic_cast<menus::TMenu*>(preview->Window().oMenu.get());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Prompts(*root), (std::vector<std::string>{"&Archivo", "&Páginas"}));
    HMENU file = GetSubMenu(menu, 0);
    // The separator counts as an item: three commands and a separator for an invoice, one command
    // less otherwise.
    EXPECT_EQ(GetMenuItemCount(file), invoice ? 4 : 3);
    ASSERT_TRUE(root->aItems[0]->oSubMenu);
    EXPECT_EQ(Prompts(*root->aItems[0]->oSubMenu),
              invoice ? (std::vector<std::string>{"&Imprimir", "Guardar en PDF", " ", "&Salir"})
                      : (std::vector<std::string>{"&Imprimir", " ", "&Salir"}));
    HMENU pages = GetSubMenu(menu, 1);
    // Eleven positions: nine entries, the factor submenu among them, and two separators. The
    // positions used below count from 0 with the separators included, so the zoom items are 5 and
    // 6, the submenu 7, and the page layouts 9 and 10.
    ASSERT_EQ(GetMenuItemCount(pages), 11);
    ASSERT_TRUE(root->aItems[1]->oSubMenu);
    const menus::TMenu& page_menu = *root->aItems[1]->oSubMenu;
    EXPECT_EQ(Prompts(page_menu),
              (std::vector<std::string>{"&Primera página", "Página &anterior", "Página &siguiente",
                                        "&Última página", " ", "&Ampliar", "&Reducir", "&Factor",
                                        " ", "&Dos páginas", "&Una página"}));
    ASSERT_TRUE(page_menu.aItems[7]->oSubMenu);
    EXPECT_EQ(Prompts(*page_menu.aItems[7]->oSubMenu),
              (std::vector<std::string>{"&1", "&2", "&3", "&4", "&5", "&6", "&7", "&8", "&9"}));
    HMENU factors = GetSubMenu(pages, 7);
    ASSERT_EQ(GetMenuItemCount(factors), 9);
    // The zoom and unzoom items, two-pages and one-page items enabled in turn; the factor's check.
    const auto enabled = [pages](int at) {
      return !(GetMenuState(pages, static_cast<UINT>(at), MF_BYPOSITION) &
               (MF_GRAYED | MF_DISABLED));
    };
    EXPECT_TRUE(enabled(5));
    EXPECT_FALSE(enabled(6));
    EXPECT_TRUE(enabled(9));
    EXPECT_FALSE(enabled(10));
    // Factor n is checked at position n - 1, so factor 1 is at 0 and factor 3 at 2.
    EXPECT_TRUE(GetMenuState(factors, 0, MF_BYPOSITION) & MF_CHECKED);
    // Setting a factor also zooms the page: the check moves, the zoom and unzoom items swap, and
    // the bar's button turns to its "Unzoom" picture.
    preview->SetFactor(3);
    EXPECT_FALSE(GetMenuState(factors, 0, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_TRUE(GetMenuState(factors, 2, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_FALSE(enabled(5));
    EXPECT_TRUE(enabled(6));
    EXPECT_EQ(bar->Buttons()[4]->cResName1, "Unzoom");
    // The factor combo follows, and choosing in it sets the factor.
    std::shared_ptr<controls::TComboBox> combo;
    // Keeps the first combo found among the bar's controls; the others fail the cast and leave the
    // pointer empty.
    for (const auto& control : bar->aControls) {
      if (!combo) combo = std::dynamic_pointer_cast<controls::TComboBox>(control);
    }
    ASSERT_TRUE(combo);
    // The combo's index starts at 0, so factor 3 is index 2.
    EXPECT_EQ(SendMessageA(combo->hWnd, CB_GETCURSEL, 0, 0), 2);
    // CB_SETCURSEL sends the parent no change notice, so Change is called by hand to do what a
    // real choice would. Index 3 gives factor 4.
    SendMessageA(combo->hWnd, CB_SETCURSEL, 3, 0);  // the user picks "4"
    combo->Change();
    EXPECT_EQ(preview->nFactor(), 4);
    EXPECT_TRUE(GetMenuState(factors, 3, MF_BYPOSITION) & MF_CHECKED);
    int low = 0, high = 0;
    GetScrollRange(preview->Window().hWnd, SB_VERT, &low, &high);
    // Read with factor 4 in force; only the upper end of the range is checked.
    EXPECT_EQ(high, 80);
    preview->Close();
    kit::testing::Pump();
    // The next pass needs this closed, as Open must then return its own preview.
    ASSERT_EQ(Preview::Open(), nullptr);
  }
}

TEST_F(PreviewPartsTest, ItsOwnFontOfTheDefaultFaceAndSizes) {
  // The main window's font is another: the preview does not take it.
  auto big = kit::TFont::New({.cFaceName = "Courier New", .nHeight = -30, .lBold = true});
  // The font differs from the expected one in face, size and weight, so taking any of them from
  // the main window would be noticed.
  main_->SetFont(big);
  printing::TPrinter printer({.cDocument = "Listado", .lPreview = true});
  RecordPages(printer, 2);
  printing::QZ_RPREVIEW(printer);
  kit::testing::Pump(50);
  Preview* preview = Preview::Open();
  ASSERT_NE(preview, nullptr);
  const std::shared_ptr<kit::TFont> font = preview->Window().oFont;
  ASSERT_TRUE(font);
  EXPECT_NE(font, big);
  EXPECT_EQ(font->cFaceName(), base::CFONTNAME());
  // The names cross over: NFONTHSIZE is the height and NFONTVSIZE the width.
  EXPECT_EQ(font->nHeight(), base::NFONTHSIZE());
  EXPECT_EQ(font->nWidth(), base::NFONTVSIZE());
  EXPECT_FALSE(font->lBold());
  // The labels and the factor combo on the bar write with it.
  auto* bar = dynamic_cast<menus::TBar*>(preview->Window().oBar.get());
  ASSERT_NE(bar, nullptr);
  int written = 0;
  for (const auto& control : bar->aControls) {
    // The bar's list may hold empty entries, so the pointer is tested before its class name is
    // asked.
    if (!control || (control->ClassName() != "TSAY" && control->ClassName() != "TCOMBOBOX")) {
      continue;
    }
    ++written;
    EXPECT_EQ(control->oFont, font) << control->ClassName();
    // The window itself is asked as well: the object could name the right font while its control
    // still draws with another.
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(control->hWnd, WM_GETFONT, 0, 0)), font->hFont())
        << control->ClassName();
  }
  // Without this count the loop would pass even if it had found no control to check.
  EXPECT_EQ(written, 3) << "two labels and the combo";
  preview->Close();
  kit::testing::Pump();
  EXPECT_EQ(Preview::Open(), nullptr);
}

TEST_F(PreviewPartsTest, ARecordedJobEndsInAPreviewThatEndsItsPrinter) {
  // Counted before the job, so printers already held by the layer do not disturb the comparison.
  const size_t held = printing::LayerPrinterCount();
  printing::TPrinter* printer = printing::PrintBegin("Diario", false, true);
  printing::PageBegin();
  printer->Say(300, 200, "Asiento 1");
  printing::PageEnd();
  // Copied while the printer is sure to exist; closing the preview ends it, and the file names are
  // still needed then.
  const std::vector<std::string> pages = printer->aMeta;
  EXPECT_TRUE(printing::PrintEnd());
  ASSERT_NE(Preview::Open(), nullptr) << "a non-modal preview keeps the printer";
  EXPECT_EQ(Preview::Open()->Window().cCaption, "Diario");
  // The preview draws from the page files, so they must stay after PrintEnd and go only when it
  // closes.
  EXPECT_NE(GetFileAttributesA(pages[0].c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(printing::LayerPrinterCount(), held + 1);
  Preview::Open()->Close();
  kit::testing::Pump();
  EXPECT_EQ(GetFileAttributesA(pages[0].c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(printing::LayerPrinterCount(), held) << "let go of as the preview closed";
}

// The print dialog driven from a timer while it runs: the steps fill its fields and press keys.
struct PrintDialogScript {
  // The id of the radio button to choose: 103 for all pages, 104 for the current one, 105 for a
  // range.
  int radio = 103;
  std::string from, to;
  // When set, the presses after the first put "3" in the field for the last page, mending a range
  // the dialog refused.
  bool fix_after_refusal = false;
  // Counts the times the button was pressed, and so tells the first step, which fills the fields,
  // from the later ones.
  int presses = 0;
};
// A timer callback gets no argument of its own, so the script reaches it through this pointer,
// which is set only while a case runs.
PrintDialogScript* g_print_script = nullptr;

// Runs inside the dialog's own message loop, as the test itself is held up in AskPreviewPrintRange
// until the dialog ends.
void CALLBACK DrivePrintDialog(HWND, UINT, UINT_PTR id, DWORD) {
  // Found by the standard dialog class and its title. A tick that comes before the dialog exists
  // does nothing and the next one tries again.
  HWND dialog = FindWindowA("#32770", "Imprimir");
  if (!dialog || !g_print_script) return;
  PrintDialogScript& script = *g_print_script;
  if (script.presses == 0) {
    // BM_SETCHECK changes only the button it is sent to, so the first radio button is cleared by
    // hand before the chosen one is set.
    SendDlgItemMessageA(dialog, 103, BM_SETCHECK, BST_UNCHECKED, 0);
    SendDlgItemMessageA(dialog, script.radio, BM_SETCHECK, BST_CHECKED, 0);
    // Setting the check does not tell the dialog, so the click notice is sent too, with the id in
    // the low word and the code in the high one.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(script.radio, BN_CLICKED), 0);
    if (!script.from.empty()) SetDlgItemTextA(dialog, 106, script.from.c_str());
    if (!script.to.empty()) SetDlgItemTextA(dialog, 107, script.to.c_str());
  } else if (script.fix_after_refusal) {
    SetDlgItemTextA(dialog, 107, "3");
  }
  // Counted before the button is pressed, because the press may end the dialog or show a message
  // that lets another tick in.
  ++script.presses;
  // The timer stops itself after the third press at the latest.
  if (script.presses >= 3) KillTimer(nullptr, id);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(101, BN_CLICKED), 0);
}

TEST_F(PreviewPartsTest, ThePrintDialogChoosesAllTheCurrentPageOrACheckedRange) {
  // The dialog is asked with current page 2 of 4, so "all" gives 1 to 4 and "current" 2 to 2. In
  // the last case 2 to 9 passes the end: one beep, the dialog stays, and the next press is
  // accepted with 2 to 3.
  const struct {
    const char* what;
    PrintDialogScript script;
    int from, to;
    size_t beeps;
  } cases[] = {
      {"all", {.radio = 103}, 1, 4, 0},
      {"current", {.radio = 104}, 2, 2, 0},
      {"range", {.radio = 105, .from = "2", .to = "3"}, 2, 3, 0},
      {"a range past the end refused, then mended",
       {.radio = 105, .from = "2", .to = "9", .fix_after_refusal = true},
       2,
       3,
       1},
  };
  for (const auto& c : cases) {
    PrintDialogScript script = c.script;
    g_print_script = &script;
    // The sound double adds up over the whole test, so each case compares the increase and not the
    // total.
    const size_t beeps = sound_.beeps().size();
    // With no window Windows ignores the id given and returns a new one, which KillTimer needs.
    // The timer starts before the dialog because the call that opens it does not return until it
    // ends.
    const UINT_PTR timer = SetTimer(nullptr, 0, 150, DrivePrintDialog);
    const std::optional<printing::PreviewPrintChoice> choice =
        printing::AskPreviewPrintRange(main_.get(), 2, 4);
    // A script accepted at its first press leaves the timer running; it has to stop before the
    // script it uses is gone.
    KillTimer(nullptr, timer);
    g_print_script = nullptr;
    ASSERT_TRUE(choice) << c.what;
    EXPECT_EQ(choice->nFrom, c.from) << c.what;
    EXPECT_EQ(choice->nTo, c.to) << c.what;
    EXPECT_EQ(sound_.beeps().size() - beeps, c.beeps) << c.what;
  }
}

TEST_F(PreviewPartsTest, ThePageIsDrawnInBothLooks) {
  for (bool look07 : {false, true}) {
    SCOPED_TRACE(look07 ? "2007 look" : "classic look");
    // Stands over the fixture's hook, which always answers the classic look, for this pass only.
    base::ScopedHook look("LLOOK07", [look07](std::span<const xb::Value>) { return look07; });
    printing::TPrinter printer({.cDocument = "Albaranes", .lPreview = true});
    for (int page = 1; page <= 2; ++page) {
      printer.StartPage();
      // The page is shown much reduced, so the pen is 40 units wide to leave lines that can still
      // be seen. It is deleted only after the page that uses it has ended.
      HPEN pen = CreatePen(PS_SOLID, 40, RGB(0, 0, 0));
      printer.Box(300, 200, 1300, 1800, pen);
      printer.Say(150, 200, "ALBARÁN " + std::to_string(page));
      printer.EndPage();
      DeleteObject(pen);
    }
    printing::QZ_RPREVIEW(printer);
    ASSERT_NE(Preview::Open(), nullptr);
    Preview& preview = *Preview::Open();
    SetForegroundWindow(preview.Window().hWnd);
    // Everything, child windows included, is repainted at once so that the captures below do not
    // catch a half-drawn window.
    RedrawWindow(preview.Window().hWnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    kit::testing::Pump(300);
    // The picture is kept beside the test program under the look's name, so that the two looks can
    // be compared by eye.
    const std::string shot =
        kit::RunningProgramFolder() + "preview_" + (look07 ? "2007" : "classic") + ".bmp";
    EXPECT_TRUE(kit::testing::SaveBmp(kit::testing::CaptureWindow(preview.Window().hWnd), shot));
    // The page: white paper with the box's dark lines on it.
    const kit::testing::Pixels page = kit::testing::CaptureClient(preview.View(1).hWnd);
    ASSERT_FALSE(page.empty());
    size_t white = 0, dark = 0;
    // Each comparison adds 0 or 1. Dark means all three channels are below 96, so lines softened
    // by the reduction still count while coloured pixels do not.
    for (COLORREF colour : page.colours) {
      white += colour == RGB(255, 255, 255);
      dark += GetRValue(colour) < 96 && GetGValue(colour) < 96 && GetBValue(colour) < 96;
    }
    // Paper must fill over half of the view, and the box's lines and text leave more than 50 dark
    // pixels; a blank or a blackened page fails one of the two.
    EXPECT_GT(white, page.colours.size() / 2);
    EXPECT_GT(dark, 50u);
    // The bar's buttons show their pictures.
    auto* bar = dynamic_cast<menus::TBar*>(preview.Window().oBar.get());
    ASSERT_NE(bar, nullptr);
    const kit::testing::Pixels button = kit::testing::CaptureClient(bar->Buttons()[0]->hWnd);
    ASSERT_FALSE(button.empty());
    const kit::testing::InkRows ink =
        kit::testing::FindInkRows(button, {button.At(0, 0), button.At(1, 1), RGB(236, 233, 216)});
    // More than four rows are asked for, so that a stray line does not pass for a picture.
    EXPECT_GT(ink.height(), 4);
    // The labels on the bar: the scheme's accent in the 2007 look, else the window's pane.
    const COLORREF label_colour =
        look07 && controls::OCOLOR() ? controls::OCOLOR()->nClrAccP2() : preview.Window().nClrPane;
    int labels = 0;
    for (const auto& control : bar->aControls) {
      if (control->ClassName() != "TSAY") continue;
      ++labels;
      EXPECT_EQ(control->nClrPane, label_colour);
    }
    // Shows that the loop did meet both labels and did not pass for lack of any.
    EXPECT_EQ(labels, 2);
    preview.Close();
    kit::testing::Pump();
  }
}

}  // namespace
}  // namespace printing_tests
