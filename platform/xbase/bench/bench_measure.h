// Measures for the benchmark programs: the process's peak memory and timed phases printed as
// they end, with the processor time the process spent in them (on a busy machine the wall time
// also counts the waits for a processor).
#pragma once

#include <chrono>
#include <cstdio>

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
extern "C" __declspec(dllimport) int __stdcall K32GetProcessMemoryInfo(void*, ProcessMemoryCounters*,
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

class Phase {
 public:
  explicit Phase(const char* name)
      : name_(name), start_(std::chrono::steady_clock::now()), cpu_start_(CpuSeconds()) {}
  double Elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  double Stop() {
    const double s = Elapsed();
    cpu_ = CpuSeconds() - cpu_start_;
    std::printf("%-28s %8.3f s (cpu %7.3f s)   peak %6.1f MB\n", name_, s, cpu_, PeakMegabytes());
    return s;
  }
  double cpu() const { return cpu_; }  // processor seconds of the phase, once stopped

 private:
  const char* name_;
  std::chrono::steady_clock::time_point start_;
  double cpu_start_;
  double cpu_ = 0;
};

}  // namespace bench
