// Owned GDI objects: each kind is deleted once, when its last owner goes; a move hands the
// object over, release gives it up, and the owner is used where the handle is.
#include <gtest/gtest.h>

#include <utility>

#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "kit_test_support.h"

namespace {

// Makes one object of the kind, lets an owner hold it and go, and checks it was deleted.
template <typename Handle, typename Make>
void ExpectDeletedWithItsOwner(Make make, DWORD nType, const char* cKind) {
  Handle handle = nullptr;
  {
    const kit::GdiObject<Handle> owner(make());
    handle = owner;
    ASSERT_NE(handle, nullptr) << cKind;
    EXPECT_EQ(GetObjectType(handle), nType) << cKind;
  }
  EXPECT_EQ(GetObjectType(handle), 0u) << cKind << " deleted";
}

TEST(GdiObject, EachKindIsDeletedWhenItsOwnerGoes) {
  ExpectDeletedWithItsOwner<HPEN>([] { return CreatePen(PS_SOLID, 1, RGB(1, 2, 3)); }, OBJ_PEN,
                                  "pen");
  ExpectDeletedWithItsOwner<HBRUSH>([] { return CreateSolidBrush(RGB(4, 5, 6)); }, OBJ_BRUSH,
                                    "brush");
  ExpectDeletedWithItsOwner<HFONT>(
      [] {
        return CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
      },
      OBJ_FONT, "font");
  ExpectDeletedWithItsOwner<HBITMAP>([] { return CreateBitmap(4, 4, 1, 32, nullptr); }, OBJ_BITMAP,
                                     "bitmap");
  ExpectDeletedWithItsOwner<HRGN>([] { return CreateRectRgn(0, 0, 5, 5); }, OBJ_REGION, "region");
  ExpectDeletedWithItsOwner<HPALETTE>([] { return CreateHalftonePalette(nullptr); }, OBJ_PAL,
                                      "palette");
}

TEST(GdiObject, AMoveHandsTheObjectOverAndItIsDeletedOnce) {
  HBRUSH first = nullptr;
  {
    kit::OwnedBrush source(CreateSolidBrush(RGB(10, 20, 30)));
    first = source;
    kit::OwnedBrush target(std::move(source));
    EXPECT_FALSE(source);
    EXPECT_EQ(target.get(), first);
    // Moved onto an owner of another object, that one is deleted and the moved one kept.
    kit::OwnedBrush other(CreateSolidBrush(RGB(40, 50, 60)));
    const HBRUSH second = other;
    other = std::move(target);
    EXPECT_EQ(GetObjectType(second), 0u) << "the object it held before is deleted";
    EXPECT_EQ(other.get(), first);
    EXPECT_EQ(GetObjectType(first), static_cast<DWORD>(OBJ_BRUSH));
  }
  EXPECT_EQ(GetObjectType(first), 0u);
}

TEST(GdiObject, ReleaseGivesTheObjectUpAndResetReplacesIt) {
  HRGN released = nullptr;
  {
    kit::OwnedRegion region(CreateRectRgn(0, 0, 8, 8));
    released = region.release();
    EXPECT_FALSE(region);
  }
  EXPECT_EQ(GetObjectType(released), static_cast<DWORD>(OBJ_REGION)) << "the taker's now";
  // A window takes a region given to SetWindowRgn and deletes it itself.
  kit_test::TestWindow window;
  ASSERT_TRUE(window.hWnd);
  ASSERT_NE(SetWindowRgn(window.hWnd, released, FALSE), 0);

  kit::OwnedPen pen(CreatePen(PS_SOLID, 1, 0));
  const HPEN first = pen;
  pen.reset(CreatePen(PS_DOT, 1, 0));
  EXPECT_EQ(GetObjectType(first), 0u);
  const HPEN second = pen;
  pen.reset(second);
  EXPECT_EQ(GetObjectType(second), static_cast<DWORD>(OBJ_PEN)) << "reset to itself keeps it";
  pen.reset();
  EXPECT_EQ(GetObjectType(second), 0u);
}

TEST(GdiObject, AnOwnerIsUsedWhereItsHandleIs) {
  const kit::WindowDC screen(nullptr);
  const kit::MemoryDC mem(screen.hdc(), 4, 4);
  const kit::OwnedBrush red(CreateSolidBrush(RGB(255, 0, 0)));
  const RECT all{0, 0, 4, 4};
  FillRect(mem.hdc(), &all, red);
  EXPECT_EQ(GetPixel(mem.hdc(), 1, 1), RGB(255, 0, 0));
  const kit::OwnedBrush blue(CreateSolidBrush(RGB(0, 0, 255)));
  {
    const kit::SelectedObject selected(mem.hdc(), blue);
    EXPECT_EQ(GetCurrentObject(mem.hdc(), OBJ_BRUSH), blue.get());
    PatBlt(mem.hdc(), 0, 0, 4, 4, PATCOPY);
  }
  EXPECT_EQ(GetPixel(mem.hdc(), 2, 2), RGB(0, 0, 255));
  EXPECT_NE(GetCurrentObject(mem.hdc(), OBJ_BRUSH), blue.get()) << "selected out again";

  // A fill in one colour, with a brush made for the call.
  kit::FillSolid(mem.hdc(), {1, 1, 3, 3}, RGB(0, 128, 0));
  EXPECT_EQ(GetPixel(mem.hdc(), 2, 2), RGB(0, 128, 0));
  EXPECT_EQ(GetPixel(mem.hdc(), 3, 3), RGB(0, 0, 255)) << "right and bottom edges left out";
}

}  // namespace
