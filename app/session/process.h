// Runs a program to its end while the windows stay alive.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace vantrel {

/// Told the time since the start: at once, and then about ten times a second.
using TElapsedCallback = std::function<void(std::chrono::milliseconds elapsed)>;

struct TProcessOptions {
  /// A line for the program's standard input.
  std::string input;
  /// Variables to set beside those of this process.
  std::map<std::string, std::string> environment;
  TElapsedCallback callback;
  /// Shows the output in `memo`, or without one in a window whose closing stops the program.
  bool showOutput = false;
  QPlainTextEdit* memo = nullptr;
};

struct TProcessResult {
  static constexpr int kNotFinished = -1;

  /// kNotFinished when the program did not start, or was stopped.
  int exitCode = kNotFinished;
  /// Why it failed, or the last line of its output that holds a database error.
  std::string errMsg;
  /// Standard output and standard error together.
  std::string output;
};

/// No shell is involved. Files that the program makes are readable by their owner only.
TProcessResult RunProcess(const std::filesystem::path& appName, const std::vector<std::string>& params,
                          const TProcessOptions& options = {});

}  // namespace vantrel
