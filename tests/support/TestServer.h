#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nimbo::test {

/// What a TestServer does with a request.
struct Reply {
  enum class Manner {
    Whole,
    CutShort,  ///< Announces the whole body, sends half of it and hangs up.
    Held,      ///< Sends half of the body, and the rest after `release`.
    Late,      ///< Sends nothing before `release`.
    Endless,   ///< Announces no size and repeats the body for ever.
    Trickle,   ///< Announces no size and repeats the body for ever, a byte each 10 ms.
  };

  int status = 200;
  std::string body;
  Manner manner = Manner::Whole;
  std::string location;
};

/// A real HTTP server on a free loopback port that answers, well or badly, as a test tells it to.
/// A path without a reply gets a 404.
class TestServer {
 public:
  TestServer();
  ~TestServer();

  /// An address, ending in "/", at which connections are refused.
  static std::string refusingAddress();

  /// Ends in "/".
  const std::string& address() const { return address_; }
  /// `path` is what follows the address.
  void reply(const std::string& path, Reply reply);
  /// Lets held replies finish, now and from now on.
  void release();
  /// How often `path` has been asked for.
  int requests(const std::string& path) const;

 private:
  void serve(int connection);

  int socket_;
  std::string address_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool holding_ = true;
  std::map<std::string, Reply> replies_;
  std::vector<std::string> requested_;
  std::vector<int> connections_;
  std::vector<std::thread> threads_;
  std::thread acceptor_;
};

}  // namespace nimbo::test
