// TQZSpoolMsg: the mail spool. Each message is sent through the maker's mail component
// (QELBMAILSENDMAIL) and stays listed until the panel's answer for its id arrives, which calls
// the requester back and removes it. A recipient list that does not fit its 256-character field
// is not cut: the message is not sent and the user is told which list is too long.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/exec_spool.h"

namespace services {

// A mail message ("oMsg") with its defaults.
struct MailMessage {
  int32_t nId = 0;
  std::vector<std::string> aDest;  // recipients
  std::vector<std::string> aCC;    // copy
  std::vector<std::string> aCCO;   // blind copy
  std::string cSubject = "Asunto";
  std::string cMsgText = " ";
  std::vector<std::string> aFiles;  // attachment paths
  SpoolCallback bCallBack;          // (id, result) on the panel's answer
  bool lShowDialog = true;          // the mail component shows its dialog
  bool lAutoSend = false;           // sent at once when registered
};

// The width of each recipient field of the mail component.
inline constexpr size_t kRecipientsWidth = 256;

class TQZSpoolMsg {
 public:
  // Registers the message (its nId is given here), sends it at once when lAutoSend; the id.
  int32_t NewMsg(MailMessage oMsg);
  // Sends a message (default: the last one): false for an empty list, an unknown id, or a
  // recipient list too long (the message is then dropped and the user told).
  bool SendMsg(std::optional<int32_t> nId = {});
  // For a known id calls its callback; then removes the message.
  void HandleEvent(int32_t nId, int32_t nResult);
  void ReadInfo(LPARAM pCopyData);
  MailMessage* GetMsgFromId(int32_t nId);
  void DelMsg(int32_t nId);
  void End();

  std::vector<MailMessage> aMsgs;
};

}  // namespace services
