#pragma once

#include <memory>

#include "level/LevelContract.h"
#include "platform/display/Stage.h"
#include "platform/packages/Package.h"

namespace nimbo {

/// Makes the level that a level file describes; the package need not outlive it. The common interface
/// must be loaded. Throws `std::runtime_error` when the file is not a sound one of level `number`.
std::unique_ptr<Level> makeLevel(const Package& package, int number, Stage& stage, LevelHost& host,
                                 CommonCode& common);

}  // namespace nimbo
