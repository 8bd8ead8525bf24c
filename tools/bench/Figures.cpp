/*
 * Takes timings and turns them into the text of a report. A stopwatch notes the real clock and the
 * thread's processor clock when made, and each reading is the difference from then to now. Samples
 * gathered that way are reduced to percentiles, and finished measures become rows of a table.
 */
#include "bench/Figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

namespace nimbo::bench {

double millisecondsOf(Clock::duration span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

namespace {

std::chrono::nanoseconds threadTime() {
  // This clock counts only the calling thread's processor time, so a stopwatch has to be read on
  // the thread that made it.
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace

Stopwatch::Stopwatch() : real_(Clock::now()), thread_(threadTime()) {}

double Stopwatch::realMilliseconds() const { return millisecondsOf(Clock::now() - real_); }

double Stopwatch::threadMilliseconds() const { return millisecondsOf(threadTime() - thread_); }

std::optional<double> percentile(std::vector<double> samples, double share) {
  if (samples.empty()) return std::nullopt;
  std::ranges::sort(samples);
  // Of 10 samples, a share of 0.5 gives rank 5 and so index 4; 0.95 gives 9.5, rounded up to rank
  // 10, the largest. The clamp keeps the index inside the samples.
  const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(samples.size())));
  return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

std::string wholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string tableOf(const std::vector<Measure>& measures) {
  std::string table = "| measure | target | measured | result |\n|---|---|---|---|\n";
  for (const Measure& measure : measures) {
    // The empty case is tested first, since `met` may only be dereferenced when it holds a value.
    const char* result = !measure.met ? "NOT MEASURED" : *measure.met ? "met" : "**MISSED**";
    table += "| " + measure.name + " | " + measure.target + " | " + measure.figure + " | " + result + " |\n";
  }
  return table;
}

}  // namespace nimbo::bench
