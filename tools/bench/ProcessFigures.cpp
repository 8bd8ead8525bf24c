/*
 * Takes a process's time and memory, and the system's load, from the kernel's text files under
 * /proc, picking fields by position or by label. The file is read anew at each call, so two
 * readings of processor time can be subtracted to get what was used between them. Text that is
 * empty or lacks the label ends in an exception, not in a zero.
 */
#include "bench/ProcessFigures.h"

#include <unistd.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "bench/Figures.h"

namespace nimbo::bench {
namespace {

std::string textOf(const std::string& path) {
  std::string text = wholeFile(path);
  if (text.empty()) throw std::runtime_error("cannot read " + path);
  return text;
}

std::string procFile(pid_t process, const char* name) {
  return textOf("/proc/" + (process == kThisProcess ? std::string("self") : std::to_string(process)) + "/" +
                name);
}

/// A line "Name:   1234 kB" of the status file, in megabytes.
double statusMegabytes(const std::string& status, const std::string& name) {
  const std::size_t at = status.find(name + ":");
  if (at == std::string::npos) throw std::runtime_error("no " + name + " in the process's status");
  // Parsing skips the blanks and stops at the unit, so "VmRSS:   2048 kB" gives 2.
  return std::stod(status.substr(at + name.size() + 1)) / 1024;
}

}  // namespace

std::chrono::duration<double> processorTime(pid_t process) {
  const std::string stat = procFile(process, "stat");
  // The name in parentheses may hold blanks; the fields after it are counted from its end.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string skipped;
  // The text now starts at field 3; passing over fields 3 to 13 leaves 14 and 15, user and system
  // time in clock ticks.
  for (int field = 3; field < 14; ++field) fields >> skipped;
  long long user = 0;
  long long system = 0;
  fields >> user >> system;
  // At 100 ticks a second, 250 user and 50 system ticks make 3 s.
  return std::chrono::duration<double>(static_cast<double>(user + system) /
                                       static_cast<double>(sysconf(_SC_CLK_TCK)));
}

std::string loadAverages() {
  std::istringstream fields(textOf("/proc/loadavg"));
  std::string one, five, fifteen;
  fields >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

Memory memoryOf(pid_t process) {
  const std::string status = procFile(process, "status");
  return {.peak = statusMegabytes(status, "VmHWM"), .resident = statusMegabytes(status, "VmRSS")};
}

}  // namespace nimbo::bench
