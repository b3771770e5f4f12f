// REWRITETABLEINFO.
#include "base/table_header_repair.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "xbase/file_services.h"
#include "xbase/registry.h"

namespace base {
namespace {

constexpr size_t kHeaderSize = 32;
constexpr size_t kDescriptorSize = 32;
constexpr uint8_t kDescriptorEnd = 0x0D;
constexpr uint8_t kEndOfFile = 0x1A;

// An exclusive read-write handle on the file, closed when it goes.
class ExclusiveFile {
 public:
  explicit ExclusiveFile(const std::string& path)
      : handle_(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~ExclusiveFile() {
    if (open()) CloseHandle(handle_);
  }
  ExclusiveFile(const ExclusiveFile&) = delete;
  ExclusiveFile& operator=(const ExclusiveFile&) = delete;

  bool open() const { return handle_ != INVALID_HANDLE_VALUE; }
  int64_t Size() const {
    LARGE_INTEGER size{};
    return GetFileSizeEx(handle_, &size) ? size.QuadPart : -1;
  }
  bool Seek(int64_t offset) const {
    LARGE_INTEGER at{};
    at.QuadPart = offset;
    return SetFilePointerEx(handle_, at, nullptr, FILE_BEGIN) != 0;
  }
  bool Read(int64_t offset, void* bytes, size_t count) const {
    DWORD done = 0;
    return Seek(offset) && ReadFile(handle_, bytes, static_cast<DWORD>(count), &done, nullptr) &&
           done == count;
  }
  bool Write(int64_t offset, const void* bytes, size_t count) const {
    DWORD done = 0;
    return Seek(offset) && WriteFile(handle_, bytes, static_cast<DWORD>(count), &done, nullptr) &&
           done == count;
  }
  bool CutAt(int64_t size) const { return Seek(size) && SetEndOfFile(handle_); }

 private:
  HANDLE handle_;
};

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The descriptor with its work-area bytes cleared.
std::array<uint8_t, kDescriptorSize> Cleaned(std::array<uint8_t, kDescriptorSize> descriptor) {
  descriptor[18] = descriptor[19] = 0;
  for (size_t i = 24; i < kDescriptorSize; ++i) descriptor[i] = 0;
  return descriptor;
}

// The whole records of the file: all of them up to the header's count, and beyond it those that
// begin with a deletion mark (blank or "*"); the first block past the count that does not (the
// end-of-file byte and whatever follows it) is not a record, nor is anything after it.
int64_t RecordsPresent(const ExclusiveFile& table, int64_t header_length, int64_t record_length,
                       int64_t count, int64_t whole) {
  for (int64_t record = count; record < whole; ++record) {
    uint8_t mark = 0;
    if (!table.Read(header_length + record * record_length, &mark, 1) ||
        (mark != ' ' && mark != '*')) {
      return record;
    }
  }
  return whole;
}

// Keeps a copy of the file beside it under a name no file has.
bool CopyAside(const std::string& path) {
  std::string copy = path + ".bak";
  for (int n = 1; xb::FileExists(copy); ++n) copy = path + "." + std::to_string(n) + ".bak";
  return static_cast<bool>(xb::CopyFileTo(path, copy, false));
}

}  // namespace

TableHeaderReport RewriteTableHeader(std::string_view file) {
  const std::string path(file);
  TableHeaderReport report;
  std::vector<std::array<uint8_t, kDescriptorSize>> descriptors;
  bool descriptors_clean = true;
  int64_t cut_at = -1;
  bool fix_count = false;
  {
    ExclusiveFile table(path);
    if (!table.open()) return report;
    report.actual_size = table.Size();
    std::array<uint8_t, kHeaderSize> header{};
    if (report.actual_size < static_cast<int64_t>(kHeaderSize) ||
        !table.Read(0, header.data(), header.size())) {
      return report;  // an unreadable header: nothing is touched
    }
    report.count = Le32(&header[4]);
    const int64_t header_length = Le16(&header[8]);
    report.record_length = Le16(&header[10]);
    report.expected_size = header_length + report.count * report.record_length;

    // The descriptors end at their 0x0D, and never reach past the header into the records.
    const int64_t descriptors_end = std::min(report.actual_size, header_length);
    for (int64_t at = kHeaderSize; at + static_cast<int64_t>(kDescriptorSize) <= descriptors_end;
         at += kDescriptorSize) {
      std::array<uint8_t, kDescriptorSize> descriptor{};
      if (!table.Read(at, descriptor.data(), descriptor.size())) break;
      if (descriptor[0] == kDescriptorEnd) break;
      descriptors_clean = descriptors_clean && Cleaned(descriptor) == descriptor;
      descriptors.push_back(descriptor);
    }

    // The whole records present, and where a partial one (or whatever is not a record) begins.
    // A header too short to hold one descriptor and its end mark says nothing about the records.
    report.records = report.count;
    if (report.record_length > 0 && header_length > static_cast<int64_t>(kHeaderSize) &&
        report.actual_size >= header_length) {
      const int64_t data = report.actual_size - header_length;
      const int64_t whole = RecordsPresent(table, header_length, report.record_length,
                                           report.count, data / report.record_length);
      const int64_t records_end = header_length + whole * report.record_length;
      const int64_t rest = report.actual_size - records_end;
      uint8_t last = 0;
      const bool ends_with_eof =
          rest == 1 && table.Read(report.actual_size - 1, &last, 1) && last == kEndOfFile;
      report.records = whole;
      fix_count = whole != report.count;
      if ((rest != 0 && !ends_with_eof) || (fix_count && rest == 0)) cut_at = records_end;
    }
  }

  const bool changes = !descriptors_clean || fix_count || cut_at >= 0;
  if (changes) {
    report.copied = CopyAside(path);
    if (!report.copied) return report;  // no change without a copy kept aside
  }
  ExclusiveFile table(path);
  if (!table.open()) return report;
  bool written = !descriptors.empty();
  for (size_t i = 0; i < descriptors.size(); ++i) {
    const auto cleaned = Cleaned(descriptors[i]);
    if (!table.Write(static_cast<int64_t>(kHeaderSize + i * kDescriptorSize), cleaned.data(),
                     cleaned.size())) {
      written = false;
      break;
    }
  }
  report.rewritten = written;
  if (fix_count) {
    const auto records = static_cast<uint32_t>(report.records);
    const std::array<uint8_t, 4> count = {
        static_cast<uint8_t>(records), static_cast<uint8_t>(records >> 8),
        static_cast<uint8_t>(records >> 16), static_cast<uint8_t>(records >> 24)};
    if (!table.Write(4, count.data(), count.size())) {
      // The count stays as it was, and so do the records it claims: nothing is cut.
      report.rewritten = false;
      return report;
    }
  }
  if (cut_at >= 0 && !(table.CutAt(cut_at) && table.Write(cut_at, &kEndOfFile, 1))) {
    report.rewritten = false;
  }
  return report;
}

xb::ArrayPtr REWRITETABLEINFO(std::string_view file) {
  const TableHeaderReport report = RewriteTableHeader(file);
  auto answer = std::make_shared<xb::Array>();
  answer->push_back(report.rewritten);
  answer->push_back(static_cast<double>(report.count));
  answer->push_back(static_cast<double>(report.record_length));
  answer->push_back(static_cast<double>(report.expected_size));
  answer->push_back(static_cast<double>(report.actual_size));
  return answer;
}

bool DELDBFMDX(std::string_view file) {
  const HANDLE handle = CreateFileA(std::string(file).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  constexpr LONG kIndexFlag = 28;
  const uint8_t zero = 0;
  DWORD done = 0;
  // A file too short to hold the flag is not a table: it is never extended to hold one.
  LARGE_INTEGER size{};
  const bool written = GetFileSizeEx(handle, &size) && size.QuadPart > kIndexFlag &&
                       SetFilePointer(handle, kIndexFlag, nullptr, FILE_BEGIN) !=
                           INVALID_SET_FILE_POINTER &&
                       WriteFile(handle, &zero, 1, &done, nullptr) && done == 1;
  CloseHandle(handle);
  return written;
}

void RegisterTableHeaderRepairFunctions(xb::FunctionRegistry& registry) {
  registry.Add("DELDBFMDX", &DELDBFMDX);
  registry.Add("REWRITETABLEINFO", &REWRITETABLEINFO);
}

}  // namespace base
