#pragma once

#include "progression/levels/LevelFiles.h"
#include "shell/HostRoot.h"
#include "shell/Settings.h"
#include "shell/Sounds.h"
#include "shell/analytics/AnalyticsEvents.h"

namespace nimbo {

/// Screen "game page" until a level plays on it. It takes the file of level `ssst` from the game's own
/// folder, from the cache or from a server, shows the progress, and offers a retry and a way back to the map.
class LevelLoader {
 public:
  /// Starts the level in a package. Throws `std::exception`, leaving no level loaded, when it is unfit.
  using HandOver = std::function<void(const Package&)>;

  LevelLoader(HostRoot& host, MainSave& save, Sounds& sounds, LevelFiles& files, HttpClient& http,
              const Settings::Servers& servers, const AnalyticsEvents& analytics, HandOver handOver);

  /// Asked on every entry. When it answers true, loading waits for `CheckFileValidate`.
  std::function<bool()> advertComesFirst;

  /// Starts loading, in place of any loading under way. It does nothing unless the page is waiting for a
  /// level.
  void CheckFileValidate();

 private:
  enum class Server { Primary, Fallback };

  void enter();
  Clip& at(std::string_view name) const { return host_.at("loadingScreen").at(name); }
  void stopLoading();
  void DownloadFile(Server server);
  void downloadEnded(Server server, const HttpResult& result);
  void gameload();
  void offerRetry(Action retry);
  void showRetryOffer(bool shown);
  void homefun();

  HostRoot& host_;
  MainSave& save_;
  Sounds& sounds_;
  LevelFiles& files_;
  HttpClient& http_;
  const Settings::Servers& servers_;
  const AnalyticsEvents& analytics_;
  HandOver handOver_;
  bool waiting_ = false;  ///< The page is shown, holds no level and is not being left.
  Scope attempt_;
  HttpRequest downloadLoader_;
};

}  // namespace nimbo
