#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nimbo::bench {

using Clock = std::chrono::steady_clock;

/// Milliseconds, with their fractions, between two moments or of a span.
double millisecondsOf(Clock::duration span);

/// The nearest-rank percentile of the samples, 0 < share ≤ 1; none without samples.
std::optional<double> percentile(std::vector<double> samples, double share);

/// Real time, and the processor time of the thread that made it, since it was made.
class Stopwatch {
 public:
  Stopwatch();

  double realMilliseconds() const;
  double threadMilliseconds() const;

 private:
  Clock::time_point real_;
  std::chrono::nanoseconds thread_;
};

/// Timings of one kind: real time, and the processor time of the thread, which neither waits nor other
/// work on a busy machine lengthen.
struct Timings {
  std::vector<double> real;
  std::vector<double> onThread;

  void add(const Stopwatch& watch) {
    real.push_back(watch.realMilliseconds());
    onThread.push_back(watch.threadMilliseconds());
  }
};

/// The slowest of a kind of timing, and where it was taken.
struct Slowest {
  double milliseconds = 0;
  std::string where;

  void note(double taken, const std::string& at) {
    if (taken > milliseconds) *this = {taken, at};
  }
};

/// One line of the report: a figure beside its target. `met` stays empty when nothing could be measured.
struct Measure {
  std::string name;
  std::string target;
  std::string figure;
  std::optional<bool> met;
};

/// The report as a table in Markdown, each miss marked plainly.
std::string tableOf(const std::vector<Measure>& measures);

/// What a file holds; empty when it cannot be read.
std::string wholeFile(const std::filesystem::path& file);

/// Writes a number with the given count of decimals.
std::string fixed(double value, int decimals);

}  // namespace nimbo::bench
