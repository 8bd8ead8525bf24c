#pragma once

#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/packages/Package.h"

namespace nimbo::pack {

struct PreviewOptions {
  std::string language = "en";  ///< A language's code.
  /// Each is a frame's number or label, for the class itself or, as "path=frame", for a clip inside it.
  std::vector<std::string> frames;
  std::vector<std::string> shown;  ///< Paths of hidden clips to show.
};

/// A class as the game would draw it; in the middle of the stage if it is drawn around its origin.
Bitmap preview(const Package& package, const std::string& className, const PreviewOptions& options);

/// The rooms of level files side by side, a row for each file, at a quarter of their size, with the
/// room's own light: a contact sheet on which things that float, overlap or are out of scale stand out.
Bitmap contactSheet(const std::vector<Package>& levels);

}  // namespace nimbo::pack
