// Measures for the benchmark programs: the process's peak memory and timed phases printed as
// they end, with the processor time the process spent in them (on a busy machine the wall time
// also counts the waits for a processor) and, once CountFileCalls() has been called, the calls
// the engine made to the file API in the phase, per kind (the same on every build: the figure to
// set beside the time when comparing the Windows build under wine with the native one).
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "xbase/file_system.h"

#ifdef _WIN32
#include <cstdint>
// The two kernel32 calls this program needs, declared here: the data core never includes the
// Windows headers.
struct ProcessMemoryCounters {
  uint32_t cb;
  uint32_t page_fault_count;
  size_t peak_working_set_size;
  size_t working_set_size;
  size_t quota_peak_paged_pool_usage;
  size_t quota_paged_pool_usage;
  size_t quota_peak_non_paged_pool_usage;
  size_t quota_non_paged_pool_usage;
  size_t pagefile_usage;
  size_t peak_pagefile_usage;
};
extern "C" __declspec(dllimport) void* __stdcall GetCurrentProcess();
extern "C" __declspec(dllimport) int __stdcall K32GetProcessMemoryInfo(void*,
                                                                       ProcessMemoryCounters*,
                                                                       uint32_t);
extern "C" __declspec(dllimport) int __stdcall GetProcessTimes(void*, uint64_t*, uint64_t*,
                                                               uint64_t*, uint64_t*);
#else
#include <sys/resource.h>
#endif

namespace bench {

inline double PeakMegabytes() {
#ifdef _WIN32
  ProcessMemoryCounters pmc{};
  pmc.cb = sizeof pmc;
  K32GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
  return static_cast<double>(pmc.peak_working_set_size) / (1024.0 * 1024.0);
#else
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
#endif
}

// Processor seconds (user and kernel) the process has used.
inline double CpuSeconds() {
#ifdef _WIN32
  uint64_t created = 0, ended = 0, kernel = 0, user = 0;  // 100 ns units
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  return static_cast<double>(kernel + user) / 1e7;
#else
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
#endif
}

// The kinds of file-API call counted.
enum FileCall { kOpen, kRead, kWrite, kSize, kLock, kOther, kFileCallKinds };

// Counts every call through the file layer, then makes it through the OS's file system.
class FileCallCounter : public xb::FileSystem {
 public:
  using Counts = std::array<uint64_t, kFileCallKinds>;
  Counts counts() const {
    Counts c{};
    for (int k = 0; k < kFileCallKinds; ++k) c[k] = counts_[k].load(std::memory_order_relaxed);
    return c;
  }

  int Open(const std::string& path, const xb::FileOpenOptions& options,
           Descriptor* descriptor) override {
    return Count(kOpen, os().Open(path, options, descriptor));
  }
  int Close(Descriptor descriptor) override { return Count(kOpen, os().Close(descriptor)); }
  int ReadAt(Descriptor descriptor, int64_t offset, void* data, size_t size,
             size_t* count_read) override {
    return Count(kRead, os().ReadAt(descriptor, offset, data, size, count_read));
  }
  int WriteAt(Descriptor descriptor, int64_t offset, const void* data, size_t size) override {
    return Count(kWrite, os().WriteAt(descriptor, offset, data, size));
  }
  int GetSize(Descriptor descriptor, int64_t* size) override {
    return Count(kSize, os().GetSize(descriptor, size));
  }
  int SetSize(Descriptor descriptor, int64_t size) override {
    return Count(kSize, os().SetSize(descriptor, size));
  }
  int Commit(Descriptor descriptor) override { return Count(kOther, os().Commit(descriptor)); }
  int GetModificationTime(Descriptor descriptor, int64_t* seconds) override {
    return Count(kOther, os().GetModificationTime(descriptor, seconds));
  }
  int SetModificationTime(Descriptor descriptor, int64_t seconds) override {
    return Count(kOther, os().SetModificationTime(descriptor, seconds));
  }
  int GetWriteTicks(Descriptor descriptor, int64_t* ticks) override {
    return Count(kOther, os().GetWriteTicks(descriptor, ticks));
  }
  int SetWriteTicks(Descriptor descriptor, int64_t ticks) override {
    return Count(kOther, os().SetWriteTicks(descriptor, ticks));
  }
  int LockRange(Descriptor descriptor, int64_t offset, int64_t length) override {
    return Count(kLock, os().LockRange(descriptor, offset, length));
  }
  int UnlockRange(Descriptor descriptor, int64_t offset, int64_t length) override {
    return Count(kLock, os().UnlockRange(descriptor, offset, length));
  }
  int Erase(const std::string& path) override { return Count(kOther, os().Erase(path)); }
  int Rename(const std::string& from, const std::string& to) override {
    return Count(kOther, os().Rename(from, to));
  }
  int Replace(const std::string& from, const std::string& to) override {
    return Count(kOther, os().Replace(from, to));
  }
  int Probe(const std::string& path, xb::FileProbe* probe) override {
    return Count(kOther, os().Probe(path, probe));
  }

 private:
  static xb::FileSystem& os() { return xb::OsFileSystem(); }
  int Count(FileCall kind, int code) {
    counts_[kind].fetch_add(1, std::memory_order_relaxed);
    return code;
  }
  std::array<std::atomic<uint64_t>, kFileCallKinds> counts_{};
};

// The counter once CountFileCalls() installed it, else nullptr.
inline FileCallCounter*& InstalledCounter() {
  static FileCallCounter* counter = nullptr;
  return counter;
}

// Counts the file-API calls from now on, and prints them with each phase.
inline void CountFileCalls() {
  static FileCallCounter counter;
  xb::InstallFileSystem(&counter);
  InstalledCounter() = &counter;
}

// Takes "--calls" out of the arguments (the others keep their places) and, when it was given,
// counts the file calls.
inline void TakeCallsFlag(int& argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--calls") {
      CountFileCalls();
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
}

inline FileCallCounter::Counts FileCallsNow() {
  return InstalledCounter() != nullptr ? InstalledCounter()->counts() : FileCallCounter::Counts{};
}

// "file calls 1,234 (open 2, read 1,000, ...)" of the calls since `before`, each also per step
// when `steps` > 0.
inline std::string FileCallsSince(const FileCallCounter::Counts& before, uint64_t steps) {
  static const char* const names[kFileCallKinds] = {"open/close", "read", "write",
                                                    "size",       "lock", "other"};
  const FileCallCounter::Counts now = FileCallsNow();
  uint64_t total = 0;
  std::string parts;
  for (int k = 0; k < kFileCallKinds; ++k) {
    const uint64_t n = now[k] - before[k];
    total += n;
    if (n == 0) continue;
    char part[64];
    std::snprintf(part, sizeof part, "%s%s %llu", parts.empty() ? "" : ", ", names[k],
                  static_cast<unsigned long long>(n));
    parts += part;
  }
  char line[96];
  std::snprintf(line, sizeof line, "file calls %llu", static_cast<unsigned long long>(total));
  std::string text = line;
  if (steps > 0) {
    std::snprintf(line, sizeof line, " (%.3f a step)", static_cast<double>(total) / steps);
    text += line;
  }
  return text + (parts.empty() ? "" : ": " + parts);
}

class Phase {
 public:
  // `steps`: the records, seeks or changes the phase makes, to give the file calls per step.
  explicit Phase(const char* name, uint64_t steps = 0)
      : name_(name),
        steps_(steps),
        calls_start_(FileCallsNow()),
        start_(std::chrono::steady_clock::now()),
        cpu_start_(CpuSeconds()) {}
  double Elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  double Stop() {
    const double s = Elapsed();
    cpu_ = CpuSeconds() - cpu_start_;
    std::printf("%-28s %8.3f s (cpu %7.3f s)   peak %6.1f MB\n", name_, s, cpu_, PeakMegabytes());
    if (InstalledCounter() != nullptr) {
      std::printf("  %s\n", FileCallsSince(calls_start_, steps_).c_str());
    }
    return s;
  }
  double cpu() const { return cpu_; }  // processor seconds of the phase, once stopped

 private:
  const char* name_;
  uint64_t steps_;
  FileCallCounter::Counts calls_start_;
  std::chrono::steady_clock::time_point start_;
  double cpu_start_;
  double cpu_ = 0;
};

}  // namespace bench
