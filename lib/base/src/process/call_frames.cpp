/*
 * Keeps one stack of named call frames per thread: building a CallFrame pushes an entry and
 * destroying it pops the last one, so frames must end in reverse order of creation. A single
 * watcher, shared by all threads, hears of both events.
 */
#include "base/call_frames.h"

#include <utility>

namespace base {
namespace {

struct Frame {
  std::string name;
  int line;
};

std::vector<Frame>& Frames() {
  thread_local std::vector<Frame> frames;
  return frames;
}

FrameWatcher& Watcher() {
  static FrameWatcher watcher;
  return watcher;
}

}  // namespace

CallFrame::CallFrame(std::string name, std::source_location where)
    : CallFrame(std::move(name), static_cast<int>(where.line())) {}

CallFrame::CallFrame(std::string name, int line) {
  Frames().push_back({std::move(name), line});
  if (Watcher()) Watcher()(Frames().back().name, true);
}

CallFrame::~CallFrame() {
  if (Watcher()) Watcher()(Frames().back().name, false);
  Frames().pop_back();
}

FrameWatcher WatchCallFrames(FrameWatcher watcher) {
  return std::exchange(Watcher(), std::move(watcher));
}

std::vector<std::string> CallLines() {
  std::vector<std::string> lines;
  const std::vector<Frame>& frames = Frames();
  // Walked from the back, so the innermost call comes first.
  for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
    lines.push_back(" Llamado desde " + frame->name + "(" + std::to_string(frame->line) + ")");
  }
  return lines;
}

}  // namespace base
