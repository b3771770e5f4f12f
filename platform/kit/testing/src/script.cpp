#include "kit/testing/script.h"

#include <map>
#include <utility>

#include "kit/testing/find_windows.h"
#include "kit/testing/input.h"

namespace kit::testing {
namespace {

std::map<UINT_PTR, Script*>& Running() {
  static std::map<UINT_PTR, Script*> running;
  return running;
}

}  // namespace

Script::Script(std::chrono::milliseconds tick) : tick_(tick) {}

Script::~Script() {
  if (timer_) {
    KillTimer(nullptr, timer_);
    Running().erase(timer_);
  }
}

Script& Script::Do(std::string what, std::function<void()> action) {
  steps_.push_back(Step{std::move(what), std::move(action), nullptr});
  return *this;
}

Script& Script::WaitFor(std::string what, std::function<bool()> condition) {
  steps_.push_back(Step{std::move(what), nullptr, std::move(condition)});
  return *this;
}

Script& Script::WaitForDialog(const std::string& title) {
  return WaitFor("wait for the dialog \"" + title + "\"", [this, title] {
    target_ = ActiveDialog(title);
    return target_ != nullptr;
  });
}

Script& Script::SetText(int id, const std::string& text) {
  return Do("set the text of " + std::to_string(id),
            [this, id, text] { SetControlText(target_, id, text); });
}

Script& Script::Press(int id) {
  return Do("press " + std::to_string(id), [this, id] { PressButton(target_, id); });
}

Script& Script::Key(UINT vk) {
  return Do("key " + std::to_string(vk), [this, vk] { PostKey(FocusOrTarget(), vk); });
}

Script& Script::Chars(const std::string& text) {
  return Do("type \"" + text + "\"", [this, text] { PostChars(FocusOrTarget(), text); });
}

Script& Script::Click(int id) {
  return Do("click " + std::to_string(id), [this, id] {
    HWND control = GetDlgItem(target_, id);
    RECT r{};
    GetClientRect(control, &r);
    PostClick(control, r.right / 2, r.bottom / 2);
  });
}

Script& Script::AnswerBox(int buttonId, const std::string& title) {
  return WaitForDialog(title).Press(buttonId);
}

void Script::Start() {
  if (timer_) return;
  timer_ = SetTimer(nullptr, 0, static_cast<UINT>(tick_.count()), &Script::OnTick);
  if (timer_) Running()[timer_] = this;
}

std::string Script::DescribeRunning() {
  std::string text;
  for (const auto& [id, script] : Running()) {
    if (script->Finished()) continue;
    text += " (script waiting at step " + std::to_string(script->next_ + 1) + ": " +
            script->steps_[script->next_].what + ")";
  }
  return text;
}

void CALLBACK Script::OnTick(HWND, UINT, UINT_PTR id, DWORD) {
  const auto it = Running().find(id);
  if (it != Running().end()) it->second->Tick();
}

void Script::Tick() {
  while (!Finished()) {
    Step& step = steps_[next_];
    if (step.condition) {
      if (!step.condition()) return;
      ++next_;
      continue;
    }
    // The step counts as taken before it runs: an action that opens a nested loop gets the
    // next steps run inside it.
    ++next_;
    const std::function<void()> action = step.action;
    action();
    return;
  }
  if (timer_) {
    KillTimer(nullptr, timer_);
    Running().erase(timer_);
    timer_ = 0;
  }
}

HWND Script::FocusOrTarget() const {
  HWND focus = GetFocus();
  return focus ? focus : target_;
}

}  // namespace kit::testing
