// The combo box tests' fixture: a host window and a combo box over a variable of the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "controls/tcombobox.h"
#include "tbitmap_test_support.h"

namespace controls_test {

class ComboFixture : public ::testing::Test {
 protected:
  void SetUp() override { host_ = HostWindow(); }
  void TearDown() override {
    DestroyWindow(host_->hWnd);
    Pump();
  }
  // The get/set closure of variable_.
  window::SetGetBlock Variable() {
    return [this](std::optional<xb::Value> v) {
      if (v) variable_ = *v;
      return variable_;
    };
  }
  // A combo 200 x 150 at (20, 20) over variable_, which starts at `initial`; the items "Uno",
  // "Dos", "Tres" unless others are given.
  std::shared_ptr<controls::TComboBox> Combo(xb::Value initial, controls::ComboArgs a = {}) {
    variable_ = std::move(initial);
    a.nRow = 20, a.nCol = 20, a.nWidth = 200, a.nHeight = 150, a.lPixel = true;
    a.oWnd = host_.get();
    if (a.aItems.empty()) a.aItems = {"Uno", "Dos", "Tres"};
    a.bSetGet = Variable();
    auto combo = controls::TComboBox::New(a);
    Pump();
    return combo;
  }
  // What the combo sends its owner when the person changes the selection.
  void Notify(const controls::TComboBox& combo) {
    SendMessageA(host_->hWnd, WM_COMMAND, MAKEWPARAM(combo.nId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo.hWnd));
  }

  std::shared_ptr<window::TWindow> host_;
  xb::Value variable_;
};

}  // namespace controls_test
