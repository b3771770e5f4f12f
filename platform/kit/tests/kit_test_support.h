// Shared pieces of the kit tests: a recording event target, a plain test window, the folder of
// the test executable.
#pragma once

#include <windows.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kit/event_target.h"
#include "kit/processes.h"
#include "kit/window_glue.h"

namespace kit_test {

struct Seen {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// An event target that records every message and answers through `answer` (Pass without one).
class RecordingTarget : public kit::EventTarget {
 public:
  std::function<kit::Answer(UINT, WPARAM, LPARAM)> answer;
  std::vector<Seen> seen;

  kit::Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override {
    seen.push_back({nMsg, nWParam, nLParam});
    return answer ? answer(nMsg, nWParam, nLParam) : kit::Answer::Pass();
  }
  size_t Count(UINT msg) const {
    size_t n = 0;
    for (const Seen& s : seen) n += s.msg == msg ? 1 : 0;
    return n;
  }
  const Seen* Last(UINT msg) const {
    for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
      if (it->msg == msg) return &*it;
    }
    return nullptr;
  }
};

// A plain top-level window of the class "KitTestWindow" (DefWindowProcA), destroyed at the end.
class TestWindow {
 public:
  explicit TestWindow(const std::string& title = "Ventana de prueba",
                      DWORD style = WS_OVERLAPPEDWINDOW) {
    kit::EnsureWindowClass({.cClassName = "KitTestWindow"});
    hWnd = CreateWindowExA(0, "KitTestWindow", title.c_str(), style, 40, 40, 240, 160, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  ~TestWindow() {
    if (IsWindow(hWnd)) DestroyWindow(hWnd);
  }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;
  HWND hWnd = nullptr;
};

// The folder of the test executable, with a trailing backslash.
inline std::string ExeFolder() { return kit::RunningProgramFolder(); }

// The whole content of a file; "" when it cannot be read.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// A fresh temporary folder for one test, removed with its files at the end.
class TempFolder {
 public:
  // Below the temporary folder, or below `base` (a folder with a trailing backslash).
  explicit TempFolder(std::string base = "") {
    if (base.empty()) {
      char temp[MAX_PATH]{};
      GetTempPathA(MAX_PATH, temp);
      base = temp;
    }
    path = base + "kit-test-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(++counter_) + "\\";
    CreateDirectoryA(path.c_str(), nullptr);
  }
  ~TempFolder() {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
          DeleteFileA((path + found.cFileName).c_str());
        }
      } while (FindNextFileA(search, &found));
      FindClose(search);
    }
    RemoveDirectoryA(path.c_str());
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string path;

 private:
  inline static int counter_ = 0;
};

}  // namespace kit_test
