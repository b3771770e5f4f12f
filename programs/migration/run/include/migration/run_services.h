// The outside world of a migration run, behind one seam: file copies and erasures, renaming and
// removing folders, starting a program and waiting for it, and ending the process. Production
// uses the data core's file services, the MOVEFILE hook and the kit's process launcher; tests
// replace single calls.
#pragma once

#include <string>
#include <string_view>

#include "kit/seam.h"

namespace migration {

class RunServices {
 public:
  virtual ~RunServices() = default;
  // Copies a file over any existing target; true on success.
  virtual bool Copy(const std::string& from, const std::string& to);
  // Copies a table (a .dbf) with its memo file, without its index (the copy's production-index
  // flag cleared), over the target table and the files beside it, as one set
  // (xb::CopyTableFiles); true on success.
  virtual bool CopyTable(const std::string& from, const std::string& to);
  // Erases a file; true when it is gone.
  virtual bool EraseFile(const std::string& file);
  // Renames or moves a file or folder (MOVEFILE); true on success.
  virtual bool Move(const std::string& from, const std::string& to);
  // Removes a folder with everything in it through the file API; true when it is gone.
  virtual bool RemoveTree(const std::string& folder);
  // Whether a file can be made in the folder: a probe file is created and erased again.
  virtual bool CanWriteIn(const std::string& folder);
  // Starts the command line (normal window) and waits for it to end; its exit code, -1 when it
  // could not be started.
  virtual int RunAndWait(const std::string& command);
  // Ends the process at once with the exit code, as a kill would: nothing is flushed or closed
  // (the test seam that stops a run after a step, run_steps.h).
  virtual void EndProcess(unsigned exit_code);
  static RunServices& Production();
};

inline RunServices& Services() { return kit::Seam<RunServices>::Get(); }

// Whether the name is that of CanWriteIn's probe file ("BRK", 8 hexadecimal digits, ".TMP", in
// any case): one left behind by a run stopped between making and erasing it.
bool IsWriteProbe(std::string_view name);

}  // namespace migration
