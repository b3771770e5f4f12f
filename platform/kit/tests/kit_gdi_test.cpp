// GDI wrappers: fonts read back, brushes, pens, cursors, icons and rectangles.
#include <gtest/gtest.h>

#include <fstream>

#include "kit/font.h"
#include "kit/gdi_objects.h"
#include "kit/rect.h"
#include "kit_test_support.h"

namespace {

using kit::FontSpec;
using kit::TFont;

// The specs leave different fields unset, so the trip through the handle checks the values passed
// on as well as the defaults.
TEST(Font, DescriptionReadsBackFromTheHandle) {
  const std::vector<FontSpec> specs{
      {.cFaceName = "Arial", .nHeight = -12},
      {.cFaceName = "Tahoma", .nWidth = 7, .nHeight = -16, .lBold = true},
      {.cFaceName = "Courier New",
       .nHeight = 20,
       .nWeight = 600,
       .lItalic = true,
       .lUnderline = true},
      {.cFaceName = "Times New Roman",
       .nHeight = -14,
       .lStrikeOut = true,
       .nCharSet = DEFAULT_CHARSET,
       .nEscapement = 900},
  };
  for (const FontSpec& spec : specs) {
    const std::shared_ptr<TFont> font = TFont::New(spec);
    ASSERT_TRUE(font) << spec.cFaceName;
    const FontSpec back = kit::DescribeFont(font->hFont());
    EXPECT_EQ(back.cFaceName, spec.cFaceName);
    EXPECT_EQ(back.nWidth, spec.nWidth);
    EXPECT_EQ(back.nHeight, spec.nHeight);
    // An explicit weight wins over lBold, and with neither the weight is 400: Courier New expects
    // its own 600, Tahoma 700, Arial 400.
    EXPECT_EQ(back.nWeight, spec.nWeight ? spec.nWeight : spec.lBold ? 700 : 400);
    // Bold is read back from the weight, as anything above 400, so Courier New at 600 comes back
    // bold although its spec doesn't set lBold.
    EXPECT_EQ(back.lBold, spec.lBold || spec.nWeight > 400);
    EXPECT_EQ(back.lItalic, spec.lItalic);
    EXPECT_EQ(back.lUnderline, spec.lUnderline);
    EXPECT_EQ(back.lStrikeOut, spec.lStrikeOut);
    EXPECT_EQ(back.nCharSet, spec.nCharSet);
    EXPECT_EQ(back.nEscapement, spec.nEscapement);
    // The object's own description says the same.
    EXPECT_EQ(font->nWeight(), back.nWeight);
    EXPECT_EQ(font->lBold(), back.lBold);
    EXPECT_FALSE(font->IsForeign());
  }
}

// Ownership decides the fate of the HFONT: End deletes a font made by New, while a wrapped one
// outlives its wrapper and stays with the caller.
TEST(Font, EndDeletesAnOwnedFontAndAWrappedOneIsNeverDeleted) {
  std::shared_ptr<TFont> owned = TFont::New({.cFaceName = "Arial", .nHeight = -11});
  ASSERT_TRUE(owned);
  // The raw handle is copied first because End leaves hFont() null, and GDI still has to be asked
  // about the object afterwards.
  HFONT handle = owned->hFont();
  owned->End();
  EXPECT_EQ(owned->hFont(), nullptr);
  // GetObjectType answers 0 for a handle that no longer names a GDI object, which makes it the
  // check for deletion in these tests.
  EXPECT_EQ(GetObjectType(handle), 0u) << "deleted";

  HFONT foreign = CreateFontA(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Verdana");
  {
    // The wrapper dies with this inner scope without a call to End, so here it is the destructor
    // that must leave the font alone.
    std::shared_ptr<TFont> wrapped = TFont::Wrap(foreign);
    ASSERT_TRUE(wrapped);
    EXPECT_TRUE(wrapped->IsForeign());
    EXPECT_EQ(wrapped->cFaceName(), "Verdana");
    EXPECT_EQ(wrapped->nHeight(), -13);
    EXPECT_TRUE(wrapped->lBold());
  }
  EXPECT_EQ(GetObjectType(foreign), static_cast<DWORD>(OBJ_FONT)) << "still there";
  DeleteObject(foreign);
  // A brush handle cast to HFONT: Wrap must look at the kind of object behind the handle and
  // answer null for anything but a font.
  EXPECT_EQ(TFont::Wrap(static_cast<HFONT>(GetStockObject(BLACK_BRUSH))), nullptr);
}

TEST(Font, TheLastHolderDeletesTheFont) {
  HFONT handle = nullptr;
  {
    std::shared_ptr<TFont> font = TFont::New({.cFaceName = "Arial", .nHeight = -10});
    std::shared_ptr<TFont> second = font;  // a second window using the same font
    handle = font->hFont();
    // Dropping one of two holders must leave the handle alive; the font goes when second leaves
    // the scope.
    font.reset();
    EXPECT_EQ(GetObjectType(handle), static_cast<DWORD>(OBJ_FONT));
  }
  EXPECT_EQ(GetObjectType(handle), 0u);
}

TEST(Font, DefaultGuiFontFaceAndHeight) {
  LOGFONTA lf{};
  // The expected face and height come from the stock font at run time, since they depend on the
  // Windows set-up. GetObjectA answers 0 on failure, and lf would then still be empty.
  ASSERT_NE(GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf), 0);
  EXPECT_EQ(kit::GETDEFAULTFONTNAME(), std::string(lf.lfFaceName));
  EXPECT_EQ(kit::GETDEFAULTFONTHEIGHT(), static_cast<int>(lf.lfHeight));
  EXPECT_FALSE(kit::GETDEFAULTFONTNAME().empty());
  EXPECT_NE(kit::GETDEFAULTFONTHEIGHT(), 0);
}

// Fills a 4 x 4 memory bitmap with the brush and answers the colour of one pixel.
COLORREF PaintedWith(HBRUSH brush, COLORREF background, int x, int y) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // The bitmap is made from the screen DC, not from dc: a new memory DC holds a monochrome bitmap,
  // and one compatible with it would lose the colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 8, 8};
  HBRUSH fill = CreateSolidBrush(background);
  // The background goes on first, so a brush that paints nothing leaves this colour for GetPixel
  // to find.
  FillRect(dc, &all, fill);
  DeleteObject(fill);
  FillRect(dc, &all, brush);
  const COLORREF c = GetPixel(dc, x, y);
  // GDI doesn't delete a bitmap that is still selected into a DC, so the old one goes back before
  // the clean-up.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return c;
}

TEST(Brush, SolidNullHatchedAndPatternBrushesPaint) {
  const auto solid = kit::TBrush::Solid(RGB(10, 200, 30));
  ASSERT_TRUE(solid);
  EXPECT_EQ(solid->nRGBColor(), RGB(10, 200, 30));
  EXPECT_EQ(PaintedWith(solid->hBrush(), RGB(255, 255, 255), 3, 3), RGB(10, 200, 30));

  const auto hollow = kit::TBrush::New("null");
  ASSERT_TRUE(hollow);
  // The style was given in lower case and is reported in upper case.
  EXPECT_EQ(hollow->cStyle(), "NULL");
  EXPECT_EQ(hollow->hBrush(), GetStockObject(NULL_BRUSH));
  EXPECT_EQ(PaintedWith(hollow->hBrush(), RGB(1, 2, 3), 3, 3), RGB(1, 2, 3)) << "paints nothing";
  // NULL_BRUSH is a stock object shared by the whole process, so End must let go of it without
  // deleting it.
  hollow->End();
  EXPECT_EQ(GetObjectType(GetStockObject(NULL_BRUSH)), static_cast<DWORD>(OBJ_BRUSH))
      << "a stock brush is never deleted";

  const auto hatched = kit::TBrush::New("CROSS", RGB(255, 0, 0));
  ASSERT_TRUE(hatched);
  LOGBRUSH lb{};
  GetObjectA(hatched->hBrush(), sizeof lb, &lb);
  EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_HATCHED));
  EXPECT_EQ(lb.lbHatch, static_cast<ULONG_PTR>(HS_CROSS));
  // An unknown style name gives no object at all, rather than falling back to a solid brush.
  EXPECT_EQ(kit::TBrush::New("PLAID"), nullptr);

  // A 8 x 8 pattern: white with one black column at x = 0.
  HDC screen = GetDC(nullptr);
  HBITMAP pattern = CreateCompatibleBitmap(screen, 8, 8);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, pattern);
  // The right and bottom edges of a RECT are left out by FillRect, so {0, 0, 1, 8} covers just the
  // pixels with x = 0.
  RECT all{0, 0, 8, 8}, column{0, 0, 1, 8};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  FillRect(dc, &column, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SelectObject(dc, old);
  DeleteDC(dc);
  const auto patterned = kit::TBrush::Pattern(pattern);
  ASSERT_TRUE(patterned);
  // The pattern is as large as the painted bitmap, so x = 0 falls on the black column and x = 3 on
  // white. A result of RGB(9, 9, 9) would mean that the brush painted nothing.
  EXPECT_EQ(PaintedWith(patterned->hBrush(), RGB(9, 9, 9), 0, 4), RGB(0, 0, 0));
  EXPECT_EQ(PaintedWith(patterned->hBrush(), RGB(9, 9, 9), 3, 4), RGB(255, 255, 255));
  DeleteObject(pattern);
}

TEST(Pen, KeepsStyleWidthAndColour) {
  // Width 1 matters here: GDI pens made with a dotted style keep it only up to that width.
  const auto pen = kit::TPen::New(PS_DOT, 1, RGB(193, 193, 193));
  ASSERT_TRUE(pen);
  LOGPEN lp{};
  ASSERT_NE(GetObjectA(pen->hPen(), sizeof lp, &lp), 0);
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DOT));
  EXPECT_EQ(lp.lopnColor, RGB(193, 193, 193));
  HPEN handle = pen->hPen();
  pen->End();
  EXPECT_EQ(GetObjectType(handle), 0u);
}

TEST(Cursor, StockNamesGiveTheSystemCursors) {
  const std::vector<std::pair<std::string, LPCSTR>> names{
      {"ARROW", IDC_ARROW},       {"IBEAM", IDC_IBEAM},       {"hand", IDC_HAND},
      {"WAIT", IDC_WAIT},         {"SIZENWSE", IDC_SIZENWSE}, {"SIZENS", IDC_SIZENS},
      {"SIZENESW", IDC_SIZENESW}, {"SIZEWE", IDC_SIZEWE}};
  for (const auto& [name, id] : names) {
    const auto cursor = kit::TCursor::New(name);
    ASSERT_TRUE(cursor) << name;
    // With a null instance LoadCursorA answers the shared system cursor, so comparing handles is
    // enough. The lower-case "hand" also shows that case doesn't matter in the name.
    EXPECT_EQ(cursor->hCursor(), LoadCursorA(nullptr, id)) << name;
  }
  EXPECT_EQ(kit::TCursor::New("NOSUCHCURSOR"), nullptr) << "neither stock nor a resource";
}

// A 16 x 16 32-bit icon file, all of one colour.
void WriteIconFile(const std::string& path, COLORREF colour) {
  std::string data;
  // Appends the low bytes of v, least significant first, as the icon format wants them: put(22, 4)
  // writes 22, 0, 0, 0.
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) data.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  // Header, colour pixels and mask: 40 + 1024 + 64 = 1128 bytes. A mask row needs 16 bits, but
  // rows are padded to 4 bytes.
  const uint32_t imageSize = 40 + 16 * 16 * 4 + 16 * 4;
  put(0, 2), put(1, 2), put(1, 2);  // ICONDIR: icon, one image
  // The entry ends with the offset of the image data: 6 bytes of ICONDIR plus the 16 of this entry
  // make 22.
  put(16, 1), put(16, 1), put(0, 1), put(0, 1), put(1, 2), put(32, 2), put(imageSize, 4),
      put(22, 4);
  put(40, 4), put(16, 4), put(32, 4), put(1, 2), put(32, 2);  // BITMAPINFOHEADER, height x 2
  put(0, 4), put(0, 4), put(0, 4), put(0, 4), put(0, 4), put(0, 4);
  for (int i = 0; i < 16 * 16; ++i) {
    // Pixels are stored as blue, green, red and alpha, the reverse of the order in RGB(); alpha
    // 255 makes them opaque.
    put(GetBValue(colour), 1), put(GetGValue(colour), 1), put(GetRValue(colour), 1), put(255, 1);
  }
  for (int i = 0; i < 16; ++i) put(0, 4);  // AND mask: all opaque
  // Binary mode keeps a byte of value 10 from being expanded to two. The stream is a temporary, so
  // the file is closed when this statement ends and can be loaded right away.
  std::ofstream(path, std::ios::binary)
      .write(data.data(), static_cast<std::streamsize>(data.size()));
}

TEST(Icon, FromAFileWhenItExistsElseTheResourceOrNothing) {
  kit_test::TempFolder folder;
  const std::string file = folder.path + "rojo.ico";
  WriteIconFile(file, RGB(200, 0, 0));
  const auto fromFile = kit::TIcon::New("NO_SUCH_ICON", file);
  ASSERT_TRUE(fromFile);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(fromFile->hIcon(), &info));
  BITMAP bm{};
  GetObjectA(info.hbmColor, sizeof bm, &bm);
  // The file holds a 16 x 16 image, so this width shows that it was scaled on loading where the
  // system size differs.
  EXPECT_EQ(bm.bmWidth, GetSystemMetrics(SM_CXICON)) << "loaded at the default icon size";
  // GetIconInfo creates both bitmaps for its caller, who has to delete them; the icon keeps its
  // own.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);

  EXPECT_EQ(kit::TIcon::New("NO_SUCH_ICON", folder.path + "falta.ico"), nullptr);
  const auto system = kit::TIcon::System(IDI_QUESTION);
  ASSERT_TRUE(system);
  EXPECT_EQ(system->hIcon(), LoadIconA(nullptr, IDI_QUESTION));
}

TEST(Rect, KeepsTheSystemOrderAndConvertsToRect) {
  // The order is top, left, bottom, right, so the width is 220 - 20 = 200 and the height 110 - 10
  // = 100.
  const kit::TRect r{10, 20, 110, 220};
  EXPECT_EQ(r.nWidth(), 200);
  EXPECT_EQ(r.nHeight(), 100);
  const RECT w = r.ToRECT();
  EXPECT_EQ(w.left, 20);
  EXPECT_EQ(w.top, 10);
  EXPECT_EQ(w.right, 220);
  EXPECT_EQ(w.bottom, 110);
  EXPECT_EQ(kit::TRect::FromRECT(w), r);
  // Contains takes the row first and then the column: (10, 20) is the top left corner, which
  // counts as inside.
  EXPECT_TRUE(r.Contains(10, 20));
  EXPECT_FALSE(r.Contains(110, 20)) << "bottom and right are outside";
  EXPECT_FALSE(r.Contains(50, 220));
  kit_test::TestWindow window;
  const kit::TRect client = kit::ClientRect(window.hWnd);
  EXPECT_EQ(client.nTop, 0);
  EXPECT_GT(client.nWidth(), 0);
  EXPECT_EQ(kit::WindowRect(nullptr), kit::TRect{});
}

}  // namespace
