/*
 * Touches parts of the shell by name through a simulated finger and checks which parts then show,
 * what they say and what goes out to the device. The fixture brings the shell to its title screen
 * and empties the record of outgoing requests. A test then changes something from outside a panel,
 * such as a signal, a sign-in or the save, and looks at what the panel made of it.
 */
#include <gmock/gmock.h>

#include "app/ShellParts.h"
#include "support/Player.h"

namespace nimbo::test {
namespace {

using testing::ElementsAre;

/// The shell alone on its title screen, for what only the other areas can set off.
class ShellAlone : public testing::Test {
 protected:
  ShellAlone() {
    installation.seed({{"LearderValue", 3}});
    shell.host.show(Screen::Splash);
    device.scheduler().runUntil(10s);
    device.outgoing.clear();
  }

  /// A device with game services, whose buttons the settings then offer; the shell alone never signs in.
  Player installation{"[services]\nadverts = false\npush = false\n"};
  // Each of these members is built from earlier ones: shell from installation.options and device,
  // finger from shell.stage. Their order must therefore stay.
  HeadlessDevice device{0ms};
  ShellParts shell{installation.options, device};
  Finger finger{shell.stage};
};

TEST_F(ShellAlone, AScreenAskedForDuringAnEntryFollowsThatEntry) {
  std::vector<std::string> seen;
  // Asks for Spare from within the entry into Achieve. The recorders below read the label at the
  // moment they are called, so a switch made too early would show as a wrong name or order in
  // seen.
  shell.host.entered(Screen::Achieve).connect([this] { shell.host.show(Screen::Spare); });
  for (const Screen screen : {Screen::Achieve, Screen::Spare}) {
    shell.host.entered(screen).connect([&] { seen.push_back(shell.host.screenLabel()); });
  }
  finger.tap("Achievebtn");
  // Spare is already showing, so this second request must add no third name.
  shell.host.show(Screen::Spare);
  EXPECT_THAT(seen, ElementsAre("achieve", "spare"));
}

TEST_F(ShellAlone, TheContactPageActsOnThePressAndClicksAfterItsLink) {
  shell.contactPanels.showContactPage();
  finger.press("contactPage.mailwex");
  // Both requests are there before the finger is lifted: first the mail link, then the click.
  ASSERT_EQ(device.outgoing.size(), 2U);
  EXPECT_THAT(device.outgoing[0].text,
              testing::HasSubstr("?cc=players@wex.example,studio@wex.example,quality@wex.example&"));
  EXPECT_EQ(device.outgoing[1].text, "clicknew1");
  finger.release();
  finger.press("contactPage.btnClose");
  EXPECT_FALSE(shell.host.at("contactPage").shown());
}

TEST_F(ShellAlone, TheOpenSettingsFollowASignInAndACopyOfTheSave) {
  finger.tap("setting_mc");
  EXPECT_TRUE(finger.canTouch("gplayLogin") && !shell.host.at("ctxt7a").shown());
  shell.settingsScreen.setSignedIn(true);
  EXPECT_TRUE(finger.canTouch("switchAcc1") && !shell.host.at("ctxt7").shown());

  // The settings stay open here, so text and mute button must follow the new save without a fresh
  // entry. The copy includes tcoin, because replaceWith refuses one without it.
  shell.save.replaceWith(makeMap({{"tcoin", 1}, {"Language", "german"}, {"effctsound", false}}));
  EXPECT_EQ(shell.host.at("ctxt7a").text(), "Konto wechseln");
  EXPECT_EQ(shell.host.at("btnMute").frame(), 2);
}

TEST_F(ShellAlone, EnteringTheSettingsClosesThePrivacyViewer) {
  shell.privacy.ShowPrivacyPop();
  shell.host.show(Screen::SettingPanel);
  EXPECT_FALSE(shell.host.at("privacy").shown());
  EXPECT_TRUE(finger.canTouch("pribtn"));
}

TEST_F(ShellAlone, TheNewGameBadgeShowsFromTheNextEntryUntilTheGameIsTaken) {
  shell.titleScreen.setNewGameLaunched(true);
  for (const bool taken : {false, true}) {
    shell.save.get_now.set(taken);
    // The badge is read after a trip into the settings and back, since it is the next entry that
    // must take up the changed get_now.
    finger.tap("setting_mc");
    finger.tap("close_btn");
    EXPECT_EQ(shell.host.at("exm").shown(), !taken);
  }
}

}  // namespace
}  // namespace nimbo::test
