#pragma once

#include <filesystem>
#include <string>
#include <thread>

namespace nimbo {

/// Serves the files of one folder on a free loopback port, so that downloads work with no server set up.
/// Nothing outside the folder can be reached, not even through a symbolic link. It answers GET and HEAD,
/// one request a connection, on one thread that sleeps until asked; a client gets a few seconds for the
/// whole of its connection, so that none, however slowly it sends, can hold up the others or the end.
class StaticServer {
 public:
  /// Throws std::runtime_error when no port can be had, or its thread could not be woken.
  explicit StaticServer(std::filesystem::path folder);
  ~StaticServer();
  StaticServer(const StaticServer&) = delete;
  StaticServer& operator=(const StaticServer&) = delete;

  /// The folder's address, ending in "/".
  const std::string& address() const { return address_; }

 private:
  void serve();

  const std::filesystem::path folder_;
  int listener_ = -1;
  int wake_ = -1;  ///< Readable once the server is to end.
  std::string address_;
  std::thread thread_;
};

}  // namespace nimbo
