/*
 * Builds the command line that starts the desktop program, and the window title by which its
 * window is later found. The values come from a DashboardContext; the functions only join text and
 * start nothing.
 */
#include "desktop/dashboard_command.h"

#include <algorithm>

namespace desktop {
namespace {

std::string WithoutQuotes(std::string value) {
  // Quotes inside a value would otherwise close the quoting that QuotedWhenBlank puts around it.
  value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
  return value;
}

std::string QuotedWhenBlank(const std::string& value) {
  const std::string clean = WithoutQuotes(value);
  return clean.find(' ') == std::string::npos ? clean : "\"" + clean + "\"";
}

const char* Flag(bool on) { return on ? "1" : "0"; }

}  // namespace

std::string DashboardProgram(const std::string& program_folder) {
  return program_folder + "Tressel.exe";
}

// With start folder "C:\Data\" and company "01" the result is "C:\Data01\".
std::string DashboardDataFolder(const std::string& start_folder, const std::string& company) {
  std::string folder = start_folder;
  // Text glued to the code, not a path: only the final backslash goes, a root's too ("C:01\").
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder + company + "\\";
}

std::string DashboardCommandLine(const DashboardContext& c) {
  std::string line = QuotedWhenBlank(DashboardProgram(c.program_folder)) + " ";
  line += "/p=" + WithoutQuotes(c.name) + " ";
  line += "/u=" + WithoutQuotes(c.user) + " ";
  line += "/c=" + WithoutQuotes(c.company) + " ";
  line += "/d=" + QuotedWhenBlank(DashboardDataFolder(c.start_folder, c.company)) + " ";
  line += "/a=" + QuotedWhenBlank(c.caption) + " ";
  line += std::string("/ec=") + Flag(c.customer_area) + " ";
  line += std::string("/s=") + Flag(c.customise) + " ";
  line += std::string("/sr=") + Flag(c.answers) + " ";
  line += std::string("/ve=") + Flag(c.see_desktop) + " ";
  // Without a product the switch is still sent, as "/pc=-1".
  line += "/pc=" + (c.product ? std::to_string(*c.product) : std::string("-1")) + " ";
  line += std::string("/ss=") + Flag(c.suggestions) + " ";
  // The line ends in a blank on purpose: "/h=" is appended directly, here and in
  // TDashbord::StartAndAdopt.
  return line;
}

std::string DashboardCommandLineFor(const DashboardContext& context, long long client_handle) {
  return DashboardCommandLine(context) + "/h=" + std::to_string(client_handle);
}

// TDashbord compares this title exactly, so handle 1234 and title "X" must appear as "1234 - X".
std::string DashboardWindowTitle(long long client_handle, const std::string& title) {
  return std::to_string(client_handle) + " - " + title;
}

}  // namespace desktop
