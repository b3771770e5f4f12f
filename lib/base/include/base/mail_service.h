// Mail through the maker's mail component (Maltrune.dll, entry SendMail): the DLL is loaded for
// the one call and freed; a missing DLL or entry answers -1 without a message.
#pragma once

#include <string>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace base {

struct MailRequest {
  std::string subject;
  std::string body;
  bool show_user_interface = false;
  // Rows {address, name, kind}: kind 1 (or missing or empty) main, 2 copy, other blind copy.
  xb::Array recipients;
  // Paths, or rows whose first element is the path.
  xb::Array attachments;
  std::string configuration;
  bool confirm = false;
};

// The component's SendMail with the nine values, in its order; its result, -1 when missing.
int QELBMAILSENDMAIL(const std::string& configuration, int confirm, int show_user_interface,
                     const std::string& to, const std::string& copies,
                     const std::string& blind_copies, const std::string& subject,
                     const std::string& body, const std::string& attachments);
// Joins the recipients by kind (", " between) and the attachments' paths ("|" between, empty
// ones left out) and sends.
int QELBSENDMAIL(const MailRequest& request);

void RegisterMailServiceFunctions(xb::FunctionRegistry& registry);

}  // namespace base
