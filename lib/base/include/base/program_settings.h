// The settings of the update programs that are not code: server addresses, keys and the encoded
// default password. One INI file beside the executables, "Actualiza.ini", section "Ajustes";
// both programs and the library read it, nothing writes it.
#pragma once

#include <optional>
#include <string>

namespace base {

inline constexpr const char* kSettingsFileName = "Actualiza.ini";
inline constexpr const char* kSettingsSection = "Ajustes";

// The settings file in use: beside the running program, unless a test has named another.
std::string ProgramSettingsFile();
// Names another settings file (tests); nullopt goes back to the one beside the program.
void UseProgramSettingsFile(std::optional<std::string> file);

// The entry's text in section "Ajustes", "" when the file or the entry is missing.
std::string ProgramSetting(const std::string& entry);

}  // namespace base
