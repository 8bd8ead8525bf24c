/*
 * Keeps the choice in two saved fields, the button number and the language id, and draws the stage
 * from the id. A tap writes both, saves and redraws; a restored save goes straight to the redraw.
 */
#include "shell/LanguageChoice.h"

namespace nimbo {
namespace {

Clip& button(const Clip& panel, std::size_t number) { return panel.at("l" + std::to_string(number)); }

void mark(const Clip& panel, std::size_t marked) {
  for (std::size_t number = 1; number <= kLanguageCount; ++number) {
    button(panel, number).gotoAndStop(number == marked ? 2 : 1);
  }
}

}  // namespace

LanguageChoice::LanguageChoice(Stage& stage, MainSave& save) : stage_(stage), save_(save) {
  save_.restored.connect([this] { LangChangeFor_DefaultPanel(); });
}

void LanguageChoice::offer(Scope& scope, Clip& panel, std::size_t marked, const Action& tapped) {
  mark(panel, marked);
  for (std::size_t number = 1; number <= kLanguageCount; ++number) {
    button(panel, number).setText(std::string(kLanguages.at(number - 1).nativeName));
    // `panel` is held by reference, so it must live as long as these listeners.
    scope.on(button(panel, number), Touch::Tap, [this, &panel, number, tapped] {
      if (tapped) tapped();
      selectLanguageFun(number);
      mark(panel, number);
    });
  }
}

std::size_t LanguageChoice::chosen() const {
  const std::string& Langstr = save_.Langstr();
  if (Langstr.empty()) return 1;
  for (std::size_t number = 1; number <= kLanguageCount; ++number) {
    // The match is on exact text: "7" finds button 7, while "07" falls through to the current
    // language.
    if (Langstr == std::to_string(number)) return number;
  }
  return current();
}

void LanguageChoice::selectLanguageFun(std::size_t number) {
  save_.Langstr.set(std::to_string(number));
  save_.Language.set(std::string(kLanguages.at(number - 1).id));
  save_.MainStorage();
  LangChangeFor_DefaultPanel();
}

void LanguageChoice::LangChangeFor_DefaultPanel() {
  // An id outside the list shows the language at index 0.
  stage_.setLanguage(languageIndex(save_.Language()).value_or(0));
  stage_.root().showLanguage();
}

}  // namespace nimbo
