// The call list of the error report: the functions of the run that mark themselves with a
// CallFrame while they run. C++ keeps no names of its own call stack, so the steps worth naming
// (a company's conversion, a table step) say who they are; the report lists the marked frames,
// innermost first. One list per thread.
#pragma once

#include <functional>
#include <source_location>
#include <string>
#include <vector>

namespace base {

class CallFrame {
 public:
  // The frame of `name`, at the line where it is made.
  explicit CallFrame(std::string name,
                     std::source_location where = std::source_location::current());
  CallFrame(std::string name, int line);
  ~CallFrame();
  CallFrame(const CallFrame&) = delete;
  CallFrame& operator=(const CallFrame&) = delete;
};

// " Llamado desde NAME(LINE)" per marked frame, innermost first.
std::vector<std::string> CallLines();

// Told of every marked frame as it opens (true) and closes (false), on its thread; a benchmark
// times the steps with it. Installs `watcher` (empty: none) and answers the one it replaces.
using FrameWatcher = std::function<void(const std::string& name, bool opening)>;
FrameWatcher WatchCallFrames(FrameWatcher watcher);

}  // namespace base
