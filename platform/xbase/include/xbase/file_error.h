// Operating-system error codes of the file layer, numbered as the xBase family reports them (the
// Windows system error numbers), on every build: the POSIX layer maps errno to the same numbers.
//
// The file layer never throws for an OS failure: every call answers an OsStatus (0 = success)
// and keeps the code as the calling thread's last OS error (LastOsError, an FERROR()-style
// accessor). Raising an xb::Error (generic code open/create, the OS code, the file name) is the
// job of the callers that must report through the error handler: the table engine and the
// application base.
#pragma once

namespace xb {

inline constexpr int kOsOk = 0;
inline constexpr int kOsFileNotFound = 2;  // the file is missing (its folder exists)
inline constexpr int kOsPathNotFound = 3;  // a folder on the path is missing
inline constexpr int kOsTooManyOpenFiles = 4;
inline constexpr int kOsAccessDenied = 5;   // also: writing through a read-only handle
inline constexpr int kOsInvalidHandle = 6;  // the handle is not open
inline constexpr int kOsNotEnoughMemory = 8;
inline constexpr int kOsNotSameDevice = 17;  // a rename across devices
inline constexpr int kOsWriteProtect = 19;   // read-only file system
inline constexpr int kOsWriteFault = 29;
inline constexpr int kOsReadFault = 30;
inline constexpr int kOsGeneralFailure = 31;    // an OS failure without a closer code
inline constexpr int kOsSharingViolation = 32;  // the file is open in a mode that excludes this one
inline constexpr int kOsLockViolation = 33;     // the byte range is locked
inline constexpr int kOsHandleEof = 38;         // a read that had to be whole ended at end of file
inline constexpr int kOsFileExists = 80;        // creating a new file that exists
inline constexpr int kOsInvalidParameter = 87;  // e.g. a lock range outside the lockable range
inline constexpr int kOsDiskFull = 112;
inline constexpr int kOsInvalidName = 123;
inline constexpr int kOsFolderNotEmpty = 145;
inline constexpr int kOsNotLocked = 158;      // unlocking a range this handle does not hold
inline constexpr int kOsAlreadyExists = 183;  // making a folder or renaming onto a name that exists
inline constexpr int kOsNameTooLong = 206;
inline constexpr int kOsNotAFolder = 267;  // removing a folder that is a file

// The result of a file-layer call: success, or the OS code of the failure.
class [[nodiscard]] OsStatus {
 public:
  constexpr OsStatus() = default;
  constexpr explicit OsStatus(int code) : code_(code) {}

  constexpr bool ok() const { return code_ == kOsOk; }
  constexpr explicit operator bool() const { return ok(); }
  constexpr int code() const { return code_; }

  friend constexpr bool operator==(OsStatus, OsStatus) = default;

 private:
  int code_ = kOsOk;
};

// What kind of failure a file operation met, for callers that must tell them apart.
enum class FileFault {
  kNone,        // success
  kNotFound,    // the file or its folder is missing (2, 3)
  kIo,          // the OS refused or failed (access, sharing, disk full, read or write fault)
  kCorruption,  // the file's contents are damaged (already raised as a corruption error)
};

// The result of an operation on a file that reads its contents: success, or a failure with its
// kind and, for OS failures, the OS code.
class [[nodiscard]] FileStatus {
 public:
  constexpr FileStatus() = default;
  // An OS status: a success, a missing file (2, 3) or another I/O failure.
  constexpr explicit FileStatus(OsStatus os)
      : fault_(os.ok() ? FileFault::kNone
               : (os.code() == kOsFileNotFound || os.code() == kOsPathNotFound)
                   ? FileFault::kNotFound
                   : FileFault::kIo),
        os_code_(os.code()) {}
  static constexpr FileStatus Corruption() { return FileStatus(FileFault::kCorruption); }

  constexpr bool ok() const { return fault_ == FileFault::kNone; }
  constexpr explicit operator bool() const { return ok(); }
  constexpr FileFault fault() const { return fault_; }
  constexpr int os_code() const { return os_code_; }  // 0 unless an OS failure

 private:
  constexpr explicit FileStatus(FileFault fault) : fault_(fault) {}
  FileFault fault_ = FileFault::kNone;
  int os_code_ = kOsOk;
};

// The OS code of this thread's last file-layer call (0 after a success).
int LastOsError();

// Sets this thread's last OS error and answers it as a status (used by the file layer).
OsStatus SetLastOsError(int code);

}  // namespace xb
