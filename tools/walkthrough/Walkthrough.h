#pragma once

#include <filesystem>

#include "drive/Driver.h"
#include "platform/packages/Package.h"

namespace nimbo {

/// Plays the loaded level to its end the way the level itself knows, and writes into `folder` a plain
/// page of that solution in every language: a picture of each step with the place to touch marked.
/// `level` names the files: `<level>.html` picks the page in the reader's language from
/// `<code>/<level>.html`, and the pictures lie in `<level>/`. The first step in the scene of puzzle N
/// carries the anchor `puzzle-N`, which the link to that puzzle's solution names. The texts are the
/// `walkthrough-` strings of `texts`. Returns the number of steps.
int writeWalkthrough(Driver& game, int level, const Package& texts, const std::filesystem::path& folder);

}  // namespace nimbo
