// Double of the maker's origin chooser Kelsamund.dll. GetKelsamund answers the folder named by
// the environment variable KELSAMUND_ANSWER (unset or empty: the user cancelled, "") and notes
// what it was asked in KELSAMUND_ASKED as "a,b,c,d", so that a test in the same process can
// script the answer and check the call.
#include <windows.h>

#include <cstdint>
#include <string>

extern "C" __declspec(dllexport) const
    char* __stdcall GetKelsamund(int32_t a, int32_t b, int32_t c, int32_t d) {
  static std::string answer;
  const std::string asked = std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) +
                            "," + std::to_string(d);
  SetEnvironmentVariableA("KELSAMUND_ASKED", asked.c_str());
  char buffer[1024] = {};
  const DWORD length = GetEnvironmentVariableA("KELSAMUND_ANSWER", buffer, sizeof buffer);
  answer = length > 0 && length < sizeof buffer ? std::string(buffer, length) : std::string();
  return answer.c_str();
}
