// Shared pieces of the edit-control tests: a small key script ("12{HOME}{DEL}x") read into key
// steps, so that one table of cases drives both the logic and the windows.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "kit/kernel_handle.h"
#include "kit/message_boxes.h"
#include "kit/seam.h"
#include "kit/sound.h"
#include "kit/testing/counting_sound.h"
#include "kit/testing/recording_boxes.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "window/edit_field.h"
#include "window/tcontrol.h"
#include "window/tdialog.h"
#include "xbase/date_functions.h"
#include "xbase/settings.h"
#include "xbase/value.h"

namespace edit_test {

// A value as a readable text for assertions: "C:abc", "N:12.5", "D:20120131", "L:T".
inline std::string Describe(const xb::Value& value) {
  switch (value.type()) {
    case xb::Value::Type::Text:
      return "C:" + value.AsText();
    case xb::Value::Type::Memo:
      return "M:" + value.AsText();
    case xb::Value::Type::Number: {
      std::string text = std::to_string(value.AsNumber());
      while (text.size() > 1 && text.back() == '0') text.pop_back();
      if (text.back() == '.') text.pop_back();
      return "N:" + text;
    }
    case xb::Value::Type::Date:
      return "D:" + xb::DToS(value.AsDate());
    case xb::Value::Type::Logical:
      return value.AsLogical() ? "L:T" : "L:F";
    default:
      return "?";
  }
}

// A virtual key ({LEFT} ...) or a typed character.
struct KeyStep {
  int nKey = 0;  // a virtual key, or 0 for a character
  char c = 0;
};

// "{NAME}" is a key: LEFT RIGHT HOME END DEL BS INS TAB ENTER UP DOWN; anything else is typed.
inline std::vector<KeyStep> ParseKeys(std::string_view keys) {
  struct Named {
    std::string_view name;
    int vk;
  };
  static constexpr Named kNames[] = {{"LEFT", VK_LEFT},  {"RIGHT", VK_RIGHT}, {"HOME", VK_HOME},
                                     {"END", VK_END},    {"DEL", VK_DELETE},  {"BS", VK_BACK},
                                     {"INS", VK_INSERT}, {"TAB", VK_TAB},     {"ENTER", VK_RETURN},
                                     {"UP", VK_UP},      {"DOWN", VK_DOWN}};
  std::vector<KeyStep> steps;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != '{') {
      steps.push_back({0, keys[i]});
      continue;
    }
    const size_t close = keys.find('}', i);
    if (close == std::string_view::npos) throw std::invalid_argument("unclosed key name");
    const std::string_view name = keys.substr(i + 1, close - i - 1);
    bool found = false;
    for (const Named& named : kNames) {
      if (named.name == name) {
        steps.push_back({named.vk, 0});
        found = true;
      }
    }
    if (!found) throw std::invalid_argument("unknown key name");
    i = close;
  }
  return steps;
}

// A variable the get/set closure of a field reads and writes.
struct Variable {
  std::shared_ptr<xb::Value> value;
  explicit Variable(xb::Value initial) : value(std::make_shared<xb::Value>(std::move(initial))) {}
  window::SetGetBlock Block() const {
    return [held = value](std::optional<xb::Value> uNew) {
      if (uNew) *held = *uNew;
      return *held;
    };
  }
  const xb::Value& operator*() const { return *value; }
};

// Holds the clipboard open from another thread for its lifetime, as another program can.
class ClipboardHolder {
 public:
  ClipboardHolder() {
    thread_.reset(CreateThread(nullptr, 0, &ClipboardHolder::Hold, this, 0, nullptr));
    WaitForSingleObject(opened_.get(), 5000);
  }
  ~ClipboardHolder() {
    SetEvent(release_.get());
    WaitForSingleObject(thread_.get(), 5000);
  }
  ClipboardHolder(const ClipboardHolder&) = delete;
  ClipboardHolder& operator=(const ClipboardHolder&) = delete;

 private:
  static DWORD WINAPI Hold(void* self) {
    auto* holder = static_cast<ClipboardHolder*>(self);
    const bool open = OpenClipboard(nullptr) != FALSE;
    SetEvent(holder->opened_.get());
    WaitForSingleObject(holder->release_.get(), 10000);
    if (open) CloseClipboard();
    return 0;
  }

  kit::KernelHandle opened_{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  kit::KernelHandle release_{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  kit::KernelHandle thread_;
};

// Fields in a modal dialog "Prueba", driven by a script inside its loop; boxes are recorded and
// beeps counted. The date format is "dd-mm-yyyy" and typing overwrites at the start.
class EditDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    xb::settings::SetDateFormat("dd-mm-yyyy");
    window::SetInsertMode(false);
    window::DialogArgs args;
    args.cCaption = "Prueba";
    args.lPixels = true;
    args.nWidth = 360;
    args.nHeight = 240;
    dialog = window::TDialog::New(args);
    script.WaitForDialog("Prueba");
  }
  void TearDown() override { window::SetInsertMode(false); }

  // Script steps: focus a control; type a key script into the focused control; let the
  // messages those posted run.
  void Focus(window::TWindow& control) {
    script.Do("focus", [&control] { ::SetFocus(control.hWnd); });
  }
  void Type(std::string_view keys) {
    for (const KeyStep& step : ParseKeys(keys)) {
      if (step.nKey != 0) {
        script.Key(static_cast<UINT>(step.nKey));
      } else {
        script.Chars(std::string(1, step.c));
      }
    }
  }
  void Settle() {
    script.Do("settle", [] {}).Do("settle", [] {});
  }

  // Ends the dialog as the last step, then runs it; the script's steps run inside its loop.
  void Run() {
    script.Do("end", [this] { dialog->End(IDOK); });
    kit::testing::Watchdog watchdog(std::chrono::seconds(30));
    script.Start();
    dialog->Activate();
    EXPECT_TRUE(script.Finished()) << kit::testing::Script::DescribeRunning();
  }

  xb::settings::Restorer restore_;
  kit::testing::RecordingBoxes boxes;
  kit::ScopedOverride<kit::MessageBoxes> boxesOverride_{boxes};
  kit::testing::CountingSound sound;
  kit::ScopedOverride<kit::Sound> soundOverride_{sound};
  std::shared_ptr<window::TDialog> dialog;
  kit::testing::Script script;
};

}  // namespace edit_test
