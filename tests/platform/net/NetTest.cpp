#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/net/HttpClient.h"
#include "platform/net/RemoteXml.h"
#include "platform/net/StaticServer.h"
#include "platform/net/Url.h"
#include "platform/time/Scheduler.h"
#include "support/Folders.h"
#include "support/TestServer.h"

namespace nimbo {
namespace {

using test::Reply;
using enum Reply::Manner;

class Http : public testing::Test {
 protected:
  void settle() {
    client_->awaitNewRequests(30s);
    scheduler_.runUntil(0ms);
  }

  HttpResult fetch(const std::string& url, HttpLimits limits = {}) {
    std::vector<HttpResult> results;
    const auto request = client_->get(
        url, [&](HttpResult result) { results.push_back(std::move(result)); }, {}, limits);
    settle();
    EXPECT_EQ(results.size(), 1U) << url;
    return results.at(0);
  }

  test::TestServer server_;
  Scheduler scheduler_;
  std::optional<HttpClient> client_{scheduler_};
};

TEST_F(Http, DeliversProgressAndThenTheBodyOnlyThroughTheScheduler) {
  const std::string body = std::string(300'000, 'x') + '\0' + "end";
  server_.reply("old", {.status = 302, .body = "moved", .location = "/file"});
  server_.reply("file", {.body = body});
  std::vector<std::string> heard;
  const auto request = client_->get(
      server_.address() + "old", [&](const HttpResult& result) { heard.push_back(result.body); },
      [&](std::size_t received, std::size_t total) {
        heard.push_back(std::to_string(received) + "/" + std::to_string(total));
      });
  EXPECT_TRUE(client_->awaitNewRequests(30s));
  EXPECT_THAT(heard, testing::IsEmpty());
  scheduler_.runUntil(0ms);
  EXPECT_THAT(heard, testing::ElementsAre("300004/300004", body));
  EXPECT_FALSE(client_->awaitNewRequests());
}

TEST_F(Http, EveryBadServerEndsInAnErrorWithoutABody) {
  const test::TemporaryFolder folder;
  std::ofstream(folder.path() / "secret") << "secret";
  const std::string localFile = "file://" + (folder.path() / "secret").string();
  const std::vector<std::tuple<std::string, Reply, int>> cases = {
      {"missing", {.status = 404, .body = "no"}, 404},
      {"broken", {.status = 500, .body = "oops"}, 500},
      {"unchanged", {.status = 304}, 304},
      {"cut", {.body = "0123456789", .manner = CutShort}, 200},
      {"stalled", {.body = "0123456789", .manner = Held}, 200},
      {"large", {.body = std::string(5001, 'x')}, 200},
      {"endless", {.body = "0123456789", .manner = Endless}, 200},
      {"trickle", {.body = "0123456789", .manner = Trickle}, 200},
      {"circle", {.status = 302, .location = "/circle"}, 302},
      {"escape", {.status = 302, .location = localFile}, 302}};
  for (const auto& [path, reply, status] : cases) {
    server_.reply(path, reply);
    const HttpResult result =
        fetch(server_.address() + path, {.maxBytes = 5000, .patience = 1s, .lifetime = 3s});
    EXPECT_FALSE(result.ok()) << path;
    EXPECT_EQ(result.status, status) << path;
    EXPECT_EQ(result.body, "") << path;
  }
  for (const std::string& url : {test::TestServer::refusingAddress(), localFile, std::string()}) {
    const HttpResult result = fetch(url);
    EXPECT_FALSE(result.ok()) << url;
    EXPECT_EQ(result.status, 0) << url;
  }
}

TEST_F(Http, ADroppedRequestIsNeverHeardAndAStalledOneHoldsNothingUp) {
  server_.reply("quick", {.body = "done"});
  server_.reply("stalled", {.body = "0123456789", .manner = Held});
  const auto never = [](const HttpResult&) { ADD_FAILURE() << "called back"; };
  const HttpLimits forEver{.patience = 3600s};

  HttpRequest request = client_->get(server_.address() + "quick", never);
  client_->awaitNewRequests(30s);
  request = client_->get(server_.address() + "stalled", never, {}, forEver);
  client_->awaitNewRequests(50ms);
  EXPECT_EQ(fetch(server_.address() + "quick").body, "done");
  client_.reset();
  scheduler_.runUntil(0ms);
}

TEST_F(Http, LoopbackBypassesTheProxyThatOtherHostsUse) {
  test::TestServer proxy;
  proxy.reply("/far.example/file", {.body = "proxied"});
  server_.reply("file", {.body = "direct"});
  const char* former = std::getenv("http_proxy");
  const std::string kept = former ? former : "";
  client_.reset();
  setenv("http_proxy", proxy.address().c_str(), 1);
  client_.emplace(scheduler_);
  EXPECT_EQ(fetch(server_.address() + "file").body, "direct");
  EXPECT_EQ(fetch("http://far.example/file").body, "proxied");
  client_.reset();
  setenv("http_proxy", kept.c_str(), 1);
}

TEST_F(Http, TheBuiltInServerServesItsFolderAndNothingElse) {
  const test::TemporaryFolder folder;
  const auto site = folder.path() / "site";
  std::filesystem::create_directories(site / "pages");
  std::filesystem::create_directories(folder.path() / "site-private");
  std::ofstream(site / "a b.zip") << "level";
  std::ofstream(site / "pages/index.html") << "page";
  std::ofstream(folder.path() / "site-private/secret") << "secret";
  std::filesystem::create_symlink("../site-private/secret", site / "link");
  const StaticServer server(site);

  EXPECT_EQ(fetch(server.address() + "a%20b.zip").body, "level");
  EXPECT_EQ(fetch(server.address() + "pages/").body, "page");
  for (const std::string& path :
       std::vector<std::string>{"", "none", "link", "..%2Fsite-private%2Fsecret", "a%20b.zip%00.html",
                                percentEncoded((folder.path() / "site-private/secret").string())}) {
    EXPECT_EQ(fetch(server.address() + path).status, 404) << path;
  }
}

/// A socket connected to a loopback address such as "http://127.0.0.1:8080/"; -1 when none could be made.
int connectTo(const std::string& address) {
  const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const auto port = static_cast<std::uint16_t>(std::stoi(address.substr(address.rfind(':') + 1)));
  const sockaddr_in place{
      .sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  if (connect(connection, reinterpret_cast<const sockaddr*>(&place), sizeof place) == 0) return connection;
  close(connection);
  return -1;
}

/// Sends bytes as they are and gives back all that comes before the server hangs up, or before five
/// seconds of silence.
std::string rawExchange(const std::string& address, std::string_view request) {
  const int connection = connectTo(address);
  const timeval patience{.tv_sec = 5};
  setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  std::string answer;
  if (send(connection, request.data(), request.size(), MSG_NOSIGNAL) ==
      static_cast<ssize_t>(request.size())) {
    std::array<char, 4096> chunk{};
    for (ssize_t size = 0; (size = recv(connection, chunk.data(), chunk.size(), 0)) > 0;)
      answer.append(chunk.data(), size);
  }
  close(connection);
  return answer;
}

TEST_F(Http, TheBuiltInServerAnswersNoRawRequestWithAFileOutsideItsFolder) {
  const test::TemporaryFolder folder;
  const auto site = folder.path() / "site";
  const auto secret = folder.path() / "site-private/secret";
  std::filesystem::create_directories(site / "pages");
  std::filesystem::create_directories(secret.parent_path());
  std::ofstream(site / "pages/index.html") << "page";
  std::ofstream(secret) << "secret";
  std::filesystem::create_directory_symlink("../site-private", site / "private");
  const StaticServer server(site);
  const auto get = [&](std::string_view target) {
    return rawExchange(server.address(),
                       "GET " + std::string(target) + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  };
  ASSERT_THAT(get("/pages/"), testing::AllOf(testing::StartsWith("HTTP/1.1 200"), testing::EndsWith("page")));

  const std::string outside = secret.string();
  const std::vector<std::string> targets = {
      "/../site-private/secret",
      "../site-private/secret",
      "/pages/../../site-private/secret",
      "/%2e%2e/site-private/secret",
      "/%2E%2E%2Fsite-private%2Fsecret",
      "/pages/%2e%2e/%2e%2e/site-private/secret",
      "/..%5csite-private%5csecret",
      "/..\\site-private\\secret",
      "/" + outside,
      "/" + percentEncoded(outside),
      "//" + outside,
      "http://x/../site-private/secret",
      "http://x" + outside,
      "/private/secret",
      "/private%2fsecret",
      "/pages/index.html%",
      "/pages/%zzindex.html",
      "/pages/%+0index.html",
      "/pages/index.html%00/../../../site-private/secret",
      std::string("/pages/index.html") + '\0' + "/../../../site-private/secret",
      "/" + std::string(100'000, 'a'),
      "/" + std::string(5000, '.') + "/site-private/secret",
      "/pages/" + std::string(2000, '/') + "../../site-private/secret"};
  for (const std::string& target : targets) {
    const std::string answer = get(target);
    EXPECT_THAT(answer, testing::Not(testing::HasSubstr("secret"))) << target.substr(0, 60);
    EXPECT_THAT(answer, testing::Not(testing::StartsWith("HTTP/1.1 200"))) << target.substr(0, 60);
  }
  EXPECT_THAT(rawExchange(server.address(), "POST /pages/ HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n"),
              testing::StartsWith("HTTP/1.1 405"));
  EXPECT_THAT(get("/pages/"), testing::EndsWith("page")) << "the server still answers";
}

TEST_F(Http, TricklingClientsHoldUpNeitherTheBuiltInServersOtherAnswersNorItsEnd) {
  const test::TemporaryFolder folder;
  std::ofstream(folder.path() / "file") << "content";
  std::optional<StaticServer> server(std::in_place, folder.path());
  constexpr int kTricklers = 8;
  std::atomic<int> hungUp = 0;
  std::vector<std::thread> tricklers;
  tricklers.reserve(kTricklers);
  for (int i = 0; i < kTricklers; ++i) {
    // Each sends a request head that never ends, a byte each 50 ms, until the server hangs up or for 30 s.
    tricklers.emplace_back([&, address = server->address()] {
      const int connection = connectTo(address);
      const std::string head = "GET /file HTTP/1.1\r\nX-Slow: ";
      const auto end = std::chrono::steady_clock::now() + 30s;
      for (std::size_t sent = 0; std::chrono::steady_clock::now() < end; ++sent) {
        const char byte = sent < head.size() ? head[sent] : 'a';
        if (send(connection, &byte, 1, MSG_NOSIGNAL) != 1) {
          ++hungUp;
          break;
        }
        std::this_thread::sleep_for(50ms);
      }
      close(connection);
    });
  }
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(fetch(server->address() + "file", {.patience = 10s}).body, "content");
  server.reset();
  for (auto& trickler : tricklers) trickler.join();
  EXPECT_EQ(hungUp, kTricklers);
}

TEST(Url, EncodesEverythingThatCouldEndAValue) {
  EXPECT_EQ(percentEncoded("a-Z_0.~ &=?#%+\n/ü"), "a-Z_0.~%20%26%3D%3F%23%25%2B%0A%2F%C3%BC");
}

TEST(RemoteXml, RefusesWhatIsMalformedOrHugeAndExpandsNoEntity) {
  for (const std::string& text : std::vector<std::string>{
           "", "words", "<a><b></a>", "<a/><b/>", "<a>" + std::string(kMaxRemoteXmlBytes, 'x') + "</a>"}) {
    EXPECT_FALSE(parseRemoteXml(text)) << text.substr(0, 20);
  }
  const auto document =
      parseRemoteXml("<?xml version='1.0'?><!DOCTYPE a [<!ENTITY e 'boom'>]><!-- --><a>\n &e; &amp; </a>");
  ASSERT_TRUE(document);
  EXPECT_STREQ(document->document_element().child_value(), "&e; &");
}

}  // namespace
}  // namespace nimbo
