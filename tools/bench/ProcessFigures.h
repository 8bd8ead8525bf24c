#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

namespace nimbo::bench {

/// The processor time that a process has used so far, in user and system mode together.
std::chrono::duration<double> processorTime(pid_t process);

/// A process's resident memory in megabytes (2^20 bytes): the highest so far and the present.
struct Memory {
  double peak = 0;
  double resident = 0;
};
Memory memoryOf(pid_t process);

/// The system's load averages over 1, 5 and 15 minutes, as the kernel gives them.
std::string loadAverages();

/// This process, for `processorTime` and `memoryOf`.
inline constexpr pid_t kThisProcess = 0;

}  // namespace nimbo::bench
