#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nimbo::test {

/// What one run of the real driver program said and how it ended.
struct DriveRun {
  std::vector<std::string> answers;  ///< One line of JSON for each command that was answered.
  std::string errors;                ///< Its standard error.
  bool killed = false;               ///< It was ended with SIGKILL before it ended by itself.
  int status = -1;                   ///< The exit status, when it ended by itself.
  std::chrono::steady_clock::duration took{};

  /// How many answers were not `{"ok":true…`.
  int refusals() const;
};

/// Runs `build/bin/nimbovale-drive` in a process of its own on a storage folder, feeds it `script` (one
/// command a line) and closes its input, which ends it as a power cut would. With `killAfter`, it is killed
/// with SIGKILL after that much real time unless it ended before. `environment` is added to this process's.
DriveRun runDrive(const std::filesystem::path& storage, const std::filesystem::path& config,
                  const std::string& script, const std::map<std::string, std::string>& environment = {},
                  std::optional<std::chrono::microseconds> killAfter = std::nullopt);

/// Calls `job` with each of 0 to `count` - 1, on `workers` threads at once; `job` must not assert.
void inParallel(int count, int workers, const std::function<void(int)>& job);

}  // namespace nimbo::test
