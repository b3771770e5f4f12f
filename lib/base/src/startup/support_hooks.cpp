/*
 * Copies the current record between work areas and answers small questions about tables and
 * folders, both for C++ callers and for callers that go through the function registry. The record
 * copy goes by position when the source's fields open the target's structure, and through the
 * target's own copy call otherwise. Reading and writing by position act on the selected area, so
 * each step selects its area first. RegisterSupportHooks turns argument lists into typed calls and
 * settles what a missing argument means.
 */
#include "base/support_hooks.h"

#include <cctype>
#include <cstdint>
#include <fstream>

#include "base/data_paths.h"
#include "base/record_arrays.h"
#include "kit/processes.h"
#include "xbase/area_guard.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/work_area.h"

namespace base {
namespace {

// Works from the last byte down, so the first one ends lowest: 2C 01 with count 2 gives 0x01, then
// 0x012C, which is 300. The result holds four bytes at most.
uint32_t LittleEndian(const unsigned char* bytes, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

// Blanks count as zeros: "1" and " 1" both become "01", and an empty code becomes "00".
std::string LeftPaddedCode(std::string code) {
  while (code.size() < 2) code.insert(code.begin(), '0');
  for (char& c : code) {
    if (c == ' ') c = '0';
  }
  return code;
}

}  // namespace

// Widths and decimals are not compared, and an empty source passes as a prefix of any target.
bool IsStructurePrefix(const std::vector<xb::DbfFieldSpec>& source,
                       const std::vector<xb::DbfFieldSpec>& target) {
  if (source.size() > target.size()) return false;
  for (size_t i = 0; i < source.size(); ++i) {
    if (xb::Upper(source[i].name) != xb::Upper(target[i].name)) return false;
    if (std::toupper(static_cast<unsigned char>(source[i].type)) !=
        std::toupper(static_cast<unsigned char>(target[i].type))) {
      return false;
    }
  }
  return true;
}

void CopyCurrentRecord(xb::WorkArea& source, xb::WorkArea& target, std::optional<bool> positional) {
  if (!positional) positional = IsStructurePrefix(source.Struct(), target.Struct());
  if (!*positional) {
    target.CopyRecordFrom(source, true);
    const xb::AreaGuard in(target.number());
    GRABATIMESTAMP();
    return;
  }
  // The values outlive the inner block, so the source's guard has ended before the target is
  // selected for writing.
  xb::ArrayPtr values;
  {
    const xb::AreaGuard in(source.number());
    values = ACAMPOSLEE();
  }
  const xb::AreaGuard in(target.number());
  if (values) ACAMPOSGRABA(*values);
}

bool RECCOPY(std::string_view alias) {
  xb::WorkArea* source = xb::AreaOf(alias);
  // An alias without an area copies nothing and still answers true.
  if (source == nullptr) return true;
  CopyCurrentRecord(*source, xb::Areas().Current());
  return true;
}

std::string FILEVERCONT() { return ""; }

std::string CURDIRS() {
  std::string folder = kit::RunningProgramFolder();
  // A root's "\" goes too ("C:"): the folder goes in double quotes on a command line, where a
  // final "\" would escape the closing quote.
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder;
}

bool LCHKRECCOUNTFILE(const std::string& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  unsigned char header[32] = {};
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  const uint32_t records = LittleEndian(header + 4, 4);
  const uint32_t header_length = LittleEndian(header + 8, 2);
  const uint32_t record_length = LittleEndian(header + 10, 2);
  if (record_length == 0 || size < header_length) return false;
  // The division drops a remainder, so an end-of-file byte does no harm: header 296, records of
  // 100 and size 797 give 501 / 100 = 5.
  return static_cast<uint64_t>(size - header_length) / record_length == records;
}

std::string CPATHIMAGES(std::optional<std::string> company) {
  const std::string current = xb::CurrentFolder();  // "C:\Inst\EXE" -> "C:\Inst\"
  const std::string beside = current.size() >= 3 ? current.substr(0, current.size() - 3) : "";
  const std::string folder =
      beside + "DBF" + LeftPaddedCode(company.value_or(CCODEMP())) + "\\IMAGES\\";
  (void)xb::MakeFolders(folder);
  return folder;
}

void RegisterSupportHooks(xb::FunctionRegistry& registry) {
  registry.Register("RECCOPY", [](std::span<const xb::Value> args) -> xb::Value {
    return RECCOPY(args.empty() ? "" : args[0].TextOr());
  });
  registry.Register("FILEVERCONT", [](std::span<const xb::Value>) -> xb::Value { return ""; });
  registry.Register("CURDIRS", [](std::span<const xb::Value>) -> xb::Value { return CURDIRS(); });
  registry.Register("LCHKRECCOUNTFILE", [](std::span<const xb::Value> args) -> xb::Value {
    return !args.empty() && LCHKRECCOUNTFILE(std::string(args[0].TextOr()));
  });
  registry.Register("CPATHIMAGES", [](std::span<const xb::Value> args) -> xb::Value {
    // A missing or non-text code falls back to the current company's, from CCODEMP().
    if (!args.empty() && args[0].IsText()) return CPATHIMAGES(args[0].AsText());
    return CPATHIMAGES();
  });
}

}  // namespace base
