/*
 * Sends a mail through the SendMail entry of Maltrune.dll. QELBSENDMAIL turns the lists of a
 * request into the flat texts the entry takes, one address list for each kind of recipient and one
 * list of files, and passes them to QELBMAILSENDMAIL, which makes the call. The registered
 * function builds the request from positional arguments and treats those of the wrong type as
 * empty or false.
 */
#include "base/mail_service.h"

#include "kit/dll_function.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace base {
namespace {

using SendMailEntry =
    kit::DllFunction<int32_t(std::string, int32_t, int32_t, std::string, std::string, std::string,
                             std::string, std::string, std::string)>;

// Writes the separator only between items, so the first one gets none in front.
void AppendJoined(std::string& list, const std::string& item, std::string_view separator) {
  if (!list.empty()) list += separator;
  list += item;
}

// The recipient's kind: 1 main (also when missing or empty), 2 copy, 3 blind copy.
int KindOf(const xb::Array& row) {
  if (row.size() < 3 || row[2].IsNil()) return 1;
  const xb::Value& kind = row[2];
  // Any number other than 1 or 2 counts as a blind copy, 0 included, whereas an empty text counts
  // as a main recipient.
  if (kind.IsNumber()) return kind.AsNumber() == 1 ? 1 : kind.AsNumber() == 2 ? 2 : 3;
  if (kind.IsText()) {
    const std::string text = xb::AllTrim(kind.AsText());
    return text.empty() || text == "1" ? 1 : text == "2" ? 2 : 3;
  }
  return 3;
}

bool Flag(std::span<const xb::Value> args, size_t at) {
  return args.size() > at && args[at].IsTrue();
}

std::string Text(std::span<const xb::Value> args, size_t at) {
  return args.size() > at && args[at].IsText() ? args[at].AsText() : std::string();
}

xb::Array List(std::span<const xb::Value> args, size_t at) {
  return args.size() > at && args[at].IsArray() ? *args[at].AsArray() : xb::Array{};
}

}  // namespace

// Returns the entry's own result, or -1 when the DLL could not be called.
int QELBMAILSENDMAIL(const std::string& configuration, int confirm, int show_user_interface,
                     const std::string& to, const std::string& copies,
                     const std::string& blind_copies, const std::string& subject,
                     const std::string& body, const std::string& attachments) {
  const SendMailEntry send("Maltrune.dll", "SendMail", kit::DllFailure::Silent);
  return send(configuration, confirm, show_user_interface, to, copies, blind_copies, subject, body,
              attachments)
      .value_or(-1);
}

int QELBSENDMAIL(const MailRequest& request) {
  std::string by_kind[3];
  for (const xb::Value& recipient : request.recipients) {
    if (!recipient.IsArray() || recipient.AsArray()->empty()) continue;
    const xb::Array& row = *recipient.AsArray();
    // The kind 1 to 3 selects index 0 to 2. Rows {"a"}, {"b", "", 2} and {"c", "", "2"} give "a"
    // as main recipient and "b, c" as copies. The second element of a row is not used.
    AppendJoined(by_kind[KindOf(row) - 1], std::string(row[0].TextOr()), ", ");
  }
  std::string files;
  for (const xb::Value& attachment : request.attachments) {
    // An attachment may be a plain path or an array whose first element is the path.
    const xb::Value& path = attachment.IsArray() && !attachment.AsArray()->empty()
                                ? (*attachment.AsArray())[0]
                                : attachment;
    const std::string trimmed = xb::AllTrim(path.TextOr());
    // Blank paths are dropped so that the list has no empty entry between its "|" separators.
    if (!trimmed.empty()) AppendJoined(files, trimmed, "|");
  }
  return QELBMAILSENDMAIL(request.configuration, request.confirm ? 1 : 0,
                          request.show_user_interface ? 1 : 0, by_kind[0], by_kind[1], by_kind[2],
                          request.subject, request.body, files);
}

void RegisterMailServiceFunctions(xb::FunctionRegistry& registry) {
  // QELBSENDMAIL( subject, body, , , , , lShowUI, , aRecipients, aAttachments, cConfig, lConfirm )
  registry.Register("QELBSENDMAIL", [](std::span<const xb::Value> args) -> xb::Value {
    // The positions skipped here, 2 to 5 and 7, are accepted and ignored, so existing argument
    // lists keep their order.
    return QELBSENDMAIL({.subject = Text(args, 0),
                         .body = Text(args, 1),
                         .show_user_interface = Flag(args, 6),
                         .recipients = List(args, 8),
                         .attachments = List(args, 9),
                         .configuration = Text(args, 10),
                         .confirm = Flag(args, 11)});
  });
}

}  // namespace base
