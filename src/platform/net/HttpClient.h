#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace nimbo {

class Scheduler;

/// How a request ended.
struct HttpResult {
  int status = 0;     ///< Of the last response; 0 when no server answered.
  std::string body;   ///< Whole, or empty after a failure.
  std::string error;  ///< Empty only for a complete response with a 2xx status.

  bool ok() const { return error.empty(); }
};

struct HttpLimits {
  std::size_t maxBytes = std::size_t{32} << 20;
  /// How long a server may take to connect, and how long it may then send next to nothing.
  std::chrono::seconds patience{20};
  /// How long the whole transfer may take, however steadily the server keeps sending.
  std::chrono::seconds lifetime{600};
};

/// A running request. Dropping or replacing it ends the transfer, and its callbacks are never called again.
class HttpRequest {
 public:
  HttpRequest() = default;

 private:
  friend class HttpClient;
  struct Listener;
  std::shared_ptr<Listener> listener_;
};

/// Fetches http and https addresses without ever blocking a frame. Transfers run on one worker thread, which
/// sleeps while there are none; callbacks run later on the game thread, never from inside `get`.
/// Certificates are verified, redirects lead only to http and https, and loopback never goes through a proxy.
class HttpClient {
 public:
  using Done = std::function<void(HttpResult)>;
  /// `total` is 0 while the server has not named a size.
  using Progress = std::function<void(std::size_t received, std::size_t total)>;

  explicit HttpClient(Scheduler& scheduler);
  ~HttpClient();

  /// Calls `done` exactly once, unless the request is dropped first.
  [[nodiscard]] HttpRequest get(std::string url, Done done, Progress progress = {}, HttpLimits limits = {});

  /// For runs on a scripted clock: blocks until the requests made since the last call have ended and their
  /// results are posted, or for `limit`. Returns whether there were any; their callbacks may make new ones.
  bool awaitNewRequests(std::chrono::milliseconds limit = std::chrono::seconds(2));

 private:
  friend class HttpRequest;
  struct Transfer;
  class Worker;
  std::shared_ptr<Worker> worker_;
};

}  // namespace nimbo
