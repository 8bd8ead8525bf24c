/*
 * Runs the game as a child process and deals with it only from outside: xdotool moves the pointer,
 * and the picture log tells what came on screen and when. The constructor returns once the window
 * is found, since every pointer action needs its number. After an action a caller polls the log
 * through `waitFor`, which also notices that the child has ended. The log and the messages lie
 * beside the storage folder.
 */
#include "bench/Window.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace nimbo::bench {
namespace {

using namespace std::chrono_literals;

// How long `waitFor` sleeps between two readings of the log; the times in the log do not depend on
// it.
constexpr auto kPoll = 20ms;

/// Runs a command line and returns what it printed.
std::string output(const std::string& command) {
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
  // For a pipeline this is the status of its last command, so a search that fails ahead of `head`
  // passes here and shows only as empty text.
  if (::pclose(pipe) != 0) throw std::runtime_error(command + " failed");
  return text;
}

// Whole pixels for xdotool, rounded to the nearest: (12.5, 7.2) becomes "13 7".
std::string coordinates(Point at) {
  return std::to_string(static_cast<int>(std::lround(at.x))) + " " +
         std::to_string(static_cast<int>(std::lround(at.y)));
}

}  // namespace

WindowedGame::WindowedGame(const std::filesystem::path& build, const GameOptions& options)
    : log_(options.storage.parent_path() / "pictures.log"),
      messages_(options.storage.parent_path() / "messages.log") {
  // A second launch on the same storage would otherwise find the pictures of the first and take
  // them for its own.
  std::filesystem::remove(log_);
  std::vector<std::string> environment{"NIMBOVALE_PICTURE_LOG=" + log_.string(), "SDL_AUDIODRIVER=disk",
                                       "SDL_DISKAUDIOFILE=/dev/null", "SDL_VIDEODRIVER=x11"};
  // The caller's own SDL and game variables are left out, so they can neither contradict the
  // settings above nor stand beside them twice.
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view entry(*variable);
    if (!entry.starts_with("SDL_") && !entry.starts_with("NIMBOVALE_")) environment.emplace_back(entry);
  }
  std::vector<std::string> arguments{(build / "bin/nimbovale").string(), "--storage",
                                     options.storage.string(), "--config", options.config->string()};
  // Builds the null-terminated list that `posix_spawn` takes. The pointers lead into the strings
  // themselves, so those must stay alive and unchanged until the child is started.
  const auto pointers = [](std::vector<std::string>& texts) {
    std::vector<char*> list;
    list.reserve(texts.size() + 1);
    for (std::string& text : texts) list.push_back(text.data());
    list.push_back(nullptr);
    return list;
  };
  std::vector<char*> argv = pointers(arguments);
  std::vector<char*> envp = pointers(environment);
  // What the game and its libraries say goes into a file, to be quoted if it ends too soon.
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, messages_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  launched_ = Clock::now();
  const int started = ::posix_spawn(&process_, argv[0], &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  // `posix_spawn` returns the error number itself, and zero for success.
  if (started != 0) throw std::runtime_error("cannot start " + arguments[0]);
  // `--sync` waits for a match and `timeout` ends that wait after 60 s; of several matches the
  // first is kept.
  window_ = output("timeout 60 xdotool search --all --sync --onlyvisible --pid " + std::to_string(process_) +
                   " --name '^Nimbo Vale$' | head -n 1");
  while (!window_.empty() && std::isspace(static_cast<unsigned char>(window_.back()))) window_.pop_back();
  if (window_.empty()) throw std::runtime_error("the game's window did not appear");
}

WindowedGame::~WindowedGame() {
  ::kill(process_, SIGTERM);
  ::waitpid(process_, nullptr, 0);
}

std::vector<Picture> WindowedGame::pictures() const {
  const std::string text = wholeFile(log_);
  std::vector<Picture> list;
  std::size_t start = 0;
  // A line is read once it is complete.
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    std::istringstream line(text.substr(start, end - start));
    start = end + 1;
    long long up = 0;
    long long took = 0;
    Picture picture;
    line >> up >> took;
    // Reading the number leaves the separator behind it in the stream; were it a tab, the screen
    // would be read as empty.
    line.ignore(1);
    std::getline(line, picture.screen, '\t');
    std::getline(line, picture.scene);
    // The logged count is taken as nanoseconds since the epoch of `Clock`, which is what lets it
    // be compared with `launched()`.
    picture.up = Clock::time_point(std::chrono::nanoseconds(up));
    picture.took = std::chrono::nanoseconds(took);
    list.push_back(std::move(picture));
  }
  return list;
}

Picture WindowedGame::waitFor(const std::function<bool(const Picture&)>& holds, std::chrono::seconds patience,
                              const std::string& what) const {
  const Clock::time_point end = Clock::now() + patience;
  for (;;) {
    // Each pass starts from the first line, so a picture shown before the call satisfies it too.
    for (const Picture& picture : pictures()) {
      if (holds(picture)) return picture;
    }
    int status = 0;
    // With WNOHANG the answer is 0 while the game runs and its process number once it has ended.
    if (::waitpid(process_, &status, WNOHANG) == process_) {
      throw std::runtime_error("the game ended before " + what + ", saying: " + wholeFile(messages_));
    }
    if (Clock::now() > end) throw std::runtime_error("the window never showed " + what);
    std::this_thread::sleep_for(kPoll);
  }
}

// Returns when xdotool has finished, so the sleeps within the actions have passed by then.
void WindowedGame::pointer(const std::string& actions) { output("xdotool " + actions); }

void WindowedGame::click(Point at) {
  pointer("mousemove --window " + window_ + " " + coordinates(at) + " click 1");
}

void WindowedGame::hold(Point at) {
  pointer("mousemove --window " + window_ + " " + coordinates(at) + " mousedown 1 sleep 0.1 mouseup 1");
}

// The whole drag is one command line, so starting a process for each move does not disturb the
// pace. With 4 steps from x = 0 to 100 the moves go to 25, 50, 75 and 100; the last share is
// exactly 1 and lands on `to`.
void WindowedGame::drag(Point from, Point to, int steps) {
  std::string actions = "mousemove --window " + window_ + " " + coordinates(from) + " mousedown 1";
  for (int step = 1; step <= steps; ++step) {
    const double share = static_cast<double>(step) / steps;
    actions += " sleep 0.016 mousemove --window " + window_ + " " +
               coordinates({std::lerp(from.x, to.x, share), std::lerp(from.y, to.y, share)});
  }
  pointer(actions + " sleep 0.05 mouseup 1");
}

}  // namespace nimbo::bench
