// The combo box tests' fixture: a host window and a combo box over a variable of the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "controls/tcombobox.h"
#include "kit/testing/pump.h"
#include "tbitmap_test_support.h"
#include "window/testing/host_window.h"

namespace controls_test {

class ComboFixture : public ::testing::Test {
 protected:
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
    kit::testing::Pump();
    return combo;
  }
  // What the combo sends its owner when the person changes the selection.
  void Notify(const controls::TComboBox& combo) {
    SendMessageA(host_->hWnd, WM_COMMAND, MAKEWPARAM(combo.nId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo.hWnd));
  }

  window::testing::HostWindow host_{{.nClrFore = 0, .nClrBack = RGB(255, 255, 255)}};
  xb::Value variable_;
};

}  // namespace controls_test
