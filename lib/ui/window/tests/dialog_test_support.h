// Shared pieces of the dialog and control tests: small controls over the Windows classes (an
// edit field, a button that may cancel), a fixture with recorded boxes and kit errors, and
// helpers to build in-memory dialogs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/kit_error.h"
#include "kit/message_loop.h"
#include "kit/seam.h"
#include "kit/testing/recording_boxes.h"
#include "kit/testing/watchdog.h"
#include "window/tcontrol.h"
#include "window/tdialog.h"
#include "window/testing/windows_test.h"
#include "window/window_table.h"

namespace dialog_test {

using namespace std::chrono_literals;
using window::Answer;

// An edit field: a control over "EDIT" that records its own events.
class TField : public window::TControl {
 public:
  std::string ClassName() const override { return "TFIELD"; }
  bool IsKindOf(std::string_view c) const override {
    return c == "TFIELD" || TControl::IsKindOf(c);
  }
  kit::DialogTemplate cToChar(const std::string& cls = "") override {
    return TControl::cToChar(cls.empty() ? "EDIT" : cls);
  }
  void Initiate(HWND hDlg) override {
    initiated.push_back(nId);
    TControl::Initiate(hDlg);
  }
  inline static std::vector<int> initiated;  // ids in the order their Initiate ran

  // A field (or a field of a class derived from TField) bound to the child id of the owner.
  template <typename Field = TField>
  static std::shared_ptr<Field> Redefine(int id, window::TWindow* owner) {
    auto f = std::make_shared<Field>();
    f->TControl::Redefine(id, owner);
    return f;
  }
  // A field at (top, left) of width x height pixels (half-size template units: see CCTRL2CHR).
  template <typename Field = TField>
  static std::shared_ptr<Field> At(window::TDialog& owner, int id, int top, int left,
                                   int width = 60, int height = 12) {
    auto f = Redefine<Field>(id, &owner);
    f->nTop = top, f->nLeft = left, f->nBottom = top + height, f->nRight = left + width;
    f->nStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    return f;
  }
};

// A push button: its click runs bAction; lCancel makes it a Cancel button.
class TPush : public window::TControl {
 public:
  std::string ClassName() const override { return "TBUTTON"; }
  bool IsKindOf(std::string_view c) const override {
    return c == "TBUTTON" || TControl::IsKindOf(c);
  }
  kit::DialogTemplate cToChar(const std::string& cls = "") override {
    return TControl::cToChar(cls.empty() ? "BUTTON" : cls);
  }
  Answer Click() override {
    TControl::Click();
    ++clicks;
    if (bAction) bAction();
    return Answer::Number(0);
  }
  // Enter on the button presses it, as the stock button does.
  Answer KeyDown(int nKey, LPARAM nFlags) override {
    if (nKey != VK_RETURN) return TControl::KeyDown(nKey, nFlags);
    SendMessageA(hWnd, BM_CLICK, 0, 0);
    return Answer::Number(0);
  }
  std::function<void()> bAction;
  int clicks = 0;

  // A button (or a button of a class derived from TPush) at (top, left).
  template <typename Button = TPush>
  static std::shared_ptr<Button> At(window::TDialog& owner, int id, const std::string& caption,
                                    int top, int left, std::function<void()> action = {}) {
    auto b = std::make_shared<Button>();
    b->TControl::Redefine(id, &owner);
    b->cCaption = caption;
    b->nTop = top, b->nLeft = left, b->nBottom = top + 14, b->nRight = left + 40;
    b->nStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    b->bAction = std::move(action);
    return b;
  }
};

// The fixture: recorded boxes, kit errors recorded instead of thrown, a watchdog on every test,
// and every window of the table destroyed afterwards.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TField::initiated.clear();
    previousHandler_ = kit::SetKitErrorHandler([this](int code, const std::string& text) {
      kitErrors.push_back({code, text});
    });
  }
  void TearDown() override {
    kit::SetKitErrorHandler(previousHandler_);
    window::testing::DestroyTableWindows();
    kit::SYSREFRESH();
  }

  // A pixel dialog at (top, left) of that size, with a caption.
  static std::shared_ptr<window::TDialog> PixelDialog(const std::string& caption, int width = 240,
                                                      int height = 160) {
    window::DialogArgs a;
    a.lPixels = true;
    a.nTop = 40, a.nLeft = 40, a.nBottom = 40 + height, a.nRight = 40 + width;
    a.cCaption = caption;
    a.nStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    return window::TDialog::New(a);
  }

  struct KitErrorSeen {
    int code;
    std::string text;
  };
  std::vector<KitErrorSeen> kitErrors;
  kit::testing::RecordingBoxes boxes;
  kit::ScopedOverride<kit::MessageBoxes> boxesOverride{boxes};
  kit::testing::Watchdog watchdog{10s};

 private:
  kit::KitErrorHandler previousHandler_;
};

}  // namespace dialog_test
