#pragma once

#include <functional>

#include "services/promotion/NewGameCampaign.h"
#include "shell/links/Links.h"

namespace nimbo {

/// One of the maker's other games on a bar of the news panel.
struct OtherGame {
  std::string_view link;  ///< Its store page.
  std::string_view name;  ///< As analytics names it.
};

/// The games of the first and of the second bar, in the order of the frames of their clips `m1`.
extern const std::array<OtherGame, 19> kFirstBarGames;
extern const std::array<OtherGame, 5> kSecondBarGames;

/// The panel `Newspanel`: the new game of the campaign, two bars of the maker's other games that step on
/// each time one is followed, the update box and the ways to reach the maker.
class NewsPanel {
 public:
  NewsPanel(HostRoot& host, MainSave& save, Sounds& sounds, Device& device, Links& links,
            const AnalyticsEvents& analytics, const NewGameCampaign& campaign, std::string CurrentVer);

  /// The latest version that the offers file names; empty while it is not known.
  std::function<std::string()> version1 = [] { return std::string(); };

  /// The news buttons: clicks, then draws and shows the panel.
  void newsclicked();
  void NewsFun();

 private:
  bool newerVersion() const;
  void setUp();
  void gamebar1Fun();
  void gamebar2Fun();
  void gotonewgame();
  void updatenewversion();
  /// Sends the panel through its passage frame back to frame 1, and draws it again.
  void redraw();

  HostRoot& host_;
  MainSave& save_;
  Sounds& sounds_;
  Device& device_;
  Links& links_;
  const AnalyticsEvents& analytics_;
  const NewGameCampaign& campaign_;
  const std::string CurrentVer_;
  Clip& panel_;
  Scope scope_;
};

}  // namespace nimbo
