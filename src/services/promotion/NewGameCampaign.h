#pragma once

#include <array>
#include <memory>

#include "platform/Device.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/Storage.h"
#include "services/promotion/CampaignFile.h"
#include "shell/HostRoot.h"
#include "shell/Settings.h"
#include "shell/Sounds.h"
#include "shell/analytics/AnalyticsEvents.h"
#include "shell/save/MainSave.h"

namespace nimbo {

/// The campaign for the maker's new game: a promotion package, downloaded when the campaign file names a
/// newer one, shown full-screen over the menus by rules of days, app starts and remind-laters. Its state is
/// only copied into the main save; the next write of the save by anyone carries it to disk.
class NewGameCampaign {
 public:
  /// The promotion package, in the promotion folders and in the storage folder.
  static constexpr std::string_view kPackageFile = "newGamepromotionsize2new";
  /// The class of the package that is shown, and the one of the promoted game's icon.
  static constexpr std::string_view kPromotionClass = "newGamePromotion";
  static constexpr std::string_view kIconClass = "newgame1";

  NewGameCampaign(HostRoot& host, MainSave& save, Sounds& sounds, Device& device, HttpClient& http,
                  Storage& storage, const ClassSpace& classes, const Settings::Servers& servers,
                  const AnalyticsEvents& analytics, std::string CurrentVer);

  /// Whether the campaign file last read has a campaign on; the badges `exm` follow it.
  Signal<bool> launchRead;

  /// The dispatcher: picks the route of the day since the first check.
  void newgamepromotionHandler();
  /// The route when a level has been left for the title screen.
  void newGamePromotion();
  /// The route at start-up that only loads the icon for the news panel.
  void newGamePromotion1();
  /// The link-confirm panel's yes: after a get-it, it ends the campaign's showings too.
  void linkConfirmed();

  // For the news panel.
  bool newgameswf() const { return newgameswf_; }  ///< The icon copy of the package has loaded.
  /// The promoted game's icon, from the last icon copy that had one; null before.
  const ClipPtr& iconmc() const { return iconmc_; }
  bool launched() const { return file_.NewGameLaunch == kLaunched; }
  const std::string& newGamelaunchLink1() const { return file_.NewGamelink1; }
  const std::string& NewgameNameId() const { return file_.NewGameName; }

  /// "1ST", "2ND" or "2+": the day bucket of the last dispatcher check.
  const std::string& day() const { return day_; }
  bool showing() const { return promotion_ != nullptr; }

  /// A promotion package checked: data only, and no name that the application already knows. Null when it
  /// fails. The space falls back to `application`, which must outlive it.
  static std::unique_ptr<ClassSpace> classesOf(std::string_view bytes, const ClassSpace& application);
  /// The promotion that such a package shows, when it has every part that the campaign touches; else null.
  static ClipPtr promotionOf(const ClassSpace& classes);

 private:
  static constexpr std::string_view kLaunched = "YES";
  enum class Route { Day1, Day2, Later, Quit, Icon };

  void startRoute(Route route);
  void fetch(Route route);
  void fileArrived(Route route, const HttpResult& result);
  bool isNewCampaign() const;
  void resetForNewCampaign();
  bool showRulesHold(Route route);

  void downloadFullPromotionString();
  void downloadComplete_handler(const HttpResult& result);

  void newGameSwfLoad();
  void NewgameComplete(std::unique_ptr<ClassSpace> classes);
  void newReleaseButton_mcFun();
  void newgamenavigate();
  void remindFun();
  void dontmcFun();
  void takeAway();
  void glitterFun();
  void graphicsLoaded1(const HttpResult& result);
  void applyTitleBadge();
  std::string prefix() const;

  HostRoot& host_;
  MainSave& save_;
  Sounds& sounds_;
  Device& device_;
  HttpClient& http_;
  Storage& storage_;
  const ClassSpace& classes_;
  const AnalyticsEvents& analytics_;
  const std::string CurrentVer_;
  const std::string NewgamePath_;   ///< The package on the cloud-storage server.
  const std::string NewgamePath1_;  ///< The package on the maker's web server.
  const std::string campaignFile_;
  Scope scope_;
  Scope promotionScope_;  ///< The listeners of the promotion on show.

  CampaignFile file_;
  int FullPromotionVersion_ = 0;
  std::string day_;
  bool promo_load_error_ = false;  ///< The download was sent to the cloud-storage server after a 404.
  int id_Value_ = 0;               ///< 255 after a get-it.
  bool newgameswf_ = false;
  std::array<HttpRequest, 5> fetches_;  ///< One for each route.
  HttpRequest download_;
  HttpRequest iconLoad_;
  std::unique_ptr<ClassSpace> sndAD1_;  ///< The icon copy's classes.
  std::unique_ptr<ClassSpace> shown_;   ///< The classes of the promotion on show.
  ClipPtr promotion_;
  ClipPtr iconmc_;
};

}  // namespace nimbo
