#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace nimbo {

/// Serves the files of one folder on a free loopback port, so that downloads work with no server set up.
/// Nothing outside the folder can be reached, not even through a symbolic link. Its threads sleep until
/// asked.
class StaticServer {
 public:
  /// Throws std::runtime_error when no port can be had.
  explicit StaticServer(const std::filesystem::path& folder);
  ~StaticServer();

  /// The folder's address, ending in "/".
  const std::string& address() const { return address_; }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::string address_;
  std::thread thread_;
};

}  // namespace nimbo
