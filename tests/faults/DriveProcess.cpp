/*
 * Runs the driver program as a child process with its three standard streams on pipes, and hands
 * out numbered jobs to threads. runDrive() prepares arguments and environment, forks, writes the
 * whole script, then collects both output streams until they end, killing the child on the way if
 * a time is set. Only after that does it wait for the child and work out how it ended. Several
 * runs may go on at once, so descriptors must not leak from one child into another.
 */
#include "faults/DriveProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "support/Folders.h"

namespace nimbo::test {
namespace {

using Clock = std::chrono::steady_clock;

/// A pipe whose two ends close with it.
struct Pipe {
  Pipe() {
    // With O_CLOEXEC, a child started by another thread drops these ends at its execve; if it kept
    // the writing end of an input, that input would not end. The copies made by dup2 lack the flag
    // and stay open.
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  }
  ~Pipe() {
    closeEnd(0);
    closeEnd(1);
  }
  void closeEnd(int end) {
    if (ends[end] >= 0) ::close(ends[end]);
    // The -1 keeps the destructor from closing a number that may by then belong to another file.
    ends[end] = -1;
  }
  std::array<int, 2> ends{-1, -1};
};

/// This process's environment with `added` put over it, as `execve` takes it.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& added) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // An inherited entry gives way to an added one of the same name: with LD_PRELOAD added, an
    // inherited "LD_PRELOAD=x" is left out, so the name occurs once.
    if (!added.contains(text.substr(0, text.find('=')))) entries.push_back(text);
  }
  for (const auto& [name, value] : added) entries.push_back(name + "=" + value);
  return entries;
}

// The pointers lead into `texts`, which must stay alive and unchanged while they are used; the
// closing null is what execve needs to find the end.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

/// Appends what is there to read; false at the end of the stream.
bool drain(int descriptor, std::string& into) {
  std::array<char, 65536> buffer{};
  const ssize_t got = ::read(descriptor, buffer.data(), buffer.size());
  if (got > 0) into.append(buffer.data(), static_cast<std::size_t>(got));
  // An interrupted read counts as still open, and the caller polls again; any other error is
  // treated like the end.
  return got > 0 || (got < 0 && errno == EINTR);
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Text after the last newline is dropped: "a\nb" gives only "a", so an answer cut off by a kill
  // is not counted.
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

}  // namespace

int DriveRun::refusals() const {
  int refused = 0;
  for (const std::string& answer : answers) refused += answer.starts_with(R"({"ok":true)") ? 0 : 1;
  return refused;
}

DriveRun runDrive(const std::filesystem::path& storage, const std::filesystem::path& config,
                  const std::string& script, const std::map<std::string, std::string>& environment,
                  std::optional<std::chrono::microseconds> killAfter) {
  // All that the child needs is made before it exists, which then only swaps its streams and starts.
  std::vector<std::string> arguments{buildFolder() / "bin/nimbovale-drive", "--storage", storage, "--config",
                                     config};
  std::vector<std::string> entries = environmentWith(environment);
  const std::vector<char*> argv = pointers(arguments), envp = pointers(entries);
  Pipe input, output, errors;
  const Clock::time_point start = Clock::now();
  const pid_t child = ::fork();
  if (child < 0) throw std::system_error(errno, std::generic_category(), "fork");
  if (child == 0) {
    ::dup2(input.ends[0], 0);
    ::dup2(output.ends[1], 1);
    ::dup2(errors.ends[1], 2);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  // The parent gives up its copies of the child's ends. If it kept the writing ends, the output
  // streams would never end, nor would the loop below.
  input.closeEnd(0);
  output.closeEnd(1);
  errors.closeEnd(1);

  // The script fits into the pipe, so that writing it never waits for the program; one that ended at once
  // must not end this process too.
  ::signal(SIGPIPE, SIG_IGN);
  if (::write(input.ends[1], script.data(), script.size()) != static_cast<ssize_t>(script.size()))
    throw std::runtime_error("the script does not fit into the pipe");
  input.closeEnd(1);

  DriveRun run;
  std::string said;
  std::array<pollfd, 2> streams{pollfd{output.ends[0], POLLIN, 0}, pollfd{errors.ends[0], POLLIN, 0}};
  const std::optional<Clock::time_point> killAt =
      killAfter ? std::optional(start + *killAfter) : std::nullopt;
  while (streams[0].fd >= 0 || streams[1].fd >= 0) {
    // Once the kill is sent there is no time limit any more, and the loop just reads what is left
    // in the pipes.
    const bool timed = killAt && !run.killed;
    const auto left = timed ? std::chrono::nanoseconds(*killAt - Clock::now()).count() : 0;
    if (timed && left <= 0) {
      // The child has not been waited for yet, so its number cannot have passed to another
      // process.
      run.killed = ::kill(child, SIGKILL) == 0;
      continue;
    }
    // For example, 1,500,000,000 ns left become 1 s and 500,000,000 ns.
    const timespec wait{.tv_sec = left / 1'000'000'000, .tv_nsec = left % 1'000'000'000};
    if (::ppoll(streams.data(), streams.size(), timed ? &wait : nullptr, nullptr) < 0 && errno != EINTR)
      throw std::system_error(errno, std::generic_category(), "poll");
    for (std::size_t stream = 0; stream < streams.size(); ++stream) {
      // Any event leads to a read, since a closed stream may report only POLLHUP. A stream at its
      // end gets descriptor -1, which ppoll skips.
      if (streams[stream].fd < 0 || streams[stream].revents == 0) continue;
      if (!drain(streams[stream].fd, stream == 0 ? said : run.errors)) streams[stream].fd = -1;
    }
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  run.took = Clock::now() - start;
  // A kill that came after the program had ended by itself does not count.
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.answers = lines(said);
  return run;
}

void inParallel(int count, int workers, const std::function<void(int)>& job) {
  std::atomic<int> next = 0;
  // Declared after `next`, the threads are joined before it goes, and so before the function
  // returns.
  std::vector<std::jthread> threads;
  threads.reserve(workers);
  for (int worker = 0; worker < workers; ++worker) {
    threads.emplace_back([&] {
      // Each index goes to one thread only. With a count of 3 and 2 workers, 0 to 2 are run, and
      // each worker stops on drawing 3 or 4.
      for (int index; (index = next++) < count;) job(index);
    });
  }
}

}  // namespace nimbo::test
