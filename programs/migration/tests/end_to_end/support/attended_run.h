// Running one of the update programs as a real process with nobody at the screen: its message
// boxes (and those of the programs it starts) are read and answered with their first button, its
// runtime error window with "No enviar" (so that a failing run ends at once), and
// the whole process tree is killed when it runs past a limit or when the caller asks.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace end_to_end {

struct AttendedRunOptions {
  std::chrono::milliseconds limit{std::chrono::seconds(60)};
  // Polled while the program runs; true kills the process tree at once (a run cut short).
  std::function<bool()> kill_when;
};

struct AttendedRun {
  bool started = false;
  bool finished = false;   // the program ended by itself
  bool timed_out = false;  // killed past the limit
  bool killed = false;     // killed because kill_when answered true
  unsigned long exit_code = 0;
  unsigned long start_error = 0;   // the system's code when the program could not be started
  std::vector<std::string> boxes;  // the text of every box answered, in order
  // The description of every runtime error window answered ("No enviar"), in order.
  std::vector<std::string> error_windows;
  std::vector<std::string> other_windows;  // titles of top-level windows that were not boxes
};

// Starts `command` (a full command line) and waits for it and every program it starts.
AttendedRun RunAttended(const std::string& command, const AttendedRunOptions& options = {});

}  // namespace end_to_end
