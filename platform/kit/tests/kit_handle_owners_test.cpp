// Owners of Windows resources: the paint scope validates what it painted however the paint ends,
// and a kernel handle is closed once, by its last owner.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>
#include <utility>

#include "kit/kernel_handle.h"
#include "kit/paint_scope.h"
#include "kit/testing/pump.h"
#include "kit_test_support.h"

namespace {

using kit_test::TestWindow;

// GetHandleInformation fails on a closed handle and changes nothing on an open one. Ask soon after
// closing, because Windows may give the same value to a new handle.
bool IsOpen(HANDLE handle) {
  DWORD flags = 0;
  return GetHandleInformation(handle, &flags) != FALSE;
}

// Without a rectangle to fill, the call just tells whether an update region exists; FALSE keeps it
// from erasing the background.
bool NeedsPaint(HWND hWnd) { return GetUpdateRect(hWnd, nullptr, FALSE) != FALSE; }

TEST(PaintScope, PaintsTheUpdateRegionAndValidatesIt) {
  TestWindow w;
  ShowWindow(w.hWnd, SW_SHOWNOACTIVATE);
  // Lets the first paint of the shown window finish, so that the update region below is the dirty
  // rectangle alone and rcPaint.left is 10, not 0.
  kit::testing::Pump();
  const RECT dirty{10, 10, 60, 40};
  InvalidateRect(w.hWnd, &dirty, FALSE);
  ASSERT_TRUE(NeedsPaint(w.hWnd));
  PAINTSTRUCT kept{};
  {
    const kit::PaintScope paint(w.hWnd, &kept);
    EXPECT_NE(paint.hdc(), nullptr);
    EXPECT_EQ(paint.hdc(), kept.hdc) << "the caller's structure holds the paint";
    EXPECT_EQ(paint.ps().rcPaint.left, 10);
    EXPECT_EQ(paint.ps().rcPaint.bottom, 40);
  }
  EXPECT_FALSE(NeedsPaint(w.hWnd));

  // A paint that ends with an exception validates all the same.
  InvalidateRect(w.hWnd, nullptr, FALSE);
  // The scope object is destroyed while the exception unwinds, before the handler runs, and that
  // must end the paint.
  try {
    const kit::PaintScope paint(w.hWnd);
    EXPECT_NE(paint.hdc(), nullptr);
    throw std::runtime_error("the painter failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(NeedsPaint(w.hWnd));
}

TEST(KernelHandle, TheLastOwnerClosesTheHandleOnce) {
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  {
    kit::KernelHandle first(event);
    EXPECT_TRUE(first);
    // Each move empties its source, so of the three owners just third still holds the event when
    // the scope ends, and it is closed once.
    kit::KernelHandle second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(second.get(), event);
    kit::KernelHandle third;
    third = std::move(second);
    EXPECT_TRUE(IsOpen(event)) << "moving closes nothing";
  }
  EXPECT_FALSE(IsOpen(event));
}

TEST(KernelHandle, ResetClosesReleaseGivesUpAndAFailedOpenOwnsNothing) {
  HANDLE a = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE b = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  kit::KernelHandle owner(a);
  // Taking on b closes a, the handle held until then.
  owner.reset(b);
  EXPECT_FALSE(IsOpen(a));
  EXPECT_EQ(owner.release(), b);
  EXPECT_FALSE(owner);
  EXPECT_TRUE(IsOpen(b)) << "a released handle is the caller's";
  CloseHandle(b);

  const kit::KernelHandle failed(CreateFileA("Z:\\no\\such\\folder\\file.txt", GENERIC_READ, 0,
                                             nullptr, OPEN_EXISTING, 0, nullptr));
  // CreateFileA reports failure with INVALID_HANDLE_VALUE, not null, so the owner must count that
  // value as empty too, though get() still shows it.
  EXPECT_EQ(failed.get(), INVALID_HANDLE_VALUE);
  EXPECT_FALSE(failed);
}

}  // namespace
