#pragma once

#include "shell/HostRoot.h"
#include "shell/LanguageChoice.h"
#include "shell/Sounds.h"

namespace nimbo {

/// Screen "LangBg". Closing it leads to the title screen the first time ever, and to the settings afterwards.
class LanguageScreen {
 public:
  LanguageScreen(HostRoot& host, MainSave& save, Sounds& sounds, LanguageChoice& languages);

 private:
  void enter();
  void closeFun22();

  HostRoot& host_;
  MainSave& save_;
  Sounds& sounds_;
  LanguageChoice& languages_;
};

}  // namespace nimbo
