// The catalogue's field-list notation and the naming rules that give an unstated width.
#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "schema/catalogue.h"

namespace schema {
namespace {

// Turns a field list such as "CCODDIV:C3 NVALDIV" into FieldDef records. ParseFields cuts the text
// at blanks, commas and line breaks and hands the pieces to ParseEntry, which reads the written
// type and width; for a piece without a colon, DefaultField chooses them by testing name prefixes
// with StartsWith. A malformed piece throws std::invalid_argument, so the caller gets the whole
// list or nothing. SecondCurrencyName works apart from this and derives a twin's name within the
// ten-character limit.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The width of a field whose width no document fixes: chosen from what its name says it holds.
FieldDef DefaultField(const std::string& name) {
  // The first letter of the name is taken as the type, so name must not be empty; ParseEntry
  // checks that first. The final true marks the width as assumed.
  FieldDef f{name, name[0], 0, 0, true};
  switch (f.type) {
    case 'C':
      if (StartsWith(name, "CSCTA") || StartsWith(name, "CSUBCTA") || StartsWith(name, "CSC") ||
          StartsWith(name, "CSUB") || name == "CSUBCTA") {
        f.length = 12;  // sub-accounts
      } else if (StartsWith(name, "CIMAGEN") || StartsWith(name, "CPATH") ||
                 StartsWith(name, "CRUTA") || StartsWith(name, "CIMG")) {
        f.length = 254;  // paths
      } else if (StartsWith(name, "CNOM") || StartsWith(name, "CDES") || StartsWith(name, "CDET") ||
                 StartsWith(name, "CAPE") || StartsWith(name, "CDIR") || StartsWith(name, "COBS")) {
        f.length = 40;
      } else if (StartsWith(name, "CPOB") || StartsWith(name, "CPROV") ||
                 StartsWith(name, "CTFO") || StartsWith(name, "CFAX") || StartsWith(name, "CTLF")) {
        f.length = 20;
      } else if (StartsWith(name, "CCOD")) {
        f.length = 8;
      } else if (StartsWith(name, "CPROP")) {
        f.length = 10;
      } else {
        f.length = 30;
      }
      break;
    // The first matching prefix decides and the last branch takes the rest: NIVAPORTES begins with
    // NIVA and gets N6.2, while NPORTES matches no prefix and gets N15.2.
    case 'N':
      if (StartsWith(name, "NNUM")) {
        f.length = 9;  // document numbers (customer width)
      } else if (StartsWith(name, "NTIPO") || StartsWith(name, "NDEC") ||
                 StartsWith(name, "NENT") || StartsWith(name, "NCOP") ||
                 StartsWith(name, "NESTADO") || StartsWith(name, "NDIG")) {
        f.length = 2;
      } else if (StartsWith(name, "NCLAVE") || StartsWith(name, "NDIA") ||
                 StartsWith(name, "NORDEN") || StartsWith(name, "NPOS")) {
        f.length = 4;
      } else if (StartsWith(name, "NPORC") || StartsWith(name, "NDTO") ||
                 StartsWith(name, "NIVA") || StartsWith(name, "NREC") || StartsWith(name, "NCOM") ||
                 StartsWith(name, "NIRPF")) {
        // The length counts the decimal point and the decimals, so 6 with 2 holds up to 999.99.
        f.length = 6;
        f.decimals = 2;
      } else if (StartsWith(name, "NPRE") || StartsWith(name, "NCOSTE") ||
                 StartsWith(name, "NVAL") || StartsWith(name, "NPZO") ||
                 StartsWith(name, "NTASA")) {
        f.length = 15;
        f.decimals = 6;  // prices and rates
      } else if (StartsWith(name, "NCAN") || StartsWith(name, "NUNI") ||
                 StartsWith(name, "NSTOCK")) {
        f.length = 15;
        f.decimals = 3;
      } else {
        f.length = 15;
        f.decimals = 2;  // amounts and totals
      }
      break;
    case 'D':
      f.length = 8;
      break;
    case 'L':
      f.length = 1;
      break;
    case 'M':
      f.length = 10;
      break;
    // A name such as GUID ends here unless its entry writes a type.
    default:
      throw std::invalid_argument("field " + name + ": no type letter and none written");
  }
  return f;
}

// Reads the digits at *pos and leaves *pos on the first character after them, so ParseEntry can go
// on to look for a point.
int ParseNumber(std::string_view text, size_t* pos) {
  int value = 0;
  bool any = false;
  while (*pos < text.size() && std::isdigit(static_cast<unsigned char>(text[*pos]))) {
    value = value * 10 + (text[*pos] - '0');
    ++*pos;
    any = true;
  }
  if (!any)
    throw std::invalid_argument("field list: width expected in \"" + std::string(text) + "\"");
  return value;
}

FieldDef ParseEntry(std::string_view entry) {
  bool assumed = false;
  // The mark must be removed before the width is read; otherwise the "?" in "N9?" would be left
  // over and the entry refused.
  if (!entry.empty() && entry.back() == '?') {
    assumed = true;
    entry.remove_suffix(1);
  }
  size_t colon = entry.find(':');
  // Without a colon, colon is npos and substr takes the whole entry as the name.
  std::string name(entry.substr(0, colon));
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name.empty() || name.size() > 10) {
    throw std::invalid_argument("field list: bad name \"" + std::string(entry) + "\"");
  }
  if (colon == std::string_view::npos) return DefaultField(name);
  std::string_view spec = entry.substr(colon + 1);
  if (spec.empty()) throw std::invalid_argument("field list: type expected after " + name);
  FieldDef f{name, static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0]))), 0, 0,
             assumed};
  size_t pos = 1;
  // A type letter alone is enough for D, L and M, whose widths are fixed at 8, 1 and 10. A bare C
  // or N leaves 0 here and is refused.
  if (pos == spec.size()) {
    f.length = f.type == 'D' ? 8 : f.type == 'L' ? 1 : f.type == 'M' ? 10 : 0;
    if (f.length == 0) throw std::invalid_argument("field list: width expected for " + name);
    return f;
  }
  f.length = ParseNumber(spec, &pos);
  if (pos < spec.size() && spec[pos] == '.') {
    ++pos;
    f.decimals = ParseNumber(spec, &pos);
  }
  if (pos != spec.size())
    throw std::invalid_argument("field list: bad entry " + std::string(entry));
  return f;
}

}  // namespace

std::vector<FieldDef> ParseFields(std::string_view list) {
  std::vector<FieldDef> fields;
  size_t i = 0;
  while (i < list.size()) {
    while (i < list.size() && (list[i] == ' ' || list[i] == ',' || list[i] == '\n')) ++i;
    size_t start = i;
    while (i < list.size() && list[i] != ' ' && list[i] != ',' && list[i] != '\n') ++i;
    // The test skips the empty piece left when the list ends in a separator, as the text from
    // Totals does.
    if (i > start) fields.push_back(ParseEntry(list.substr(start, i - start)));
  }
  return fields;
}

std::string SecondCurrencyName(std::string_view name) {
  std::string d(name);
  // Shorter names have room for one more letter: NTOTFAC becomes NTOTFACD.
  if (d.size() < 10) return d + "D";
  // Ten characters: the last one becomes "D"; a trailing slot digit keeps its place and the
  // letter before it becomes "D" (NBASEBRUT1 -> NBASEBRUD1).
  if (std::isdigit(static_cast<unsigned char>(d[9]))) {
    d[8] = 'D';
  } else {
    d[9] = 'D';
  }
  return d;
}

}  // namespace schema
