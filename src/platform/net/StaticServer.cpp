/*
 * Serves the files of one folder over HTTP on a loopback port that the system picks. A single
 * thread polls the wake-up descriptor, the listener and all connections, none of which block. Each
 * connection collects its request head, gets its whole answer built in memory, sends it in as many
 * pieces as the socket takes, and is closed. The destructor writes to the wake-up descriptor to
 * end the loop, and waits for the thread before closing what it polls.
 */
#include "platform/net/StaticServer.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace nimbo {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// The most that a request line and its headers may take.
constexpr std::size_t kMaxHeadBytes = 8192;
/// Beyond this, a new connection ends the oldest.
constexpr std::size_t kMaxConnections = 32;
/// The whole of a connection, from its first byte to the last of the answer.
constexpr auto kConnectionTime = std::chrono::seconds(10);

const char* contentType(const fs::path& file) {
  static const std::map<fs::path, const char*> kTypes = {{".html", "text/html; charset=utf-8"},
                                                         {".css", "text/css"},
                                                         {".xml", "application/xml"},
                                                         {".zip", "application/zip"},
                                                         {".webp", "image/webp"},
                                                         {".png", "image/png"},
                                                         {".svg", "image/svg+xml"}};
  // The comparison minds case: .PNG is sent as application/octet-stream.
  const auto found = kTypes.find(file.extension());
  return found == kTypes.end() ? "application/octet-stream" : found->second;
}

std::optional<fs::path> fileInside(const fs::path& folder, const std::string& requested) {
  // The system would end the path at a zero byte and open a different name from the one checked.
  if (requested.find('\0') != std::string::npos) return std::nullopt;
  std::error_code error;
  const fs::path root = fs::canonical(folder, error);
  if (error) return std::nullopt;
  // Without relative_path() the leading slash would make the request an absolute path and replace
  // root.
  fs::path file = root / fs::path(requested).relative_path();
  if (fs::is_directory(file, error)) file /= "index.html";
  // Resolves dots and symbolic links, so the test below compares real locations.
  file = fs::canonical(file, error);
  if (error || !fs::is_regular_file(file, error)) return std::nullopt;
  // Compares whole path components: for the root /srv/web, /srv/website/a stops at the second name
  // and is refused, where a comparison of characters would let it pass.
  if (std::ranges::mismatch(root, file).in1 != root.end()) return std::nullopt;
  return file;
}

/// Undoes %XX escapes. Nothing when one is broken.
std::optional<std::string> percentDecoded(std::string_view text) {
  std::string decoded;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '%') {
      decoded += text[at];
      continue;
    }
    unsigned char byte = 0;
    const char* const digits = text.data() + at + 1;
    // Both digits must be there and be used: %2F gives a slash, while %4 at the end and %2G are
    // broken.
    if (text.size() - at < 3 || std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2) {
      return std::nullopt;
    }
    decoded += static_cast<char>(byte);
    at += 2;
  }
  return decoded;
}

std::string response(int status, std::string_view reason, const std::string& body = {},
                     const char* type = nullptr, bool withBody = true) {
  // The length is that of the body even when the body is left out, as a HEAD request expects.
  std::string head = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) +
                     "\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
  if (type) head += "Content-Type: " + std::string(type) + "\r\n";
  return head + "\r\n" + (withBody ? body : std::string());
}

/// The whole answer to a request whose line and headers are `head`.
std::string answerTo(const fs::path& folder, std::string_view head) {
  // A request without headers has no line break here, and then the whole head is the line.
  const std::string_view line = head.substr(0, head.find("\r\n"));
  const std::size_t methodEnd = line.find(' ');
  const std::size_t targetEnd = line.rfind(' ');
  // The first and last spaces enclose the target, so a line with fewer than two spaces is refused.
  if (methodEnd == std::string_view::npos || targetEnd == methodEnd ||
      !line.substr(targetEnd + 1).starts_with("HTTP/1.")) {
    return response(400, "Bad Request");
  }
  const std::string_view method = line.substr(0, methodEnd);
  if (method != "GET" && method != "HEAD") return response(405, "Method Not Allowed");
  const std::string_view target = line.substr(methodEnd + 1, targetEnd - methodEnd - 1);
  // The query is cut off before decoding, so an escaped question mark stays in the name:
  // /a%3Fb?x=1 asks for /a?b.
  const auto path = percentDecoded(target.substr(0, target.find_first_of("?#")));
  if (!target.starts_with('/') || !path) return response(400, "Bad Request");

  const auto file = fileInside(folder, *path);
  std::ifstream stream;
  if (file) stream.open(*file, std::ios::binary);
  // A missing file, a path outside the folder and an unreadable file all get the same answer.
  if (!stream.is_open()) return response(404, "Not Found");
  std::ostringstream content;
  // An empty file sets the fail bit on content, but its text is still an empty string and is
  // served as such.
  content << stream.rdbuf();
  return response(200, "OK", std::move(content).str(), contentType(*file), method == "GET");
}

/// One client's connection: first its request comes in, then the answer goes out, and then it is closed.
struct Connection {
  int socket;
  Clock::time_point deadline;
  std::string received;
  // Empty while the request is coming in. Every answer has at least a head, so serve() tells the
  // two phases apart by this alone.
  std::string answer;
  std::size_t sent = 0;
  bool over = false;

  void readRequest(const fs::path& folder) {
    std::array<char, 4096> chunk{};
    const ssize_t size = recv(socket, chunk.data(), chunk.size(), 0);
    if (size <= 0) {
      // Zero means that the client closed its side; EAGAIN and EINTR only mean trying again after
      // the next poll.
      over = size == 0 || (errno != EAGAIN && errno != EINTR);
      return;
    }
    received.append(chunk.data(), static_cast<std::size_t>(size));
    // When nothing is found, end is the largest size_t, so this one test also covers an unfinished
    // head.
    if (const std::size_t end = received.find("\r\n\r\n"); end <= kMaxHeadBytes) {
      answer = answerTo(folder, std::string_view(received).substr(0, end));
    } else if (received.size() > kMaxHeadBytes) {
      answer = response(431, "Request Header Fields Too Large");
    }
  }

  void writeAnswer() {
    // Without MSG_NOSIGNAL, writing to a client that has gone would raise SIGPIPE, which by
    // default ends the process.
    const ssize_t size = ::send(socket, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
    if (size < 0) {
      over = errno != EAGAIN && errno != EINTR;
      return;
    }
    sent += static_cast<std::size_t>(size);
    over = sent == answer.size();
  }
};

/// The socket, listening on a free loopback port, and that port.
std::pair<int, std::uint16_t> listenOnLoopback() {
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  // The port stays 0, which lets the system choose a free one; getsockname() then reads it back
  // into place.
  sockaddr_in place{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof place;
  auto* const generic = reinterpret_cast<sockaddr*>(&place);
  if (listener < 0 || bind(listener, generic, size) != 0 || getsockname(listener, generic, &size) != 0 ||
      listen(listener, SOMAXCONN) != 0) {
    if (listener >= 0) close(listener);
    throw std::runtime_error("the built-in server found no free port on loopback");
  }
  return {listener, ntohs(place.sin_port)};
}

}  // namespace

StaticServer::StaticServer(fs::path folder) : folder_(std::move(folder)) {
  const auto [listener, port] = listenOnLoopback();
  listener_ = listener;
  wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake_ < 0) {
    // The destructor does not run after a throwing constructor, so the listener is closed here.
    close(listener_);
    throw std::runtime_error("the built-in server cannot be woken");
  }
  address_ = "http://127.0.0.1:" + std::to_string(port) + "/";
  // Started last, because serve() uses the folder and both descriptors at once.
  thread_ = std::thread([this] { serve(); });
}

StaticServer::~StaticServer() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(wake_, &one, sizeof one);
  // The thread still polls both descriptors until it ends; closed earlier, their numbers could be
  // reused under it.
  thread_.join();
  close(wake_);
  close(listener_);
}

void StaticServer::serve() {  // NOLINT(readability-function-cognitive-complexity)
  std::vector<Connection> connections;
  std::vector<pollfd> watched;
  for (;;) {
    // Rebuilt for each round: entry 0 is the wake-up, 1 the listener, and connection i has entry i
    // + 2.
    watched = {{.fd = wake_, .events = POLLIN}, {.fd = listener_, .events = POLLIN}};
    for (const Connection& connection : connections) {
      watched.push_back({.fd = connection.socket,
                         .events = static_cast<short>(connection.answer.empty() ? POLLIN : POLLOUT)});
    }
    int timeout = -1;  // With no connection, only the next client or the end can come.
    if (!connections.empty()) {
      const auto first = std::ranges::min_element(connections, {}, &Connection::deadline)->deadline;
      // Rounded up, so poll does not return just short of the deadline and spin. A deadline
      // already past gives 0, as a negative timeout would wait forever.
      timeout = std::max(
          0, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(first - Clock::now()).count()));
    }
    if (poll(watched.data(), watched.size(), timeout) < 0) continue;
    if (watched[0].revents != 0) break;

    const auto now = Clock::now();
    // Runs before new clients are accepted and old ones erased, while the indexes still match
    // those in watched.
    for (std::size_t i = 0; i < connections.size(); ++i) {
      Connection& connection = connections[i];
      const short events = watched[i + 2].revents;
      if (events & (POLLERR | POLLNVAL)) connection.over = true;
      if (!connection.over && connection.answer.empty() && (events & (POLLIN | POLLHUP))) {
        connection.readRequest(folder_);
      }
      if (!connection.over && !connection.answer.empty() && (events & POLLOUT)) connection.writeAnswer();
      // The deadline is fixed at accept time, so a client that trickles bytes cannot extend it.
      if (now >= connection.deadline) connection.over = true;
    }
    if (watched[1].revents & POLLIN) {
      for (int socket = 0;
           (socket = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;) {
        if (connections.size() >= kMaxConnections) {
          // All connections get the same time, so the earliest deadline belongs to the oldest.
          const auto oldest = std::ranges::min_element(connections, {}, &Connection::deadline);
          close(oldest->socket);
          connections.erase(oldest);
        }
        connections.push_back({.socket = socket, .deadline = now + kConnectionTime});
      }
    }
    std::erase_if(connections, [](const Connection& connection) {
      // Each socket is closed as its entry leaves the list, so no descriptor is closed twice.
      if (connection.over) close(connection.socket);
      return connection.over;
    });
  }
  for (const Connection& connection : connections) close(connection.socket);
}

}  // namespace nimbo
