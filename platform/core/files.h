// Reading whole files, and writing them so that no failure can cost the user one.
// Failures are Exceptions that name the file and give the system's reason.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/bytes.h"

namespace vantrel {

TBytes ReadFile(const std::filesystem::path& path);
std::string ReadTextFile(const std::filesystem::path& path);

/// Replaces a file, never rewrites it: the bytes go to a file beside it, which Commit flushes and renames.
/// Until then the old file is untouched, and a TSafeFile destroyed without Commit leaves nothing behind.
class TSafeFile {
 public:
  explicit TSafeFile(std::filesystem::path target);
  TSafeFile(const TSafeFile&) = delete;
  TSafeFile& operator=(const TSafeFile&) = delete;
  ~TSafeFile();

  void Write(ByteView bytes);
  void Commit();

 private:
  [[noreturn]] void Fail() const;

  std::filesystem::path FTarget;
  std::filesystem::path FDraft;  // empty while the draft has no name
  int FDescriptor = -1;
};

/// Writes a whole file through a TSafeFile.
void ReplaceFile(const std::filesystem::path& path, ByteView bytes);

/// A new directory that only its owner can enter, removed with all it holds at the end of the scope.
class TTempDirectory {
 public:
  explicit TTempDirectory(std::string_view prefix = "vantrel",
                          const std::filesystem::path& parent = std::filesystem::temp_directory_path());
  TTempDirectory(const TTempDirectory&) = delete;
  TTempDirectory& operator=(const TTempDirectory&) = delete;
  ~TTempDirectory();

  const std::filesystem::path& Path() const { return FPath; }
  std::filesystem::path operator/(std::string_view name) const { return FPath / name; }

 private:
  std::filesystem::path FPath;
};

/// The file of the running program.
std::filesystem::path ExecutablePath();

}  // namespace vantrel
