#include "printing/hours_text.h"

#include <cmath>
#include <cstdlib>

#include "xbase/number_functions.h"

namespace printing {

std::string TransHoras(double nMinutes, int nSize) {
  if (nSize < 8) return "";
  const double whole = std::trunc(nMinutes);
  const double hours = std::fabs(std::trunc(whole / 60));
  const double minutes = std::fabs(std::fmod(whole, 60));
  // Hours wider than their nSize - 7 positions keep every digit (the column clips the text)
  // rather than turn into asterisks.
  std::string cHours = xb::Str(hours, 20, 0);
  const size_t first = cHours.find_first_not_of(' ');
  cHours = first == std::string::npos ? std::string() : cHours.substr(first);
  return (nMinutes < 0 ? "- " : "") + cHours + " h, " + xb::Str(minutes, 2, 0) + "'";
}

std::string TransHoras(const std::string& cMinutes, int nSize) {
  return TransHoras(std::strtod(cMinutes.c_str(), nullptr), nSize);
}

}  // namespace printing
