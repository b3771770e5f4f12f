// Attaching a file to a record: picking it from disk (programs and scripts refused) or scanning
// it; the folder last used is kept in the configuration-path store under the caller's key.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "base/config_paths.h"

namespace tools {

// The caller's edit field: puts a text in it ("" clears it).
using ShowInField = std::function<void(const std::string&)>;

// The resources of the scan dialog and the re-index progress.
inline constexpr int kScanTypeDialog = 20083;
inline constexpr int kScanBmp = 101;
inline constexpr int kScanJpg = 102;
inline constexpr int kScanRun = 401;
inline constexpr int kScanClose = 402;
inline constexpr int kScanHelp = 540;
inline constexpr int kScanHelpTopic = 999000500;
inline constexpr int kReindexDialog = 20084;
inline constexpr int kReindexText = 101;
inline constexpr int kReindexMeter = 102;

// The open dialog "Seleccione un documento", starting in the folder stored under the key (else the
// computer's drives); the current folder is restored. A program or script is refused with its
// message; no file or a refused one clears the field and answers false; else the file is shown
// trimmed, its folder stored under the key, and the answer is true. `file` receives the choice.
bool GETDOCUMENTFROMDISK(std::string& file, const ShowInField& show, const std::string& key,
                         base::ConfigPathMode mode = base::ConfigPathMode::ClaveEmpresaUsuario);

// The dialog " Seleccione tipo de imagen": BMP or JPG, scan, close and help; scanning runs
// GOGETSCAN. The current folder is restored.
void GETSCANNERIMAGE(std::string& file, const ShowInField& show, const std::string& key,
                     base::ConfigPathMode mode = base::ConfigPathMode::ClaveEmpresaUsuario);

// Scans into a file named in a save dialog (type 1 BMP, 2 JPG): the scanned file's name, or ""
// (no place chosen, a refused source, a failed scan: each with its message where the user must
// know). With a name the field shows it and its folder is stored; else the field is cleared.
std::string GOGETSCAN(int type, HWND owner, const ShowInField& show, const std::string& key,
                      base::ConfigPathMode mode = base::ConfigPathMode::ClaveEmpresaUsuario);

// The progress dialog "Creando índice": drops the gestdoc rows whose file is missing from the
// document folder, packs and re-indexes gestdoc, then gdoctipo. False when the tables could not
// be opened exclusively.
bool GD_REINDEX();

}  // namespace tools
