/*
 * Starts a program inside a job object and then polls it: a pass waits up to 50 ms for its end,
 * asks the caller's kill_when, checks the time limit and sweeps the screen's windows. SweepWindow
 * sorts those into boxes and others; the boxes are read and answered, and SearchChild tells the
 * runtime error window from the rest. The set of handles already answered carries over between
 * passes, since a box may still be up when the next sweep finds it.
 */
#include "attended_run.h"

#include <windows.h>

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "controls/alert.h"

namespace end_to_end {
namespace {

// A handle closed when it goes.
class Handle {
 public:
  explicit Handle(HANDLE h = nullptr) : h_(h) {}
  ~Handle() {
    if (h_) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  void reset(HANDLE h) {
    if (h_) CloseHandle(h_);
    h_ = h;
  }

 private:
  HANDLE h_;
};

// Sends a message to a window of another process, giving up on a process that does not answer.
LRESULT Ask(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A timeout or a failed send gives 0, the same as a real answer of 0; WindowText takes either as
  // no text.
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(hWnd, message, wParam, lParam, SMTO_ABORTIFHUNG, 2000, &result))
    return 0;
  return static_cast<LRESULT>(result);
}

std::string WindowText(HWND hWnd) {
  // WM_GETTEXT crosses to the owning process; the box texts can be long.
  const LRESULT length = Ask(hWnd, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return {};
  // One byte more than the length, for the terminator WM_GETTEXT writes; the resize below drops
  // it. For "Hola" the buffer is 5, the answer 4 and the result 4 characters long.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const LRESULT got = Ask(hWnd, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                          reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(std::max<LRESULT>(got, 0)));
  return text;
}

struct Sweep {
  DWORD own_process = 0;
  std::vector<HWND> boxes;
  std::vector<HWND> others;
};

// The visible top-level windows of every process but ours: the programs' boxes (a dialog with the
// box's text static) and the rest.
BOOL CALLBACK SweepWindow(HWND hWnd, LPARAM data) {
  Sweep& sweep = *reinterpret_cast<Sweep*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(hWnd, &process);
  if (process == sweep.own_process || !IsWindowVisible(hWnd)) return TRUE;
  // Both the text and the first button must be there, because the caller reads the one and presses
  // the other.
  if (GetDlgItem(hWnd, controls::kAlertTextId) && GetDlgItem(hWnd, controls::AlertButtonId(1))) {
    sweep.boxes.push_back(hWnd);
  } else {
    sweep.others.push_back(hWnd);
  }
  return TRUE;
}

// The runtime error window's button that closes it without sending the report.
constexpr const char* kDoNotSend = "No enviar";
// The start of the text that describes the error in that window.
constexpr const char* kErrorDescription = " Descripción del error:";

struct ChildSearch {
  HWND do_not_send = nullptr;
  std::string description;
};

BOOL CALLBACK SearchChild(HWND hWnd, LPARAM data) {
  ChildSearch& search = *reinterpret_cast<ChildSearch*>(data);
  char text[512] = {};
  // For another process's window this reads the caption the system keeps, without sending a
  // message, so a hung program cannot block the search. Descriptions are cut at 511 bytes.
  GetWindowTextA(hWnd, text, sizeof text);
  const std::string_view seen(text);
  if (seen == kDoNotSend) search.do_not_send = hWnd;
  if (seen.starts_with(kErrorDescription)) search.description = text;
  return TRUE;
}

}  // namespace

AttendedRun RunAttended(const std::string& command, const AttendedRunOptions& options) {
  AttendedRun run;
  Handle job(CreateJobObjectA(nullptr, nullptr));
  if (job.get()) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    // Closing the job's handle ends whatever is still in it, so programs left running do not
    // outlive this call.
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // CreateProcessA takes a writable buffer, hence the copy of the constant command.
  std::string line = command;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                      nullptr, &startup, &info)) {
    run.start_error = GetLastError();
    return run;
  }
  run.started = true;
  Handle process(info.hProcess);
  Handle thread(info.hThread);
  // Done while the program is still suspended: a child started before this would be outside the
  // job and escape the kill.
  if (job.get()) AssignProcessToJobObject(job.get(), process.get());
  ResumeThread(thread.get());

  const auto kill = [&] {
    if (job.get()) TerminateJobObject(job.get(), 1);
    // Covers a job that could not be created or joined. The wait lets the exit code read at the
    // end be the final one, 1 after a kill.
    TerminateProcess(process.get(), 1);
    WaitForSingleObject(process.get(), 10000);
  };
  const auto deadline = std::chrono::steady_clock::now() + options.limit;
  std::set<HWND> answered;
  std::set<std::string> other_titles;
  for (;;) {
    // Checked first, so a program that has ended counts as finished even when the limit has passed
    // too. The 50 ms are also the pause between sweeps.
    if (WaitForSingleObject(process.get(), 50) == WAIT_OBJECT_0) {
      run.finished = true;
      break;
    }
    if (options.kill_when && options.kill_when()) {
      kill();
      run.killed = true;
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill();
      run.timed_out = true;
      break;
    }
    Sweep sweep{.own_process = GetCurrentProcessId()};
    EnumWindows(&SweepWindow, reinterpret_cast<LPARAM>(&sweep));
    for (HWND box : sweep.boxes) {
      if (answered.contains(box)) continue;
      answered.insert(box);
      // The text is read before the button is pressed, as the box may be gone afterwards. The
      // press is posted, not sent, so this loop does not wait for what the program does next.
      run.boxes.push_back(WindowText(GetDlgItem(box, controls::kAlertTextId)));
      HWND button = GetDlgItem(box, controls::AlertButtonId(1));
      PostMessageA(box, WM_COMMAND, MAKEWPARAM(controls::AlertButtonId(1), BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
    }
    // A box gone leaves its handle free for the next one.
    std::erase_if(answered, [](HWND h) { return !IsWindow(h); });
    for (HWND other : sweep.others) {
      ChildSearch search;
      EnumChildWindows(other, &SearchChild, reinterpret_cast<LPARAM>(&search));
      if (search.do_not_send) {
        if (answered.contains(other)) continue;
        answered.insert(other);
        run.error_windows.push_back(search.description);
        PostMessageA(search.do_not_send, BM_CLICK, 0, 0);
        continue;
      }
      char title[256] = {};
      GetWindowTextA(other, title, sizeof title);
      // A window is met again at each sweep, so a title is recorded only the first time it is seen
      // in the run.
      if (other_titles.insert(title).second) run.other_windows.push_back(title);
    }
  }
  GetExitCodeProcess(process.get(), &run.exit_code);
  return run;
}

}  // namespace end_to_end
