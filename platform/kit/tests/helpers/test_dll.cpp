// Test double of an outside DLL for the declared-DLL tests: standard-call entries with logical,
// number, text, buffer and double arguments, one C-convention entry, and (in the 64-bit build)
// one entry exported only under its decorated 32-bit name "_Multiply@8".
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

#define KIT_TEST_EXPORT extern "C" __declspec(dllexport)

KIT_TEST_EXPORT BOOL __stdcall IsPositive(int32_t n) { return n > 0 ? TRUE : FALSE; }

KIT_TEST_EXPORT BOOL __stdcall BothTrue(BOOL a, BOOL b) { return a && b ? TRUE : FALSE; }

KIT_TEST_EXPORT int32_t __stdcall AddNumbers(int32_t a, int32_t b) { return a + b; }

KIT_TEST_EXPORT uint32_t __stdcall Negate(uint32_t n) { return ~n; }

KIT_TEST_EXPORT int32_t __stdcall TextLength(const char* text) {
  return text ? static_cast<int32_t>(std::strlen(text)) : -1;
}

// The greeting lives in the DLL's memory: the caller must copy it before freeing the DLL.
KIT_TEST_EXPORT const char* __stdcall Greet(const char* name) {
  static std::string greeting;
  greeting = std::string("Hola, ") + (name ? name : "") + "!";
  return greeting.c_str();
}

// Fills the caller's buffer (passed by reference) as GetCurrentDirectoryA does; answers the
// length written, or the size needed when the buffer is too small.
KIT_TEST_EXPORT uint32_t __stdcall FillBuffer(uint32_t size, char* buffer) {
  const char text[] = "C:\\Wendric\\EXE";
  if (size < sizeof text) return sizeof text;
  std::memcpy(buffer, text, sizeof text);
  return sizeof text - 1;
}

KIT_TEST_EXPORT double __stdcall Half(double value) { return value / 2; }

KIT_TEST_EXPORT int32_t __cdecl SumOfThree(int32_t a, int32_t b, int32_t c) { return a + b + c; }

#ifdef _WIN64
// 64-bit DLLs export undecorated names; this one imitates a 32-bit DLL's decorated export.
KIT_TEST_EXPORT int32_t __stdcall Multiply(int32_t a, int32_t b) __asm__("_Multiply@8");
#else
// 32-bit: the symbol is "_Multiply@8" already (exported undecorated, as every entry here).
KIT_TEST_EXPORT int32_t __stdcall Multiply(int32_t a, int32_t b);
#endif
int32_t __stdcall Multiply(int32_t a, int32_t b) { return a * b; }
