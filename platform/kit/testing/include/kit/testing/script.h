// kit::testing::Script: a scripted sequence of steps run inside whatever modal loop the test
// starts (a dialog's, a box's, WINRUN), from a thread timer that every such loop dispatches.
// Each tick runs the waits that are met and at most one action, so that what an action posted
// runs before the next step. Steps may open nested loops: ticks go on inside them.
//
//   Script script;
//   script.WaitForDialog("Prueba").SetText(101, "Ñandú").Press(IDOK);
//   script.Start();
//   kit::DIALOGBOX(...);              // the script presses OK inside the dialog's loop
//
// A wait that is never met waits for ever: guard the loop with a Watchdog, which then reports
// the step the script waits on.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace kit::testing {

class Script {
 public:
  explicit Script(std::chrono::milliseconds tick = std::chrono::milliseconds(20));
  ~Script();
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;

  // Generic steps.
  Script& Do(std::string what, std::function<void()> action);
  Script& WaitFor(std::string what, std::function<bool()> condition);

  // Steps on the target: the dialog or box found by the last WaitForDialog.
  Script& WaitForDialog(const std::string& title = "");
  Script& SetText(int id, const std::string& text);
  Script& Press(int id);                   // a button, as a click does
  Script& Key(UINT vk);                    // to the control with the focus, else the target
  Script& Chars(const std::string& text);  // the same
  Script& Click(int id);                   // a left click in the middle of a control
  // Waits for a dialog or box and presses its button (IDOK, IDYES, IDNO, IDCANCEL ...).
  Script& AnswerBox(int buttonId, const std::string& title = "");

  // Starts the ticks; the steps run inside the loops that follow.
  void Start();
  bool Finished() const { return next_ >= steps_.size(); }
  HWND Target() const { return target_; }
  // " (script waiting at step n: what)" for every running script that has not finished.
  static std::string DescribeRunning();

 private:
  struct Step {
    std::string what;
    std::function<void()> action;     // or
    std::function<bool()> condition;  // a wait
  };
  static void CALLBACK OnTick(HWND, UINT, UINT_PTR id, DWORD);
  void Tick();
  HWND FocusOrTarget() const;

  std::chrono::milliseconds tick_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  HWND target_ = nullptr;
  UINT_PTR timer_ = 0;
};

}  // namespace kit::testing
