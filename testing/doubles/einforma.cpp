// Stands for the online company-information service's client library (EInformaCliente.dll).
// "EInforma.answer" beside it holds one line per entry: "Entry|code|text|text...": the code the
// entry answers and the texts it writes into its buffers in order (session and result, the
// result, or the values; the labels are "Etiqueta 1" ...). A text is copied whole up to the
// buffer's size and ended with a zero byte only when there is room, so the caller's "z" filler
// stays after it. Every call is recorded in "EInforma.record" as "Entry|argument|...".
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "double_files.h"

namespace {

HMODULE self = nullptr;

std::vector<std::string> EInformaLine(const std::string& entry) {
  std::string answer;
  if (!doubles::ReadAnswer(self, "EInforma", &answer)) return {};
  std::istringstream lines(answer);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::istringstream parts(line);
    std::string field;
    while (std::getline(parts, field, '|')) fields.push_back(field);
    if (line.ends_with("|")) fields.emplace_back();
    if (!fields.empty() && fields[0] == entry) return fields;
  }
  return {};
}

int Code(const std::vector<std::string>& fields) {
  return fields.size() > 1 ? std::atoi(fields[1].c_str()) : -99;
}

void Put(char* buffer, size_t size, const std::vector<std::string>& fields, size_t index) {
  const std::string text = index < fields.size() ? fields[index] : "";
  const size_t length = text.size() < size ? text.size() : size;
  std::memcpy(buffer, text.data(), length);
  if (length < size) buffer[length] = '\0';
}

int Values(const char* entry, char** values, char** labels, const size_t* sizes, size_t count) {
  const std::vector<std::string> fields = EInformaLine(entry);
  for (size_t i = 0; i < count; ++i) {
    Put(values[i], sizes[i], fields, 2 + i);
    Put(labels[i], 40, {"Etiqueta " + std::to_string(i + 1)}, 0);
  }
  return Code(fields);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) self = instance;
  return TRUE;
}

extern "C" __declspec(dllexport) int __stdcall EIConnect(const char* login, const char* password,
                                                         char* session, char* result) {
  doubles::Record(self, "EInforma", std::string("EIConnect|") + login + "|" + password);
  const std::vector<std::string> fields = EInformaLine("EIConnect");
  Put(session, 35, fields, 2);
  Put(result, 200, fields, 3);
  return Code(fields);
}

extern "C" __declspec(dllexport) int __stdcall EICost(const char* session, const char* tag,
                                                      const char* taxId, char** values,
                                                      char** labels) {
  doubles::Record(self, "EInforma", std::string("EICost|") + session + "|" + tag + "|" + taxId);
  static const size_t sizes[] = {15, 256, 15, 10, 6, 10, 15};
  return Values("EICost", values, labels, sizes, 7);
}

extern "C" __declspec(dllexport) int __stdcall EIFiscalData(const char* session, const char* taxId,
                                                            char** values, char** labels) {
  doubles::Record(self, "EInforma", std::string("EIFiscalData|") + session + "|" + taxId);
  static const size_t sizes[] = {15, 196, 21, 151, 6, 27, 65, 14, 14, 65};
  return Values("EIFiscalData", values, labels, sizes, 10);
}

namespace {
int ResultEntry(const char* entry, const std::string& call, char* result) {
  doubles::Record(self, "EInforma", call);
  const std::vector<std::string> fields = EInformaLine(entry);
  Put(result, 100, fields, 2);
  return Code(fields);
}
}  // namespace

extern "C" __declspec(dllexport) int __stdcall EIRisk(const char* session, const char* taxId,
                                                      char* result) {
  return ResultEntry("EIRisk", std::string("EIRisk|") + session + "|" + taxId, result);
}

extern "C" __declspec(dllexport) int __stdcall EISearchTaxId(const char* session, const char* taxId,
                                                             char* result) {
  return ResultEntry("EISearchTaxId", std::string("EISearchTaxId|") + session + "|" + taxId,
                     result);
}

extern "C" __declspec(dllexport) int __stdcall EISearchName(const char* session, const char* name,
                                                            const char* criterion, char* result) {
  return ResultEntry("EISearchName",
                     std::string("EISearchName|") + session + "|" + name + "|" + criterion, result);
}
