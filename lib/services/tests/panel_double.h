// The management panel's double (QZPanel.exe, beside the test program) run for one test: started
// with its log file and options, found by its window, ordered through WM_COPYDATA, and closed.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace services_test {

class PanelDouble {
 public:
  // Starts the double with a log file in `folder` and the options; fails the test when its
  // window does not appear.
  PanelDouble(const std::string& folder, const std::string& options = "");
  ~PanelDouble();
  PanelDouble(const PanelDouble&) = delete;
  PanelDouble& operator=(const PanelDouble&) = delete;

  HWND hWnd() const { return hWnd_; }
  // The lines the double has logged so far.
  std::vector<std::string> Log() const;
  // Sends the double an order (9001 close, 9002 answer) with its text.
  void Order(int nId, const std::string& cText) const;
  // Closes the double and waits for its end.
  void Stop();

 private:
  std::string log_;
  PROCESS_INFORMATION process_{};
  HWND hWnd_ = nullptr;
};

// A handle as the double writes it (decimal).
std::string Number(HWND hWnd);

}  // namespace services_test
