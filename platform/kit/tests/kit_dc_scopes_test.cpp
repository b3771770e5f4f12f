// Device-context scopes: what each one took is given back when the scope ends, also when the
// painting in it returns early or throws.
#include <gtest/gtest.h>

#include <stdexcept>

#include "kit/dc_scopes.h"
#include "kit_test_support.h"

namespace {

// Runs `body` and swallows the exception it throws: the way out of a painter that fails.
template <typename Body>
void EndByThrowing(Body body) {
  try {
    body();
  } catch (const std::runtime_error&) {
  }
}

TEST(DcScopes, AWindowDcIsReleasedWhenTheScopeEnds) {
  kit_test::TestWindow window;
  ASSERT_TRUE(window.hWnd);
  for (const bool lThrow : {false, true}) {
    HDC hSeen = nullptr;
    EndByThrowing([&] {
      const kit::WindowDC dc(window.hWnd);
      hSeen = dc.hdc();
      ASSERT_NE(hSeen, nullptr);
      if (lThrow) throw std::runtime_error("paint failed");
    });
    // A context already released is not released twice: the scope let it go.
    EXPECT_EQ(ReleaseDC(window.hWnd, hSeen), 0) << "throw " << lThrow;
  }
  HDC hScreen = nullptr;
  {
    const kit::WindowDC screen(nullptr);
    hScreen = screen.hdc();
    EXPECT_GT(GetDeviceCaps(hScreen, HORZRES), 0);
  }
  EXPECT_EQ(ReleaseDC(nullptr, hScreen), 0);

  // A context the caller gave is used and stays the caller's; a null one is the window's own.
  HDC hGiven = GetDC(window.hWnd);
  {
    const kit::WindowDC dc(window.hWnd, hGiven);
    EXPECT_EQ(dc.hdc(), hGiven);
  }
  EXPECT_EQ(ReleaseDC(window.hWnd, hGiven), 1) << "still held by the caller";
  HDC hOwn = nullptr;
  {
    const kit::WindowDC dc(window.hWnd, nullptr);
    hOwn = dc.hdc();
    ASSERT_NE(hOwn, nullptr);
  }
  EXPECT_EQ(ReleaseDC(window.hWnd, hOwn), 0);
}

TEST(DcScopes, ASelectedObjectIsDeselectedOnEveryWayOut) {
  const kit::MemoryDC mem(nullptr, 4, 4);
  HGDIOBJ hOriginal = GetCurrentObject(mem.hdc(), OBJ_PEN);
  HPEN hRed = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  for (const bool lThrow : {false, true}) {
    EndByThrowing([&] {
      const kit::SelectedObject pen(mem.hdc(), hRed);
      EXPECT_EQ(pen.previous(), hOriginal);
      EXPECT_EQ(GetCurrentObject(mem.hdc(), OBJ_PEN), hRed);
      if (lThrow) throw std::runtime_error("paint failed");
    });
    EXPECT_EQ(GetCurrentObject(mem.hdc(), OBJ_PEN), hOriginal) << "throw " << lThrow;
  }
  {
    // Nested selections unwind in order; a null object selects nothing.
    const kit::SelectedObject outer(mem.hdc(), hRed);
    const kit::SelectedObject inner(mem.hdc(), GetStockObject(WHITE_PEN));
    const kit::SelectedObject none(mem.hdc(), nullptr);
    EXPECT_EQ(none.previous(), nullptr);
    EXPECT_EQ(GetCurrentObject(mem.hdc(), OBJ_PEN), GetStockObject(WHITE_PEN));
  }
  EXPECT_EQ(GetCurrentObject(mem.hdc(), OBJ_PEN), hOriginal);
  EXPECT_TRUE(DeleteObject(hRed)) << "the pen was free to delete";
}

TEST(DcScopes, ASavedDcIsRestoredWhenTheScopeEnds) {
  const kit::MemoryDC mem(nullptr, 4, 4);
  SetTextColor(mem.hdc(), RGB(1, 2, 3));
  SetBkMode(mem.hdc(), OPAQUE);
  for (const bool lThrow : {false, true}) {
    EndByThrowing([&] {
      const kit::SavedDC saved(mem.hdc());
      SetTextColor(mem.hdc(), RGB(200, 0, 0));
      SetBkMode(mem.hdc(), TRANSPARENT);
      SelectObject(mem.hdc(), GetStockObject(NULL_BRUSH));
      if (lThrow) throw std::runtime_error("paint failed");
    });
    EXPECT_EQ(GetTextColor(mem.hdc()), RGB(1, 2, 3)) << "throw " << lThrow;
    EXPECT_EQ(GetBkMode(mem.hdc()), OPAQUE);
    EXPECT_NE(GetCurrentObject(mem.hdc(), OBJ_BRUSH), GetStockObject(NULL_BRUSH));
  }
}

TEST(DcScopes, AMemoryDcDeletesItsOwnBitmapAndKeepsTheCallers) {
  HDC hDC = nullptr;
  HBITMAP hOwn = nullptr;
  EndByThrowing([&] {
    const kit::MemoryDC mem(nullptr, 7, 5);
    hDC = mem.hdc();
    hOwn = mem.bitmap();
    BITMAP info{};
    ASSERT_EQ(GetObjectA(hOwn, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 7);
    EXPECT_EQ(info.bmHeight, 5);
    EXPECT_EQ(GetCurrentObject(hDC, OBJ_BITMAP), hOwn);
    throw std::runtime_error("paint failed");
  });
  EXPECT_EQ(GetObjectType(hOwn), 0u) << "the scope's bitmap is deleted";
  EXPECT_EQ(GetObjectType(hDC), 0u) << "the context is deleted";

  const kit::WindowDC screen(nullptr);
  HBITMAP hCallers = CreateCompatibleBitmap(screen.hdc(), 3, 3);
  {
    const kit::MemoryDC mem(screen.hdc(), hCallers);
    EXPECT_EQ(GetCurrentObject(mem.hdc(), OBJ_BITMAP), hCallers);
    hDC = mem.hdc();
  }
  EXPECT_EQ(GetObjectType(hDC), 0u);
  EXPECT_EQ(GetObjectType(hCallers), static_cast<DWORD>(OBJ_BITMAP)) << "the caller's bitmap stays";
  EXPECT_TRUE(DeleteObject(hCallers)) << "and is no longer selected anywhere";

  // A bitmap handed over as owned goes with the scope.
  HBITMAP hMask = CreateBitmap(4, 4, 1, 1, nullptr);
  { const kit::MemoryDC mask(screen.hdc(), hMask, kit::MemoryDC::Bitmap::Owned); }
  EXPECT_EQ(GetObjectType(hMask), 0u);

  // A bitmap taken from the scope outlives it, drawn and free to select elsewhere.
  HBITMAP hTaken = nullptr;
  {
    kit::MemoryDC mem(screen.hdc(), 2, 2);
    SetPixel(mem.hdc(), 1, 1, RGB(0, 0, 255));
    hTaken = mem.TakeBitmap();
    EXPECT_EQ(mem.bitmap(), nullptr);
  }
  ASSERT_EQ(GetObjectType(hTaken), static_cast<DWORD>(OBJ_BITMAP));
  {
    const kit::MemoryDC again(screen.hdc(), hTaken);
    EXPECT_EQ(GetPixel(again.hdc(), 1, 1), RGB(0, 0, 255));
  }
  EXPECT_TRUE(DeleteObject(hTaken));
}

TEST(DcScopes, TextExtentMeasuresInTheGivenFont) {
  kit_test::TestWindow window;
  HFONT hBig = CreateFontA(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  const SIZE own = kit::TextExtent(window.hWnd, nullptr, "Año 2024");
  const SIZE big = kit::TextExtent(window.hWnd, hBig, "Año 2024");
  EXPECT_GT(own.cx, 0);
  EXPECT_GT(big.cx, own.cx);
  EXPECT_GT(big.cy, own.cy);
  EXPECT_EQ(kit::TextExtent(window.hWnd, hBig, "").cx, 0);
  EXPECT_TRUE(DeleteObject(hBig)) << "not left selected";
}

TEST(DcScopes, TheWholeWindowsContextIsReleasedWhenTheScopeEnds) {
  kit_test::TestWindow window;
  ASSERT_TRUE(window.hWnd);
  HDC hSeen = nullptr;
  {
    const kit::WindowDC dc(window.hWnd, kit::WindowDC::Area::Whole);
    hSeen = dc.hdc();
    ASSERT_NE(hSeen, nullptr);
    // The whole window's context starts at the frame: its origin is the window's, not the
    // client area's.
    POINT origin{};
    GetDCOrgEx(hSeen, &origin);
    RECT frame{};
    GetWindowRect(window.hWnd, &frame);
    EXPECT_EQ(origin.x, frame.left);
    EXPECT_EQ(origin.y, frame.top);
  }
  EXPECT_EQ(ReleaseDC(window.hWnd, hSeen), 0) << "already released";
}

TEST(DcScopes, AContextOverTheChildrenIsNotClippedByThemAndIsReleased) {
  kit_test::TestWindow parent("Padre", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  ASSERT_TRUE(parent.hWnd);
  RECT client{};
  GetClientRect(parent.hWnd, &client);
  // A child covering the whole client area: a plain context of the parent has nothing left.
  HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                               client.bottom, parent.hWnd, nullptr, nullptr, nullptr);
  ASSERT_TRUE(child);
  RECT box{};
  {
    const kit::WindowDC plain(parent.hWnd);
    EXPECT_EQ(GetClipBox(plain.hdc(), &box), NULLREGION);
  }
  HDC hSeen = nullptr;
  {
    const kit::WindowDC over(parent.hWnd, kit::WindowDC::Area::OverChildren);
    hSeen = over.hdc();
    ASSERT_NE(hSeen, nullptr);
    EXPECT_EQ(GetClipBox(hSeen, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, client.right);
    EXPECT_EQ(box.bottom, client.bottom);
  }
  EXPECT_EQ(ReleaseDC(parent.hWnd, hSeen), 0) << "already released";
}

}  // namespace
