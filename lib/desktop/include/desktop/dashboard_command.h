// The desktop program's command line: the program and the user's context, one switch after
// another, each followed by one blank; "/h=" and the MDI client's handle come last, added when the
// program is started.
#pragma once

#include <optional>
#include <string>

namespace desktop {

// What the command line carries. The rights are the user's rights on the desktop's pages.
struct DashboardContext {
  std::string program_folder;  // with its final backslash
  std::string name;            // the desktop name, else the product code
  std::string user;            // the current user code
  std::string company;         // the current company code
  std::string start_folder;    // with its final backslash
  std::string caption;         // the selected shortcut's caption
  bool customer_area = false;
  bool customise = false;
  bool answers = false;
  bool see_desktop = false;
  bool suggestions = false;
  std::optional<int> product;  // the product record's number; none without a record
};

// The program file: the program folder + "Tressel.exe".
std::string DashboardProgram(const std::string& program_folder);

// The company's data folder: the start folder without its final backslash, then the company code
// and a backslash ("C:\Q\DBF\" and "01" give "C:\Q\DBF01\").
std::string DashboardDataFolder(const std::string& start_folder, const std::string& company);

// The command line without "/h=". A value with a blank (program, data folder, caption) is put in
// double quotes; a double quote inside a value is removed (it would end the quoted value and let
// the rest act as switches).
std::string DashboardCommandLine(const DashboardContext& context);

// The same with "/h=" and the client's handle in decimal, as the program is started with.
std::string DashboardCommandLineFor(const DashboardContext& context, long long client_handle);

// The handshake title of the desktop program's window for that client.
std::string DashboardWindowTitle(long long client_handle, const std::string& title);

}  // namespace desktop
