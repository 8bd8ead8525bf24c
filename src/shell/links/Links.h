#pragma once

#include "platform/Device.h"
#include "platform/Signal.h"
#include "platform/packages/ClassSpace.h"
#include "shell/Settings.h"
#include "shell/save/SavedFields.h"

namespace nimbo {

/// The ways out of the game: the support mail, the maker's pages, the store and the walkthroughs. None of
/// them plays a sound.
class Links {
 public:
  /// The order of the copy addresses in a support mail.
  enum class Copies { InOrder, LastFirst };

  Links(Device& device, const Settings& settings, const ClassSpace& classes, const SavedFields& save)
      : device_(device), settings_(settings), classes_(classes), save_(save) {}

  /// Asks for the share sheet, with a text and a link.
  Signal<const std::string&, const std::string&> shareSheet;

  /// A support mail as composed for one language.
  struct SupportMail {
    std::string subj;     ///< The subject.
    std::string MySpecs;  ///< The body: the device lines, an empty line, then the message.
  };
  /// Composes the support mail in the current language; in English while that is no language of the game.
  SupportMail ContactDetails() const;

  /// Opens a mail to the support address, with subject and body in the current language.
  void EmailWex1c(Copies copies = Copies::InOrder);
  /// The same with no subject and no body.
  void PrivacyCtFun();

  void FbWex1c() { device_.openLink(settings_.links.community); }
  void InstaWex1c() { device_.openLink(settings_.links.pictures); }
  void TweetWex1c() { device_.openLink(settings_.links.news); }
  void WatsappWex1c() { device_.openLink(settings_.links.chat); }
  /// Opens the game's store page.
  void Ratingfun1() { device_.openLink(settings_.links.store); }
  /// Offers the game's store page for sharing.
  void shareGame() const { shareSheet("Try it now", settings_.links.store); }

  /// The link of a level's walkthrough; empty for a number that is no level.
  std::string arrWalkthroughUrl(int level) const;
  /// The link of the video of a level's puzzle 1, 2 or 3; empty where there is none.
  std::string arrpuzzlevideothroughUrl(int level, int puzzle) const;

  /// How many puzzle videos a level has, from 0 to 3.
  static int puzzleVideoCount(int level);
  /// Whether `name` is a level number, or a level and one of its puzzle videos joined by a dot ("41.2").
  static bool isVideo(std::string_view name);

 private:
  void openMail(Copies copies, std::string_view subject, std::string_view body);
  /// The link configured for `name`, or else the pattern filled in.
  std::string walkthroughLink(const std::string& name, std::string pattern, int level, int puzzle) const;

  Device& device_;
  const Settings& settings_;
  const ClassSpace& classes_;
  const SavedFields& save_;
};

}  // namespace nimbo
