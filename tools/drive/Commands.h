#pragma once

#include <string>

#include "drive/Driver.h"

namespace nimbo {

/// Carries out one line of a script (docs/driver.md) and returns the answer as one line of JSON.
std::string runCommand(Driver& driver, const std::string& line);

}  // namespace nimbo
