// TQZExec32: the program-run spool. Each request asks the management panel to run a program and
// calls the requester back with the panel's result when its answer arrives. A waiting request
// runs behind a wait box that only the answer (or the user's "Cancelar") closes; with no panel
// window a waiting request is not sent: its callback gets kRunFailed and the user is told.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace window {
class TDialog;
}

namespace services {

using SpoolCallback = std::function<void(int32_t nId, int32_t nResult)>;

// The result a callback gets when its request could not be sent.
inline constexpr int32_t kRunFailed = -1;

// A run request ("oInstance").
struct RunInstance {
  int32_t nIdInstance = 0;  // request id
  int nMsgType = 1003;      // panel message to send
  std::string cFullPath;    // program to run
  std::string cDirExec;     // working folder
  std::string cProgID;      // not set by the system
  std::string cFuncName;    // empty for a program run
  std::string cParams;      // command-line parameters
  bool lWaitRun = false;    // wait for the answer behind the wait box
  SpoolCallback bCallBack;  // (id, result) when the answer arrives
  bool lAutoExec = false;   // sent at once when registered
  bool lShowProgress = true;
};

// The arguments of NewExe32, with their defaults.
struct Exe32Args {
  std::string cFullPath;
  std::string cDirExec = ".\\";
  std::string cParams;
  bool lWaitRun = false;
  SpoolCallback bCallBack;
  bool lAutoExec = false;
  bool lShowProgress = true;
};

class TQZExec32 {
 public:
  TQZExec32();
  ~TQZExec32();
  TQZExec32(const TQZExec32&) = delete;
  TQZExec32& operator=(const TQZExec32&) = delete;

  // A program run (message 1003); the request id.
  int32_t NewExe32(const Exe32Args& args = {});
  // Registers a request of any message type, runs it at once when lAutoExec; the request id.
  int32_t NewGeneric(int nMsgType, const std::string& cFullPath, const std::string& cDirExec,
                     const std::string& cFuncName, const std::string& cParams, bool lWaitRun,
                     SpoolCallback bCallBack, bool lAutoExec, bool lShowProgress);
  // A panel answer: 1003 is handled, 1005 and 1006 are read and ignored.
  void ReadInfo(int nMsg, LPARAM pCopyData);
  // For a known id: closes its wait box, then calls its callback; the request stays listed.
  void HandleEvent(int nMsg, int32_t nId, int32_t nResult);
  // Runs a request (default: the last one): a waiting one behind the wait box, another at once.
  void RunInstance(std::optional<int32_t> nId = {});
  void RunSingleInstance(const services::RunInstance& oInstance);
  // The wait box of a waiting request (see the class comment).
  void CreateDlgWait(const services::RunInstance& oInstance);
  // The request with that id; nullptr for an unknown one.
  services::RunInstance* GetInstanceFromID(int32_t nId);
  // Removes the request with that id when present; true.
  bool DelInstance(int32_t nId);
  // Forgets every request.
  void End();

  // The wait box of a request while it is open (tests); nullptr otherwise.
  window::TDialog* WaitBox(int32_t nId) const;

  std::vector<services::RunInstance> aInstances;

 private:
  struct WaitBoxState;
  std::map<int32_t, std::shared_ptr<WaitBoxState>> waits_;
};

}  // namespace services
