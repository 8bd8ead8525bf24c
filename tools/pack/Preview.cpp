#include "pack/Preview.h"

#include <algorithm>

#include "pack/ContentError.h"
#include "pack/Element.h"
#include "platform/display/Renderer.h"
#include "platform/packages/ClassSpace.h"

namespace nimbo::pack {
namespace {

void goToFrame(Clip& root, const std::string& request) {
  const auto equals = request.find('=');
  Clip& clip = equals == request.npos ? root : root.at(request.substr(0, equals));
  const std::string frame = request.substr(equals + 1);
  if (const auto number = parseNumber(frame)) {
    clip.gotoAndStop(static_cast<int>(*number));
  } else if (clip.frameOf(frame)) {
    clip.gotoAndStop(frame);
  } else {
    throw std::runtime_error("unknown label " + inQuotes(frame));
  }
}

}  // namespace

Bitmap preview(const Package& package, const std::string& className, const PreviewOptions& options) {
  const auto language = std::ranges::find(kLanguages, options.language, &Language::code);
  if (language == kLanguages.end())
    throw std::runtime_error("unknown language " + inQuotes(options.language));

  Scheduler scheduler;
  Stage stage(scheduler);
  stage.setLanguage(language - kLanguages.begin());
  ClassSpace classes;
  classes.add(package);
  Clip& clip = stage.root().add(classes.getClass(className));
  for (const auto& request : options.frames) goToFrame(clip, request);
  for (const auto& path : options.shown) clip.at(path).show();

  const Rect bounds = clip.bounds();
  if (bounds.x < -bounds.width / 4 || bounds.y < -bounds.height / 4) {
    clip.moveTo({kStageRect.centre().x - bounds.centre().x, kStageRect.centre().y - bounds.centre().y});
  }
  Renderer renderer(stage);
  renderer.draw();
  return renderer.picture();
}

}  // namespace nimbo::pack
