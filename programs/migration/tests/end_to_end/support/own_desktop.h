// A desktop of the test's own. While it is in place, the programs the calling thread starts open
// their windows on it and the thread's window sweeps see only them: runs of the end-to-end tests
// that go on at the same time under one wine server never see (nor answer) each other's boxes.
#pragma once

#include <string>

namespace end_to_end {

class OwnDesktop {
 public:
  // Creates the desktop "E2E" + process id + `suffix` and makes it the thread's desktop.
  explicit OwnDesktop(const std::string& suffix = "");
  ~OwnDesktop();  // gives the thread its desktop back and closes the own one
  OwnDesktop(const OwnDesktop&) = delete;
  OwnDesktop& operator=(const OwnDesktop&) = delete;

  // "" when in place, else what failed, with the system's code.
  const std::string& fault() const { return fault_; }

 private:
  void* previous_ = nullptr;  // HDESK
  void* own_ = nullptr;
  std::string fault_;
};

}  // namespace end_to_end
