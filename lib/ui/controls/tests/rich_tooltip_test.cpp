// Rich tooltips: the size from the measured texts, design files, dialog designs shown or refused,
// the rounded shape, and a window's standard tooltip shown as a rich one through the installed
// link.
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>

#include "controls/rich_tooltip_link.h"
#include "controls/tc5tooltip.h"
#include "kit/seam.h"
#include "kit/testing/scripted_dialogs.h"
#include "kit/text_output.h"
#include "controls/tooltip_dialogs.h"
#include "kit/testing/capture.h"
#include "kit/testing/pump.h"
#include "kit/testing/watchdog.h"
#include "stock/tlistbox.h"
#include "window/testing/dib_canvas.h"
#include "window/testing/host_window.h"
#include "window/testing/windows_test.h"

namespace {

using controls::TC5Tooltip;

// Measures with Verdana at height -11, the font the expected widths assume, so that they follow
// the machine's own fonts instead of being fixed numbers.
int MeasuredWidth(const std::string& text, bool bold) {
  auto font = kit::TFont::New({.cFaceName = "Verdana", .nHeight = -11, .lBold = bold});
  HDC hDC = GetDC(nullptr);
  HGDIOBJ old = SelectObject(hDC, font->hFont());
  SIZE size{};
  GetTextExtentPoint32A(hDC, text.c_str(), static_cast<int>(text.size()), &size);
  // The earlier font goes back before the context is released and before font, which owns the
  // selected handle, is destroyed.
  SelectObject(hDC, old);
  ReleaseDC(nullptr, hDC);
  return size.cx;
}

class RichTooltipTest : public window::testing::WindowsTest {
 protected:
  window::testing::HostWindow host_{{.nClrFore = 0, .nClrBack = RGB(230, 230, 230)}};
  kit::testing::Watchdog watchdog_{std::chrono::seconds(20)};
};

TEST_F(RichTooltipTest, SizeFollowsTheMeasuredTexts) {
  const std::string longHeader(40, 'M');
  struct Case {
    const char* name;
    std::string header, body, foot;
    // An exact value, built from measured text, while the height is only a lower bound because
    // line heights vary with the font.
    int width;          // expected width
    int heightAtLeast;  // and the least height
  };
  // A short body takes 13 + text + 26, and a long one wraps at 227. A header with a footer gives
  // 227 even for short texts. Only a header wider than that goes past it, with 16 added to its
  // bold width.
  const Case cases[] = {
      {"short body only", "", "Guardar ya", "", 13 + MeasuredWidth("Guardar ya", false) + 26, 8},
      {"long body only: at most 227", "", std::string(60, 'W'), "", 227, 8},
      {"header and footer", "Guardar", "Graba el documento", "Pulse Alt+G", 227, 61},
      {"a long header widens", longHeader, "x", "", MeasuredWidth(longHeader, true) + 16, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tip = TC5Tooltip::New({.oWnd = host_.get()});
    ASSERT_NE(tip, nullptr);
    tip->cHeader = c.header;
    tip->cBody = c.body;
    tip->cFoot = c.foot;
    const auto [width, height] = tip->GetSize();
    EXPECT_EQ(width, c.width);
    EXPECT_GE(height, c.heightAtLeast);
    DestroyWindow(tip->hWnd);
  }
  // Fixed sizes win over measuring: this tooltip has no text at all and still answers 150 by 40.
  auto fixed = TC5Tooltip::New({.oWnd = host_.get()});
  fixed->nFixWidth = 150;
  fixed->nFixHeight = 40;
  EXPECT_EQ(fixed->GetSize(), (std::pair<int, int>{150, 40}));
}

TEST_F(RichTooltipTest, AWindowsStandardTooltipIsARichOneThroughTheInstalledLink) {
  // Declared before the override that refers to it, so that it outlives it.
  controls::RichTooltipLink link;
  kit::ScopedOverride<window::TooltipLink> useLink(link);
  auto w = window::TWindow::New({.nTop = 60,
                                 .nLeft = 60,
                                 .nBottom = 200,
                                 .nRight = 400,
                                 .oWnd = host_.get(),
                                 .lPixel = true});
  w->Activate();
  // The standard tooltip text becomes the rich header, while cToolTipEx becomes the body and cFoot
  // the footer.
  w->cToolTip = [] { return std::string("Guardar"); };
  w->cToolTipEx = "Graba el documento en disco";
  w->cFoot = "Pulse Alt+G";
  // The arguments are a row and a column, so the expected point below is x 20, y 10 in the
  // window's client area.
  w->ShowToolTip(10, 20);
  kit::testing::Pump();
  const HWND shown = window::GETTOOLTIP();
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(link.Current(), nullptr);
  EXPECT_EQ(shown, link.Current()->hWnd);
  EXPECT_TRUE(IsWindowVisible(shown));
  EXPECT_EQ(link.Current()->cHeader, "Guardar");
  EXPECT_EQ(link.Current()->cBody, "Graba el documento en disco");
  EXPECT_EQ(link.Current()->cFoot, "Pulse Alt+G");
  EXPECT_EQ(link.Current()->nClrPane, 16777215u);
  const auto [width, height] = link.Current()->GetSize();
  RECT r{};
  GetWindowRect(shown, &r);
  RECT client{};
  GetClientRect(shown, &client);
  EXPECT_EQ(client.right, width) << "sized for its content (no frame)";
  EXPECT_EQ(client.bottom, height);
  POINT expected{20, 10};
  // The tooltip is placed in screen coordinates, so the client point is converted before it is
  // compared.
  ClientToScreen(w->hWnd, &expected);
  EXPECT_EQ(r.left, expected.x);
  EXPECT_EQ(r.top, expected.y);
  // The rounded shape: the window is clipped to a region of its own size.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  // GetWindowRgn copies into a region that must already exist, hence the empty one made above. It
  // answers neither of the two accepted kinds when the window has no region.
  const int kind = GetWindowRgn(shown, region);
  EXPECT_TRUE(kind == COMPLEXREGION || kind == SIMPLEREGION) << kind;
  RECT box{};
  GetRgnBox(region, &box);
  // The whole window, its last column and row too (a rounded-rectangle region leaves out the
  // column and row of its right and bottom coordinates).
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.right, width);
  EXPECT_EQ(box.bottom, height);
  EXPECT_TRUE(PtInRegion(region, width / 2, height / 2));
  // Points count from 0, so width - 1 is the last column. A region made one short would cut it off
  // while its middle still passed.
  EXPECT_TRUE(PtInRegion(region, width - 1, height / 2));
  EXPECT_TRUE(PtInRegion(region, width / 2, height - 1));
  // The copy belongs to the test; the window keeps its own region.
  DeleteObject(region);

  // One call has to clear all three traces: the link's tooltip, its window and the handle that
  // GETTOOLTIP answers.
  w->DestroyToolTip();
  EXPECT_EQ(link.Current(), nullptr);
  EXPECT_FALSE(IsWindow(shown));
  EXPECT_EQ(window::GETTOOLTIP(), nullptr);
}

}  // namespace

namespace {

// GetTempPathA ends its answer with a backslash, so the name is simply added. With an empty name
// the result is the folder itself, and nothing is written.
std::string TempFile(const std::string& name, const std::string& contents) {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string path = std::string(folder) + name;
  // Binary mode keeps the bytes as given, and the unnamed stream closes at the end of the
  // statement, so the file is complete when the path is returned.
  std::ofstream(path, std::ios::binary) << contents;
  return path;
}

TEST_F(RichTooltipTest, DesignFilesFillTheTooltipFieldByField) {
  // Stands for a line break inside one field; the loaded texts have "\r\n" in its place.
  const std::string lineBreak = "\xE2\x95\x9A";
  struct Case {
    const char* name;
    std::string record;
    std::string header, body, foot;
    int width;  // the window's width afterwards
  };
  // Fields are separated by "|" and read from left to right. Reading stops at an empty ninth
  // field, so "Nueva" and "Nuevo" after it are never used. A last field of 260 sets the window's
  // width, a 0 there gives 318, and records that end before it leave 301.
  const Case cases[] = {
      {"every field, width 0",
       "255|65280|128|25|20|60|40|30|Cabecera|Segunda" + lineBreak + "linea|Uno" + lineBreak +
           "Dos|Pie|1|1|1|1|1|0|izq.bmp|pie.bmp|400|miniatura|1|cab.bmp|0",
       "Cabecera", "Uno\r\nDos", "Pie", 318},
      {"ninth field empty: stops after the eighth", "1|2|3|25|0|40|0|30||Nueva|Nuevo", "Antes",
       "Cuerpo anterior", "", 301},
      {"a width of its own", "1|2|3|25|0|40|0|30|Cab|x|y|z|0|0|0|0|0|0|a|b|300|t|0|c|260", "Cab",
       "y", "z", 260},
      {"a record cut short", "16777215|15718857", "Antes", "Cuerpo anterior", "", 301},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tip = TC5Tooltip::New({.oWnd = host_.get()});
    // Texts set beforehand show which fields a short record leaves alone.
    tip->cHeader = "Antes";
    tip->cBody = "Cuerpo anterior";
    ASSERT_TRUE(tip->Load(TempFile("prueba.c5t", c.record)));
    EXPECT_EQ(tip->cHeader, c.header);
    EXPECT_EQ(tip->cBody, c.body);
    EXPECT_EQ(tip->cFoot, c.foot);
    RECT r{};
    GetWindowRect(tip->hWnd, &r);
    EXPECT_EQ(r.right - r.left, c.width);
    DestroyWindow(tip->hWnd);
  }
  // The first record's other fields.
  auto tip = TC5Tooltip::New({.oWnd = host_.get()});
  ASSERT_TRUE(tip->Load(TempFile("prueba.c5t", cases[0].record)));
  EXPECT_EQ(tip->nClrPane, 255u);
  EXPECT_EQ(tip->nClrPane2, 65280u);
  EXPECT_EQ(tip->nClrBorder, 128u);
  // The record gives heights, and each band starts where the one above it ends: 25 for the header,
  // then 20 more to 45, 60 more to 105 and 30 more to 135.
  EXPECT_EQ(tip->aHeader.nBottom, 25);
  EXPECT_EQ(tip->aHeader2, (kit::TRect{25, 0, 45, 0}));
  EXPECT_EQ(tip->aBody.nTop, 45);
  EXPECT_EQ(tip->aBody.nBottom, 105);
  EXPECT_EQ(tip->aLeft.nRight, 40);
  EXPECT_EQ(tip->aFoot, (kit::TRect{105, 0, 135, 0}));
  EXPECT_EQ(tip->cHeader2, "Segunda\r\nlinea");
  EXPECT_TRUE(tip->lSplitHdr && tip->lLeft && tip->lLineHeader && tip->lLineFoot);
  EXPECT_FALSE(tip->lBorder);
  EXPECT_EQ(tip->cBmpLeft, "izq.bmp");
  EXPECT_EQ(tip->cBmpFoot, "pie.bmp");
  EXPECT_EQ(tip->cTumbNail, "miniatura");
  EXPECT_TRUE(tip->lBtnClose);
  EXPECT_EQ(tip->cBmpHeader, "cab.bmp");
  // Loading also changes the owner window. The same field of the third record is 300, so the 400
  // must come from this last load.
  EXPECT_EQ(host_->nHeight(), 400) << "the design window's height";
}

TEST_F(RichTooltipTest, AMissingDesignFileIsReportedAndAnUnnamedOneIsAskedFor) {
  auto tip = TC5Tooltip::New({.oWnd = host_.get()});
  tip->cHeader = "Se queda";
  // The empty name gives the temporary folder, to which a file name that does not exist is added.
  const std::string missing = TempFile("", "") + "no_existe.c5t";
  EXPECT_FALSE(tip->Load(missing));
  // A failed load leaves the contents as they were.
  EXPECT_EQ(tip->cHeader, "Se queda");
  ASSERT_NE(kit::WQOUTWINDOW(), nullptr);
  ASSERT_FALSE(kit::WQOUTLINES().empty());
  // The report goes to the text output window instead of a message box, so the test is not held
  // up.
  EXPECT_EQ(kit::WQOUTLINES().back(), "No se encontró " + missing);
  // Closes the output window that the report opened; its handle must then read as null.
  DestroyWindow(kit::WQOUTWINDOW());
  EXPECT_EQ(kit::WQOUTWINDOW(), nullptr);

  // With no file name Load asks through the common dialogs, which are replaced here so that no
  // real one opens.
  kit::testing::ScriptedDialogs dialogs;
  kit::ScopedOverride<kit::CommonDialogs> useDialogs(dialogs);
  // No file has been set in the scripted dialogs yet, which counts as cancelling.
  EXPECT_FALSE(tip->Load()) << "cancelled";
  dialogs.file = TempFile("elegido.c5t", "1|2|3|25|0|40|0|30|Elegido");
  EXPECT_TRUE(tip->Load());
  EXPECT_EQ(tip->cHeader, "Elegido");
  // Both calls asked, the cancelled one too.
  ASSERT_EQ(dialogs.fileRequests.size(), 2u);
  EXPECT_EQ(dialogs.fileRequests[0].cFilter, "*.c5t");
  EXPECT_EQ(dialogs.fileRequests[0].cTitle, "Seleccione fichero");
}

TEST_F(RichTooltipTest, SampleContentsOfTheDesignTool) {
  auto tip = TC5Tooltip::New({.oWnd = host_.get()});
  struct Case {
    int n;
    const char* header;
    const char* foot;
    const char* bmpFoot;
  };
  // One tooltip goes through all the samples, so the empty values expected for 10 also prove that
  // the texts of 9 were cleared.
  const Case cases[] = {
      {1, "", "", ""},
      {4, "Libro de diario", "", ""},
      {6, "Copiar formato (Ctrl+Mayús+C)", "Presione F1 para obtener ayuda", "tipbmps\\help2.bmp"},
      {9, "Haga clic aquí para crear una nueva campaña de marketing.",
       "Bussines Contact Manager para Outlook", "tipbmps\\rueda.bmp"},
      {10, "", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    tip->DatosExamp(c.n);
    EXPECT_EQ(tip->cHeader, c.header);
    EXPECT_EQ(tip->cFoot, c.foot);
    EXPECT_EQ(tip->cBmpFoot, c.bmpFoot);
  }
  tip->DatosExamp(1);
  EXPECT_EQ(tip->cBody, "Normal");
  // A number without a sample of its own gets the body "Unnamed".
  tip->DatosExamp(42);
  EXPECT_EQ(tip->cBody, "Unnamed");
  tip->DatosExamp(5);
  EXPECT_EQ(tip->cBmpLeft, "tipbmps\\attach.bmp");
  EXPECT_EQ(tip->cBody, "Muestra la ventana de gestión del conocimiento.");
}

TEST_F(RichTooltipTest, ADialogDesignIsShownTransparentOrRefused) {
  window::testing::HostWindow owner({.lForeground = true});
  // Takes the focus first, so that the test can tell whether showing the tooltip moves it away.
  auto field = stock::TListBox::New(
      {.nRow = 10, .nCol = 10, .nWidth = 90, .nHeight = 40, .oWnd = owner.get(), .lPixel = true});
  SetFocus(field->hWnd);
  auto tip = TC5Tooltip::New({.oWnd = owner.get()});
  tip->cResName = "TIPDISENO";
  ASSERT_TRUE(tip->Show(100, 120));
  kit::testing::Pump();
  ASSERT_NE(tip->oDlg, nullptr);
  const HWND dialog = tip->oDlg->hWnd;
  ASSERT_NE(dialog, nullptr);
  // The design is a real dialog placed as a child inside the tooltip's own window.
  EXPECT_EQ(GetParent(dialog), tip->hWnd);
  EXPECT_TRUE(IsWindowVisible(tip->hWnd));
  EXPECT_EQ(GetFocus(), field->hWnd) << "the focus stays where it was";
  // A shown tooltip is listed among the tool windows exactly once.
  EXPECT_EQ(std::count(controls::ToolWindows().begin(), controls::ToolWindows().end(), tip.get()),
            1);
  RECT placed{}, shown{};
  GetWindowRect(dialog, &placed);
  GetWindowRect(tip->hWnd, &shown);
  // The tooltip is 3 pixels wider than the dialog, which starts 1 pixel in from its left edge.
  EXPECT_EQ(shown.right - shown.left, placed.right - placed.left + 3);
  EXPECT_EQ(shown.top, 100);
  EXPECT_EQ(placed.left - shown.left, 1);
  // The unnamed labels are bold, the named one is not.
  auto weight = [](HWND label) {
    LOGFONTA font{};
    // A label that has no font of its own gives a weight of 0 and so counts as not bold.
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0)), sizeof(font), &font);
    return font.lfWeight;
  };
  int bold = 0;
  for (HWND label : controls::AGETCHILDS(tip->oDlg.get(), "static")) {
    // 301 is the label with an id of its own, which must keep its normal weight.
    if (GetDlgCtrlID(label) == 301) {
      EXPECT_LT(weight(label), FW_BOLD);
    } else {
      EXPECT_GE(weight(label), FW_BOLD);
      ++bold;
    }
  }
  // Proves that the loop really met both unnamed labels; with no labels found it would have
  // checked nothing.
  EXPECT_EQ(bold, 2);
  tip->Hide();
  kit::testing::Pump();
  // Hiding destroys the design dialog but keeps the tooltip's window, which is shown again below.
  EXPECT_EQ(tip->oDlg, nullptr);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_FALSE(IsWindowVisible(tip->hWnd));

  // Near the bottom of the screen it is raised to stay above it.
  const int screen = GetSystemMetrics(SM_CYSCREEN);
  ASSERT_TRUE(tip->Show(screen - 10, 120));
  GetWindowRect(tip->hWnd, &shown);
  // At screen - 10 it would run off the bottom. It is raised instead until 30 pixels are left
  // free, counted from the dialog's height and corrected by 3. The dialog's rectangle was copied
  // during the first showing, since that dialog is gone.
  EXPECT_EQ(shown.top, screen - 30 - (placed.bottom - placed.top) + 3);
  tip->Hide();

  // A design its check refuses is never shown; the owner has the focus back.
  tip->bRedefine = [](window::TDialog&) { return false; };
  // The focus is moved to another window on purpose; otherwise it would already be with the owner
  // and its return could not be seen.
  SetFocus(host_->hWnd);
  ASSERT_NE(GetFocus(), field->hWnd);
  EXPECT_FALSE(tip->Show(100, 120));
  EXPECT_FALSE(IsWindowVisible(tip->hWnd));
  EXPECT_EQ(tip->oDlg, nullptr);
  const HWND focus = GetFocus();
  // The owner may pass the focus on to one of its controls, so a child is accepted too.
  EXPECT_TRUE(focus == owner->hWnd || IsChild(owner->hWnd, focus)) << "the owner has it back";
  // A refused tooltip must not stay behind in the list.
  EXPECT_EQ(std::count(controls::ToolWindows().begin(), controls::ToolWindows().end(), tip.get()),
            0);
}

TEST_F(RichTooltipTest, BoldUnnamedLabelsAnswerAnEmptyArrayWithOrWithoutAWindow) {
  auto dialog = controls::TDialogTransp::New({.cResName = "TIPDISENO", .oWnd = host_.get()});
  // The answer must be an array that is present and empty; nil would not do.
  auto isEmptyArray = [](const xb::Value& answer) {
    return answer.IsArray() && answer.AsArray() && answer.AsArray()->empty();
  };
  // Before activation there are no labels to change, and the call must still give its usual
  // answer.
  EXPECT_TRUE(isEmptyArray(controls::STATICSTOBOLD(*dialog))) << "before the window exists";
  // Not modal, because a modal dialog would hold the test here until someone closed it.
  dialog->Activate({.lModal = false});
  kit::testing::Pump();
  ASSERT_NE(dialog->hWnd, nullptr);
  EXPECT_TRUE(isEmptyArray(controls::STATICSTOBOLD(*dialog)));
  int bold = 0;
  for (HWND label : controls::AGETCHILDS(dialog.get(), "static")) {
    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0)), sizeof(font), &font);
    if (font.lfWeight >= FW_BOLD) ++bold;
  }
  EXPECT_EQ(bold, 2) << "the two unnamed labels";
  controls::EndDesignDialog(dialog);
}

TEST_F(RichTooltipTest, ABodyBitmapWidensTheTooltipAndAClosureMayPaintInsteadOfTheBands) {
  window::testing::DibCanvas picture(20, 30, RGB(255, 0, 0));
  HBITMAP bitmap = CreateCompatibleBitmap(picture.hDC, 20, 30);
  auto tip = TC5Tooltip::New({.oWnd = host_.get()});
  tip->cBody = "Corto";
  int asked = 0;
  // The tooltip asks the closure for its bitmap; the counter shows that measuring alone already
  // does so.
  tip->bBmpLeft = [&](TC5Tooltip&) {
    ++asked;
    return bitmap;
  };
  const auto [width, height] = tip->GetSize();
  // The bitmap's 20 pixels and another margin of 13 are added to the width of a plain short body.
  EXPECT_EQ(width, 13 + 20 + 13 + MeasuredWidth("Corto", false) + 26);
  EXPECT_GE(height, 30) << "at least the bitmap's height";
  EXPECT_GT(asked, 0);
  tip->cBody = std::string(80, 'W');
  // The limit of 227 holds with a bitmap too.
  EXPECT_EQ(tip->GetSize().first, 227);

  std::vector<HDC> painted;
  tip->bOwnerDraw = [&](HDC hDC) { painted.push_back(hDC); };
  tip->Show(50, 50);
  // RDW_UPDATENOW paints before the call returns, so the list is already filled when it is
  // checked.
  RedrawWindow(tip->hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_FALSE(painted.empty()) << "the closure paints";
  // The closure replaces the standard painting, and the body's rectangle therefore stays empty.
  EXPECT_EQ(tip->aBody, kit::TRect{}) << "the bands were not laid out";
  tip->Hide();
  DestroyWindow(tip->hWnd);
  DeleteObject(bitmap);  // the closure's bitmap stayed the closure's
}

TEST_F(RichTooltipTest, TheBodyTextStandsWhereItsColumnAndAlignmentSay) {
  struct Case {
    const char* name;
    bool lLeft, lRight;
    // A range of about ten pixels, since a letter's first dark column depends on the font. With a
    // left column it moves by a third of the width: 227 / 3 = 75, so from 95 to 105.
    int leftFrom, leftTo;  // where the text's first dark column may be
  };
  const Case cases[] = {
      {"plain: 20 pixels in", false, false, 20, 30},
      {"a left column of a third", true, false, 227 / 3 + 20, 227 / 3 + 30},
      {"right-aligned", false, true, 120, 227 - 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tip = TC5Tooltip::New({.oWnd = host_.get()});
    tip->cBody = "Hola";
    tip->lLeft = c.lLeft;
    tip->lRightAlignBody = c.lRight;
    // A set size keeps the columns at known places whatever the text measures.
    tip->SetSize(227, 60);
    tip->Show(60, 60);
    RedrawWindow(tip->hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    kit::testing::ShotOnFailure shot(tip->hWnd, "tooltip_body");
    const kit::testing::Pixels pixels = kit::testing::CaptureClient(tip->hWnd);
    ASSERT_FALSE(pixels.empty());
    int first = -1, last = -1;
    // The outer two pixels are skipped so that the edge is not taken for text, and only the upper
    // 28 rows are searched.
    for (int x = 2; x < pixels.width - 2; ++x) {
      for (int y = 2; y < 30; ++y) {
        // A pixel with little red counts as text. Columns run from left to right, so the first hit
        // is the text's left end and the last one its right end; if none is found, first stays -1
        // and the check below fails.
        if (GetRValue(pixels.At(x, y)) < 100) {
          if (first < 0) first = x;
          last = x;
        }
      }
    }
    EXPECT_GE(first, c.leftFrom);
    EXPECT_LE(first, c.leftTo);
    if (c.lRight) {
      EXPECT_GE(last, 227 - 10 - 4) << "ends at the right margin";
    }
    tip->Hide();
    DestroyWindow(tip->hWnd);
  }
}

TEST(TooltipHelpers, LinesChildListsAndImagesByName) {
  window::testing::DibCanvas canvas(40, 20, RGB(255, 255, 255));
  // The sides go top, left, bottom, right. The line runs along row 5 from column 2 to 30, and the
  // bottom of 99 does not slope it.
  controls::LINE(canvas.hDC, 5, 2, 99, 30, RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(10, 5), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(10, 6), RGB(255, 255, 255)) << "one pixel wide";
  EXPECT_EQ(canvas.At(35, 5), RGB(255, 255, 255)) << "ends at the right";

  EXPECT_TRUE(controls::AGETCHILDS(nullptr).empty());
  HANDLE image = nullptr;
  // The result tells an icon from a bitmap, while the handle is filled in both cases. A false
  // answer alone thus does not mean that nothing was loaded.
  EXPECT_FALSE(controls::LOADIMAGEEX2("BMPSIACT", image)) << "a bitmap is not an icon";
  EXPECT_NE(image, nullptr);
  DeleteObject(image);
  EXPECT_TRUE(controls::LOADIMAGEEX2("BRELKO", image)) << "the program's icon";
  EXPECT_NE(image, nullptr);
  EXPECT_FALSE(controls::LOADIMAGEEX2("NOEXISTE", image));
  // The variable still held the icon's handle, so a name that is not found has to reset it to
  // null.
  EXPECT_EQ(image, nullptr);
}

TEST(TooltipRegions, RegionWrappersMakeAndCombineShapes) {
  HRGN round = controls::CREATEROUNDRECTRGN(0, 0, 40, 20, 10, 10);
  ASSERT_NE(round, nullptr);
  EXPECT_FALSE(PtInRegion(round, 0, 0)) << "a rounded corner";
  EXPECT_TRUE(PtInRegion(round, 20, 10));
  // Points are given as pairs of x and y. This triangle holds the points whose sum is under 30: 5
  // + 5 lies inside, 25 + 25 outside.
  const xb::Value triangle = xb::Value::ArrayOf(
      {xb::Value::ArrayOf({0, 0}), xb::Value::ArrayOf({30, 0}), xb::Value::ArrayOf({0, 30})});
  HRGN polygon = controls::CREATEPOLYGONRGN(triangle);
  ASSERT_NE(polygon, nullptr);
  EXPECT_TRUE(PtInRegion(polygon, 5, 5));
  EXPECT_FALSE(PtInRegion(polygon, 25, 25));
  // The second entry has one number only, which refuses the whole shape instead of leaving out
  // that corner.
  const xb::Value broken = xb::Value::ArrayOf(
      {xb::Value::ArrayOf({0, 0}), xb::Value::ArrayOf({30}), xb::Value::ArrayOf({0, 30})});
  EXPECT_EQ(controls::CREATEPOLYGONRGN(broken), nullptr) << "an entry that is not a pair";
  EXPECT_EQ(controls::CREATEPOLYGONRGN(xb::Value("x")), nullptr);
  HRGN both = controls::COMBINERGN(round, polygon, RGN_AND);
  ASSERT_NE(both, nullptr);
  EXPECT_TRUE(PtInRegion(both, 5, 5));
  // This point lies in the rounded rectangle but not in the triangle, since 35 + 10 is over 30, so
  // the common part must leave it out.
  EXPECT_FALSE(PtInRegion(both, 35, 10));
  // Combining makes a new region and leaves its two sources alone, so all three have to be
  // deleted.
  for (HRGN r : {round, polygon, both}) DeleteObject(r);
}

}  // namespace
