// Copies under free generated names.
#include "base/file_copies.h"

#include "process/call_args.h"
#include "xbase/file_services.h"
#include "xbase/number_functions.h"
#include "xbase/registry.h"
#include "xbase/file_path.h"

namespace base {
namespace {

constexpr int kMaxNumber = 99999;
// The Win32 code ERROR_FILE_EXISTS, which CopyFile gives when it may not replace an existing
// target.
constexpr int kFileExists = 80;

std::string DocumentFolder(const std::optional<std::string>& folder) {
  // An empty string counts as a given folder; only a missing value asks CPATHGESTDOC, which is
  // looked up by name at run time.
  if (folder) return *folder;
  return std::string(xb::Functions().Call("CPATHGESTDOC", {}).TextOr());
}

// The extension of the file's name ("" when it has none).
std::string ExtensionOf(std::string_view file) {
  // The folder part is cut off first, so a dot in a folder name is not taken for an extension:
  // "C:\a.b\file" gives "", "C:\a.b\file.pdf" gives "pdf".
  const size_t slash = file.find_last_of("\\/:");
  const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

}  // namespace

// Tries the numbers in order from 0 and returns the bare name of the copy, without its folder.
// With prefix "FILE" and source "x.pdf" the first candidate is FILE00000.pdf, then FILE00001.pdf.
// The result is "" when the copy fails or all the numbers up to kMaxNumber are taken.
std::string CFILE2RELPATH(std::string_view file, std::string_view prefix,
                          std::optional<std::string> folder) {
  const std::string target = xb::WithTrailingSeparator(DocumentFolder(folder));
  const std::string extension = ExtensionOf(file);
  for (int number = 0; number <= kMaxNumber; ++number) {
    std::string name = std::string(prefix) + xb::StrZero(number, 5);
    if (!extension.empty()) name += "." + extension;
    if (xb::FileExists(target + name)) continue;
    // Never replaces a file: one made meanwhile by another user moves on to the next number.
    const xb::OsStatus copied = xb::CopyFileTo(file, target + name, false);
    if (copied) return name;
    // Any other failure, such as an unreadable source, would repeat for every number, so the
    // search stops here.
    if (copied.code() != kFileExists) return "";
  }
  return "";
}

std::string CFILE2RELPATHCONRUTAREL(std::string_view file, std::string_view prefix,
                                    std::optional<std::string> folder) {
  const std::string target = xb::WithTrailingSeparator(DocumentFolder(folder));
  // Passes on the folder already resolved, so the copy and the returned full path use the same
  // one.
  const std::string name = CFILE2RELPATH(file, prefix, target);
  return name.empty() ? "" : target + name;
}

// A file that cannot be read and an empty file both give "".
std::string MEMOREADEX(std::string_view file) {
  std::string contents;
  return xb::ReadWholeFile(file, &contents) ? contents : std::string();
}

// Unlike CFILE2RELPATH, this replaces an existing target.
bool QZCOPYFILE(std::string_view source, std::string_view target) {
  return static_cast<bool>(xb::CopyFileTo(source, target, true));
}

void RegisterFileCopyFunctions(xb::FunctionRegistry& registry) {
  registry.Add("QZCOPYFILE", &QZCOPYFILE);
  // An argument that is not text becomes nullopt, which selects the default folder in
  // DocumentFolder.
  auto folder_arg = [](std::span<const xb::Value> a, size_t i) -> std::optional<std::string> {
    if (Arg(a, i).IsText()) return a[i].AsText();
    return std::nullopt;
  };
  registry.Register("CFILE2RELPATH", [folder_arg](std::span<const xb::Value> a) {
    if (!Arg(a, 0).IsText()) return xb::RaiseArgumentError("CFILE2RELPATH", a);
    return xb::Value(CFILE2RELPATH(a[0].AsText(), TextArg(a, 1, "FILE"), folder_arg(a, 2)));
  });
  registry.Register("CFILE2RELPATHCONRUTAREL", [folder_arg](std::span<const xb::Value> a) {
    if (!Arg(a, 0).IsText()) return xb::RaiseArgumentError("CFILE2RELPATHCONRUTAREL", a);
    return xb::Value(
        CFILE2RELPATHCONRUTAREL(a[0].AsText(), TextArg(a, 1, "FILE"), folder_arg(a, 2)));
  });
  registry.Add("MEMOREADEX", &MEMOREADEX);
}

}  // namespace base
