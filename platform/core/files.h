// Reading whole files, and writing them so that no failure can cost the user one.
// Failures are Exceptions that name the file and give the system's reason.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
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

/// The calls to the system that a TSafeFile makes, in their order.
enum class TFileStep {
  CreateUnnamed,  // a draft without a name; where that fails, a named one is tried
  Create,         // a named draft
  Write,          // once for each call
  Flush,
  Name,    // giving the unnamed draft its name
  Rename,  // closing the draft and putting it in the target's place
};
/// A seam for tests: before each step, a TSafeFile asks the hook, and fails the step as the system would
/// when the hook returns an error number in place of 0. No hook is set outside tests.
using TFileFaultHook = std::function<int(TFileStep)>;
void SetFileFaultHook(TFileFaultHook hook);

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

/// Where `path` really is, every link resolved: links in the folders above it, a link at the file itself
/// (followed to the file that writing it would make, where it points at nothing), and the folders above a
/// file that does not exist yet. Nothing when it does not stand inside the real `folder`, or when either
/// cannot be resolved (a missing folder, a loop of links). A relative `path` is taken inside `folder`.
std::optional<std::filesystem::path> RealPathInside(const std::filesystem::path& folder,
                                                    const std::filesystem::path& path);

/// The file of the running program.
std::filesystem::path ExecutablePath();

}  // namespace vantrel
