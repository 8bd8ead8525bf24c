/*
 * Each entry to the screen builds the panel anew and ties its buttons to the screen's scope, and
 * the closing button saves a flag.
 */
#include "shell/screens/LanguageScreen.h"

namespace nimbo {

LanguageScreen::LanguageScreen(HostRoot& host, MainSave& save, Sounds& sounds, LanguageChoice& languages)
    : host_(host), save_(save), sounds_(sounds), languages_(languages) {
  host_.entered(Screen::LangBg).connect([this] { enter(); });
}

void LanguageScreen::enter() {
  Clip& panel = host_.makePanel("languagepanel_mc1", "Langmc1", "LanguagePanel");
  languages_.offer(host_.screenScope(), panel, languages_.chosen());
  host_.screenScope().on(panel.at("close_btn"), Touch::Press, [this] { closeFun22(); });
}

void LanguageScreen::closeFun22() {
  sounds_.btnSoundFun();
  // The flag is read before it is set, or the first closing would lead to the settings too.
  if (save_.LangPanelSaw()) return host_.show(Screen::SettingPanel);
  save_.LangPanelSaw.set(true);
  save_.MainStorage();
  host_.show(Screen::Title);
}

}  // namespace nimbo
