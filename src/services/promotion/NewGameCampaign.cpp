/*
 * Decides when to show a promotion for another game, and fetches, stores and shows its package.
 * Each route fetches the campaign file, and `fileArrived` then drives the rest: a higher package
 * version starts a download into storage, and a showing is built from that stored copy. The day
 * routes start in `newgamepromotionHandler`; the quit and icon routes go straight to `fetch`. The
 * player's answers live in `save_`, where they steer later starts until a new campaign id resets
 * them. The icon comes from a separate download that is kept in memory.
 */
#include "services/promotion/NewGameCampaign.h"

#include <iostream>

#include "platform/net/RemoteXml.h"

namespace nimbo {
namespace {

constexpr double kDay = 86'400'000;
constexpr int kNotFound = 404;
constexpr int kLevelsForDayOne = 3;
// The day routes show while fewer than 5 reminders are counted, the quit route from 5 on.
constexpr int kRemindersBeforeQuitRoute = 5;
constexpr int kRemindersBeforeClose = 4;
constexpr int kGotIt = 255;

}  // namespace

// The server texts are joined to the file names without a separator, so each must bring its own
// ending.
NewGameCampaign::NewGameCampaign(HostRoot& host, MainSave& save, Sounds& sounds, Device& device,
                                 HttpClient& http, Storage& storage, const ClassSpace& classes,
                                 const Settings::Servers& servers, const AnalyticsEvents& analytics,
                                 std::string CurrentVer)
    : host_(host),
      save_(save),
      sounds_(sounds),
      device_(device),
      http_(http),
      storage_(storage),
      classes_(classes),
      analytics_(analytics),
      CurrentVer_(std::move(CurrentVer)),
      NewgamePath_(servers.promotionFallback + std::string(kPackageFile) + ".zip?"),
      NewgamePath1_(servers.promotionPrimary + std::string(kPackageFile) + ".zip?"),
      campaignFile_(servers.promotionFallback + "newGamePromotion.xml?"),
      scope_(host.stage()),
      promotionScope_(host.stage()) {}

void NewGameCampaign::newgamepromotionHandler() {
  if (!save_.stvalue()) {
    save_.stvalue.set(true);
    save_.entry.set(static_cast<double>(device_.calendar().count()));
  }
  // Times are in milliseconds: 30 hours are 108,000,000, which lies between one day (86,400,000)
  // and two (172,800,000), so the route is `Day2`. The call that first records `entry` lands on
  // day one.
  const double elapsed = static_cast<double>(device_.calendar().count()) - save_.entry();
  // A clock set back gives a negative time, which counts as the first day.
  if (!(elapsed >= kDay)) {
    day_ = "1ST";
    startRoute(Route::Day1);
  } else if (elapsed < 2 * kDay) {
    day_ = "2ND";
    startRoute(Route::Day2);
  } else {
    day_ = "2+";
    startRoute(Route::Later);
  }
}

void NewGameCampaign::newGamePromotion() { fetch(Route::Quit); }

void NewGameCampaign::newGamePromotion1() { fetch(Route::Icon); }

void NewGameCampaign::startRoute(Route route) {
  // A showing that was never answered, since the app was closed over it, counts as a remind-later.
  if (save_.promoshowed() == 1) {
    // `promoshowed` is 1 from the moment a promotion appears and 2 once it is answered. These are
    // the same marks that `remindFun` sets.
    save_.promoshowed.set(2);
    save_.SessionCheckFull.set(static_cast<int>(save_.SessionNumber()));
    save_.remindLater.set(true);
    save_.remind_me.add(1);
  }
  fetch(route);
}

void NewGameCampaign::fetch(Route route) {
  // The time since start-up keeps caches from answering.
  const std::string url = campaignFile_ + std::to_string(device_.scheduler().now().count());
  // Each route has its own slot, so a quit fetch does not replace a running day fetch, while a
  // repeat on the same route replaces its earlier request.
  fetches_.at(static_cast<std::size_t>(route)) =
      http_.get(url, scope_.guard([this, route](const HttpResult& result) { fileArrived(route, result); }),
                {}, {.maxBytes = kMaxRemoteXmlBytes});
}

void NewGameCampaign::fileArrived(Route route, const HttpResult& result) {
  if (!result.ok()) {
    if (route == Route::Quit) analytics_.logMoreGameTitlePage("Failure");
    return;
  }
  const std::optional<CampaignFile> file = readCampaignFile(result.body);
  if (!file) return;
  const bool dispatched = route != Route::Quit && route != Route::Icon;
  // `file_` is shared by all routes, so the last file to arrive is the one that the later steps
  // and the buttons use.
  file_ = *file;
  if (dispatched) FullPromotionVersion_ = file->NimboVale;
  launchRead(launched());

  if (dispatched && save_.FullPromotion() < FullPromotionVersion_) {
    // Clearing this mark holds back the showing rules until the new package is stored. Clearing
    // the error flag makes the download begin at the primary server again.
    save_.PromotionDownloaded.set(0);
    promo_load_error_ = false;
    downloadFullPromotionString();
  }
  const bool ours = file_.PromoID == kMyAirID;
  if (route != Route::Icon && !ours && (route != Route::Day1 || save_.LearderValue() >= kLevelsForDayOne)) {
    if (isNewCampaign()) resetForNewCampaign();
    bool show = false;
    // On day one a higher app version shows the promotion whatever the reminder rules say. Storing
    // `lastVer` limits this to once per version; an app version that reads as 0 does not exceed a
    // stored 0.
    if (route == Route::Day1 && save_.lastVer() < versionNumber(CurrentVer_) &&
        save_.PromotionDownloaded() == 1) {
      save_.lastVer.set(versionNumber(CurrentVer_));
      show = true;
    }
    // The rules stand first in the `||` because `showRulesHold` also clears a reminder that has
    // come due; with `show` first, that would be skipped.
    show = showRulesHold(route) || show;
    if (show) newGameSwfLoad();
  }
  if (!ours && launched()) {
    iconLoad_ =
        http_.get(NewgamePath_, scope_.guard([this](const HttpResult& icon) { graphicsLoaded1(icon); }), {},
                  {.maxBytes = kMaxPackageBytes});
  }
}

// The ids are compared as text, so a newer id has to sort later: "09" comes before "10", but "9"
// comes after it.
bool NewGameCampaign::isNewCampaign() const {
  return launched() && save_.ChangeIdNewCheck() < file_.ChangeId;
}

void NewGameCampaign::resetForNewCampaign() {
  if (save_.remind_me() >= 1) {
    // Clearing `stvalue` makes the next `newgamepromotionHandler` record a new `entry`, so a
    // player who had postponed the old campaign begins again at day one.
    save_.stvalue.set(false);
    save_.entry.set(0);
  }
  save_.dont_showN.set(false);
  save_.remindLater.set(false);
  save_.remind_me.set(0);
  save_.get_now.set(false);
}

bool NewGameCampaign::showRulesHold(Route route) {
  const bool counted = route == Route::Quit ? save_.remind_me() >= kRemindersBeforeQuitRoute
                                            : save_.remind_me() < kRemindersBeforeQuitRoute;
  if (!launched() || save_.dont_showN() || !counted || save_.PromotionDownloaded() != 1) return false;
  if (!save_.remindLater()) return true;
  // With a reminder set at start 10 and `MaxsessionId` 3, `due` is 14: starts 11 to 13 are skipped
  // and start 14 shows. The sum is made in `long long` because `MaxsessionId` can be as large as
  // the largest int.
  const auto due = static_cast<long long>(save_.SessionCheckFull()) + file_.MaxsessionId + 1;
  if (static_cast<long long>(save_.SessionNumber()) < due) return false;
  save_.remindLater.set(false);
  return true;
}

void NewGameCampaign::downloadFullPromotionString() {
  download_ = http_.get(promo_load_error_ ? NewgamePath_ : NewgamePath1_,
                        scope_.guard([this](const HttpResult& result) { downloadComplete_handler(result); }),
                        {}, {.maxBytes = kMaxPackageBytes});
}

void NewGameCampaign::downloadComplete_handler(const HttpResult& result) {
  if (!result.ok()) {
    // Only a 404 from the primary server leads to the fallback. After any other failure the saved
    // version stays behind, so the next day-route check tries again.
    if (result.status != kNotFound || promo_load_error_) return;
    promo_load_error_ = true;
    return downloadFullPromotionString();
  }
  // A package that would not load is not kept, so that the next check downloads again.
  if (!classesOf(result.body, classes_)) return;
  // The flag still tells which server delivered the package, and is cleared here for the next
  // download.
  if (std::exchange(promo_load_error_, false)) {
    analytics_.logGameCLOUDserver("ingamepromotion");
  } else {
    analytics_.logGameVORserver("ingamepromotion");
  }
  // The marks follow the write, so a failed write leaves the package counted as not downloaded.
  if (!storage_.replace(kPackageFile, result.body)) return;
  save_.PromotionDownloaded.set(1);
  save_.FullPromotion.set(FullPromotionVersion_);
}

std::unique_ptr<ClassSpace> NewGameCampaign::classesOf(std::string_view bytes,
                                                       const ClassSpace& application) {
  try {
    // The package gets a class space of its own on top of the application's, and a name clash is
    // refused rather than replacing a class.
    auto classes = std::make_unique<ClassSpace>(&application);
    classes->add(Package::fromBytes(bytes), ClassSpace::OnClash::Refuse);
    return classes;
  } catch (const PackageError& error) {
    std::clog << "The promotion package cannot be used: " << error.what() << '\n';
    return nullptr;
  }
}

ClipPtr NewGameCampaign::promotionOf(const ClassSpace& classes) {
  if (!classes.hasClass(kPromotionClass)) return nullptr;
  ClipPtr promotion = classes.getClass(kPromotionClass);
  // `NewgameComplete` dereferences these clips unchecked, so a part that is used there has to be
  // listed here too.
  for (const char* name : {"txt", "remind_mc", "close_mc", "dont_mc", "newReleaseButton_mc",
                           "newReleaseButton_mc.newReleaseButton"}) {
    if (promotion->find(name) == nullptr) {
      std::clog << "The promotion package has no " << name << '\n';
      return nullptr;
    }
  }
  return promotion;
}

void NewGameCampaign::newGameSwfLoad() {
  if (!storage_.exists(kPackageFile)) return;
  const std::optional<std::string> bytes = storage_.read(kPackageFile);
  if (!bytes) return;
  if (auto classes = classesOf(*bytes, classes_)) NewgameComplete(std::move(classes));
}

void NewGameCampaign::NewgameComplete(std::unique_ptr<ClassSpace> classes) {
  // The id is recorded before the checks below, so the campaign stops counting as new even if
  // nothing is shown this time.
  save_.ChangeIdNewCheck.set(file_.ChangeId);
  const Level* level = host_.level();
  // During play a promotion may appear only in the level scene "cong".
  if (host_.screen() == Screen::GamePage && (level == nullptr || level->scene() != "cong")) return;
  if (showing()) return;
  ClipPtr promotion = promotionOf(*classes);
  if (!promotion) return;
  const auto member = [&promotion](std::string_view name) { return promotion->find(name); };

  analytics_.logMoreGameTitlePage(prefix() + "promotionshow");
  save_.promoshowed.set(1);
  // The class space is kept for as long as the clip made from it.
  shown_ = std::move(classes);
  promotion_ = promotion;
  host_.at("NG").add(promotion);

  for (const char* name : {"txt", "remind_mc", "dont_mc", "newReleaseButton_mc.newReleaseButton"}) {
    member(name)->showLanguage();
  }
  promotionScope_.on(*member("newReleaseButton_mc.newReleaseButton"), Touch::Tap,
                     [this] { newgamenavigate(); });
  promotionScope_.on(*member("remind_mc"), Touch::Tap, [this] { remindFun(); });
  promotionScope_.on(*member("close_mc"), Touch::Tap, [this] { remindFun(); });
  promotionScope_.on(*member("dont_mc"), Touch::Tap, [this] { dontmcFun(); });
  // Both buttons wait until the animation reaches its last frame, where `newReleaseButton_mcFun`
  // shows one of them.
  member("close_mc")->hide();
  member("remind_mc")->hide();

  Clip& animation = *member("newReleaseButton_mc");
  promotionScope_.onFrame(animation, animation.length(), [this] { newReleaseButton_mcFun(); });
  animation.gotoAndPlay(2);
  applyTitleBadge();
  analytics_.logMoreGameTitlePage("sucess");
}

void NewGameCampaign::newReleaseButton_mcFun() {
  promotion_->at("newReleaseButton_mc").stop();
  // After 4 reminders the close button takes the place of the remind button; both lead to
  // `remindFun`, so closing counts as another reminder.
  Clip& button = promotion_->at(save_.remind_me() >= kRemindersBeforeClose ? "close_mc" : "remind_mc");
  button.show();
  button.showLanguage();
}

void NewGameCampaign::newgamenavigate() {
  sounds_.btnSoundFun();
  save_.promoshowed.set(2);
  id_Value_ = kGotIt;
  if (!file_.NewGamelink.empty()) device_.openLink(file_.NewGamelink + "&Nimbo_Vale");
  // This ends the campaign for the player until `resetForNewCampaign` clears it, and it happens
  // even when the link is empty.
  save_.dont_showN.set(true);
  takeAway();
  analytics_.logMoreGameTitlePage(prefix() + " installed remindme" + std::to_string(save_.remind_me()) +
                                  " time");
}

void NewGameCampaign::remindFun() {
  save_.promoshowed.set(2);
  // The present start is the base from which `showRulesHold` counts the starts to skip.
  save_.SessionCheckFull.set(static_cast<int>(save_.SessionNumber()));
  save_.remindLater.set(true);
  takeAway();
  glitterFun();
  save_.remind_me.add(1);
  analytics_.logMoreGameTitlePage(prefix() + "remind_later " + std::to_string(save_.remind_me()));
  applyTitleBadge();
}

void NewGameCampaign::dontmcFun() {
  save_.promoshowed.set(2);
  save_.dont_showN.set(true);
  takeAway();
  glitterFun();
  analytics_.logMoreGameTitlePage(prefix() + "dont_show");
  applyTitleBadge();
}

void NewGameCampaign::linkConfirmed() {
  // `id_Value_` holds this value only after `newgamenavigate`. By then the promotion is usually
  // gone already, which `takeAway` allows for.
  if (id_Value_ != kGotIt) return;
  save_.dont_showN.set(true);
  takeAway();
}

void NewGameCampaign::takeAway() {
  // Called from the promotion's own listeners, so the clip and its classes go once this event is over.
  promotionScope_.reset();
  if (promotion_) promotion_->remove();
  // The moves empty both members at once, while the objects live on in the timer's function. The
  // timer belongs to `scope_`, so a later reset of `promotionScope_` cannot drop them early.
  scope_.after(
      0ms, [promotion = std::move(promotion_), classes = std::shared_ptr<ClassSpace>(std::move(shown_))] {});
}

void NewGameCampaign::glitterFun() {
  ClipPtr glitter = host_.getClass("glitter");
  Clip& mc = glitter->at("mc");
  glitter->hide();
  host_.at("GL").add(glitter);
  // Each glitter ends itself, so its scripts live as long as the campaign.
  scope_.onFrame(mc, "a1", [glitter = glitter.get(), &mc] {
    glitter->show();
    mc.play();
  });
  scope_.onFrame(mc, "a2", [this, glitter = glitter.get(), &mc] {
    mc.stop();
    glitter->hide();
    // The removal waits for a timer because this script runs from the glitter's own clip; `kept`
    // holds the clip until then.
    scope_.after(0ms, [kept = glitter->ptr()] { kept->remove(); });
  });
  mc.gotoAndPlay(1);
}

void NewGameCampaign::graphicsLoaded1(const HttpResult& result) {
  if (!result.ok()) return;
  auto classes = classesOf(result.body, classes_);
  if (!classes) return;
  // The class space is stored beside the icon made from it. `newgameswf_` tells that a package
  // loaded, even one without the icon class.
  sndAD1_ = std::move(classes);
  newgameswf_ = true;
  if (sndAD1_->hasClass(kIconClass)) iconmc_ = sndAD1_->getClass(kIconClass);
}

void NewGameCampaign::applyTitleBadge() {
  if (host_.screen() != Screen::Title) return;
  if (save_.get_now() || !launched() || save_.LearderValue() < kLevelsForDayOne) return;
  // `find` is used so that a title without this badge is passed over.
  if (Clip* badge = host_.at("titlemc").find("Titlepanel.exm")) badge->show();
}

// With the name "Example" on the second day this gives "Example 2NDDAY ", including the closing
// space.
std::string NewGameCampaign::prefix() const { return file_.NewGameName + " " + day_ + "DAY "; }

}  // namespace nimbo
