// Faults injected into the safe saves: a full disk, or a file system without unnamed files.
#pragma once

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/files.h"

namespace vantrel::test {

/// How the saves of a scope make their drafts.
enum class TDrafts { Unnamed, Named };

inline const char* NameOf(TDrafts drafts) {
  return drafts == TDrafts::Named ? "named drafts" : "unnamed drafts";
}

/// Counts the steps that the saves of its scope take, and fails the one numbered `failing` (from 1; 0 fails
/// none) as a full disk would, or does at each step what `atStep` says. With named drafts they save as on a
/// file system without unnamed files. Trying an unnamed draft is not counted, for its failure fails no save.
class TFileFaults {
 public:
  /// Given the number of the step and its kind: 0 to go on, or the errno that fails the step.
  using TAtStep = std::function<int(int step, TFileStep kind)>;

  explicit TFileFaults(TDrafts drafts, int failing = 0)
      : TFileFaults(drafts, [failing](int step, TFileStep) { return step == failing ? ENOSPC : 0; }) {}
  TFileFaults(TDrafts drafts, TAtStep atStep) {
    SetFileFaultHook([this, drafts, atStep = std::move(atStep)](TFileStep kind) {
      if (kind == TFileStep::CreateUnnamed) return drafts == TDrafts::Named ? EOPNOTSUPP : 0;
      return atStep(++FSteps, kind);
    });
  }
  TFileFaults(const TFileFaults&) = delete;
  TFileFaults& operator=(const TFileFaults&) = delete;
  ~TFileFaults() { SetFileFaultHook(nullptr); }

  int Steps() const { return FSteps; }

 private:
  int FSteps = 0;
};

/// The names of what a folder holds, sorted.
inline std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  std::ranges::sort(names);
  return names;
}

}  // namespace vantrel::test
