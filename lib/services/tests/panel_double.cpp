/*
 * Starts the panel's double as a separate process and talks to it through its window and its log
 * file. The constructor builds the command line, starts the process and polls until the window
 * appears; orders then go to that window, and what the double did is read back from the log. Stop
 * ends the process and waits for it, so a double started next does not find the old window.
 */
#include "panel_double.h"

#include <gtest/gtest.h>

#include <fstream>

#include "kit/message_loop.h"
#include "services/panel_messages.h"

namespace services_test {
namespace {

std::string TestFolder() {
  char path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string file(path, n);
  // "C:\t\a.exe" gives "C:\t\"; without a backslash the result is empty.
  return file.substr(0, file.find_last_of('\\') + 1);
}

}  // namespace

std::string Number(HWND hWnd) {
  return std::to_string(static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(hWnd)));
}

PanelDouble::PanelDouble(const std::string& folder, const std::string& options)
    : log_(folder + "\\panel.log") {
  std::string line = "\"" + TestFolder() + "QZPanel.exe\" \"" + log_ + "\" " + options;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process_)) {
    ADD_FAILURE() << "the panel double does not start: " << GetLastError();
    return;
  }
  for (int i = 0; i < 500 && !hWnd_; ++i) {
    hWnd_ = FindWindowA(services::kPanelClass, services::kPanelTitle);
    if (!hWnd_) Sleep(20);
  }
  if (!hWnd_) ADD_FAILURE() << "the panel double's window did not appear";
}

PanelDouble::~PanelDouble() { Stop(); }

void PanelDouble::Stop() {
  // Without a process there is nothing to do, so a second Stop or a failed start is harmless.
  if (!process_.hProcess) return;
  if (hWnd_) PostMessageA(hWnd_, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0) {
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, 5000);
  }
  CloseHandle(process_.hProcess);
  CloseHandle(process_.hThread);
  process_ = {};
  hWnd_ = nullptr;
}

std::vector<std::string> PanelDouble::Log() const {
  std::vector<std::string> lines;
  std::ifstream in(log_, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    // Binary mode keeps the carriage return, so it is taken off here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void PanelDouble::Order(int nId, const std::string& cText) const {
  // The size leaves out the closing zero.
  COPYDATASTRUCT data{static_cast<ULONG_PTR>(nId), static_cast<DWORD>(cText.size()),
                      const_cast<char*>(cText.data())};
  SendMessageA(hWnd_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

}  // namespace services_test
