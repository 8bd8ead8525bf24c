/*
 * Draws packages to bitmaps without running the game. Both entry points build a throwaway stage,
 * load a package into a `ClassSpace`, put one of its classes on the stage, set frames and let a
 * `Renderer` draw. `preview` does this for one class, while `contactSheet` repeats it for each
 * room and shrinks the results into one sheet.
 */
#include "pack/Preview.h"

#include <algorithm>
#include <array>

#include "pack/ContentError.h"
#include "pack/Element.h"
#include "platform/display/Renderer.h"
#include "platform/packages/ClassSpace.h"

namespace nimbo::pack {
namespace {

// "door=open" sends the clip at path "door" to the label "open"; "5" sends the root to frame 5.
// Numbers are tried first, so a label that reads as a number cannot be reached by name.
void goToFrame(Clip& root, const std::string& request) {
  const auto equals = request.find('=');
  Clip& clip = equals == std::string::npos ? root : root.at(request.substr(0, equals));
  // Without an equals sign `equals` is `npos`, and adding 1 wraps to 0, so the whole request is
  // the frame.
  const std::string frame = request.substr(equals + 1);
  if (const auto number = parseNumber(frame)) {
    clip.gotoAndStop(static_cast<int>(*number));
  } else if (clip.frameOf(frame)) {
    clip.gotoAndStop(frame);
  } else {
    throw std::runtime_error("unknown label " + inQuotes(frame));
  }
}

/// A quarter of the picture's size, each pixel the mean of sixteen.
void shrinkInto(const Bitmap& picture, Bitmap& sheet, int left, int top) {
  constexpr int kStep = 4;
  // Only whole blocks of four by four are read, so up to three rows or columns at the far edges
  // are dropped; blocks that would land beyond the sheet are skipped.
  for (int y = 0; y + kStep <= picture.height && top + y / kStep < sheet.height; y += kStep) {
    for (int x = 0; x + kStep <= picture.width && left + x / kStep < sheet.width; x += kStep) {
      std::array<std::uint32_t, 4> sums{};
      for (int v = 0; v < kStep; ++v) {
        for (int u = 0; u < kStep; ++u) {
          const std::uint32_t pixel = picture.at(x + u, y + v);
          for (int channel = 0; channel < 4; ++channel) sums[channel] += pixel >> (channel * 8) & 0xff;
        }
      }
      std::uint32_t mean = 0;
      for (int channel = 0; channel < 4; ++channel)
        mean |= (sums[channel] / (kStep * kStep)) << (channel * 8);
      sheet.pixels[static_cast<std::size_t>(top + y / kStep) * sheet.width + left + x / kStep] = mean;
    }
  }
}

}  // namespace

Bitmap contactSheet(const std::vector<Package>& levels) {
  constexpr int kMostRooms = 5, kGap = 8;
  constexpr int kTileWidth = kStageWidth / 4, kTileHeight = kStageHeight / 4;
  // Each tile brings one gap, and one more closes the far edge.
  Bitmap sheet(kMostRooms * (kTileWidth + kGap) + kGap,
               static_cast<int>(levels.size()) * (kTileHeight + kGap) + kGap);
  std::ranges::fill(sheet.pixels, 0xff241018);
  sheet.opaque = true;
  for (std::size_t row = 0; row < levels.size(); ++row) {
    for (int room = 1; room <= kMostRooms; ++room) {
      const std::string label = "main" + std::to_string(room);
      const Bitmap picture = [&] {
        // A new stage for each room keeps the state of one room out of the next picture.
        Scheduler scheduler;
        Stage stage(scheduler);
        ClassSpace classes;
        classes.add(levels[row]);
        Clip& root = stage.root().add(classes.getClass("LevelRoot"));
        Clip& scenes = root.at("gameMc");
        // An empty bitmap marks a missing room and ends the row, so rooms must be numbered without
        // holes.
        if (!scenes.frameOf(label)) return Bitmap(0, 0);
        scenes.gotoAndStop(label);
        Renderer renderer(stage);
        renderer.draw();
        return renderer.picture();
      }();
      if (picture.width == 0) break;
      shrinkInto(picture, sheet, kGap + (room - 1) * (kTileWidth + kGap),
                 kGap + static_cast<int>(row) * (kTileHeight + kGap));
    }
  }
  return sheet;
}

Bitmap preview(const Package& package, const std::string& className, const PreviewOptions& options) {
  const auto language = std::ranges::find(kLanguages, options.language, &Language::code);
  if (language == kLanguages.end())
    throw std::runtime_error("unknown language " + inQuotes(options.language));

  Scheduler scheduler;
  Stage stage(scheduler);
  // The stage takes the language as its position in `kLanguages`.
  stage.setLanguage(language - kLanguages.begin());
  ClassSpace classes;
  classes.add(package);
  Clip& clip = stage.root().add(classes.getClass(className));
  for (const auto& request : options.frames) goToFrame(clip, request);
  for (const auto& path : options.shown) clip.at(path).show();

  // A class that fills the stage, such as a level's scenes, stays where it is even if a light or a
  // shadow reaches far beyond the edges.
  const Rect bounds = clip.bounds();
  const bool fillsStage = bounds.intersected(kStageRect).width == kStageWidth &&
                          bounds.intersected(kStageRect).height == kStageHeight;
  // Bounds 200 wide that start at -100 lie beyond the limit of -50, so the clip is centred; if
  // they start at -20 it stays.
  if (!fillsStage && (bounds.x < -bounds.width / 4 || bounds.y < -bounds.height / 4)) {
    clip.moveTo({kStageRect.centre().x - bounds.centre().x, kStageRect.centre().y - bounds.centre().y});
  }
  Renderer renderer(stage);
  renderer.draw();
  return renderer.picture();
}

}  // namespace nimbo::pack
