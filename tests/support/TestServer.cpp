/*
 * Serves HTTP from threads inside the test process. One thread accepts connections and starts
 * another for each, which reads a single request, looks up its reply and sends it in the manner
 * asked for. The mutex guards the replies, the request log and the holding flag. The connection
 * and thread lists have no lock: only the accepting thread touches them until the destructor has
 * joined it.
 */
#include "support/TestServer.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace nimbo::test {
namespace {

/// Binds the socket to a free loopback port and gives its address.
std::string bindToLoopback(int socket) {
  // The port is left at zero, so the system picks a free one, and getsockname then writes the
  // chosen port back into `place`.
  sockaddr_in place{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof place;
  auto* const generic = reinterpret_cast<sockaddr*>(&place);
  if (bind(socket, generic, size) != 0 || getsockname(socket, generic, &size) != 0) {
    throw std::runtime_error("no free loopback port");
  }
  return "http://127.0.0.1:" + std::to_string(ntohs(place.sin_port)) + "/";
}

bool sendAll(int connection, std::string_view bytes) {
  // MSG_NOSIGNAL turns a client that has hung up into a failed send; otherwise SIGPIPE could end
  // the whole test process. A partial send counts as failure too.
  return send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

std::string readPath(int connection) {
  std::string head;
  // Reads byte by byte up to the blank line that ends the head, and stops early if the client
  // closes.
  for (char byte = 0; !head.ends_with("\r\n\r\n") && recv(connection, &byte, 1, 0) == 1;) head += byte;
  // For "GET /a/b.zip?x=1 HTTP/1.1" the path starts at 5 and the question mark is at 12, which
  // gives the seven characters "a/b.zip". Without a query, find gives npos and the blank is the
  // nearer end.
  const std::size_t start = head.find('/') + 1;
  // A query only keeps caches from answering.
  return head.substr(start, std::min(head.find(' ', start), head.find('?', start)) - start);
}

}  // namespace

TestServer::TestServer()
    : socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)), address_(bindToLoopback(socket_)) {
  listen(socket_, SOMAXCONN);
  acceptor_ = std::thread([this] {
    for (int connection = 0; (connection = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
      connections_.push_back(connection);
      threads_.emplace_back([this, connection] {
        serve(connection);
        // Only shut down here, not closed: the descriptor number stays taken until the destructor,
        // so the list never names a reused one.
        shutdown(connection, SHUT_RDWR);
      });
    }
  });
}

TestServer::~TestServer() {
  // The order matters. Shutting the listener down makes accept4 fail, and once that thread is
  // joined the lists no longer grow. Shutting the connections down then frees threads stuck in
  // recv or send, and the release frees those waiting on the condition. Descriptors are closed
  // last, when no thread uses them.
  shutdown(socket_, SHUT_RDWR);
  acceptor_.join();
  for (const int connection : connections_) shutdown(connection, SHUT_RDWR);
  release();
  for (auto& thread : threads_) thread.join();
  for (const int connection : connections_) close(connection);
  close(socket_);
}

std::string TestServer::refusingAddress() {
  // Bound and never listening: the port stays ours, so no other test can start answering on it.
  static const std::string kAddress = bindToLoopback(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  return kAddress;
}

void TestServer::reply(const std::string& path, Reply reply) {
  const std::scoped_lock lock(mutex_);
  replies_[path] = std::move(reply);
}

void TestServer::release() {
  const std::scoped_lock lock(mutex_);
  holding_ = false;
  released_.notify_all();
}

int TestServer::requests(const std::string& path) const {
  const std::scoped_lock lock(mutex_);
  return static_cast<int>(std::ranges::count(requested_, path));
}

void TestServer::serve(int connection) {
  const std::string path = readPath(connection);
  std::unique_lock lock(mutex_);
  // Logged before anything is sent, so a client that has its answer is already counted.
  requested_.push_back(path);
  // A copy, so sending needs no lock and a later change of the reply does not affect this one.
  const Reply reply = replies_.contains(path) ? replies_.at(path) : Reply{.status = 404};
  lock.unlock();

  using enum Reply::Manner;
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " Reply\r\nConnection: close\r\n";
  if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
  if (reply.manner != Endless && reply.manner != Trickle)
    head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  // A body of five bytes goes out as two and then three; one cut short still announces five.
  const std::size_t half = reply.body.size() / 2;
  const auto awaitRelease = [&] {
    lock.lock();
    released_.wait(lock, [this] { return !holding_; });
    lock.unlock();
  };
  if (reply.manner == Late) awaitRelease();
  sendAll(connection, head + "\r\n" + reply.body.substr(0, half));
  if (reply.manner == CutShort) return;
  if (reply.manner == Held) awaitRelease();
  sendAll(connection, reply.body.substr(half));
  // Ends when a send fails, because the client has gone or the destructor has shut the connection
  // down.
  while (reply.manner == Endless && sendAll(connection, reply.body)) {
  }
  // The position wraps at the end of the body, so the body must not be empty.
  for (std::size_t sent = 0;
       reply.manner == Trickle && sendAll(connection, reply.body.substr(sent++ % reply.body.size(), 1));) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace nimbo::test
