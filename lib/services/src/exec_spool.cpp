/*
 * Keeps a list of run requests, hands them to the panel's window and passes each answer to the
 * callback of its request. NewGeneric records a request under a new id and RunInstance sends it,
 * either directly or from a modal wait box. ReadInfo decodes an incoming answer, and HandleEvent
 * finds the request by id, closes its wait box and calls back. A request stays in aInstances after
 * its answer, until DelInstance or End removes it.
 */
#include "services/exec_spool.h"

#include <algorithm>

#include "kit/message_boxes.h"
#include "kit/message_loop.h"
#include "services/panel_link.h"
#include "wait_boxes.h"
#include "stock/tbutton.h"
#include "stock/ttimer.h"
#include "window/tdialog.h"
#include "xbase/text_functions.h"

namespace services {

namespace {

constexpr UINT kWaitTickMs = 999;
constexpr const char* kNoPanelText =
    "No se puede realizar el proceso: el Panel de Gestión no está en marcha.";

}  // namespace

// The wait box of one request: closed only by its answer (lCargo) or by the user's "Cancelar".
struct TQZExec32::WaitBoxState {
  std::shared_ptr<window::TDialog> dialog;
  // The box's bValid returns this flag, so it must be true before End is called or the box refuses
  // to close.
  bool lCargo = false;
};

TQZExec32::TQZExec32() = default;

TQZExec32::~TQZExec32() = default;

// A plain program run is a generic request of type kPanelRun without a function name.
int32_t TQZExec32::NewExe32(const Exe32Args& a) {
  return NewGeneric(kPanelRun, a.cFullPath, a.cDirExec, "", a.cParams, a.lWaitRun, a.bCallBack,
                    a.lAutoExec, a.lShowProgress);
}

int32_t TQZExec32::NewGeneric(int nMsgType, const std::string& cFullPath,
                              const std::string& cDirExec, const std::string& cFuncName,
                              const std::string& cParams, bool lWaitRun, SpoolCallback bCallBack,
                              bool lAutoExec, bool lShowProgress) {
  services::RunInstance instance;
  instance.nIdInstance = NewRequestId();
  instance.nMsgType = nMsgType;
  instance.cFullPath = cFullPath;
  instance.cDirExec = cDirExec;
  instance.cFuncName = cFuncName;
  instance.cParams = cParams;
  instance.lWaitRun = lWaitRun;
  instance.bCallBack = std::move(bCallBack);
  instance.lAutoExec = lAutoExec;
  instance.lShowProgress = lShowProgress;
  // Read before the request is moved into the list; the id also stays good if a callback removes
  // the request.
  const int32_t id = instance.nIdInstance;
  aInstances.push_back(std::move(instance));
  // For a request that waits, this returns only after its box has closed, so the callback may run
  // before the caller has received the id.
  if (lAutoExec) RunInstance(id);
  return id;
}

void TQZExec32::ReadInfo(int nMsg, LPARAM pCopyData) {
  const PanelAnswer answer = MREADINFO(pCopyData);
  // Answers to other message types are decoded but go no further.
  if (nMsg == kPanelRun) HandleEvent(nMsg, answer.nId, answer.nResult);
}

void TQZExec32::HandleEvent(int nMsg, int32_t nId, int32_t nResult) {
  (void)nMsg;
  const services::RunInstance* instance = GetInstanceFromID(nId);
  // An id no longer in the list is ignored, with neither a box closed nor a callback made.
  if (!instance) return;
  if (instance->lWaitRun) {
    // After "Cancelar" there is no entry here, yet the request is still listed, so a late answer
    // still reaches the callback.
    if (const auto wait = waits_.find(nId); wait != waits_.end()) {
      wait->second->lCargo = true;
      if (wait->second->dialog) wait->second->dialog->End(IDOK);
    }
  }
  // A copy: the callback may register or remove requests.
  const SpoolCallback callback = instance->bCallBack;
  if (callback) callback(nId, nResult);
}

void TQZExec32::RunInstance(std::optional<int32_t> nId) {
  if (aInstances.empty()) return;
  // Without an id the request added last is run.
  const int32_t id = nId.value_or(aInstances.back().nIdInstance);
  const services::RunInstance* instance = GetInstanceFromID(id);
  if (!instance) return;
  if (!instance->lWaitRun) {
    RunSingleInstance(*instance);
    return;
  }
  if (!QZCCHWND()) {
    // Nobody would ever answer: the request is not sent and its requester hears so now.
    const SpoolCallback callback = instance->bCallBack;
    // The list may change while this box is open, so instance must not be used after it; the
    // callback was copied beforehand for that reason.
    kit::ShowBox(kit::BoxKind::Stop, kNoPanelText, "Atención");
    if (callback) callback(id, kRunFailed);
    return;
  }
  CreateDlgWait(*instance);
}

void TQZExec32::RunSingleInstance(const services::RunInstance& oInstance) {
  EXECINSTANCE({.nId = oInstance.nIdInstance,
                .cPath = xb::AllTrim(oInstance.cFullPath),
                .cParams = QZCC_ESCAPE(xb::AllTrim(oInstance.cParams)),
                .cDir = xb::AllTrim(oInstance.cDirExec),
                .lWait = oInstance.lWaitRun,
                .lShowProgress = oInstance.lShowProgress},
               oInstance.nMsgType, QZCCHWND(), APPHWND());
}

void TQZExec32::CreateDlgWait(const services::RunInstance& oInstance) {
  const int32_t id = oInstance.nIdInstance;
  const services::RunInstance request = oInstance;  // the list may change while the box waits
  // This local pointer keeps the state alive until Activate returns, even if End empties waits_
  // meanwhile; the blocks below rely on that with their raw pointer.
  auto state = std::make_shared<WaitBoxState>();
  const BorderlessBox box = MakeBorderlessBox("Realizando proceso, espere...", 150);
  state->dialog = box.dialog;
  window::TDialog* dlg = state->dialog.get();
  WaitBoxState* raw = state.get();
  const auto cancel = stock::TButton::New({.nRow = 10,
                                           .nCol = 164,
                                           .cCaption = "&Cancelar",
                                           .oWnd = dlg,
                                           .bAction =
                                               [raw](stock::TButton&) {
                                                 // Cancelling only closes the box: the callback is
                                                 // not called and the request stays in the list.
                                                 raw->lCargo = true;
                                                 raw->dialog->End(IDCANCEL);
                                               },
                                           .nWidth = 64,
                                           .nHeight = 24,
                                           .oFont = box.font,
                                           .lPixel = true});
  std::shared_ptr<stock::TTimer> timer;
  // Entered before the box opens, because the request is sent while it opens and HandleEvent must
  // be able to find the box when the answer comes.
  waits_[id] = state;
  dlg->Activate({.lCentered = true,
                 .bValid = [raw](window::TWindow&) { return raw->lCargo; },
                 .bInit =
                     [&timer, this, request](window::TDialog& opened) {
                       // Each tick handles waiting messages while the box is up.
                       timer = stock::TTimer::New(
                           kWaitTickMs, [] { kit::SYSREFRESH(); }, &opened);
                       timer->Activate();
                       // Sent only now that the box has its window, so that an answer finds
                       // something to close.
                       RunSingleInstance(request);
                     }});
  // The timer is still null when the box did not get as far as its init block.
  if (timer) timer->End();
  waits_.erase(id);
}

// The pointer leads into aInstances and holds only until that list is changed; copy what is needed
// before running a callback or a box.
services::RunInstance* TQZExec32::GetInstanceFromID(int32_t nId) {
  const auto found =
      std::find_if(aInstances.begin(), aInstances.end(),
                   [nId](const services::RunInstance& i) { return i.nIdInstance == nId; });
  return found == aInstances.end() ? nullptr : &*found;
}

// Answers true for an unknown id as well. A wait box of the removed request is left open, and
// since its answer is then ignored, "Cancelar" is what closes it.
bool TQZExec32::DelInstance(int32_t nId) {
  const auto found =
      std::find_if(aInstances.begin(), aInstances.end(),
                   [nId](const services::RunInstance& i) { return i.nIdInstance == nId; });
  if (found != aInstances.end()) aInstances.erase(found);
  return true;
}

// Forgets all requests and waits but does not close a box that is open.
void TQZExec32::End() {
  aInstances.clear();
  waits_.clear();
}

// Gives nullptr when the request has no box open. The dialog belongs to its wait, so the pointer
// should not be kept.
window::TDialog* TQZExec32::WaitBox(int32_t nId) const {
  const auto wait = waits_.find(nId);
  return wait == waits_.end() ? nullptr : wait->second->dialog.get();
}

}  // namespace services
