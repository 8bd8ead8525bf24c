#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/Stage.h"
#include "platform/packages/Package.h"
#include "support/Folders.h"

namespace nimbo::test {
namespace {

/// A part of a shipped class, by its path, and whether it is a row that changes sides in Arabic.
struct Part {
  const char* package;
  const char* className;
  const char* path;
  bool row;
};

/// Where the visible children of a part lie across the stage, as the middles of their bounds.
struct Measured {
  double origin = 0;
  std::vector<double> middles;
};

Measured measure(const Part& part, std::string_view language) {
  static Scheduler scheduler;
  Stage stage(scheduler);
  stage.setLanguage(*languageIndex(language));
  const Package package =
      Package::fromFile(buildFolder() / "share/nimbovale" / (std::string(part.package) + ".zip"));
  Clip& panel = stage.root().add(Clip::create(package.classes.at(part.className)));
  const Clip& row = panel.at(part.path);
  Measured measured{.origin = row.toStage().map(Point{0, 0}).x};
  for (const ClipPtr& child : row.children()) {
    const Rect box = child->bounds();
    if (child->visible() && !box.empty()) measured.middles.push_back(box.x + box.width / 2);
  }
  return measured;
}

TEST(RightToLeft, TheRowsOfTheInterfaceChangeSidesInArabicAndTheRestStays) {
  const std::vector<Part> parts{
      {"panels", "settingPanels_mc", "LangBtn", true},        // an icon beside its caption
      {"ACHIEVEMENT_panel", "achieve_mc", "coins_mc", true},  // the coin balance
      {"ACHIEVEMENT_panel", "achieve_mc", "fmc1", true},      // a card: medal, goal, reward
      {"Nimbo_CUI", "fGamePlayUI", "coinT", true},            // the balance over a level
      {"host", "Newspanel", "gamebar", true},                 // a bar of the news
      {"host", "LeaderboardSheet", "row1", true},             // rank, player, score
      {"host", "WalkthroughContainer", "chk_box", true},      // a box beside its words
      {"Nimbo_CUI", "fGamePlayUI", "Bg_hint", false},         // the help buttons keep their places
      {"EARNCOIN_panel", "earncoin_panel_mc", "closebtn", false}};
  for (const Part& part : parts) {
    SCOPED_TRACE(std::string(part.className) + "." + part.path);
    const Measured english = measure(part, "english");
    const Measured arabic = measure(part, "arabic");
    ASSERT_EQ(arabic.middles.size(), english.middles.size());
    if (!part.row) {
      EXPECT_EQ(arabic.origin, english.origin);
      for (std::size_t i = 0; i < english.middles.size(); ++i)
        EXPECT_EQ(arabic.middles[i], english.middles[i]);
      continue;
    }
    // A row inside another may itself change sides; its children turn about wherever it stands.
    int moved = 0;
    for (std::size_t i = 0; i < english.middles.size(); ++i) {
      const double fromOrigin = english.middles[i] - english.origin;
      EXPECT_NEAR(arabic.middles[i], arabic.origin - fromOrigin, 1) << "child " << i;
      moved += std::abs(fromOrigin) > 5;
    }
    EXPECT_GE(moved, 1) << "something in a row lies off its middle and so changes sides";
  }
}

}  // namespace
}  // namespace nimbo::test
