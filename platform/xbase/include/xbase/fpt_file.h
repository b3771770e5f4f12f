// An open FPT memo file: reads memos by block number and writes them, reusing a memo's blocks
// when the new data fits them and otherwise appending at the next free block. Errors are raised
// through the error handler (dbf_error.h) naming the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "xbase/error.h"
#include "xbase/file_handle.h"
#include "xbase/fpt_format.h"

namespace xb {

struct MemoData {
  std::string bytes;
  uint32_t type = kFptTypeText;  // kFptTypeText or kFptTypePicture (binary)
};

class FptFile {
 public:
  // Creates a new, empty memo file (block size 64), replacing any file of that name. Answers
  // the OS status; the caller raises the error.
  static OsStatus Create(std::string_view path);

  // Opens with the table's access and sharing; answers the OS status (2 when missing), and a
  // corrupt header raises a corruption error (then the status is 1).
  OsStatus Open(std::string_view path, const FileOpenOptions& options);
  bool IsOpen() const { return file_.IsOpen(); }
  const std::string& path() const { return file_.path(); }
  OsStatus Close() { return file_.Close(); }
  OsStatus Commit() { return file_.Commit(); }

  // The memo at `block` (0: the empty memo). A pointer past the end or a length past the end of
  // the file raises a corruption error; the handler's substitute leaves `out` empty and answers
  // false.
  bool Read(uint32_t block, MemoData* out);

  // Writes `data` and answers its block (0 for empty data, which needs no block). The memo at
  // `old_block` is overwritten in place when the data fits its blocks; otherwise the data goes
  // to the next free block and the header moves on (under the header lock when shared). Answers
  // false, with the error raised, when it cannot write; *block is then unchanged.
  bool Write(uint32_t old_block, const MemoData& data, uint32_t* block);

  // Empties the file (ZAP): only the header stays.
  bool Truncate();

  const FptHeader& header() const { return header_; }

 private:
  bool ReadHeader();
  bool Fail(GenCode code, std::string_view detail, int os_code);

  FileHandle file_;
  FptHeader header_;
  bool shared_ = false;
};

}  // namespace xb
