// The declared-DLL-function mechanism: a function of an outside DLL that the program does not
// import, declared by DLL name, entry (name or ordinal), calling convention and a typed signature.
// Every call loads the DLL, resolves the entry, calls it and frees the DLL. When the DLL cannot be
// loaded the user sees "Error code: " + GetLastError() + " loading " + the DLL's name (an alert
// through the message-box seam) and the result is unset; a missing entry leaves it unset silently.
//
//   DllFunction<bool(std::string, std::string)> emf_to_pdf("QelbPdf.dll", "EmfToPdf");
//   std::optional<bool> written = emf_to_pdf(pages, pdf);
//
// Argument and result types: bool (a logical, passed as BOOL), 32-bit numbers (int32_t, uint32_t),
// double, pointers and handles (buffers passed by reference are pointers), std::string (a text,
// passed as const char*; a text result is copied before the DLL is freed).
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/seam.h"

namespace kit {

// The DLL-loading seam.
class DllLoader {
 public:
  virtual ~DllLoader() = default;
  // Loads a DLL by name: its handle, or nullptr with the system's error code in `error`.
  virtual HMODULE Load(const std::string& name, uint32_t& error) = 0;
  // An entry by name, or by ordinal given as MAKEINTRESOURCEA(ordinal); nullptr when missing.
  virtual FARPROC Find(HMODULE module, const char* entry) = 0;
  virtual void Free(HMODULE module) = 0;
  static DllLoader& Production();
};

enum class CallingConvention { Standard, C };  // __stdcall (the Win32 API's) or __cdecl
enum class DllFailure { Report, Silent };      // show the load failure to the user, or not
struct Ordinal {
  uint16_t value;
};

// The text shown when a DLL cannot be loaded.
std::string DllLoadFailureText(uint32_t error, const std::string& dll);

namespace dll_detail {

template <typename T>
concept WireValue = std::is_arithmetic_v<T> || std::is_pointer_v<T>;

template <typename T>
struct Wire {
  static_assert(WireValue<T>, "declared DLL functions take logicals, numbers, pointers and texts");
  using type = T;
  static T To(T value) { return value; }
  static T From(T value) { return value; }
};
template <>
struct Wire<bool> {
  using type = BOOL;
  static BOOL To(bool value) { return value ? TRUE : FALSE; }
  static bool From(BOOL value) { return value != FALSE; }
};
template <>
struct Wire<std::string> {
  using type = const char*;
  static const char* To(const std::string& value) { return value.c_str(); }
  static std::string From(const char* value) { return value ? std::string(value) : std::string(); }
};

template <CallingConvention Convention, typename R, typename... A>
struct Pointer;
template <typename R, typename... A>
struct Pointer<CallingConvention::Standard, R, A...> {
  using type = R(__stdcall*)(A...);
};
template <typename R, typename... A>
struct Pointer<CallingConvention::C, R, A...> {
  using type = R(__cdecl*)(A...);
};

// Bytes of arguments on a 32-bit stack: what the "_Name@n" decoration counts.
template <typename... A>
constexpr size_t StackBytes() {
  return (size_t{0} + ... + ((sizeof(typename Wire<A>::type) + 3) / 4 * 4));
}

// The names an entry is looked up by, in order: as given; for standard calls, the decorated
// "_Name@n" of 32-bit DLLs; for a name given decorated, the undecorated one of 64-bit DLLs.
std::vector<std::string> EntryNames(const std::string& entry, size_t stack_bytes, bool standard);

// The DLL loaded and the entry resolved for one call; frees the DLL when it goes.
class BoundEntry {
 public:
  BoundEntry(const std::string& dll, const std::string& entry, std::optional<Ordinal> ordinal,
             size_t stack_bytes, bool standard, DllFailure failure);
  ~BoundEntry();
  BoundEntry(const BoundEntry&) = delete;
  BoundEntry& operator=(const BoundEntry&) = delete;
  FARPROC proc() const { return proc_; }

 private:
  DllLoader& loader_;
  HMODULE module_ = nullptr;
  FARPROC proc_ = nullptr;
};

}  // namespace dll_detail

template <typename Signature, CallingConvention Convention = CallingConvention::Standard>
class DllFunction;

template <typename R, typename... Args, CallingConvention Convention>
class DllFunction<R(Args...), Convention> {
 public:
  // What a call answers: for a void function, whether it was called; else the result, unset
  // when the DLL or the entry is missing.
  using Result = std::conditional_t<std::is_void_v<R>, bool, std::optional<R>>;

  DllFunction(std::string dll, std::string entry, DllFailure failure = DllFailure::Report)
      : dll_(std::move(dll)), entry_(std::move(entry)), failure_(failure) {}
  DllFunction(std::string dll, Ordinal ordinal, DllFailure failure = DllFailure::Report)
      : dll_(std::move(dll)), ordinal_(ordinal), failure_(failure) {}

  Result operator()(const Args&... args) const {
    const dll_detail::BoundEntry bound(dll_, entry_, ordinal_, dll_detail::StackBytes<Args...>(),
                                       Convention == CallingConvention::Standard, failure_);
    if (!bound.proc()) return Result{};
    using Fn = typename dll_detail::Pointer<Convention, WireResult,
                                            typename dll_detail::Wire<Args>::type...>::type;
    // Through the generic function-pointer type, which converts to any other without a warning.
    const Fn fn = reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(bound.proc()));
    if constexpr (std::is_void_v<R>) {
      fn(dll_detail::Wire<Args>::To(args)...);
      return true;
    } else {
      return dll_detail::Wire<R>::From(fn(dll_detail::Wire<Args>::To(args)...));
    }
  }

  const std::string& dll() const { return dll_; }

 private:
  using WireResult = typename std::conditional_t<std::is_void_v<R>, std::type_identity<void>,
                                                 dll_detail::Wire<R>>::type;
  std::string dll_;
  std::string entry_;
  std::optional<Ordinal> ordinal_;
  DllFailure failure_;
};

}  // namespace kit
