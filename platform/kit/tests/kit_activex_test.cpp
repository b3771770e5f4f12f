// The ActiveX host: a child window of the ATL host class in its place, carrying the ProgID; an
// object that cannot be created leaves an empty host that refuses calls; the window goes with
// the object.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "kit/activex.h"

namespace {

TEST(KitActiveX, HostInItsPlaceAndAnUnknownObjectRefusesCalls) {
  HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                nullptr, nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  ASSERT_TRUE(kit::ActiveXHostReady()) << "atl.dll's host class";
  HWND host = nullptr;
  {
    const kit::TActiveX control(parent, 77, RECT{10, 20, 110, 80}, "Ninguno.ObjetoDePrueba.1");
    host = control.hWnd();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(GetParent(host), parent);
    EXPECT_EQ(GetDlgCtrlID(host), 77);
    char text[64] = {};
    GetWindowTextA(host, text, sizeof text);
    EXPECT_EQ(std::string(text), "Ninguno.ObjetoDePrueba.1");
    EXPECT_EQ(control.cProgId(), "Ninguno.ObjetoDePrueba.1");
    RECT placed{};
    GetWindowRect(host, &placed);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 10);
    EXPECT_EQ(placed.top, 20);
    EXPECT_EQ(placed.right, 110);
    EXPECT_EQ(placed.bottom, 80);
    EXPECT_FALSE(control.HasObject());
    EXPECT_FALSE(control.Do("Navigate", "about:blank"));
    EXPECT_FALSE(kit::ActiveXDo(parent, "Navigate", "about:blank"));  // not a host
    EXPECT_FALSE(kit::ActiveXDo(nullptr, "Navigate", "about:blank"));
  }
  EXPECT_FALSE(IsWindow(host));
  DestroyWindow(parent);
}

}  // namespace
