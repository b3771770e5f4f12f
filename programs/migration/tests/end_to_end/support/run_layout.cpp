/*
 * Lays out on disk what a run needs: two built installations, with the programs and a settings
 * file in the destination's EXE folder. LayOut builds the origin and leaves the rest to
 * LayOutDestination, which can also be called alone to add another destination. BrelkoCommand only
 * joins the paths of a layout into text. A failed copy, read or write throws, so the caller gets
 * no half-built layout back.
 */
#include "run_layout.h"

#include <windows.h>

#include <stdexcept>

#include "install_builder/builder.h"
#include "xbase/file_services.h"

namespace end_to_end {
namespace {

// A fixed 30-character key for the users' passwords of the test installations.
constexpr const char* kUsersKey = "Clave de prueba de 30 letras..";

void Copy(const std::string& from, const std::string& to) {
  if (!xb::CopyFileTo(from, to).ok()) throw std::runtime_error("cannot copy " + from + " to " + to);
}

}  // namespace

RunLayout LayOut(const std::string& folder, const std::string& origin_name,
                 const std::string& programs_folder) {
  RunLayout layout{folder + "\\" + origin_name, ""};
  install_builder::Build(install_builder::NamedInstallation(origin_name), layout.origin);
  layout.destination = LayOutDestination(folder, "DEST", programs_folder);
  return layout;
}

std::string LayOutDestination(const std::string& folder, const std::string& destination_name,
                              const std::string& programs_folder, const std::string& under) {
  // `under` changes only the folder: what is built is still the installation that
  // `destination_name` names, so the same one can be laid out several times side by side.
  const std::string destination = folder + "\\" + (under.empty() ? destination_name : under);
  install_builder::Build(install_builder::NamedInstallation(destination_name), destination);
  const std::string exe = destination + "\\EXE\\";
  Copy(programs_folder + "\\Brelko.exe", exe + "Brelko.exe");
  Copy(programs_folder + "\\Tamblor.exe", exe + "Tamblor.exe");
  std::string settings;
  if (!xb::ReadWholeFile(programs_folder + "\\Actualiza.ini", &settings).ok()) {
    throw std::runtime_error("cannot read " + programs_folder + "\\Actualiza.ini");
  }
  const std::string key = "ClaveUsuarios=";
  const size_t at = settings.find(key);
  if (at == std::string::npos) throw std::runtime_error("Actualiza.ini has no ClaveUsuarios");
  // The replaced span runs from the key to the line break, or to the end of the text when no break
  // follows, so the break and the other settings stay.
  const size_t end = settings.find_first_of("\r\n", at);
  settings.replace(at, end == std::string::npos ? std::string::npos : end - at, key + kUsersKey);
  if (!xb::WriteWholeFile(exe + "Actualiza.ini", settings).ok()) {
    throw std::runtime_error("cannot write " + exe + "Actualiza.ini");
  }
  return destination;
}

std::string BrelkoCommand(const RunLayout& layout) {
  return "\"" + layout.destination + "\\EXE\\Brelko.exe\" \"" + layout.origin + "\\EXE\" \"" +
         layout.destination + "\\EXE\"";
}

std::string OwnFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  const size_t slash = folder.find_last_of("\\/");
  return slash == std::string::npos ? "." : folder.substr(0, slash);
}

}  // namespace end_to_end
