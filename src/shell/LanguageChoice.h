#pragma once

#include "platform/display/Scope.h"
#include "shell/save/MainSave.h"

namespace nimbo {

/// Keeps the stage in the saved language, and runs the 25 buttons `l1` to `l25` that choose it, which the
/// first-run pop-up and the language screen both have.
class LanguageChoice {
 public:
  LanguageChoice(Stage& stage, MainSave& save);

  /// Marks button number `marked` of `panel`. From then on a tap on a button runs `tapped`, saves its
  /// language and marks it.
  void offer(Scope& scope, Clip& panel, std::size_t marked, const Action& tapped = {});

  /// The number, from 1, of the current language.
  std::size_t current() const { return stage_.language() + 1; }
  /// The number kept in `Langstr`: 1 (English) while no language was ever chosen, and the current
  /// language's while it holds no number of a language.
  std::size_t chosen() const;

 private:
  void selectLanguageFun(std::size_t number);
  /// Puts all that is on the stage, standing pop-ups included, into the saved language.
  void LangChangeFor_DefaultPanel();

  Stage& stage_;
  MainSave& save_;
};

}  // namespace nimbo
