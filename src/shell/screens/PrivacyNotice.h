#pragma once

#include "shell/HostRoot.h"
#include "shell/LanguageChoice.h"
#include "shell/Sounds.h"
#include "shell/links/Links.h"

namespace nimbo {

/// The panel `privacy`. On a first run it carries the language pop-up, whose closing accepts the notice;
/// from the settings screen it is a viewer of two pages.
class PrivacyNotice {
 public:
  PrivacyNotice(HostRoot& host, MainSave& save, Sounds& sounds, Links& links, LanguageChoice& languages);

  /// Shows the first-run notice; `accepted` runs once it is closed and that is saved.
  void showFirstRun(const Action& accepted);
  /// Opens the viewer on its first page.
  void ShowPrivacyPop();
  /// Hides the panel, and its buttons no longer answer.
  void close();

 private:
  /// Hides the page button that was tapped, slides the text to `x`, then shows the other one.
  void turnPage(Clip& tapped, double x, Clip& other);
  void open(bool firstRun);

  MainSave& save_;
  Sounds& sounds_;
  Links& links_;
  LanguageChoice& languages_;
  Clip& privacy_;
  Scope whileOpen_;
};

}  // namespace nimbo
