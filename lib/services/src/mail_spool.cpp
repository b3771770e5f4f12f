/*
 * Keeps outgoing mail messages in a list, each under its own request id, and hands them to the
 * mail component behind a waiting box. NewMsg files a message and, if the message asks for it,
 * sends it at once through SendMsg. A sent message stays in the list, because HandleEvent needs it
 * to find the callback when the answer comes in through ReadInfo. Once the callback has run, the
 * entry is dropped.
 */
#include "services/mail_spool.h"

#include <algorithm>
#include <functional>

#include "base/mail_service.h"
#include "kit/message_boxes.h"
#include "kit/message_loop.h"
#include "services/panel_link.h"
#include "services/spool_lists.h"
#include "wait_boxes.h"
#include "window/tdialog.h"
#include "xbase/clock.h"
#include "xbase/text_functions.h"

namespace services {
namespace {

constexpr double kSendPumpSeconds = 3;
constexpr double kSecondsADay = 86400;

// The name the user reads for each recipient list.
struct MailRecipientList {
  const std::vector<std::string>* items;
  const char* name;
};

// Seconds from `start` on the seconds clock (which restarts at midnight).
double SendPumpSecondsSince(double start) {
  // A start of 86390 read again at 5, after midnight, gives 5 + 86400 - 86390 = 15 seconds.
  const double now = xb::Seconds();
  return now >= start ? now - start : now + kSecondsADay - start;
}

// The borderless box shown while the mail component works, and the messages let run meanwhile.
void PumpBehindMailSendBox(const std::function<void()>& send) {
  const BorderlessBox shown = MakeBorderlessBox("Enviando mensaje, espere....", 200);
  const std::shared_ptr<window::TDialog>& box = shown.dialog;
  box->Activate({.lCentered = true, .lModal = false});
  // The box is modeless, so Activate returns and the send runs while it is up. The clock is read
  // only after the send, so the pumping time comes on top of however long the send took.
  send();
  const double start = xb::Seconds();
  while (SendPumpSecondsSince(start) < kSendPumpSeconds) {
    kit::SYSREFRESH();
    // Sleeps until input arrives or 50 ms pass, so the loop does not keep the processor busy.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  if (box->hWnd) DestroyWindow(box->hWnd);
  kit::SYSREFRESH();
}

}  // namespace

int32_t TQZSpoolMsg::NewMsg(MailMessage oMsg) {
  oMsg.nId = NewRequestId();
  // The id and the send flag are taken out before the move below empties oMsg.
  const int32_t id = oMsg.nId;
  const bool send = oMsg.lAutoSend;
  aMsgs.push_back(std::move(oMsg));
  if (send) SendMsg(id);
  return id;
}

bool TQZSpoolMsg::SendMsg(std::optional<int32_t> nId) {
  if (aMsgs.empty()) return false;
  // Without an id the newest message is sent.
  const int32_t id = nId.value_or(aMsgs.back().nId);
  const MailMessage* found = GetMsgFromId(id);
  if (!found) return false;
  // A copy, not the pointer: the messages pumped during the send can reach HandleEvent, which
  // erases the list entry.
  const MailMessage msg = *found;
  for (const MailRecipientList list :
       {MailRecipientList{&msg.aDest, "Para"}, MailRecipientList{&msg.aCC, "CC"},
        MailRecipientList{&msg.aCCO, "CCO"}}) {
    if (JoinedItems(*list.items).size() > kRecipientsWidth) {
      DelMsg(id);  // never sent: no answer will come for it
      kit::ShowBox(kit::BoxKind::Stop,
                   std::string("El mensaje no se ha enviado: la lista de destinatarios \"") +
                       list.name + "\" es demasiado larga (más de 256 caracteres).",
                   "Atención");
      return false;
    }
  }
  const int show = msg.lShowDialog ? 1 : 0;
  PumpBehindMailSendBox([&msg, show] {
    base::QELBMAILSENDMAIL("", show, show, ARRAY2STRING(msg.aDest, kRecipientsWidth),
                           ARRAY2STRING(msg.aCC, kRecipientsWidth),
                           ARRAY2STRING(msg.aCCO, kRecipientsWidth), msg.cSubject, msg.cMsgText,
                           xb::AllTrim(ARRAY2STRING(msg.aFiles)));
  });
  // True says the message was handed over; its outcome is reported later through HandleEvent.
  return true;
}

void TQZSpoolMsg::HandleEvent(int32_t nId, int32_t nResult) {
  if (const MailMessage* msg = GetMsgFromId(nId)) {
    // Copied out first, because a callback that calls NewMsg or DelMsg can move or destroy the
    // entry msg points to.
    const SpoolCallback callback = msg->bCallBack;
    if (callback) callback(nId, nResult);
  }
  DelMsg(nId);
}

void TQZSpoolMsg::ReadInfo(LPARAM pCopyData) {
  const PanelAnswer answer = MREADINFO(pCopyData);
  HandleEvent(answer.nId, answer.nResult);
}

// The pointer leads into the vector, so it holds only until a message is added or removed.
MailMessage* TQZSpoolMsg::GetMsgFromId(int32_t nId) {
  const auto found = std::find_if(aMsgs.begin(), aMsgs.end(),
                                  [nId](const MailMessage& m) { return m.nId == nId; });
  return found == aMsgs.end() ? nullptr : &*found;
}

void TQZSpoolMsg::DelMsg(int32_t nId) {
  const auto found = std::find_if(aMsgs.begin(), aMsgs.end(),
                                  [nId](const MailMessage& m) { return m.nId == nId; });
  if (found != aMsgs.end()) aMsgs.erase(found);
}

// Drops the waiting messages without running their callbacks.
void TQZSpoolMsg::End() { aMsgs.clear(); }

}  // namespace services
