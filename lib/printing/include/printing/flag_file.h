// The print flag file: an empty marker per user (".\~Flag" + user code + ".flg" in the current
// folder) that exists only while a printer-driver call that may not return is under way. When
// the program dies inside the driver the file stays, and the next start warns about the driver.
#pragma once

#include <string>

namespace printing {

// Stores the logged-in user's code, which names the flag file.
void SETUSER(const std::string& cUser);
// The flag file's path for the current user; "" when it would pass 15 characters (no flag file
// is then made: the system's two-character user codes never come near).
std::string FlagFilePath();
// True when the user's flag file exists (it opens for reading and writing).
bool FLAGFILE();
// Deletes the user's flag file.
void QZFLAGC();

// Creates (truncates) the flag file for its lifetime and deletes it at the end.
class FlagFileScope {
 public:
  FlagFileScope();
  ~FlagFileScope();
  FlagFileScope(const FlagFileScope&) = delete;
  FlagFileScope& operator=(const FlagFileScope&) = delete;
};

}  // namespace printing
