#include "platform/net/StaticServer.h"

#include <httplib.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace nimbo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::size_t kThreads = 2;

const char* contentType(const fs::path& file) {
  static const std::map<fs::path, const char*> kTypes = {{".html", "text/html; charset=utf-8"},
                                                         {".css", "text/css"},
                                                         {".xml", "application/xml"},
                                                         {".zip", "application/zip"},
                                                         {".webp", "image/webp"},
                                                         {".png", "image/png"},
                                                         {".svg", "image/svg+xml"}};
  const auto found = kTypes.find(file.extension());
  return found == kTypes.end() ? "application/octet-stream" : found->second;
}

std::optional<fs::path> fileInside(const fs::path& folder, const std::string& requested) {
  if (requested.find('\0') != std::string::npos) return std::nullopt;
  std::error_code error;
  const fs::path root = fs::canonical(folder, error);
  if (error) return std::nullopt;
  fs::path file = root / fs::path(requested).relative_path();
  if (fs::is_directory(file, error)) file /= "index.html";
  file = fs::canonical(file, error);
  if (error || !fs::is_regular_file(file, error)) return std::nullopt;
  if (std::ranges::mismatch(root, file).in1 != root.end()) return std::nullopt;
  return file;
}

void answer(const fs::path& folder, const httplib::Request& request, httplib::Response& response) {
  if (request.method != "GET" && request.method != "HEAD") {
    response.status = 405;
    return;
  }
  const auto file = fileInside(folder, request.path);
  std::ifstream stream;
  if (file) stream.open(*file, std::ios::binary);
  if (!stream.is_open()) {
    response.status = 404;
    return;
  }
  std::ostringstream content;
  content << stream.rdbuf();
  response.status = 200;
  response.body = std::move(content).str();
  response.set_header("Content-Type", contentType(*file));
}

}  // namespace

StaticServer::StaticServer(const fs::path& folder) : server_(std::make_unique<httplib::Server>()) {
  server_->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  // One request a connection and little patience, so that no client can hold up a thread or the exit.
  server_->set_keep_alive_max_count(1).set_keep_alive_timeout(1).set_read_timeout(1).set_write_timeout(1);
  // The library's default would let another process share the port.
  server_->set_socket_options([](socket_t) {});
  server_->set_tcp_nodelay(true);
  server_->set_pre_routing_handler([folder](const httplib::Request& request, httplib::Response& response) {
    answer(folder, request, response);
    return httplib::Server::HandlerResponse::Handled;
  });
  const int port = server_->bind_to_any_port(kLoopback);
  if (port < 0) throw std::runtime_error("the built-in server found no free port on loopback");
  address_ = std::string("http://") + kLoopback + ":" + std::to_string(port) + "/";
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A server that is not running yet would miss being stopped.
  while (!server_->is_running()) std::this_thread::yield();
}

StaticServer::~StaticServer() {
  server_->stop();
  thread_.join();
}

}  // namespace nimbo
