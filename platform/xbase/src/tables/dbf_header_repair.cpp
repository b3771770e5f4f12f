#include "xbase/dbf_header_repair.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "checks.h"
#include "xbase/dbf_bytes.h"
#include "xbase/dbf_format.h"
#include "xbase/file_handle.h"
#include "xbase/file_services.h"

namespace xb {
namespace {

using Descriptor = std::array<uint8_t, kDbfDescriptorSize>;

// The descriptor with its work-area bytes cleared.
Descriptor Cleaned(Descriptor descriptor) {
  descriptor[kDbfFieldFlagsAt] = descriptor[kDbfFieldScratchAt] = 0;
  std::fill(descriptor.begin() + kDbfFieldReservedAt, descriptor.end(), uint8_t{0});
  return descriptor;
}

OsStatus OpenExclusive(FileHandle& file, std::string_view path) {
  return file.Open(path, {.access = FileAccess::kReadWrite, .share = FileShare::kDenyAll});
}

// What the repair will write, found by reading the file.
struct Plan {
  std::vector<Descriptor> descriptors;
  bool descriptors_clean = true;
  bool fix_count = false;
  int64_t cut_at = -1;  // where the records end, when what follows them must go

  bool Changes() const { return !descriptors_clean || fix_count || cut_at >= 0; }
};

// Reads the header, its descriptors and where the records end; false when the header cannot be
// read (nothing is then touched).
bool Survey(FileHandle& file, DbfHeaderRepair& report, Plan& plan) {
  std::array<uint8_t, kDbfPrologSize> prolog{};
  if (!file.GetSize(&report.actual_size)) {
    report.actual_size = -1;
    return false;
  }
  if (report.actual_size < static_cast<int64_t>(kDbfPrologSize) ||
      !file.ReadExactAt(0, prolog.data(), prolog.size())) {
    return false;
  }
  const DbfPrologSizes sizes = DecodeDbfPrologSizes(prolog);
  report.count = sizes.record_count;
  const int64_t header_length = sizes.header_length;
  report.record_length = sizes.record_length;
  report.expected_size = header_length + report.count * report.record_length;

  // The descriptors end at their 0x0D, and never reach past the header into the records.
  const int64_t descriptors_end = std::min(report.actual_size, header_length);
  for (int64_t at = kDbfPrologSize;
       at + static_cast<int64_t>(kDbfDescriptorSize) <= descriptors_end; at += kDbfDescriptorSize) {
    Descriptor descriptor{};
    if (!file.ReadExactAt(at, descriptor.data(), descriptor.size())) break;
    if (descriptor[0] == kDbfDescriptorEnd) break;
    plan.descriptors_clean = plan.descriptors_clean && Cleaned(descriptor) == descriptor;
    plan.descriptors.push_back(descriptor);
  }

  // The whole records present, and where a partial one (or whatever is not a record) begins.
  // A header too short to hold one descriptor and its end mark says nothing about the records.
  report.records = report.count;
  if (report.record_length > 0 && header_length > static_cast<int64_t>(kDbfPrologSize) &&
      report.actual_size >= header_length) {
    const int64_t data = report.actual_size - header_length;
    const int64_t whole = DbfWholeRecordsPresent(file, header_length, report.record_length,
                                                 report.count, data / report.record_length);
    const int64_t records_end = header_length + whole * report.record_length;
    // A count raised or lowered to `whole` never claims a record the file does not hold.
    Invariant("DbfHeaderRepair", "the records kept lie inside the file",
              [&] { return whole >= 0 && records_end <= report.actual_size; });
    const int64_t rest = report.actual_size - records_end;
    uint8_t last = 0;
    const bool ends_with_eof =
        rest == 1 && file.ReadExactAt(report.actual_size - 1, &last, 1) && last == kDbfFileEnd;
    report.records = whole;
    plan.fix_count = whole != report.count;
    if ((rest != 0 && !ends_with_eof) || (plan.fix_count && rest == 0)) {
      plan.cut_at = records_end;
    }
  }
  return true;
}

// Keeps a copy of the file beside it under a name no file has.
bool CopyAside(const std::string& path) {
  std::string copy = path + ".bak";
  for (int n = 1; FileExists(copy); ++n) copy = path + "." + std::to_string(n) + ".bak";
  return static_cast<bool>(CopyFileTo(path, copy, false));
}

// Writes what the plan holds; true when all of it was written.
bool Apply(FileHandle& file, const DbfHeaderRepair& report, const Plan& plan) {
  bool written = !plan.descriptors.empty();
  for (size_t i = 0; i < plan.descriptors.size(); ++i) {
    const Descriptor cleaned = Cleaned(plan.descriptors[i]);
    if (!file.WriteAt(static_cast<int64_t>(kDbfPrologSize + i * kDbfDescriptorSize), cleaned.data(),
                      cleaned.size())) {
      written = false;
      break;
    }
  }
  if (plan.fix_count) {
    std::array<uint8_t, 4> count{};
    WriteLe32(count.data(), static_cast<uint32_t>(report.records));
    // A count that could not be written stays as it was, and so do the records it claims:
    // nothing is cut.
    if (!file.WriteAt(kDbfRecordCountAt, count.data(), count.size())) return false;
  }
  if (plan.cut_at >= 0 &&
      !(file.SetSize(plan.cut_at) && file.WriteAt(plan.cut_at, &kDbfFileEnd, 1))) {
    return false;
  }
  return written;
}

}  // namespace

int64_t DbfWholeRecordsPresent(FileHandle& file, int64_t header_length, int64_t record_length,
                               int64_t count, int64_t whole) {
  for (int64_t record = count; record < whole; ++record) {
    uint8_t mark = 0;
    if (!file.ReadExactAt(header_length + record * record_length, &mark, 1) ||
        (mark != ' ' && mark != '*')) {
      return record;
    }
  }
  return whole;
}

DbfHeaderRepair RepairDbfHeader(std::string_view path) {
  const std::string file_name(path);
  DbfHeaderRepair report;
  Plan plan;
  {
    FileHandle file;
    if (!OpenExclusive(file, file_name)) return report;
    if (!Survey(file, report, plan)) return report;
  }
  if (plan.Changes()) {
    report.copied = CopyAside(file_name);
    if (!report.copied) return report;  // no change without a copy kept aside
  }
  FileHandle file;
  if (!OpenExclusive(file, file_name)) return report;
  report.rewritten = Apply(file, report, plan);
  return report;
}

bool ClearDbfIndexFlag(std::string_view path) {
  FileHandle file;
  if (!file.Open(path, {.access = FileAccess::kReadWrite, .share = FileShare::kDenyNone})) {
    return false;
  }
  int64_t size = 0;
  const uint8_t zero = 0;
  return file.GetSize(&size) && size > static_cast<int64_t>(kDbfTableFlagsAt) &&
         file.WriteAt(kDbfTableFlagsAt, &zero, 1);
}

}  // namespace xb
