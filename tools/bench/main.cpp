/*
 * Runs the measurements in two parts, the game in its window and every level in the driver, and
 * turns their figures into rows of one table. Each row carries a verdict of met, missed or,
 * without samples, none. A part that throws becomes a row of its own and does not stop the other.
 * Progress and errors go to the error stream, which leaves the table and the load averages alone
 * on standard output.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>
#include <thread>

#include "bench/EveryLevel.h"
#include "bench/Figures.h"
#include "bench/ProcessFigures.h"
#include "bench/SaveWrite.h"
#include "bench/WindowSession.h"
#include "platform/desktop/Desktop.h"

namespace {

using namespace nimbo::bench;

std::string milliseconds(double value) { return fixed(value, 1) + " ms"; }

/// "median M, worst W over N" of the samples, and whether the worst meets the bound.
Measure worstOf(std::string name, std::string target, const std::vector<double>& samples, double bound) {
  // Without samples both figures read 0, but the verdict below stays empty, so those zeros do not
  // count as a target met.
  const double median = percentile(samples, 0.5).value_or(0);
  const double worst = percentile(samples, 1).value_or(0);
  return {std::move(name), std::move(target),
          "median " + milliseconds(median) + ", worst " + milliseconds(worst) + " of " +
              std::to_string(samples.size()),
          samples.empty() ? std::nullopt : std::optional(worst <= bound)};
}

// Judges by the 99th percentile, so a rare outlier does not fail the target; the worst sample is
// still printed beside it. With a bound of 8, a percentile of 7.5 passes even if the worst is 20.
Measure percentile99(std::string name, std::string target, const std::vector<double>& samples, double bound) {
  const std::optional<double> high = percentile(samples, 0.99);
  return {std::move(name), std::move(target),
          high ? "p99 " + milliseconds(*high) + " of " + std::to_string(samples.size()) + " (worst " +
                     milliseconds(*percentile(samples, 1)) + ")"
               : "no samples",
          high ? std::optional(*high <= bound) : std::nullopt};
}

/// What the game's thread itself spent of the same timings.
std::string onThread(const Timings& timings) {
  // Wall-clock time includes waiting for a core; the processor time beside it helps to tell a busy
  // machine from slow code.
  return "; on the game's thread p99 " + milliseconds(percentile(timings.onThread, 0.99).value_or(0)) +
         " of processor time";
}

void addWindowMeasures(const WindowFigures& window, std::vector<Measure>& measures) {
  measures.push_back(worstOf("launch to first picture", "≤ 250 ms", window.firstPicture, 250));
  std::vector<double> late;
  // The scripted waits are taken off first, so the bound applies to what the game adds: if the
  // script takes 3800 ms and the title comes after 4000, the sample is 200.
  for (const double title : window.title) late.push_back(title - scriptedStartUp());
  measures.push_back(worstOf("title after the scripted " + milliseconds(scriptedStartUp()) + " of start-up",
                             "≤ 300 ms later", late, 300));
  for (const Rest& rest : window.rests) {
    // The "10 s" in the text is written out here and has to follow `kRestTime` of the window
    // session if that changes.
    measures.push_back(
        {"CPU at rest, music on: " + rest.where, "≤ 1.5% of a core",
         fixed(rest.percentOfCore, 2) + "% (" + std::to_string(rest.pictures) + " pictures in 10 s)",
         rest.percentOfCore <= 1.5});
  }
  measures.push_back(
      percentile99("frame while dragging an item (window)", "p99 ≤ 8 ms", window.dragFrames, 8));
  measures.push_back(
      percentile99("frame while the map's page slides (window)", "p99 ≤ 8 ms", window.slideFrames, 8));
  measures.push_back(percentile99("tap to first frame of a new scene (window, level 2)", "p99 ≤ 33 ms",
                                  window.sceneTaps, 33));
  // Adds to the row pushed just before, so no other row may come between the two statements.
  measures.back().figure += ", the slowest into " + window.slowestSceneTap.where;
  measures.push_back({"cached level, start of load to first scene (window, level 2)", "≤ 100 ms",
                      milliseconds(window.cachedLoad), window.cachedLoad <= 100});
  measures.push_back({"peak resident memory in play (window)", "≤ 85 MB",
                      fixed(window.inPlay.peak, 1) + " MB", window.inPlay.peak <= 85});
}

void addLevelMeasures(const EveryLevelFigures& levels, std::vector<Measure>& measures) {
  measures.push_back(
      percentile99("tap to first frame of a new scene (driver, " + std::to_string(levels.levels) + " levels)",
                   "p99 ≤ 33 ms", levels.sceneTaps.real, 33));
  measures.back().figure += ", the slowest into " + levels.slowestSceneTap.where + onThread(levels.sceneTaps);
  measures.push_back(percentile99("cached level, tap on the map to first scene (driver, each level)",
                                  "≤ 100 ms", levels.cachedLoads.real, 100));
  measures.back().figure += onThread(levels.cachedLoads);
  // A share of the earlier peak: 84 MB against 80 gives 0.05, printed as +5.0%. A negative growth
  // brings its own sign, so only the plus is added by hand.
  const double growth = levels.afterAll.peak / levels.afterTen.peak - 1;
  measures.push_back({"peak resident memory after 100 levels against after 10 (driver)", "≤ +10%",
                      fixed(levels.afterAll.peak, 1) + " MB against " + fixed(levels.afterTen.peak, 1) +
                          " MB (" + (growth >= 0 ? "+" : "") + fixed(100 * growth, 1) + "%)",
                      growth <= 0.10});
  // Needs the save that the rounds over the levels produced, so it is left out along with them. If
  // it throws, the rows above are already in the list and stay in the table.
  const SaveWriteFigures save = timeSaveWrites(levels.mainSave);
  // The verdict compares with the bare write alone: 3 ms against 2 ms is 1.50× and passes. The
  // time with the folder synced is given for information.
  measures.push_back({"writing the main save after 100 levels (" + std::to_string(save.bytes) + " bytes)",
                      "≤ 2× a bare write, fsync and rename",
                      milliseconds(save.game) + " against " + milliseconds(save.bare) + " (" +
                          fixed(save.game / save.bare, 2) + "×, medians of " + std::to_string(save.rounds) +
                          "; " + milliseconds(save.bareAndFolder) + " when the folder is synced too)",
                      save.game <= 2 * save.bare});
}

}  // namespace

int main(int argc, char** argv) try {
  std::filesystem::path build = BUILD_FOLDER;
  bool window = true;
  bool levels = true;
  CLI::App app(
      "Measures the game against its targets and prints a table. Run it under an X server of "
      "1280×720, such as xvfb-run -s \"-screen 0 1280x720x24\".",
      "nimbovale-bench");
  app.add_option("--build", build, "The build folder with the game and its content")->capture_default_str();
  // In CLI11 a leading "!" makes the flag store false, so giving `--no-window` clears a variable
  // that starts as true.
  app.add_flag("!--no-window", window, "Leave out what needs the window");
  app.add_flag("!--no-levels", levels, "Leave out the driver's rounds over every level");
  // Returns from `main` at once after a help request or a bad argument, before anything is
  // measured.
  CLI11_PARSE(app, argc, argv);

  // The driver's rounds run in this process: its memory is to be kept as the game's window keeps it.
  nimbo::mapLargeBlocksApart();
  // Taken before the first part, because the measurements raise the load themselves; the averages
  // printed at the end show by how much it moved.
  const std::string loadBefore = loadAverages();
  std::vector<Measure> measures;
  bool failed = false;
  // Runs one part and catches what it throws. The row it adds then has no target and no verdict,
  // only the message.
  const auto part = [&](const char* name, const auto& measure) {
    try {
      std::cerr << "Measuring " << name << "…\n";
      measure();
    } catch (const std::exception& error) {
      std::cerr << "nimbovale-bench: " << name << ": " << error.what() << '\n';
      measures.push_back({name, "", "failed: " + std::string(error.what()), std::nullopt});
      failed = true;
    }
  };
  if (window) part("the game in its window", [&] { addWindowMeasures(measureInWindow(build), measures); });
  if (levels) part("every level in the driver", [&] { addLevelMeasures(playEveryLevel(build), measures); });
  std::cout << tableOf(measures) << "\nLoad averages (1, 5, 15 min) on "
            << std::thread::hardware_concurrency() << " cores: " << loadBefore << " before, "
            << loadAverages() << " after.\n";
  // Only a part that could not be measured makes the exit status 1; a missed target shows in the
  // table and leaves it at 0.
  return failed ? 1 : 0;
} catch (const std::exception& error) {
  // Reached by what is thrown outside the parts, such as a load average that cannot be read.
  std::cerr << "nimbovale-bench: " << error.what() << '\n';
  return 1;
}
