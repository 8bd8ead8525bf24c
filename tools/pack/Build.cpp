/*
 * Turns the content folder into a list of jobs and runs those whose results are missing or out of
 * date. Collecting them compiles nothing: a job is a closure over its paths, which runJobs later
 * calls with the shared content. Between the two steps comes a comparison of stamps, which are
 * written when a job succeeds and let the next run skip it. Jobs run side by side, so they see the
 * content as const and take turns at the log through a mutex.
 */
#include "pack/Build.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>
#include <ostream>

#include "pack/Attributes.h"
#include "pack/ContentError.h"
#include "pack/Files.h"
#include "pack/Parallel.h"
#include "pack/levels/LevelCompiler.h"
#include "platform/display/Bitmap.h"

namespace nimbo::pack {

namespace fs = std::filesystem;

namespace {

/// A level is downloaded before it is played: more would keep many players waiting too long.
constexpr std::size_t kLargestLevelFile = 4 << 20;

// Directory iteration has no specified order, so sorting keeps the job list repeatable. A missing
// folder counts as an empty one.
std::vector<fs::path> entriesOf(const fs::path& folder) {
  if (!fs::is_directory(folder)) return {};
  std::vector<fs::path> entries(fs::directory_iterator(folder), {});
  std::ranges::sort(entries);
  return entries;
}

Job packageJob(const fs::path& folder, const fs::path& output) {
  return {output, {folder}, [=](const Content& content) {
            writePackage(compileFolder(content, folder), output);
          }};
}

// Walks the tree depth first and mirrors its layout, so a/menu.package ends as a/menu.zip. The
// directory test comes first: a plain file is copied whatever its extension, and an empty folder
// yields no job.
void addSiteJobs(const fs::path& source, const fs::path& output, std::vector<Job>& jobs) {
  if (!fs::is_directory(source)) {
    jobs.push_back({output, {source}, [=](const Content&) { writeFile(output, readFile(source)); }});
  } else if (source.extension() == ".package") {
    jobs.push_back(packageJob(source, fs::path(output).replace_extension(".zip")));
  } else {
    for (const auto& entry : entriesOf(source)) addSiteJobs(entry, output / entry.filename(), jobs);
  }
}

/// Each level described in `levels/` becomes a level file of the site, and all of them its version list.
void addLevelJobs(const Folders& folders, std::vector<Job>& jobs) {
  const fs::path source = folders.content / "levels";
  const fs::path site = folders.site() / "levels";
  std::vector<fs::path> levels, templates;
  for (const auto& file : entriesOf(source)) {
    if (file.extension() == ".toml") levels.push_back(file);
    if (file.extension() == ".xml") templates.push_back(file);
  }
  if (levels.empty()) return;
  for (const auto& file : levels) {
    // Editing one .toml makes its level and the version list due; editing a template makes the
    // levels due but not the list.
    auto sources = templates;
    sources.push_back(file);
    jobs.push_back(
        {site / ("Nimbo_" + file.stem().string() + ".zip"), sources, [file, site](const Content& content) {
           const CompiledLevel level = compileLevelFile(content, file);
           writePackage(level.package, site / ("Nimbo_" + std::to_string(level.number) + ".zip"),
                        kLargestLevelFile);
         }});
  }
  jobs.push_back({site / "LevelVersionCheck.xml", levels, [levels, site](const Content& content) {
                    checkLevelSeries(content, levels);
                    // Level 1 ships with the game.
                    std::vector<std::pair<int, int>> versions{{1, 1}};
                    for (const auto& file : levels) versions.push_back(levelVersion(file));
                    // Paths sort as text, with 10.toml before 9.toml, so the pairs are sorted
                    // again to put the numbers in numeric order.
                    std::ranges::sort(versions);
                    writeFile(site / "LevelVersionCheck.xml", versionList(versions));
                  }});
}

/// The sizes in pixels of the program's icon, as desktops look for them.
constexpr std::array kIconSizes{48, 64, 128, 256};

/// `icon.xml` draws its art into a square PNG of each size, among the icons of desktop programs:
/// `<icon box="x y w h"><use href="#art"/></icon>`, with a square box.
void addIconJob(const Folders& folders, std::vector<Job>& jobs) {
  const fs::path source = folders.content / "icon.xml";
  if (!fs::exists(source)) return;
  // Refers to the caller's Folders and is copied into the job below, so that object has to outlive
  // the job.
  const auto fileOf = [&](int size) {
    const std::string pixels = std::to_string(size);
    return folders.build / "share/icons/hicolor" / (pixels + 'x' + pixels) / "apps/nimbovale.png";
  };
  // The largest icon stands for the whole set. The loop writes it last, so after a first run its
  // presence means that the smaller ones were written too.
  jobs.push_back({fileOf(kIconSizes.back()), {source}, [=](const Content& content) {
                    const Element icon = readXml(source);
                    if (icon.tag != "icon") icon.fail("expected <icon>");
                    Attributes attributes(icon);
                    const auto box = attributes.rect("box");
                    attributes.finish();
                    if (!box || box->width <= 0 || box->width != box->height) icon.fail("needs a square box");
                    const std::string svg = content.art().selfContained(icon);
                    for (const int size : kIconSizes) {
                      const fs::path file = fileOf(size);
                      fs::create_directories(file.parent_path());
                      // With a box 64 units wide the scale runs from 48 / 64 = 0.75 to 256 / 64 =
                      // 4.
                      if (!writePng(rasterise(svg, *box, size / box->width), file)) {
                        throw ContentError(file.string(), "cannot be written");
                      }
                    }
                  }});
}

/// A job that is to run, with the file that will record what it was made from.
struct DueJob {
  // Refers into the vector given to dueJobs, which has to outlive this object and must not grow
  // meanwhile.
  const Job& job;
  std::string name;
  fs::path stampFile;
  std::string stamp;
};

std::vector<DueJob> dueJobs(const std::vector<Job>& jobs, const Folders& folders) {
  auto sharedSources = Content::sharedSources(folders.content);
  // On Linux this is the running executable, which ties the stamps to the tool that made the
  // files.
  sharedSources.emplace_back("/proc/self/exe");
  const std::string shared = fingerprint(sharedSources);

  std::vector<DueJob> due;
  for (const auto& job : jobs) {
    // The stamp file is named by a digest of this path, so two jobs must not share an output.
    const std::string name = job.output.lexically_relative(folders.build).string();
    DueJob candidate{job, name, folders.build / "pack-stamps" / digest(name),
                     shared + fingerprint(job.sources)};
    // The existence tests come first so that a stamp is read only where there is one.
    if (!fs::exists(job.output) || !fs::exists(candidate.stampFile) ||
        readFile(candidate.stampFile) != candidate.stamp) {
      due.push_back(std::move(candidate));
    }
  }
  return due;
}

}  // namespace

// A variable that is set but empty counts as unset.
fs::path defaultCacheFolder(const fs::path& build) {
  const char* named = std::getenv("NIMBOVALE_PACK_CACHE");
  return named && *named ? fs::path(named) : build / "pack-cache";
}

void writePackage(const Package& package, const fs::path& file, std::size_t largest) {
  try {
    const std::string bytes = package.toBytes();
    // A file of exactly the limit passes: for levels that is 4 << 20 = 4194304 bytes.
    if (bytes.size() > largest) {
      throw ContentError(file.string(), "it would hold " + std::to_string(bytes.size()) +
                                            " bytes, more than " + std::to_string(largest));
    }
    // Reads the bytes back for the sake of the PackageError that bad ones raise; the result is
    // dropped. Coming before the write, it keeps a refused package from replacing the file on
    // disk.
    Package::fromBytes(bytes);
    writeFile(file, bytes);
  } catch (const PackageError& error) {
    throw ContentError(file.string(), error.what());
  }
}

Package compileFolder(const Content& content, const fs::path& folder) {
  std::vector<Element> documents;
  for (const auto& file : filesBelow(folder, ".xml")) documents.push_back(readXml(file));
  return content.compile(std::move(documents));
}

std::vector<Job> packageJobs(const Folders& folders) {
  std::vector<Job> jobs;
  for (const auto& folder : entriesOf(folders.content / "packages")) {
    // Loose files directly in the folder are ignored.
    if (!fs::is_directory(folder)) continue;
    jobs.push_back(packageJob(folder, folders.share() / (folder.filename().string() + ".zip")));
  }
  for (const auto& entry : entriesOf(folders.content / "site")) {
    addSiteJobs(entry, folders.site() / entry.filename(), jobs);
  }
  addLevelJobs(folders, jobs);
  addIconJob(folders, jobs);
  return jobs;
}

bool runJobs(const std::vector<Job>& jobs, const Folders& folders, std::ostream& log) {
  const std::vector<DueJob> due = dueJobs(jobs, folders);
  if (due.empty()) return true;

  // Built after the early return, so a run with nothing due does not load the content. It also
  // stands outside the try below: a fault in the shared content leaves runJobs as an exception and
  // is not logged as a job's failure.
  const Content content(folders.content, folders.cache);
  std::mutex logMutex;
  std::size_t finished = 0;
  std::vector<std::string> faults;
  inParallel(due.size(), [&](std::size_t index) {
    std::optional<std::string> fault;
    try {
      due[index].job.make(content);
      // Reached only if make did not throw. The stamp was computed before the jobs began, so it
      // describes the sources as they were then.
      writeFile(due[index].stampFile, due[index].stamp);
    } catch (const std::exception& error) {
      fault = error.what();
    }
    const std::lock_guard lock(logMutex);
    // Counts finished jobs instead of showing the index, so the numbers rise in order, as in
    // [3/12], whichever job ends first.
    log << '[' << ++finished << '/' << due.size() << "] " << due[index].name << (fault ? " failed" : "")
        << std::endl;
    if (fault && std::ranges::count(faults, *fault) == 0) faults.push_back(*fault);
  });
  for (const auto& fault : faults) log << fault << '\n';
  return faults.empty();
}

}  // namespace nimbo::pack
