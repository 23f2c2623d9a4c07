/*
 * Reads whole files, replaces files so that a failed write leaves the old content in place, and
 * resolves paths through their links. TSafeFile writes to a draft in the target's folder; Commit
 * flushes it, names it if it has no name yet, and renames it over the target. Without a Commit,
 * the destructor discards the draft. The system calls of this sequence mostly go through Step,
 * where a hook can make them fail. Failures are reported from errno, so nothing may disturb it
 * between the failed call and FailOn.
 */
#include "platform/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/core/scope_exit.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// The process's umask takes bits away from this.
constexpr mode_t kNewFileMode = 0666;

[[noreturn]] void FailOn(std::string_view action, const fs::path& path) {
  // Read first, before the formatting below can change errno.
  const std::string reason = std::generic_category().message(errno);
  throw Exception(fmt::format("Can't {} \"{}\": {}", action, path.string(), reason));
}

fs::path DirectoryOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : "."; }

// The draft lies in the target's own folder because a rename can't cross file systems.
fs::path DraftNameBeside(const fs::path& file) {
  std::random_device random;
  return DirectoryOf(file) / fmt::format(".vantrel-{:08x}{:08x}.tmp", random(), random());
}

TFileFaultHook& FaultHook() {
  static TFileFaultHook hook;
  return hook;
}

// Makes the system call, unless a test fails it first.
template <class Call>
auto Step(TFileStep step, Call call) -> decltype(call()) {
  // An error from the hook takes the place of the call, which is then not made.
  if (const TFileFaultHook& hook = FaultHook())
    if (const int error = hook(step)) {
      errno = error;
      return -1;
    }
  return call();
}

// Makes a rename durable. Not every file system can, and the file is in place either way.
void SyncDirectory(const fs::path& directory) {
  // Flushing a file covers its bytes, not the entry that names it, so the folder is flushed too.
  if (const int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); descriptor >= 0) {
    fsync(descriptor);
    close(descriptor);
  }
}

// As many links as the system follows in one path.
constexpr int kMaxLinks = 40;

// Walks one name at a time, as the system does, so that every link is followed, also one to nothing or
// one under which nothing exists yet.
std::optional<fs::path> RealPath(const fs::path& path) {
  // Reversed, so that the next name to look at is at the back.
  std::vector<fs::path> pending(path.begin(), path.end());
  std::ranges::reverse(pending);
  fs::path real;
  for (int links = 0; !pending.empty();) {
    const fs::path name = std::move(pending.back());
    pending.pop_back();
    if (real.empty() || name == "." || name.empty()) {
      real /= name;  // the root, or nothing
      continue;
    }
    if (name == "..") {
      real = real.parent_path();
      continue;
    }
    std::error_code error;
    // Looks at the name itself, not at what it links to. A missing name has the type not_found and
    // is kept as a plain name.
    const fs::file_status status = fs::symlink_status(real / name, error);
    if (status.type() == fs::file_type::none) return std::nullopt;  // could not be looked at
    if (!fs::is_symlink(status)) {
      real /= name;
      continue;
    }
    const fs::path target = fs::read_symlink(real / name, error);
    // The count also ends a circle of links.
    if (error || ++links > kMaxLinks) return std::nullopt;
    // A relative target continues from the folder that holds the link, since the link's own name
    // was not added to real.
    if (target.is_absolute()) real = target.root_path();
    const fs::path relative = target.relative_path();
    // The target's names go ahead of what was still pending: with "d" left, a link to "b/c" leads
    // on to b, c, d.
    pending.insert(pending.end(), std::make_reverse_iterator(relative.end()),
                   std::make_reverse_iterator(relative.begin()));
  }
  return real;
}

}  // namespace

std::optional<fs::path> RealPathInside(const fs::path& folder, const fs::path& path) {
  std::error_code error;
  const fs::path realFolder = fs::canonical(folder, error);
  if (error) return std::nullopt;
  // An absolute path replaces the folder here and is then judged by where it lies.
  std::optional<fs::path> real = RealPath(realFolder / path);
  if (!real) return std::nullopt;
  // Compared name by name, not as text: seen from /data/in, /data/inner is "../inner" and is
  // refused. The folder itself is refused too.
  const fs::path inside = real->lexically_relative(realFolder);
  if (inside.empty() || *inside.begin() == ".." || inside == ".") return std::nullopt;
  return real;
}

TBytes ReadFile(const fs::path& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) FailOn("read file", path);
  const ScopeExit closeFile([&] { close(descriptor); });
  struct stat status {};
  if (fstat(descriptor, &status) != 0) FailOn("read file", path);

  TBytes bytes(status.st_size + 1);  // the spare byte lets the read that finds the end fit
  size_t size = 0;
  while (const ssize_t count = read(descriptor, bytes.data() + size, bytes.size() - size)) {
    // An interrupted read returns -1 as well and is simply tried again.
    if (count < 0 && errno != EINTR) FailOn("read file", path);
    if (count > 0) size += count;
    // The buffer must have room before each read: a read of zero bytes returns 0 and would pass
    // for the end. This also serves files that report size 0 or grow meanwhile.
    if (size == bytes.size()) bytes.resize(2 * size);
  }
  bytes.resize(size);
  return bytes;
}

std::string ReadTextFile(const fs::path& path) {
  const TBytes bytes = ReadFile(path);
  return {bytes.begin(), bytes.end()};
}

TSafeFile::TSafeFile(fs::path target) : FTarget(std::move(target)) {
  std::error_code ignored;
  // Follows the link, so that the rename replaces the file it leads to and the link stays.
  if (fs::is_symlink(FTarget, ignored) && fs::exists(FTarget, ignored)) FTarget = fs::canonical(FTarget);
  struct stat old {};
  const bool replaces = stat(FTarget.c_str(), &old) == 0;
  // A rename would get past what protects a read-only file, and would put a file in place of a device.
  if (replaces && !S_ISREG(old.st_mode)) errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
  // For anything but a regular file, access is not called, so Fail reports the errno set above.
  if (replaces && (!S_ISREG(old.st_mode) || access(FTarget.c_str(), W_OK) != 0)) Fail();

  // A draft without a name vanishes even when the process is killed.
  if (access("/proc/self/fd", F_OK) == 0) {
    // Commit can name such a draft only through /proc/self/fd, hence the test for it.
    FDescriptor = Step(TFileStep::CreateUnnamed, [&] {
      return open(DirectoryOf(FTarget).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
    });
  }
  if (FDescriptor < 0) {
    FDraft = DraftNameBeside(FTarget);
    // O_EXCL makes the call fail if the name is taken, rather than open another's file.
    FDescriptor = Step(TFileStep::Create, [&] {
      return open(FDraft.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, kNewFileMode);
    });
  }
  if (FDescriptor < 0) Fail();
  // The new file keeps the permissions of the old one, whatever the umask took away.
  if (replaces) fchmod(FDescriptor, old.st_mode & ACCESSPERMS);
}

TSafeFile::~TSafeFile() {
  // After a Commit that succeeded, the descriptor is -1 and the draft name empty, so nothing is
  // closed or removed.
  if (FDescriptor >= 0) close(FDescriptor);
  if (!FDraft.empty()) unlink(FDraft.c_str());
}

void TSafeFile::Write(ByteView bytes) {
  while (!bytes.empty()) {
    const ssize_t count =
        Step(TFileStep::Write, [&] { return write(FDescriptor, bytes.data(), bytes.size()); });
    if (count < 0 && errno != EINTR) Fail();
    // write may take only part of the bytes; the loop goes on with the rest.
    if (count > 0) bytes = bytes.From(count);
  }
}

void TSafeFile::Commit() {
  // Flushed before the rename, or a crash could leave the target's name on a file whose bytes
  // never reached the disk.
  if (Step(TFileStep::Flush, [&] { return fsync(FDescriptor); }) != 0) Fail();
  if (FDraft.empty()) {
    const fs::path draft = DraftNameBeside(FTarget);
    const std::string unnamed = fmt::format("/proc/self/fd/{}", FDescriptor);
    // linkat can't replace an existing file, so the draft first gets a name of its own.
    // AT_SYMLINK_FOLLOW leads from the /proc entry to the open file.
    if (Step(TFileStep::Name, [&] {
          return linkat(AT_FDCWD, unnamed.c_str(), AT_FDCWD, draft.c_str(), AT_SYMLINK_FOLLOW);
        }) != 0)
      Fail();
    // Set once the name exists, so that the destructor removes it if the rename fails.
    FDraft = draft;
  }
  const auto closeAndRename = [&] {
    // The descriptor is given up before close reports, so the destructor can't close it twice. An
    // error from close prevents the rename.
    return close(std::exchange(FDescriptor, -1)) != 0 ? -1 : rename(FDraft.c_str(), FTarget.c_str());
  };
  if (Step(TFileStep::Rename, closeAndRename) != 0) Fail();
  FDraft.clear();
  SyncDirectory(DirectoryOf(FTarget));
}

void TSafeFile::Fail() const { FailOn("write to file", FTarget); }

void SetFileFaultHook(TFileFaultHook hook) { FaultHook() = std::move(hook); }

void ReplaceFile(const fs::path& path, ByteView bytes) {
  // If any step throws, the destructor discards the draft and the old file stays.
  TSafeFile file(path);
  file.Write(bytes);
  file.Commit();
}

TTempDirectory::TTempDirectory(std::string_view prefix, const fs::path& parent) {
  std::string pattern = parent / fmt::format("{}XXXXXX", prefix);
  // mkdtemp writes the chosen name over the six X in place.
  if (!mkdtemp(pattern.data())) FailOn("create a folder in", parent);
  FPath = pattern;
}

TTempDirectory::~TTempDirectory() {
  std::error_code ignored;
  // The form with an error code doesn't throw for file system errors, as suits a destructor.
  fs::remove_all(FPath, ignored);
}

fs::path ExecutablePath() { return fs::read_symlink("/proc/self/exe"); }

}  // namespace vantrel
