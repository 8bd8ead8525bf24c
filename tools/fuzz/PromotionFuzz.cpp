// A promotion package as it is downloaded: checked against the application's classes as the campaign
// does, then its promotion shown full-screen, played for a while and drawn, and its icon made.

#include "Fuzz.h"
#include "PackageMutator.h"
#include "platform/display/Renderer.h"
#include "platform/text/Languages.h"
#include "services/promotion/NewGameCampaign.h"

namespace nimbo {
namespace {

constexpr Millis kShown = 1500ms;

/// The classes that the game itself brings, whose names a promotion may not take.
const ClassSpace& applicationClasses() {
  static const ClassSpace classes = [] {
    ClassSpace loaded;
    loaded.add(Package::fromFile(test::buildFolder() / "share/nimbovale/host.zip"));
    return loaded;
  }();
  return classes;
}

/// In the language at `language`, which the input's size picks.
void show(const ClipPtr& promotion, std::size_t language) {
  Scheduler scheduler;
  Stage stage(scheduler);
  stage.setLanguage(language % kLanguages.size());
  stage.root().add(promotion);
  promotion->showLanguage();
  promotion->at("newReleaseButton_mc").gotoAndPlay(2);
  scheduler.runUntil(scheduler.now() + kShown);
  Renderer(stage).draw();
}

}  // namespace
}  // namespace nimbo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace nimbo;
  const std::unique_ptr<ClassSpace> classes =
      NewGameCampaign::classesOf(fuzz::bytesOf(data, size), applicationClasses());
  if (!classes) return 0;
  if (const ClipPtr promotion = NewGameCampaign::promotionOf(*classes)) show(promotion, size);
  if (classes->hasClass(NewGameCampaign::kIconClass)) classes->getClass(NewGameCampaign::kIconClass);
  return 0;
}
